// The console model: construction, the setters and getters the window calls with
// indexes, channel and memory names, stereo links, selection and channel copy.
// Parsers, send functions and uploads live in Lxover_parse.cpp, Lxover_send.cpp
// and Lxover_memory.cpp.
#include "console/Lxover.h"

#include "console/Channels.h"
#include "console/NameTables.h"
#include "console/WindowSide.h"

#include <QList>

#include <cstring>

namespace {

// Every index that reaches the model from a handler is checked against its table:
// a stale or malformed index must not write past the static state.
bool ValidAuxRow(int row) { return row >= 0 && row < kAuxRowCount; }
bool ValidProcessor(int proc) { return proc >= 0 && proc < kEffectCount; }
bool ValidEffectType(int type) { return type >= 0 && type < kEffectTypeCount; }
bool ValidEffectParam(int param) { return param >= 0 && param < kEffectParamCount; }
bool ValidGeqRow(int row) { return row >= 0 && row < kGeqRowCount; }
bool ValidGeqBand(int band) { return band >= 0 && band < kGeqBandCount; }
bool ValidEqBand(int band) { return band >= 0 && band < kEqBandCount; }

uint8_t OnOff(bool flag) { return flag ? 1 : 0; }
// The records store the bypass, not the enable, so the flag is inverted: switching a gate,
// compressor, EQ or delay on writes 0, switching it off writes 1.
uint8_t Bypass(bool on) { return on ? 0 : 1; }

} // namespace

// Fills exactly width bytes, first the text and then blanks. No terminating zero is written, so a
// field has to be read back by its width, as LoadLatin1Field does. With width 6, "Vox" becomes its
// three letters and three blanks, and a longer text is cut after six characters.
void StoreLatin1Field(const QString& text, char* field, int width)
{
    if (!field || width <= 0)
        return;
    // One byte per character (code point, so a surrogate pair is one character):
    // cutting at width bytes can never split a character.
    const QList<uint> points = text.toUcs4();
    int n = 0;
    for (uint cp : points) {
        if (n >= width)
            break;
        // Latin-1 ends at 0xFF: an e with acute accent (0xE9) is kept as one byte, while the euro
        // sign (0x20AC) becomes a question mark.
        field[n++] = cp <= 0xFF ? static_cast<char>(cp) : '?';
    }
    // Carries on from where the text stopped, so nothing of a longer earlier name stays behind it.
    for (; n < width; ++n)
        field[n] = ' ';
}

// Takes all width bytes as they are, so the padding blanks come back as part of the string; a
// caller that wants the bare name has to trim it.
QString LoadLatin1Field(const char* field, int width)
{
    if (!field || width <= 0)
        return QString();
    return QString::fromLatin1(field, width);
}

// --- lifecycle

LXover::LXover(LWindowSide* window)
    : m_window(window)
{
    m_soloSelectionMark = 0;
    m_online = 1;
    // Has to be set before LoadDefaults, which picks the EQ band gain by it: 0x30 is 48, so the
    // bands start at 24 and not at 12.
    g_system.firmwareVersion = 0x30;

    if (m_window)
        m_window->CreateDisplayHelper();

    LoadDefaults();

    // LoadDefaults does not touch the aux rows. They are static state that outlives a model, so
    // without this a new model would start with the levels left in them.
    for (AuxRow& row : g_mixer.aux)
        std::memset(&row, 0, sizeof row);
    std::memset(m_copyTargets, 0, sizeof m_copyTargets);
    ResetChannelNames();
    std::memset(m_meters, 0, sizeof m_meters);
    std::memset(m_gateActivity, 0, sizeof m_gateActivity);
    std::memset(m_compActivity, 0, sizeof m_compActivity);
    // The memory names start as zero bytes, unlike the channel names, which ResetChannelNames has
    // just filled with table text and blanks.
    std::memset(m_sceneNames, 0, sizeof m_sceneNames);
    std::memset(m_dspNames, 0, sizeof m_dspNames);
    std::memset(m_dfxNames, 0, sizeof m_dfxNames);
    std::memset(m_geqNames, 0, sizeof m_geqNames);
    g_system.mainSolo = 0;
    g_system.reservedSwitch = 0;
    g_system.talkback = 0;
    g_system.pfl = 0;
    g_system.sampleRate = 0;
    g_system.aesSource = 0;
    g_system.lcd = 0;
    g_system.deviceAddress = 1;
    // With every mark cleared there is no selection, and GetSelectedChannel answers -1.
    std::memset(m_selection, 0, sizeof m_selection);

    // Without the plots there is nothing to draw on; construction ends here, and the
    // effect parameters stay as they were (the console's full state fills them).
    if (!m_window || !m_window->FindEqPlots())
        return;
    m_window->CreateChannelCurves();
    m_window->CreateScratchCurve();
    // Set only after both kinds of curve have been requested from the window, so the flag does not
    // announce curves too early.
    m_hasCurves = true;

    ResetEffects();
}

// Gives back the helper requested in the constructor. The call goes through the window, so the
// window has to outlive the model.
LXover::~LXover()
{
    if (m_window)
        m_window->FreeDisplayHelper();
}

// --- console model

void LXover::LoadDefaults()
{
    static const uint8_t kBandFreq[kEqBandCount] = {6, 24, 42, 60};
    const uint8_t gain = g_system.firmwareVersion < 48 ? 12 : 24;
    // Only the fields named in this loop are reset. Link, solo, phantom, digital input, the
    // enhancer values and the bus routing keep what they held.
    for (ChannelRecord& r : g_mixer.ch) {
        r.delayTime = 0;
        r.delayBypass = 1;
        r.polarity = 0;
        r.fader = 21;
        r.mute = 0;
        r.pan = 12;
        r.gateBypass = 1;
        r.gateThreshold = 0;
        r.gateAttack = 0;
        r.gateRelease = 0;
        r.highPass = 0;
        r.compThreshold = 0;
        r.compAttack = 0;
        r.compRelease = 0;
        r.compRatio = 18;
        r.compGain = 0;
        r.compBypass = 1;
        r.eqBypass = 1;
        for (int b = 0; b < kEqBandCount; ++b)
            r.bandFreq[b] = kBandFreq[b];
        r.lowPass = 72;
        for (int b = 0; b < kEqBandCount; ++b) {
            r.bandGain[b] = gain;
            r.bandType[b] = 1;
            r.bandQ[b] = 11;
        }
    }
    for (int row = 0; row < kGeqRowCount; ++row) {
        for (uint8_t& band : g_mixer.geq[row].band)
            band = 24;
        // Rows 1 and 2 start at 5 and rows 3 to 6 at 9, the top of their ranges in StepGeqAssign.
        // The top value is the one that several rows may hold at once, so these defaults do not
        // collide.
        g_mixer.geq[row].assign = (row == 1 || row == 2) ? 5 : 9;
    }
}

void LXover::ResetEffects()
{
    // Through SetEffectParam, so each processor's type byte ends at the last type.
    for (int proc = 0; proc < kEffectCount; ++proc)
        for (int type = 0; type < kEffectTypeCount; ++type)
            for (int param = 0; param < kEffectParamCount; ++param)
                SetEffectParam(proc, type, 32, param);
}

uint8_t LXover::GetDeviceVersion() const { return g_system.firmwareVersion; }

// Any nonzero rate byte counts as 48 kHz; zero, the value set at construction, counts as 96 kHz.
int LXover::GetSampleRateKHz() const { return g_system.sampleRate != 0 ? 48 : 96; }

void LXover::SetSampleRate(uint8_t value) { g_system.sampleRate = value; }

void LXover::SetSystemOption(SystemOption kind, uint8_t value)
{
    if (kind == SystemOption::Lcd)
        g_system.lcd = value;
    else if (kind == SystemOption::AesSource)
        g_system.aesSource = value;
}

void LXover::SetSystemSwitch(SystemSwitch kind, bool flag)
{
    switch (kind) {
    case SystemSwitch::MainSolo: g_system.mainSolo = OnOff(flag); break;
    case SystemSwitch::Talkback: g_system.talkback = OnOff(flag); break;
    case SystemSwitch::Pfl: g_system.pfl = OnOff(flag); break;
    default: break;
    }
}

// Changes the shared record and nothing else: no frame is sent and the link partner is not
// updated, so a caller that wants both sides of a pair has to set each of them.
void LXover::SetChannelSwitch(int ch, bool flag, ChannelSwitch kind)
{
    if (!ValidChannel(ch))
        return;
    ChannelRecord& r = g_mixer.ch[ch];
    switch (kind) {
    case ChannelSwitch::Link: r.link = OnOff(flag); break;
    case ChannelSwitch::Polarity: r.polarity = OnOff(flag); break;
    case ChannelSwitch::Mute: r.mute = OnOff(flag); break;
    case ChannelSwitch::Solo: r.solo = OnOff(flag); break;
    case ChannelSwitch::DigitalInput: r.digitalInput = OnOff(flag); break;
    // The one inverted case in this switch: delay on is stored as bypass 0.
    case ChannelSwitch::Delay: r.delayBypass = Bypass(flag); break;
    case ChannelSwitch::Phantom: r.phantom = OnOff(flag); break;
    default: break;
    }
}

// Fader and pan keep only the low eight bits, so 256 would be stored as 0 and the caller has to
// keep the value in range. The delay time is assigned without that cast.
void LXover::SetChannelLevel(int ch, uint32_t value, ChannelLevel kind)
{
    if (!ValidChannel(ch))
        return;
    ChannelRecord& r = g_mixer.ch[ch];
    switch (kind) {
    case ChannelLevel::Fader: r.fader = static_cast<uint8_t>(value); break;
    case ChannelLevel::Pan: r.pan = static_cast<uint8_t>(value); break;
    case ChannelLevel::DelayTime: r.delayTime = value; break;
    default: break;
    }
}

// Stores the byte as given, where ChannelSwitch::Link stores 0 or 1. GetLinkMaster and
// IsLinkPairActive take any nonzero byte as linked.
void LXover::SetLinkFlag(int ch, uint8_t value)
{
    if (ValidChannel(ch))
        g_mixer.ch[ch].link = value;
}

uint8_t LXover::GetLinkFlag(int ch) const
{
    return ValidChannel(ch) ? g_mixer.ch[ch].link : 0;
}

void LXover::SetRouting(int ch, Bus kind, bool flag)
{
    if (!ValidChannel(ch))
        return;
    // The sub busses are addressed by their distance from Sub1, so Sub1 to Sub4 must stay
    // consecutive in the enum: Sub3 gives 2 and writes sub[2]. Any other kind writes nothing.
    const int k = int(kind);
    if (kind == Bus::Main)
        g_mixer.ch[ch].main = OnOff(flag);
    else if (k >= int(Bus::Sub1) && k <= int(Bus::Sub4))
        g_mixer.ch[ch].sub[k - int(Bus::Sub1)] = OnOff(flag);
}

// The two filter kinds write the same fields as SetLowPassFreq and SetHighPassFreq, so a change in
// how a filter is stored has to be made in both places.
void LXover::SetGateParam(int ch, uint8_t value, GateParam kind)
{
    if (!ValidChannel(ch))
        return;
    ChannelRecord& r = g_mixer.ch[ch];
    switch (kind) {
    case GateParam::Threshold: r.gateThreshold = value; break;
    case GateParam::Attack: r.gateAttack = value; break;
    case GateParam::Release: r.gateRelease = value; break;
    case GateParam::LowPass: r.lowPass = value; break;
    case GateParam::HighPass: r.highPass = value; break;
    default: break;
    }
}

void LXover::SetHighPassFreq(uint8_t value, int ch)
{
    if (ValidChannel(ch))
        g_mixer.ch[ch].highPass = value;
}

void LXover::SetLowPassFreq(uint8_t value, int ch)
{
    if (ValidChannel(ch))
        g_mixer.ch[ch].lowPass = value;
}

void LXover::SetGateEnabled(bool flag, int ch)
{
    if (!ValidChannel(ch))
        return;
    g_mixer.ch[ch].gateBypass = Bypass(flag);
    // Logs the stored bypass byte, not the flag, so a gate that was just enabled shows as 0.
    if (m_window)
        m_window->LogEvent(QString("write chindex %1 value : %2").arg(ch).arg(g_mixer.ch[ch].gateBypass));
}

void LXover::SetCompParam(int ch, uint8_t value, CompParam kind)
{
    if (!ValidChannel(ch))
        return;
    ChannelRecord& r = g_mixer.ch[ch];
    switch (kind) {
    case CompParam::Threshold: r.compThreshold = value; break;
    case CompParam::Attack: r.compAttack = value; break;
    case CompParam::Release: r.compRelease = value; break;
    case CompParam::Ratio: r.compRatio = value; break;
    case CompParam::Gain: r.compGain = value; break;
    default: break;
    }
}

void LXover::SetCompEnabled(bool flag, int ch)
{
    if (ValidChannel(ch))
        g_mixer.ch[ch].compBypass = Bypass(flag);
}

void LXover::SetEqEnabled(bool flag, int ch)
{
    if (ValidChannel(ch))
        g_mixer.ch[ch].eqBypass = Bypass(flag);
}

// An invalid channel and a threshold index of 0 give the same answer, so the result does not tell
// whether the channel exists.
uint8_t LXover::GetCompThresholdIndex(int ch) const
{
    return ValidChannel(ch) ? g_mixer.ch[ch].compThreshold : 0;
}

// The band is checked as the number Index() makes of it, before it becomes a subscript. The value
// is stored without a range check, as in the three band setters below.
void LXover::SetEqBandType(uint8_t value, EqBand band, int ch)
{
    if (ValidChannel(ch) && ValidEqBand(Index(band)))
        g_mixer.ch[ch].bandType[Index(band)] = value;
}

void LXover::SetEqBandFreq(uint8_t value, EqBand band, int ch)
{
    if (ValidChannel(ch) && ValidEqBand(Index(band)))
        g_mixer.ch[ch].bandFreq[Index(band)] = value;
}

void LXover::SetEqBandQ(uint8_t value, EqBand band, int ch)
{
    if (ValidChannel(ch) && ValidEqBand(Index(band)))
        g_mixer.ch[ch].bandQ[Index(band)] = value;
}

void LXover::SetEqBandGain(uint8_t value, EqBand band, int ch)
{
    if (ValidChannel(ch) && ValidEqBand(Index(band)))
        g_mixer.ch[ch].bandGain[Index(band)] = value;
}

void LXover::SetEnhancerParam(EnhancerParam kind, uint8_t value, int ch)
{
    if (!ValidChannel(ch))
        return;
    ChannelRecord& r = g_mixer.ch[ch];
    switch (kind) {
    case EnhancerParam::Contour: r.enhContour = value; break;
    case EnhancerParam::Process: r.enhProcess = value; break;
    case EnhancerParam::Power: r.enhPower = value; break;
    default: break;
    }
}

void LXover::SetAuxSend(int row, int ch, uint8_t value)
{
    if (ValidAuxRow(row) && ValidChannel(ch))
        g_mixer.aux[row].level[ch] = value;
}

// Stores the same level as SetAuxSend and also logs it; a rejected index returns before the log.
void LXover::SetAuxSendLevel(int row, int ch, uint8_t value)
{
    if (!ValidAuxRow(row) || !ValidChannel(ch))
        return;
    g_mixer.aux[row].level[ch] = value;
    if (m_window)
        m_window->LogEvent(QString("position is :%1").arg(value));
}

// The flag belongs to the whole row, not to one channel's send within it.
void LXover::SetAuxPost(int row, bool flag)
{
    if (ValidAuxRow(row))
        g_mixer.aux[row].post = OnOff(flag);
}

uint8_t LXover::GetEffectType(int proc) const
{
    return ValidProcessor(proc) ? g_mixer.fx[proc].type : 0;
}

void LXover::SetEffectType(int proc, uint8_t type)
{
    // The type byte indexes the parameter table of its processor, so it stays 0-11.
    if (ValidProcessor(proc) && ValidEffectType(type))
        g_mixer.fx[proc].type = type;
}

// Writing a parameter also makes its type the current one of the processor, so filling several
// types in turn leaves the last one selected. All three indexes are checked beforehand, so a bad
// one changes neither the type nor the table.
void LXover::SetEffectParam(int proc, int type, uint8_t value, int param)
{
    if (!ValidProcessor(proc) || !ValidEffectType(type) || !ValidEffectParam(param))
        return;
    g_mixer.fx[proc].type = static_cast<uint8_t>(type);
    g_mixer.fx[proc].param[type][param] = value;
}

void LXover::SetGeqBand(int row, GeqBand band, uint8_t value)
{
    if (ValidGeqRow(row) && ValidGeqBand(Index(band)))
        g_mixer.geq[row].band[Index(band)] = value;
}

void LXover::SetGeqAssign(int row, uint8_t value)
{
    if (ValidGeqRow(row))
        g_mixer.geq[row].assign = value;
}

uint8_t LXover::GetGeqAssign(int row) const
{
    return ValidGeqRow(row) ? g_mixer.geq[row].assign : 0;
}

// Looks for the next free assignment in the given direction, wrapping between 1 and maximum. It
// only returns the number; storing it is up to the caller. With maximum 9, current 2, stepping up,
// and rows 3 to 6 holding 3, 4, 9 and 9, the values 3 and 4 are passed over and 5 is returned.
int LXover::StepGeqAssign(int current, bool down, int maximum) const
{
    // An out-of-range start is pulled in before the first step: 0 stepping down becomes 1, drops
    // to 0 and wraps to maximum.
    int n = current;
    if (n < 1)
        n = 1;
    if (n > maximum)
        n = maximum;

    // The busses the other pages may hold: Aux rows 3-6 on the 9-value spin,
    // the Sub rows 1-2 on the 5-value one.
    const int first = maximum == 9 ? 3 : 1;
    const int last = maximum == 9 ? 6 : 2;
    // The row being stepped is scanned like the others, because the function is not told which row
    // that is.
    auto taken = [&](int value) {
        for (int row = first; row <= last; ++row)
            if (g_mixer.geq[row].assign == value)
                return true;
        return false;
    };

    // One full round is enough: it always meets maximum, which is accepted unconditionally.
    for (int i = 0; i < maximum; ++i) {
        if (down) {
            --n;
            if (n < 1)
                n = maximum;
        } else {
            ++n;
            if (n > maximum)
                n = 1;
        }
        // The top value may be shared, so it is not looked up: with maximum 5, a step up from 4
        // stops at 5 even if both Sub rows hold 5.
        if (n == maximum || !taken(n))
            break;
    }
    return n;
}

// --- names

QString LXover::GetChannelName(int ch) const
{
    if (!ValidChannel(ch))
        return QString();
    return LoadLatin1Field(m_channelNames[ch], kChannelNameLength);
}

// An empty text gives a field of blanks; it does not bring back the default name, which is what
// ResetChannelName is for.
void LXover::SetChannelName(const QString& text, int ch)
{
    if (ValidChannel(ch))
        StoreLatin1Field(text, m_channelNames[ch], kChannelNameLength);
}

void LXover::ResetChannelName(int ch)
{
    if (ValidChannel(ch))
        StoreLatin1Field(ChannelNameTable.At(ch), m_channelNames[ch], kChannelNameLength);
}

void LXover::ResetChannelNames()
{
    for (int ch = 0; ch < kChannelCount; ++ch)
        ResetChannelName(ch);
}

// The 0 for an unknown kind makes MemoryNameSlot refuse every slot of it.
int LXover::MemorySlotCount(PresetKind kind) const
{
    return kind >= 0 && kind < kPresetKindCount ? kMemorySlots[kind] : 0;
}

// The one place where kind and slot are turned into storage; null means there is no such slot, and
// both name functions test for it. The result points into the model's own arrays, at a field of
// fixed width without a terminator.
char* LXover::MemoryNameSlot(PresetKind kind, int slot)
{
    if (slot < 0 || slot >= MemorySlotCount(kind))
        return nullptr;
    switch (kind) {
    case PresetDsp: return m_dspNames[slot];
    case PresetGeq: return m_geqNames[slot];
    case PresetDfx: return m_dfxNames[slot];
    case PresetScene: return m_sceneNames[slot];
    default: return nullptr;
    }
}

void LXover::SetMemoryName(PresetKind kind, int slot, const QString& text)
{
    if (char* field = MemoryNameSlot(kind, slot))
        StoreLatin1Field(text, field, kMemoryNameLength);
}

QString LXover::GetMemoryName(PresetKind kind, int slot) const
{
    // The cast lets the reading side share the lookup with the writing side; nothing is written
    // through this pointer.
    const char* field = const_cast<LXover*>(this)->MemoryNameSlot(kind, slot);
    return field ? LoadLatin1Field(field, kMemoryNameLength) : QString();
}

// --- links, selection, copy

int LXover::GetLinkPartner(int ch) const
{
    if (!ValidChannel(ch))
        return ch;
    // Pairs begin at even indexes: 0 goes with 1, 2 with 3. If the last channel has an even index
    // it has no right neighbour, and the next line makes it its own partner.
    const int partner = ch % 2 == 0 ? ch + 1 : ch - 1;
    return partner > kChannelCount - 1 ? ch : partner;
}

// Either side of a pair may carry the link flag. The channel's own flag is looked at first, so
// when both are set each channel is its own master; -1 means not linked or not a valid channel.
int LXover::GetLinkMaster(int ch) const
{
    if (!ValidChannel(ch))
        return -1;
    if (g_mixer.ch[ch].link)
        return ch;
    const int partner = GetLinkPartner(ch);
    if (g_mixer.ch[partner].link)
        return partner;
    return -1;
}

// With the flag on channel 4 only, both 4 and 5 resolve to 4. An unlinked or invalid channel comes
// back unchanged.
int LXover::ResolveLinkedChannel(int ch) const
{
    const int master = GetLinkMaster(ch);
    return master == -1 ? ch : master;
}

// Goes by position alone, linked or not: 4 and 5 both give 4. An invalid channel is its own
// partner and is returned as it is.
int LXover::GetLinkedLeftChannel(int ch) const
{
    const int partner = GetLinkPartner(ch);
    return partner < ch ? partner : ch;
}

int LXover::IsLinkPairActive(int ch) const
{
    if (!ValidChannel(ch))
        return 0;
    return g_mixer.ch[ch].link || g_mixer.ch[GetLinkPartner(ch)].link ? 1 : 0;
}

// Clearing every mark first leaves exactly one channel selected. The check comes before that, so
// an invalid index keeps the old selection.
void LXover::SelectChannel(int ch)
{
    if (!ValidChannel(ch))
        return;
    std::memset(m_selection, 0, sizeof m_selection);
    m_selection[ch] = 1;
}

// Should several channels be marked, the lowest index wins; -1 means none is.
int LXover::GetSelectedChannel() const
{
    for (int ch = 0; ch < kChannelCount; ++ch)
        if (m_selection[ch] > 0)
            return ch;
    return -1;
}

int LXover::GetCurrentChannel() const { return GetSelectedChannel(); }

int LXover::GetCurrentLinkedChannel() const
{
    const int ch = GetSelectedChannel();
    return ch < 0 ? -1 : ResolveLinkedChannel(ch);
}

// Only records the mark; CopyChannelSettings does not read it and works on the one target it is
// given.
void LXover::MarkCopyTarget(int ch, bool flag)
{
    if (ValidChannel(ch))
        m_copyTargets[ch] = OnOff(flag);
}

// Copies within the shared state, limited by what the two channels can do. Fader, mute, link,
// phantom, digital input, enhancer values and the name are not copied, so the target keeps its
// own.
void LXover::CopyChannelSettings(int target, int source)
{
    if (target == source || !ValidChannel(target) || !ValidChannel(source))
        return;
    ChannelRecord& t = g_mixer.ch[target];
    const ChannelRecord& s = g_mixer.ch[source];

    const ChannelCaps tc = CapsOf(target), sc = CapsOf(source);
    // Polarity, delay, gate, filters and compressor go over as one block, and only if both
    // channels have dynamics; otherwise the target keeps all of them.
    if (tc.dynamics && sc.dynamics) {
        t.polarity = s.polarity;
        t.delayTime = s.delayTime;
        t.delayBypass = s.delayBypass;
        t.gateThreshold = s.gateThreshold;
        t.gateAttack = s.gateAttack;
        t.gateRelease = s.gateRelease;
        t.gateBypass = s.gateBypass;
        t.lowPass = s.lowPass;
        t.highPass = s.highPass;
        t.compThreshold = s.compThreshold;
        t.compAttack = s.compAttack;
        t.compRelease = s.compRelease;
        t.compRatio = s.compRatio;
        t.compGain = s.compGain;
        t.compBypass = s.compBypass;
    }

    // The EQ depends on no capability and is copied between any two valid channels.
    std::memcpy(t.bandType, s.bandType, sizeof t.bandType);
    std::memcpy(t.bandFreq, s.bandFreq, sizeof t.bandFreq);
    std::memcpy(t.bandQ, s.bandQ, sizeof t.bandQ);
    std::memcpy(t.bandGain, s.bandGain, sizeof t.bandGain);
    t.eqBypass = s.eqBypass;

    if (tc.pan && sc.pan)
        t.pan = s.pan;

    if (tc.solo && sc.solo)
        t.solo = s.solo;

    // Routing differs from the fields above: where the target cannot reach a bus, its flag is
    // cleared instead of kept. The sub busses below follow the same rule.
    t.main = tc.toMain ? s.main : 0;

    for (int i = 0; i < 4; ++i)
        t.sub[i] = tc.toSubs ? s.sub[i] : 0;

    // One table holds both kinds of send: rows below kAuxBusRows are the aux busses, the rest the
    // effect sends. Each part has its own capability, so one can be copied without the other.
    if (tc.auxSends && sc.auxSends)
        for (int row = 0; row < kAuxBusRows; ++row)
            g_mixer.aux[row].level[target] = g_mixer.aux[row].level[source];

    if (tc.effectSends && sc.effectSends)
        for (int row = kAuxBusRows; row < kAuxRowCount; ++row)
            g_mixer.aux[row].level[target] = g_mixer.aux[row].level[source];
}
