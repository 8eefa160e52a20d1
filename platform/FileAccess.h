#pragma once
// Reading and saving the editor's own small files (presets, scenes, name.cha).
// A read and a save take only regular files and never wait: a named pipe or a device
// chosen by name is refused before it is opened. A save is told a failure whatever the
// step it happens in, keeps the file's hard links, owner, group and mode, and keeps the
// earlier file's bytes whenever it can work beside it.
#include <QByteArray>
#include <QString>

namespace FileAccess {

enum class ReadStatus {
    Ok,
    Missing,   // no such file
    Failed,    // there, but not a regular file, or it cannot be opened or read
};

struct ReadResult {
    ReadStatus status = ReadStatus::Failed;
    qint64 size = 0;    // the file's length when it was opened
    QByteArray bytes;   // its first bytes, at most the limit asked for
    QString error;      // the system's reason when Failed or Missing
};

// Reads at most limit bytes of the regular file at path.
ReadResult ReadRegular(const QString& path, qint64 limit);

// The reason given for a file that is there but not a regular file (a folder has the
// system's own text).
extern const char kNotRegularText[];

// Writes content as the whole file at path. As a read, it takes only a regular file: a
// folder, pipe, socket or device there (or a link's target that is one) is refused with
// the reason a read gives, and nothing is made, replaced or cut; so is a file this user
// may not write, with the system's reason. Nothing there at all (a link to nothing
// included) is a new file, its mode from the umask. A link to a file is followed and
// stays a link. The bytes go to a temporary file beside the file (the link's target)
// that takes its owner, group and mode and replaces it only once every byte is written
// and synced, so a failure leaves the earlier file as it was. The file is written over in
// place instead where a file beside it could not stand for it: it has a second hard
// link, its owner or group cannot be given by this user, the temporary file's name
// would pass the folder's or the system's limit, or the folder refuses a new file. In
// place a failure is still told and the earlier bytes put back, but a crash part way
// may leave them gone. On failure returns false with the system's reason in *error.
bool Save(const QString& path, const QByteArray& content, QString* error);

}
