#include "console/PresetFile.h"
#include "console/Lxover.h"
#include "platform/FileAccess.h"
#include <QFileInfo>
#include <algorithm>
#include <cstring>

namespace PresetFile {
namespace {

// The payload size leaves out header and CR LF. The header text must be exactly HeaderSize
// characters, because Header copies that many bytes without looking for the end.
struct KindInfo {
    int payload;
    const char* header;
    const char* extension;
    const char* filter;
};
// The kind number is the index here, so reordering the rows changes what every caller's number
// means.
const KindInfo kKinds[4] = {
    {37, "****DSPFile*****", ".dsp", "DSP files(*.dsp)|*.dsp"},
    {31, "****GEQFile*****", ".geq", "GEQ files(*.geq)|*.geq"},
    {13, "****DFXFile*****", ".dfx", "DFX files(*.dfx)|*.dfx"},
    {3331, "****SCENFile****", ".sce", "SCE files(*.sce)|*.sce"},
};
// Null for an unknown kind is what lets the lookups below answer 0 or empty instead of reading
// past the table.
const KindInfo* Info(int kind) { return kind >= 0 && kind < 4 ? &kKinds[kind] : nullptr; }

// The three small kinds take 55, 49 and 31 bytes, all under this limit.
constexpr qint64 kSmallFileMax = 60;
constexpr qint64 kSceneFileMin = 3100;

// The widest table of each stepped field (its last step).
constexpr uint8_t kFrequencyTop = 72;      // 73 EQ and filter frequencies
constexpr uint8_t kStepTop = 24;           // 25-step tables: Q, attack, release, ratio, make-up, gate threshold
constexpr uint8_t kGainTop = 48;           // 49-step EQ and GEQ gain scale
constexpr uint8_t kCompThresholdTop = 50;  // 51-step compressor threshold scale
constexpr uint8_t kSendTop = 42;           // 43-step aux-send scale
constexpr uint8_t kLcdTop = 15;
constexpr uint8_t kAesTop = 6;             // seven digital output sources

uint8_t Clamp(uint8_t v, uint8_t top) { return std::min(v, top); }

bool IsBandType(uint8_t t) { return t == 1 || t == 4 || t == 5; }   // peaking, low shelf, high shelf

// A delay is stored as two base-100 digits, high first: bytes 12 and 34 read as 1234.
uint32_t DelayOf(const uint8_t* s) { return uint32_t(s[0]) * 100u + s[1]; }
// The inverse of DelayOf. The high digit must fit a byte, so 25599 (255 and 99) is the largest
// value that survives the trip.
void WriteDelay(uint32_t value, uint8_t* d)
{
    d[0] = uint8_t(value / 100u);
    d[1] = uint8_t(value % 100u);
}

// Gate (6 bytes): threshold, attack, release, low-pass, high-pass, bypass.
void WriteGate(const ChannelRecord& r, uint8_t* d)
{
    d[0] = r.gateThreshold;
    d[1] = r.gateAttack;
    d[2] = r.gateRelease;
    d[3] = r.lowPass;
    d[4] = r.highPass;
    d[5] = r.gateBypass;
}
// The five steps are clamped, so a threshold byte of 200 becomes 24; bypass is no table step and
// is stored as read.
void ReadGate(const uint8_t* s, ChannelRecord& r)
{
    r.gateThreshold = Clamp(s[0], kStepTop);
    r.gateAttack = Clamp(s[1], kStepTop);
    r.gateRelease = Clamp(s[2], kStepTop);
    r.lowPass = Clamp(s[3], kFrequencyTop);
    r.highPass = Clamp(s[4], kFrequencyTop);
    r.gateBypass = s[5];
}

// Bands (16 bytes): type, frequency, Q, gain of band 1, then bands 2-4.
void WriteBands(const ChannelRecord& r, uint8_t* d)
{
    for (int b = 0; b < kEqBandCount; ++b) {
        d[4 * b] = r.bandType[b];
        d[4 * b + 1] = r.bandFreq[b];
        d[4 * b + 2] = r.bandQ[b];
        d[4 * b + 3] = r.bandGain[b];
    }
}
void ReadBands(const uint8_t* s, ChannelRecord& r)
{
    for (int b = 0; b < kEqBandCount; ++b) {
        // Only the type is skipped when unknown. Frequency, Q and gain of that band are still
        // taken, so they then apply to the type the record already had.
        if (IsBandType(s[4 * b]))
            r.bandType[b] = s[4 * b];
        r.bandFreq[b] = Clamp(s[4 * b + 1], kFrequencyTop);
        r.bandQ[b] = Clamp(s[4 * b + 2], kStepTop);
        r.bandGain[b] = Clamp(s[4 * b + 3], kGainTop);
    }
}

// Compressor (6 bytes): threshold, attack, release, ratio, gain, bypass.
void WriteComp(const ChannelRecord& r, uint8_t* d)
{
    d[0] = r.compThreshold;
    d[1] = r.compAttack;
    d[2] = r.compRelease;
    d[3] = r.compRatio;
    d[4] = r.compGain;
    d[5] = r.compBypass;
}
void ReadComp(const uint8_t* s, ChannelRecord& r)
{
    r.compThreshold = Clamp(s[0], kCompThresholdTop);
    r.compAttack = Clamp(s[1], kStepTop);
    r.compRelease = Clamp(s[2], kStepTop);
    r.compRatio = Clamp(s[3], kStepTop);
    r.compGain = Clamp(s[4], kStepTop);
    r.compBypass = s[5];
}

}

int PayloadSize(int kind)
{
    const KindInfo* k = Info(kind);
    return k ? k->payload : 0;
}

int FileSize(int kind)
{
    const KindInfo* k = Info(kind);
    return k ? HeaderSize + k->payload + 2 : 0;
}

QByteArray Header(int kind)
{
    const KindInfo* k = Info(kind);
    return k ? QByteArray(k->header, HeaderSize) : QByteArray();
}

QString Extension(int kind)
{
    const KindInfo* k = Info(kind);
    return k ? QString::fromLatin1(k->extension) : QString();
}

QString Filter(int kind)
{
    const KindInfo* k = Info(kind);
    return k ? QString::fromLatin1(k->filter) : QString();
}

// Sizes from 61 to 3099 are refused. The kind is not looked at here, so telling a wrong kind of
// the right size is left to the header.
bool LengthAllowed(qint64 size)
{
    return (size >= 0 && size <= kSmallFileMax) || (size >= kSceneFileMin && size <= BufferSize);
}

bool HeaderMatches(const QByteArray& head, int kind)
{
    const QByteArray h = Header(kind);
    return !h.isEmpty() && head.size() >= HeaderSize && head.left(HeaderSize) == h;
}

QString SaveTarget(const QString& chosen, int kind)
{
    // This comes before the extension test so that saving over an existing "mix" does not create
    // "mix.sce" beside it. For a new scene, "mix.SCE" stays and "mix.txt" becomes "mix.txt.sce".
    if (QFileInfo::exists(chosen))
        return chosen;
    const QString ext = Extension(kind);
    if (ext.isEmpty() || chosen.endsWith(ext, Qt::CaseInsensitive))
        return chosen;
    return chosen + ext;
}

// The payload length is not checked: the caller must pass PayloadSize(kind) bytes for the result
// to have FileSize(kind).
QByteArray Compose(int kind, const QByteArray& payload)
{
    QByteArray out = Header(kind);
    out += payload;
    out += "\r\n";
    return out;
}

bool Write(const QString& path, const QByteArray& content, QString* error)
{
    return FileAccess::Save(path, content, error);
}

ReadResult Read(const QString& path, int kind, QByteArray* buffer, QString* error)
{
    // One byte past the largest file, so that a file that grew after it was measured fails.
    const FileAccess::ReadResult file = FileAccess::ReadRegular(path, BufferSize + 1);
    if (file.status != FileAccess::ReadStatus::Ok) {
        if (error)
            *error = file.error;
        return ReadResult::CannotRead;
    }
    if (!LengthAllowed(file.size))
        return ReadResult::BadLength;
    return Check(file.bytes, kind, buffer);
}

ReadResult Check(const QByteArray& content, int kind, QByteArray* buffer)
{
    if (!LengthAllowed(content.size()))
        return ReadResult::BadLength;
    if (!HeaderMatches(content, kind))
        return ReadResult::WrongHeader;
    // The type byte indexes the processor's 12 types; a missing byte reads as type 0.
    if (kind == PresetDfx && content.size() > HeaderSize && EffectType(uint8_t(content.at(HeaderSize))) < 0)
        return ReadResult::WrongEffectType;
    if (buffer) {
        *buffer = content.mid(HeaderSize);
        buffer->append(QByteArray(BufferSize - int(buffer->size()), '\0'));
    }
    return ReadResult::Ok;
}

// --- layouts

void WriteChannelPreset(const ChannelRecord& r, uint8_t* d)
{
    d[0] = r.polarity;
    d[1] = r.pan;
    WriteDelay(r.delayTime, d + 2);
    d[4] = r.delayBypass;
    // The blocks follow without gaps: gate 5-10, bands 11-26, EQ bypass 27, compressor 28-33,
    // enhancer 34-36.
    WriteGate(r, d + 5);
    WriteBands(r, d + 11);
    d[27] = r.eqBypass;
    WriteComp(r, d + 28);
    d[34] = r.enhProcess;
    d[35] = r.enhContour;
    d[36] = r.enhPower;
}

// Fader, mute, solo, link, phantom, digital input and routing are not in this layout, so the
// record keeps them when a preset is loaded.
void ReadChannelPreset(const uint8_t* s, ChannelRecord& r)
{
    r.polarity = s[0];
    r.pan = s[1];
    r.delayTime = DelayOf(s + 2);
    r.delayBypass = s[4];
    ReadGate(s + 5, r);
    ReadBands(s + 11, r);
    r.eqBypass = s[27];
    ReadComp(s + 28, r);
    r.enhProcess = s[34];
    r.enhContour = s[35];
    r.enhPower = s[36];
}

// Uses the same gate, band and compressor blocks as the channel preset, each six bytes later,
// because of the extra fields in front of them.
void WriteSceneChannel(const ChannelRecord& r, uint8_t* d)
{
    d[0] = r.phantom;
    d[1] = r.link;
    d[2] = r.digitalInput;
    d[3] = r.polarity;
    d[4] = r.fader;
    d[5] = r.mute;
    d[6] = r.pan;
    WriteDelay(r.delayTime, d + 7);
    d[9] = r.delayBypass;
    d[10] = r.solo;
    WriteGate(r, d + 11);
    WriteBands(r, d + 17);
    d[33] = r.eqBypass;
    WriteComp(r, d + 34);
    d[40] = r.main;
    for (int k = 0; k < 4; ++k)
        d[41 + k] = r.sub[k];
    d[45] = r.enhProcess;
    d[46] = r.enhContour;
    d[47] = r.enhPower;
}

// Must mirror WriteSceneChannel byte for byte. The record's consoleByte is not part of the scene
// and stays unchanged.
void ReadSceneChannel(const uint8_t* s, ChannelRecord& r)
{
    r.phantom = s[0];
    r.link = s[1];
    r.digitalInput = s[2];
    r.polarity = s[3];
    r.fader = s[4];
    r.mute = s[5];
    r.pan = s[6];
    r.delayTime = DelayOf(s + 7);
    r.delayBypass = s[9];
    r.solo = s[10];
    ReadGate(s + 11, r);
    ReadBands(s + 17, r);
    r.eqBypass = s[33];
    ReadComp(s + 34, r);
    r.main = s[40];
    for (int k = 0; k < 4; ++k)
        r.sub[k] = s[41 + k];
    r.enhProcess = s[45];
    r.enhContour = s[46];
    r.enhPower = s[47];
}

// The post byte and 45 levels make the 46 bytes by which the scene steps from row to row.
void ReadAuxRow(const uint8_t* s, AuxRow& row)
{
    row.post = s[0];
    for (int c = 0; c < kChannelCount; ++c)
        row.level[c] = Clamp(s[1 + c], kSendTop);
}

void ReadGeqBands(const uint8_t* s, GeqRow& row)
{
    for (int b = 0; b < kGeqBandCount; ++b)
        row.band[b] = Clamp(s[b], kGainTop);
}

// For scene rows only: a GEQ preset ends after its bands, so the byte taken here as assign would
// be the CR that follows.
void ReadGeqRow(const uint8_t* s, GeqRow& row)
{
    ReadGeqBands(s, row);
    row.assign = s[kGeqBandCount];
}

// An unknown type is reported rather than clamped, as the nearest type would be a different
// effect; callers must test for -1 before using it as an index.
int EffectType(uint8_t byte) { return byte < kEffectTypeCount ? byte : -1; }

uint8_t SampleRate(uint8_t byte) { return byte != 0 ? 1 : 0; }

// This five-byte order belongs to the scene file and differs from SystemBlock, so the two readers
// cannot stand in for each other.
void ReadSystem(const uint8_t* s, SystemSettings& sys)
{
    sys.sampleRate = SampleRate(s[0]);
    sys.mainSolo = s[1];
    sys.pfl = s[2];
    sys.aesSource = Clamp(s[3], kAesTop);
    sys.lcd = Clamp(s[4], kLcdTop);
}

}
