#pragma once
// Preset and scene files: a 16-character header naming the kind, a binary payload
// taken from the console model, CR LF. The layouts of the payloads, the checks a
// file must pass before it is applied, and the file writes and reads. No dialogs here.
#include "console/MixerModel.h"
#include <QByteArray>
#include <QString>
#include <cstdint>

namespace PresetFile {

constexpr int HeaderSize = 16;
// Every loaded file is handed on in a zero-filled buffer of the largest file's size,
// so a short file reads as zeros and no kind reads past the buffer.
constexpr int BufferSize = 3349;

int PayloadSize(int kind);        // 37, 31, 13, 3331; 0 for any other kind
int FileSize(int kind);           // header + payload + CR LF: 55, 49, 31, 3349
QByteArray Header(int kind);      // "****DSPFile*****" ...; empty for any other kind
QString Extension(int kind);      // ".dsp", ".geq", ".dfx", ".sce"
QString Filter(int kind);         // "DSP files(*.dsp)|*.dsp" ...

// The length rule, the same for every kind: at most 60 bytes, or 3100 to 3349.
bool LengthAllowed(qint64 size);
// The first 16 bytes of a file against the kind's header (shorter never matches).
bool HeaderMatches(const QByteArray& head, int kind);

// The name a save writes to: an existing file keeps its name; a new one gets the
// kind's extension unless it already ends in it (compared without case).
QString SaveTarget(const QString& chosen, int kind);

// The whole file: header, payload, CR LF.
QByteArray Compose(int kind, const QByteArray& payload);

// Saves a whole file (FileAccess::Save): a failure is told with its reason in *error,
// and leaves an earlier file as it was wherever the folder allows.
bool Write(const QString& path, const QByteArray& content, QString* error);

enum class ReadResult {
    Ok,
    CannotRead,        // missing, not a regular file, or unreadable (reason in *error)
    BadLength,
    WrongHeader,
    WrongEffectType,   // an effect preset whose type byte names none of the 12 types
};
// Opens and checks a file against the kind; on Ok, buffer holds what follows the
// header (CR LF included) at its start, zero after it, BufferSize bytes in all.
// Only a regular file is opened, and never in a way that waits for a writer.
ReadResult Read(const QString& path, int kind, QByteArray* buffer, QString* error);
// The checks of Read on a whole file's bytes (never CannotRead).
ReadResult Check(const QByteArray& content, int kind, QByteArray* buffer);

// --- payload layouts (dst / src hold at least the stated bytes)

// Channel preset (37 bytes): the processing of one channel.
constexpr int ChannelPresetSize = 37;
void WriteChannelPreset(const ChannelRecord& rec, uint8_t* dst);

// Scene channel block (48 bytes), a layout of its own.
constexpr int SceneChannelSize = 48;
void WriteSceneChannel(const ChannelRecord& rec, uint8_t* dst);

// Scene payload offsets.
namespace Scene {
constexpr int System = 0;              // sample rate, main solo, PFL, AES source, LCD
constexpr int SystemSize = 5;
constexpr int Channels = 5;
constexpr int AuxRows = Channels + kChannelCount * SceneChannelSize;   // 2165
constexpr int Effects = AuxRows + kAuxRowCount * 46;                   // 2625
constexpr int GeqRows = Effects + kEffectCount * 145;                  // 2915
constexpr int Size = GeqRows + kGeqRowCount * 32;                      // 3331
static_assert(Size == 3331, "scene layout");
}

// --- storing file bytes into the model
// A file is untrusted: a byte that indexes a table is checked before it is stored.
// Steps of the value and label tables are clamped to the widest table of their
// field; a band type that is none of the console's keeps the stored type.
void ReadChannelPreset(const uint8_t* src, ChannelRecord& rec);
void ReadSceneChannel(const uint8_t* src, ChannelRecord& rec);
void ReadAuxRow(const uint8_t* src, AuxRow& row);
void ReadGeqBands(const uint8_t* src, GeqRow& row);   // the 31 bands only
void ReadGeqRow(const uint8_t* src, GeqRow& row);     // bands and assign byte
// An effect type byte: 0-11, else -1.
int EffectType(uint8_t byte);
// The sample-rate byte as the model reads it: 0 is 96 kHz, any other 48 kHz (1).
uint8_t SampleRate(uint8_t byte);
void ReadSystem(const uint8_t* src, SystemSettings& sys);   // the five scene bytes

}
