// The parsers of the console's frames: the full state and the section frames.
// Every read is bounds-checked; a number that indexes a table is checked against
// it before anything is stored, and a frame that fails either check is dropped.
#include "console/Channels.h"
#include "console/Commands.h"
#include "console/Lxover.h"
#include "console/WindowSide.h"
#include "console/WireBlocks.h"
#include "platform/Seams.h"
#include <cstring>

namespace {

// Values of frame byte 5. The gate, effect and graphic-EQ parsers pick their byte layout by it, so
// the same command can put a field at a different position.
constexpr uint8_t kKindBulk = 1;
constexpr uint8_t kKindSingle = 0xAA;
// Packed as two hex digits, major then minor: 0x29 is shown as 2.9. OnVersionFrame accepts this
// value itself and ends the program for anything lower.
constexpr uint8_t kOldestFirmware = 0x29;

// A received frame read through checks: a byte past the end is never read.
class FrameView {
public:
    // Keeps a pointer into the caller's bytes instead of copying them, so the QByteArray must
    // outlive the view and stay unmodified while it is in use.
    explicit FrameView(const QByteArray& f)
        : m_data(reinterpret_cast<const uint8_t*>(f.constData())), m_size(int(f.size())) {}

    bool Has(int pos, int count = 1) const { return pos >= 0 && count >= 0 && pos + count <= m_size; }
    // On failure out keeps its old value. The parsers pass model fields directly and chain calls
    // with ||, so the first missing byte ends the chain: fields before it have already taken their
    // new values, those after it are untouched, and the window is not refreshed.
    bool Get(int pos, uint8_t& out) const
    {
        if (!Has(pos))
            return false;
        out = m_data[pos];
        return true;
    }
    // Only after Has(pos, count).
    const uint8_t* At(int pos) const { return m_data + pos; }
    int Kind() const { return Has(5) ? m_data[5] : -1; }
    // 0, no command of the protocol, when the byte is missing.
    Cmd Command() const { return Has(6) ? Cmd(m_data[6]) : Cmd{}; }
    // The wire number at pos (index + 1) as an index into a table of count
    // entries; -1 when the byte is missing or outside the table.
    int Index(int pos, int count) const
    {
        // With count 45, wire byte 1 gives 0 and 45 gives 44, while 0 and 46 both give -1. Callers
        // must rule out -1 before indexing a table.
        uint8_t v;
        if (!Get(pos, v) || v < 1 || v > count)
            return -1;
        return v - 1;
    }

private:
    const uint8_t* m_data;
    int m_size;
};

}

// Replaces the whole model from one frame, then redraws. The window calls come last because they
// should see the complete new state, and the display ends on the home page with channel index 0
// turned to and selected.
void LXover::OnFullDumpFrame(const QByteArray& frame)
{
    const FrameView f(frame);
    // This single length check stands in for one per block, which holds only while the system
    // block is the last one in the FullState layout. A shorter frame changes nothing.
    if (!f.Has(0, FullState::System + SystemBlock::Size))
        return;
    const uint8_t* d = f.At(0);
    for (int c = 0; c < kChannelCount; ++c)
        ChannelBlock::Read(d + FullState::Channels + c * ChannelBlock::Size, g_mixer.ch[c]);
    for (int r = 0; r < kAuxRowCount; ++r)
        AuxRowBlock::Read(d + FullState::AuxRows + r * AuxRowBlock::Size, g_mixer.aux[r]);
    for (int p = 0; p < kEffectCount; ++p) {
        EffectProcessor& fx = g_mixer.fx[p];
        // Saved first because Read overwrites the type. If the old value is out of range as well,
        // the last valid type is used, so the index stays inside the tables either way.
        const uint8_t oldType = fx.type;
        EffectBlock::Read(d + FullState::Effects + p * EffectBlock::Size, fx);
        // The type indexes the type tables later: one past them keeps the last good type.
        if (fx.type >= kEffectTypeCount)
            fx.type = oldType < kEffectTypeCount ? oldType : kEffectTypeCount - 1;
    }
    for (int r = 0; r < kGeqRowCount; ++r) {
        Seams::Sleep(1);
        GeqRowBlock::Read(d + FullState::GeqRows + r * GeqRowBlock::Size, g_mixer.geq[r]);
    }
    SystemBlock::Read(d + FullState::System, g_system);
    m_window->LogEvent("smprate is :" + QString::number(g_system.sampleRate));

    m_window->RefreshAfterLoad();
    m_window->ShowHomePage();
    m_window->TurnChannel(0);
    m_window->SendChannelSelect(0);
}

// Stores the strip field by field, so a short frame leaves the leading fields updated and returns
// before the display calls at the end. The strip's own buttons are redrawn for whichever channel
// arrived; the detail controls follow only if that channel belongs with the selected one.
void LXover::OnChannelStripFrame(const QByteArray& frame)
{
    const FrameView f(frame);
    const int i = f.Index(7, kChannelCount);
    uint8_t v, w, x;
    if (i < 0 || !f.Get(8, v))
        return;
    ChannelRecord& rec = g_mixer.ch[i];
    // Compared before the new link byte is stored, since afterwards the two would be equal. The
    // result decides below whether the fader is mirrored and redrawn.
    rec.linkChanged = v != rec.link ? 1 : 0;
    rec.link = v;

    if (!f.Get(9, v))
        return;
    // A channel without dynamics is held at polarity 0 whatever the frame says; pan and delay
    // below are forced to fixed values in the same way where the channel lacks them.
    rec.polarity = CapsOf(i).dynamics ? v : 0;

    if (!f.Get(10, v))
        return;
    rec.fader = v;
    // In a settled pair the partner takes the same fader value in the model and on screen, though
    // the frame names one channel only. In the frame that changes the link itself, the partner's
    // fader is left alone.
    if (IsLinkPairActive(i) && !rec.linkChanged) {
        const int partner = GetLinkPartner(i);
        g_mixer.ch[partner].fader = v;
        m_window->MoveFader(partner, v);
    }

    if (!f.Get(11, v))
        return;
    rec.mute = v;
    if (!f.Get(12, v))
        return;
    rec.pan = CapsOf(i).pan ? v : 12;
    if (!f.Get(13, v))
        return;
    rec.solo = v;
    if (!f.Get(14, v))
        return;
    rec.digitalInput = v;

    if (!CapsOf(i).dynamics) {
        rec.delayTime = 0;
        rec.delayBypass = 1;
    } else {
        if (!f.Get(15, v) || !f.Get(16, w))
            return;
        // The time is split into hundreds and remainder: bytes 3 and 45 give 345. Both bytes are
        // read before the field is written, so half a value is never stored.
        rec.delayTime = uint32_t(v) * 100u + w;
        if (!f.Get(17, x))
            return;
        rec.delayBypass = x;
    }

    const bool linkChanged = rec.linkChanged != 0;
    m_window->ShowSoloColours(i);
    m_window->ShowInputButtons(i);
    if (!linkChanged)
        m_window->ShowMuteAndFader(i);

    const int selected = GetSelectedChannel();
    // Two channels count as belonging together when they share the same left channel, so a frame
    // for either side of the selected pair passes and one for an unrelated channel stops here.
    if (selected < 0 || GetLinkedLeftChannel(i) != GetLinkedLeftChannel(selected))
        return;
    // The detail controls show the link master's values. Without a master the channel stands for
    // itself, but only when it is the selected one; otherwise s stays -1 and nothing more is
    // drawn.
    int s = GetLinkMaster(i);
    if (s < 0)
        s = i == selected ? i : -1;
    if (s < 0)
        return;
    m_window->ShowLinkColours(s);
    if (CapsOf(s).dynamics)
        m_window->ShowDelayAndPolarity(s);
    if (CapsOf(s).pan)
        m_window->ShowPan(s);
    // The mark is good for one jump: it is cleared after the turn, so later strip frames of a
    // soloed channel do not pull the selection back to it.
    if (g_mixer.ch[s].solo && m_soloSelectionMark) {
        m_window->LogEvent("turn from now index :" + QString::number(s));
        m_window->TurnChannel(s);
        m_soloSelectionMark = 0;
    }
    m_window->ShowLinkButton(s);
}

void LXover::OnRoutingFrame(const QByteArray& frame)
{
    const FrameView f(frame);
    const int i = f.Index(7, kChannelCount);
    if (i < 0)
        return;
    // The main flag sits in byte 8 and the four sub flags in bytes 9 to 12. The buttons are
    // redrawn only once all five have arrived.
    ChannelRecord& rec = g_mixer.ch[i];
    if (!f.Get(8, rec.main))
        return;
    for (int k = 0; k < 4; ++k)
        if (!f.Get(9 + k, rec.sub[k]))
            return;
    m_window->ShowRoutingButtons(i);
}

void LXover::OnGateFrame(const QByteArray& frame)
{
    const FrameView f(frame);
    const int i = f.Index(7, kChannelCount);
    // No separate test for -1 is made, so CapsOf has to report no dynamics for it; otherwise the
    // record lookup below would use a negative index. OnCompressorFrame depends on the same rule.
    if (!CapsOf(i).dynamics)
        return;
    ChannelRecord& rec = g_mixer.ch[i];
    // The single-value frame sends attack before release, the bulk frame the other way round.
    const bool single = f.Kind() == kKindSingle;
    // Each conditional yields the field itself, so Get writes straight into it. Bytes 9 and 10
    // holding 5 and 20 mean attack 5, release 20 in a single-value frame, and release 5, attack 20
    // in any other kind. The two filter frequencies travel in this frame as well.
    if (!f.Get(8, rec.gateThreshold)
        || !f.Get(9, single ? rec.gateAttack : rec.gateRelease)
        || !f.Get(10, single ? rec.gateRelease : rec.gateAttack)
        || !f.Get(11, rec.lowPass)
        || !f.Get(12, rec.highPass)
        || !f.Get(13, rec.gateBypass))
        return;
    m_window->ShowGateControls(i);
}

void LXover::OnCompressorFrame(const QByteArray& frame)
{
    const FrameView f(frame);
    const int i = f.Index(7, kChannelCount);
    if (!CapsOf(i).dynamics)
        return;
    ChannelRecord& rec = g_mixer.ch[i];
    // The order of these calls is the wire order of bytes 8 to 13.
    if (!f.Get(8, rec.compThreshold)
        || !f.Get(9, rec.compAttack)
        || !f.Get(10, rec.compRelease)
        || !f.Get(11, rec.compRatio)
        || !f.Get(12, rec.compGain)
        || !f.Get(13, rec.compBypass))
        return;
    m_window->ShowCompressorControls(i);
}

void LXover::OnEnhancerFrame(const QByteArray& frame)
{
    const FrameView f(frame);
    const int i = f.Index(7, kChannelCount);
    if (i < 0)
        return;
    ChannelRecord& rec = g_mixer.ch[i];
    if (!f.Get(8, rec.enhProcess) || !f.Get(9, rec.enhContour) || !f.Get(10, rec.enhPower))
        return;
    // The values are stored under the channel the frame names, but the controls are refreshed for
    // the channel its link resolves to.
    m_window->ShowEnhancerControls(ResolveLinkedChannel(i));
}

void LXover::OnEqBandFrame(const QByteArray& frame)
{
    const FrameView f(frame);
    const int i = f.Index(7, kChannelCount);
    uint8_t bandByte;
    // Bands 1-4 travel as 2-5.
    if (i < 0 || !f.Get(8, bandByte) || bandByte < 2 || bandByte > 1 + kEqBandCount)
        return;
    // Byte 2 becomes band index 0 and byte 5 index 3. The bypass in byte 13 belongs to the whole
    // channel, although every band frame carries it.
    const int b = bandByte - 2;
    ChannelRecord& rec = g_mixer.ch[i];
    if (!f.Get(9, rec.bandType[b])
        || !f.Get(10, rec.bandFreq[b])
        || !f.Get(11, rec.bandQ[b])
        || !f.Get(12, rec.bandGain[b])
        || !f.Get(13, rec.eqBypass))
        return;
    // The model is updated for any channel, but the curve and controls show just the current one,
    // so a frame for another channel must not draw over them.
    if (i != GetCurrentChannel())
        return;
    m_window->ShowEqBandCurve(b, i);
    m_window->ShowEqBandControls(b, i);
    m_window->ShowEqPowerButtons(i);
}

void LXover::OnEffectFrame(const QByteArray& frame)
{
    const FrameView f(frame);
    const int proc = f.Index(7, kEffectCount);
    if (proc < 0)
        return;
    // A bulk frame has one more byte between processor and type, which is not read here. The
    // parameters directly follow the type, so they start at byte 10 in a bulk frame and byte 9 in
    // a single one.
    int typePos;
    if (f.Kind() == kKindBulk)
        typePos = 9;
    else if (f.Kind() == kKindSingle)
        typePos = 8;
    else
        return;
    const int t = f.Index(typePos, kEffectTypeCount);
    // The parameters are checked before the type group moves, so a short frame changes nothing.
    if (t < 0 || !f.Has(typePos + 1, kEffectParamCount))
        return;
    // A false result stops the frame before any parameter is stored.
    if (!m_window->SetEffectTypeGroup(proc, t))
        return;
    const uint8_t* params = f.At(typePos + 1);
    for (int p = 0; p < kEffectParamCount; ++p)
        SetEffectParam(proc, t, params[p], p);
    m_window->ShowEffectParams(proc, t);
}

// A bulk frame replaces a complete row, a single one sets one band plus the row's assign byte. A
// frame of neither kind stores nothing but still reaches the assign text at the end.
void LXover::OnGeqFrame(const QByteArray& frame)
{
    const FrameView f(frame);
    const int r = f.Index(7, kGeqRowCount);
    if (r < 0)
        return;
    GeqRow& row = g_mixer.geq[r];
    if (f.Kind() == kKindBulk) {
        if (!f.Has(8, GeqRowBlock::Size))
            return;
        const uint8_t* block = f.At(8);
        GeqRowBlock::Read(block, row);
        // The 32nd call is for the assign byte, which has no slider.
        for (int k = 0; k < GeqRowBlock::Size; ++k)
            m_window->SetGeqSliderPosition(r, k, block[k]);
    } else if (f.Kind() == kKindSingle) {
        // The band number is 0-based on the wire, unlike the row number in byte 7, so it is
        // compared with the count directly and not read through Index.
        uint8_t d;
        if (!f.Get(8, d) || d >= kGeqBandCount)
            return;
        if (!f.Get(9, row.band[d]) || !f.Get(10, row.assign))
            return;
        m_window->SetGeqSliderPosition(r, d, row.band[d]);
        // The last band of an uploaded file ends the upload.
        if (m_geqUploadPending && d == kGeqBandCount - 1) {
            // Clearing the mark makes the full redraw happen once per upload; later edits of the
            // last band only move their own slider.
            m_geqUploadPending = 0;
            m_window->ShowAllGeqSliders();
            m_window->ShowGeqNotebookPage();
        }
    }
    if (r >= 1 && GetSampleRateKHz() == 96)
        m_window->ShowGeqAssignText(r);
}

void LXover::OnSystemFrame(const QByteArray& frame)
{
    const FrameView f(frame);
    if (!f.Has(7, SystemBlock::Size))
        return;
    SystemBlock::Read(f.At(7), g_system);
    m_window->ShowSystemPage();
}

void LXover::OnPhantomFrame(const QByteArray& frame)
{
    const FrameView f(frame);
    const int i = f.Index(7, kChannelCount);
    uint8_t v;
    // As with the dynamics test in the gate parser, CapsOf must say no for index -1, because this
    // is the only guard before the record is written.
    if (!CapsOf(i).inputButtons || !f.Get(8, v))
        return;
    // Index 11 opens page 0 and index 12 page 1, so the page holding the button is in front when
    // it is redrawn.
    m_window->ShowInputPage(i >= 12 ? 1 : 0);
    g_mixer.ch[i].phantom = v;
    m_window->ShowPhantomButton(i);
}

// Makes the window follow a selection made on the console; it writes no model field itself. Byte 7
// says what was selected and byte 8 carries its 1-based number. Unknown kinds and numbers outside
// their table are ignored.
void LXover::OnDeviceSelectFrame(const QByteArray& frame)
{
    const FrameView f(frame);
    uint8_t kind;
    if (!f.Get(7, kind))
        return;
    switch (SelectKind(kind)) {
    case SelectKind::Channel: {
        const int ch = f.Index(8, kChannelCount);
        if (ch < 0)
            return;
        // Only the bulk form brings the home page to the front; the single form turns the channel
        // and leaves the page as it is, as the TurnChannel case does.
        if (f.Kind() == kKindBulk)
            m_window->ShowHomePage();
        m_window->TurnChannel(ch);
        break;
    }
    case SelectKind::AuxBus: {
        const int page = f.Index(8, kAuxRowCount);
        if (page >= 0)
            m_window->SelectAuxBusPage(page);
        break;
    }
    case SelectKind::Effect: {
        // This is the one selection that needs two numbers, processor and type, and both must be
        // valid.
        const int proc = f.Index(8, kEffectCount);
        const int type = f.Index(9, kEffectTypeCount);
        if (proc >= 0 && type >= 0)
            m_window->ShowEffectType(proc, type);
        break;
    }
    case SelectKind::Geq: {
        const int page = f.Index(8, kGeqRowCount);
        if (page >= 0)
            m_window->SelectGeqPage(page);
        break;
    }
    case SelectKind::Memories:
        m_window->SelectMemoryPage(2);
        break;
    case SelectKind::TurnChannel: {
        const int ch = f.Index(8, kChannelCount);
        if (ch >= 0)
            m_window->TurnChannel(ch);
        break;
    }
    default:
        break;
    }
}

// The command byte picks the table, its slot count and the list to refill, after which one loop
// serves all four kinds. Names are copied as raw bytes with no terminator, so they must be read by
// width.
void LXover::OnMemoryNamesFrame(const QByteArray& frame)
{
    const FrameView f(frame);
    char* table;
    int slotCount, kind;
    bool pace = true;   // the console wants a breath between names, except for effect presets
    switch (f.Command()) {
    case Cmd::SceneNames: table = &m_sceneNames[0][0]; slotCount = kSceneSlots; kind = PresetScene; break;
    case Cmd::ChannelPresetNames: table = &m_dspNames[0][0]; slotCount = kDspSlots; kind = PresetDsp; break;
    case Cmd::EffectPresetNames: table = &m_dfxNames[0][0]; slotCount = kDfxSlots; kind = PresetDfx; pace = false; break;
    case Cmd::GeqPresetNames: table = &m_geqNames[0][0]; slotCount = kGeqSlots; kind = PresetGeq; break;
    default: return;
    }
    for (int k = 0; k < slotCount; ++k) {
        if (pace)
            Seams::Sleep(1);
        // Slot 0 starts at byte 7 and slot 2 at byte 47. If the frame ends early, the names copied
        // so far stay in the table but the list on screen is not refilled.
        const int pos = 7 + k * kMemoryNameLength;
        if (!f.Has(pos, kMemoryNameLength))
            return;
        std::memcpy(table + k * kMemoryNameLength, f.At(pos), kMemoryNameLength);
    }
    m_window->FillMemoryList(kind);
}

void LXover::OnMeterFrame(const QByteArray& frame)
{
    const FrameView f(frame);
    uint8_t b;
    if (!f.Get(7, b))
        return;
    // Block numbers are 1-based and each covers eight meters: block 3 fills m_meters 16 to 23, and
    // its gate and compressor activity go to entry 2. Other numbers store nothing, yet are still
    // passed to the window.
    if (b >= 1 && b <= kMeterBlocks) {
        if (!f.Has(8, 8))
            return;
        std::memcpy(m_meters + 8 * (b - 1), f.At(8), 8);
        if (!f.Get(16, m_gateActivity[b - 1]) || !f.Get(17, m_compActivity[b - 1]))
            return;
    }
    m_window->ShowMeterBlock(b);
}

// Sets the mark that UploadAcked tests after its wait, which is what ends the retries. Byte 8
// repeats the section code that the block uploads send in their byte 7: 0 channel, 1 aux, 2
// effect, 3 graphic EQ.
void LXover::OnUploadAckFrame(const QByteArray& frame)
{
    const FrameView f(frame);
    uint8_t k, m, t;
    if (!f.Get(8, k) || !f.Get(9, m))
        return;
    switch (k) {
    case 0:
        if (m >= 1 && m <= kChannelCount)
            m_uploadAck[UploadMarkChannel(m - 1)] = 1;
        break;
    case 1:
        if (m >= 1 && m <= kAuxRowCount)
            m_uploadAck[UploadMarkAux(m - 1)] = 1;
        break;
    case 2:
        // Effects need the type too, because every processor and type pair has its own mark:
        // processor 2 with type 3 gives 55 + 12 * 1 + 2 = 69. The range checks keep it out of the
        // marks of its neighbours.
        if (f.Get(10, t) && m >= 1 && m <= kEffectCount && t >= 1 && t <= kEffectTypeCount)
            m_uploadAck[UploadMarkEffect(m - 1, t - 1)] = 1;
        break;
    case 3:
        if (m >= 1 && m <= kGeqRowCount)
            m_uploadAck[UploadMarkGeq(m - 1)] = 1;
        break;
    default:
        break;
    }
}

void LXover::OnAuxBlockFrame(const QByteArray& frame)
{
    const FrameView f(frame);
    bool hasPost = true;
    // Each command covers one run of send levels, either in eights or in twelves: AuxSends13To24
    // puts bytes 9 to 20 into levels 12 to 23. Levels outside the run keep their values.
    int first, count;
    switch (f.Command()) {
    case Cmd::AuxSends1To8: first = 0; count = 8; break;
    case Cmd::AuxSends9To16: first = 8; count = 8; break;
    case Cmd::AuxSends17To24: first = 16; count = 8; break;
    case Cmd::AuxSends1To12: first = 0; count = 12; break;
    case Cmd::AuxSends13To24: first = 12; count = 12; break;
    case Cmd::AuxSendsReturns: first = 37; count = 8; hasPost = false; break;   // RTN1 to FX2
    default: return;
    }
    const int r = f.Index(7, kAuxRowCount);
    if (r < 0)
        return;
    AuxRow& row = g_mixer.aux[r];
    // The frame for the returns has no post flag to take, so byte 8 is skipped and the row's flag
    // kept; the levels start at byte 9 in both cases.
    if (hasPost && !f.Get(8, row.post))
        return;
    for (int k = 0; k < count; ++k)
        if (!f.Get(9 + k, row.level[first + k]))
            return;
    m_window->ShowAuxPostButton(r);
    m_window->ShowAuxFader(r);
    m_window->ShowAuxSendControls(r);
}

void LXover::OnVersionFrame(const QByteArray& frame)
{
    const FrameView f(frame);
    uint8_t v;
    if (!f.Get(7, v))
        return;
    g_system.firmwareVersion = v;
    // Padding to two digits gives the dot a fixed place: 0x29 becomes 2.9 and 0x05 becomes 0.5.
    QString text = QString::number(v, 16).toUpper().rightJustified(2, '0');
    text.insert(1, '.');
    // Firmware that is too old ends the program after a message. The return keeps the window calls
    // below from running should the exit call come back.
    if (v < kOldestFirmware) {
        Seams::MessageBox("El software de su dispositivo es demasiado baja para trabajar! Usted debe actualizarlo");
        Seams::ExitProgram(0);
        return;
    }
    m_window->ShowVersionText(text);
    m_window->LogEvent("software ver is :" + text);
    // Has to follow the store of firmwareVersion above, so that the ranges are adapted to the
    // version just received.
    m_window->AdaptRangesToDevice();
}
