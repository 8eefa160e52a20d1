#pragma once
// The channel-name file name.cha, kept in the folder of the program file:
//   16 bytes "***ALLCHANNEL***", the 45 names of 8 bytes each (channel index 0 first,
//   space-padded, exactly as the model stores them), CR LF; 378 bytes, no other length.
// Names are bytes: they are read and written one byte per character (Latin-1).
// Layout and checks only; telling the user is the window's part.
#include <QByteArray>
#include <QString>

namespace NameFile {

constexpr int kHeaderLength = 16;
constexpr int kNamesLength = 360;   // 45 x 8
constexpr int kTextLength = kHeaderLength + kNamesLength;
constexpr int kFileLength = kTextLength + 2;
extern const char kHeader[];        // "***ALLCHANNEL***"
extern const char kFileName[];      // "name.cha"
extern const char kAsideSuffix[];   // ".bad": a file of the wrong length is moved to name.cha.bad

// folder + "name.cha"
QString PathIn(const QString& folder);

enum class Status {
    Missing,       // no such file: the names stay as they are, nothing is told
    Unreadable,    // it exists but is not a regular file, or cannot be opened or read
    WrongLength,   // not 378 bytes
    WrongHeader,   // 378 bytes that do not start with the header
    Ok,
};

struct ReadResult {
    Status status = Status::Missing;
    QByteArray names;   // the 360 name bytes when Ok
    QString error;      // the system's reason when Unreadable
};

// Checks a whole file's bytes.
ReadResult Check(const QByteArray& file);
// Reads and checks the file at path; a file of the wrong length is not read whole, and
// only a regular file is opened, never in a way that waits for a writer.
ReadResult Read(const QString& path);

// The whole file for the 376-character text of the names (the text's characters
// as bytes, then CR LF).
QByteArray FileBytes(const QString& text);

// Saves the file (FileAccess::Save): a failed write is told, and leaves the old file
// whole wherever the folder allows. On failure returns false with the reason in *error.
bool Write(const QString& path, const QString& text, QString* error = nullptr);

// Moves the file at path to path + ".bad", replacing an older one there; false when
// it could not be moved (it then stays where it is).
bool MoveAside(const QString& path);

}
