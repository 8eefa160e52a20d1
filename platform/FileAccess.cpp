#include "platform/FileAccess.h"
#include "platform/Seams.h"
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace FileAccess {

const char kNotRegularText[] = "Not a regular file";

namespace {

// The largest earlier file that a save in place keeps a copy of, to put back.
constexpr off_t kMostKeptBytes = off_t(16) << 20;

QByteArray Native(const QString& path) { return QFile::encodeName(path); }

QString SystemText(int error) { return qt_error_string(error); }

// The reason a file of this mode is refused; empty for a regular file.
QString Refusal(mode_t mode)
{
    if (S_ISREG(mode))
        return QString();
    if (S_ISDIR(mode))
        return SystemText(EISDIR);
    return QString::fromLatin1(kNotRegularText);
}

// Every byte through the write seam; Qt's own buffering is left out, since a buffered
// write that fails later was not reported at all.
bool WriteAll(int fd, const QByteArray& content, QString* why)
{
    const char* data = content.constData();
    qint64 left = content.size();
    while (left > 0) {
        const qint64 n = Seams::WriteToFile(fd, data, left);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            // Nothing taken with no error named: the disk has no room for it.
            *why = SystemText(n < 0 ? errno : ENOSPC);
            return false;
        }
        data += n;
        left -= n;
    }
    return true;
}

// A failure the file system keeps for later (delayed allocation, quotas) shows here.
bool Sync(int fd, QString* why)
{
    if (Seams::SyncFile(fd) == 0)
        return true;
    const int failure = errno;
    if (failure == EINVAL || failure == EROFS)
        return true;   // this kind of file cannot be synced; the bytes written stand
    *why = SystemText(failure);
    return false;
}

bool SaveBeside(const QString& path, const QByteArray& content, QString* error)
{
    QSaveFile file(path);
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly)) {
        *error = file.errorString();
        return false;
    }
    QString why;
    if (!WriteAll(file.handle(), content, &why) || !Sync(file.handle(), &why)) {
        file.cancelWriting();   // the temporary file is removed; the earlier file stays
        *error = why;
        return false;
    }
    if (!file.commit()) {
        *error = file.errorString();
        return false;
    }
    return true;
}

// The earlier bytes go back where a save in place failed part way: cut back to the
// old length first, so the blocks they need are those the file already held.
void PutBack(int fd, off_t length, const QByteArray& earlier)
{
    if (::ftruncate(fd, length) != 0)
        return;
    const char* data = earlier.constData();
    qint64 left = earlier.size();
    off_t at = 0;
    while (left > 0) {
        const ssize_t n = ::pwrite(fd, data, size_t(left), at);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return;
        data += n;
        left -= n;
        at += n;
    }
    // Through the seam as every sync of a save; there is nothing left to tell if it fails.
    Seams::SyncFile(fd);
}

bool SaveInPlace(const QString& path, const QByteArray& content, QString* error)
{
    // Not blocking: a named pipe put in the file's place meanwhile has no reader to wait for.
    int fd = ::open(Native(path).constData(), O_RDWR | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    // A file that may be written but not read is still saved, with nothing to put back.
    const bool readable = fd >= 0;
    if (fd < 0 && errno == EACCES)
        fd = ::open(Native(path).constData(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        *error = SystemText(errno);
        return false;
    }
    QString why;
    struct stat st {};
    bool ok = true;
    if (::fstat(fd, &st) != 0) {
        why = SystemText(errno);
        ok = false;
    } else if (!S_ISREG(st.st_mode)) {
        why = Refusal(st.st_mode);
        ok = false;
    }
    // There is no file beside it to fall back on: its bytes are kept here, to be put
    // back should the disk fill up part way. The editor's files are a few kilobytes; a
    // far larger file chosen as the target is written over without that copy.
    const bool keep = readable && st.st_size <= kMostKeptBytes;
    QByteArray earlier;
    if (ok && keep) {
        earlier.resize(qsizetype(st.st_size));
        qint64 got = 0;
        while (got < earlier.size()) {
            const ssize_t n = ::pread(fd, earlier.data() + got, size_t(earlier.size() - got), off_t(got));
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0) {
                why = SystemText(errno);
                ok = false;
            }
            if (n <= 0)
                break;
            got += n;
        }
        earlier.truncate(int(got));
    }
    // Room for the new length is asked for first, so that a full disk is mostly found
    // before a byte is touched; a file system that cannot reserve it is written all the same.
    if (ok && content.size() > st.st_size && ::posix_fallocate(fd, 0, off_t(content.size())) == ENOSPC) {
        why = SystemText(ENOSPC);
        ok = false;
        PutBack(fd, st.st_size, earlier);   // drops what the reservation left beyond the old end
    } else if (ok) {
        // Written over first and cut to length after, so that a file of the same length
        // needs no new room on the disk.
        ok = WriteAll(fd, content, &why);
        if (ok && ::ftruncate(fd, content.size()) != 0) {
            why = SystemText(errno);
            ok = false;
        }
        ok = ok && Sync(fd, &why);
        if (!ok && keep)
            PutBack(fd, st.st_size, earlier);
    }
    if (::close(fd) != 0 && ok) {
        why = SystemText(errno);
        ok = false;
    }
    if (!ok)
        *error = why;
    return ok;
}

// Looked at before anything is opened or made, as a read is: a folder, a pipe, a socket
// or a device in the way (through a link, its target) is refused and left as it is,
// never replaced by a regular file.
bool SaveChecked(const QString& path, const QByteArray& content, QString* why)
{
    const QByteArray native = Native(path);
    struct stat st {};
    if (::stat(native.constData(), &st) != 0) {
        if (errno != ENOENT) {
            *why = SystemText(errno);
            return false;
        }
        // Nothing there, a link to nothing included: a new file (QSaveFile makes a
        // dangling link's target).
        return SaveBeside(path, content, why);
    }
    *why = Refusal(st.st_mode);
    if (!why->isEmpty())
        return false;
    // The file itself, every link resolved: a link stays a link, and the folder asked is
    // the one the temporary file would be made in.
    char* const resolved = ::realpath(native.constData(), nullptr);
    if (!resolved) {
        *why = SystemText(errno);
        return false;
    }
    const QString target = QFile::decodeName(resolved);
    std::free(resolved);
    if (Seams::FolderRefusesNewFile(QFileInfo(target).absolutePath()))
        return SaveInPlace(target, content, why);
    return SaveBeside(target, content, why);
}

}

ReadResult ReadRegular(const QString& path, qint64 limit)
{
    ReadResult r;
    const QByteArray native = Native(path);
    struct stat st {};
    // Looked at before it is opened: opening a device or a pipe may itself wait or act.
    if (::stat(native.constData(), &st) != 0) {
        r.status = errno == ENOENT ? ReadStatus::Missing : ReadStatus::Failed;
        r.error = SystemText(errno);
        return r;
    }
    r.error = Refusal(st.st_mode);
    if (!r.error.isEmpty())
        return r;
    // Opened without waiting and looked at again: what was checked may have been swapped.
    const int fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        r.status = errno == ENOENT ? ReadStatus::Missing : ReadStatus::Failed;
        r.error = SystemText(errno);
        return r;
    }
    if (::fstat(fd, &st) != 0)
        r.error = SystemText(errno);
    else
        r.error = Refusal(st.st_mode);
    if (r.error.isEmpty()) {
        r.size = qint64(st.st_size);
        r.bytes.resize(int(qBound<qint64>(0, limit, r.size + 1)));
        qint64 got = 0;
        while (got < r.bytes.size()) {
            const ssize_t n = ::read(fd, r.bytes.data() + got, size_t(r.bytes.size() - got));
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0)
                r.error = SystemText(errno);
            if (n <= 0)
                break;
            got += n;
        }
        r.bytes.truncate(int(got));
        if (r.error.isEmpty())
            r.status = ReadStatus::Ok;
        else
            r.bytes.clear();
    }
    ::close(fd);
    return r;
}

bool Save(const QString& path, const QByteArray& content, QString* error)
{
    QString why;
    const bool ok = SaveChecked(path, content, &why);
    if (!ok && error)
        *error = why.isEmpty() ? SystemText(EIO) : why;
    return ok;
}

}
