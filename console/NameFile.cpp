#include "console/NameFile.h"
#include "console/Lxover.h"
#include "platform/FileAccess.h"
#include <QDir>
#include <QFile>
#include <cstring>

namespace NameFile {

const char kHeader[] = "***ALLCHANNEL***";
const char kFileName[] = "name.cha";
const char kAsideSuffix[] = ".bad";

static_assert(sizeof kHeader - 1 == kHeaderLength, "the header is 16 bytes");
static_assert(kNamesLength == kChannelCount * kChannelNameLength, "45 names of 8 bytes");

QString PathIn(const QString& folder)
{
    return QDir(folder).filePath(QString::fromLatin1(kFileName));
}

ReadResult Check(const QByteArray& file)
{
    ReadResult r;
    // The length comes first, so the header comparison cannot run past a short buffer.
    if (file.size() != kFileLength) {
        r.status = Status::WrongLength;
        return r;
    }
    if (std::memcmp(file.constData(), kHeader, kHeaderLength) != 0) {
        r.status = Status::WrongHeader;
        return r;
    }
    // The closing CR LF is not looked at, nor stored.
    r.status = Status::Ok;
    r.names = file.mid(kHeaderLength, kNamesLength);
    return r;
}

ReadResult Read(const QString& path)
{
    // One byte past the file's length, so that a file that grew after it was measured fails.
    const FileAccess::ReadResult file = FileAccess::ReadRegular(path, kFileLength + 1);
    ReadResult r;
    switch (file.status) {
    case FileAccess::ReadStatus::Missing:
        r.status = Status::Missing;
        return r;
    case FileAccess::ReadStatus::Failed:
        r.status = Status::Unreadable;
        r.error = file.error;
        return r;
    case FileAccess::ReadStatus::Ok:
        break;
    }
    if (file.size != kFileLength) {
        r.status = Status::WrongLength;
        return r;
    }
    return Check(file.bytes);
}

QByteArray FileBytes(const QString& text)
{
    // One byte per character: 376 characters become 376 bytes, and CR LF makes 378.
    QByteArray out = text.toLatin1();
    out.append("\r\n", 2);
    return out;
}

bool Write(const QString& path, const QString& text, QString* error)
{
    return FileAccess::Save(path, FileBytes(text), error);
}

bool MoveAside(const QString& path)
{
    const QString aside = path + QString::fromLatin1(kAsideSuffix);
    // QFile::rename does not overwrite, so an older aside file must go first. If it cannot be
    // removed, the file at path is left untouched.
    if (QFile::exists(aside) && !QFile::remove(aside))
        return false;
    return QFile::rename(path, aside);
}

}

// --- the model's side of the file

QString LXover::BuildChannelNamesText() const
{
    QByteArray text(NameFile::kHeader, NameFile::kHeaderLength);
    // Takes the names as one run of 45 x 8 bytes, index 0 first.
    text.append(&m_channelNames[0][0], NameFile::kNamesLength);
    return QString::fromLatin1(text);
}

void LXover::ParseChannelNamesFile(const QByteArray& names)
{
    // Any byte is a name byte; only a short buffer is refused.
    if (names.size() < NameFile::kNamesLength)
        return;
    std::memcpy(&m_channelNames[0][0], names.constData(), NameFile::kNamesLength);
}
