#include "platform/FileAccess.h"
#include "platform/Seams.h"
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>
#include <climits>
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

// A temporary file's name is the final name and a dot with this many letters.
constexpr int kTemporaryLetters = 6;
constexpr int kTemporarySuffix = 1 + kTemporaryLetters;

// A native path's folder (as the system would look it up) and the name in it.
QByteArray FolderOf(const QByteArray& native)
{
    const qsizetype slash = native.lastIndexOf('/');
    return slash < 0 ? QByteArray(".") : slash == 0 ? QByteArray("/") : native.left(slash);
}
QByteArray NameOf(const QByteArray& native) { return native.mid(native.lastIndexOf('/') + 1); }

// Whether the temporary file's name would be longer than its folder takes a name, or
// than a path may be: the final name would have to be written under itself.
bool TemporaryNameTooLong(const QString& target)
{
    const QByteArray native = Native(target);
    long nameMax = ::pathconf(FolderOf(native).constData(), _PC_NAME_MAX);
    if (nameMax < 0)
        nameMax = NAME_MAX;
    return NameOf(native).size() + kTemporarySuffix > nameMax || native.size() + kTemporarySuffix >= PATH_MAX;
}

// Made new beside target, named after it, so that a rename onto target replaces it whole.
// -1 with errno set where it cannot be made.
int MakeTemporary(const QByteArray& target, mode_t mode, QByteArray* name)
{
    static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    for (int tries = 0; tries < 100; ++tries) {
        *name = target + '.';
        for (int i = 0; i < kTemporaryLetters; ++i)
            *name += letters[QRandomGenerator::global()->bounded(int(sizeof letters - 1))];
        const int fd = ::open(name->constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOCTTY | O_CLOEXEC, mode);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    errno = EEXIST;
    return -1;
}

// Writes content to the file this save made (fd, named made), gives it the earlier
// file's mode, syncs it and puts it under target. On any failure the made file goes.
bool Complete(int fd, const QByteArray& made, const QByteArray& target, const struct stat* earlier,
              const QByteArray& content, QString* why)
{
    bool ok = WriteAll(fd, content, why);
    // After the bytes: a write by an ordinary user drops the set-user and set-group bits.
    if (ok && earlier && ::fchmod(fd, earlier->st_mode & 07777) != 0) {
        *why = SystemText(errno);
        ok = false;
    }
    ok = ok && Sync(fd, why);
    if (::close(fd) != 0 && ok) {
        *why = SystemText(errno);
        ok = false;
    }
    if (ok && made != target && ::rename(made.constData(), target.constData()) != 0) {
        *why = SystemText(errno);
        ok = false;
    }
    if (!ok)
        ::unlink(made.constData());
    return ok;
}

// Nothing at target: made as an ordinary new file (its mode from the umask), beside and
// renamed, or under its own name where a temporary name would be too long; a failure
// leaves nothing.
bool SaveNew(const QString& target, const QByteArray& content, QString* why)
{
    const QByteArray native = Native(target);
    QByteArray made = native;
    const int fd = TemporaryNameTooLong(target)
                       ? ::open(native.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOCTTY | O_CLOEXEC, 0666)
                       : MakeTemporary(native, 0666, &made);
    if (fd < 0) {
        *why = SystemText(errno);
        return false;
    }
    return Complete(fd, made, native, nullptr, content, why);
}

enum class Beside { Saved, Failed, OwnerCannotBeGiven };

// The bytes go to a temporary file beside target (the file earlier describes) that
// takes its owner, group and mode and then replaces it. The owner is given first, before
// a byte is written: where it cannot be (someone else's file, a group not ours), the
// temporary file goes and the caller saves in place.
Beside SaveBeside(const QString& target, const struct stat& earlier, const QByteArray& content, QString* why)
{
    const QByteArray native = Native(target);
    QByteArray made;
    const int fd = MakeTemporary(native, 0600, &made);
    if (fd < 0) {
        *why = SystemText(errno);
        return Beside::Failed;
    }
    if (Seams::GiveOwner(fd, earlier.st_uid, earlier.st_gid) != 0) {
        const int failure = errno;
        ::close(fd);
        ::unlink(made.constData());
        // EINVAL: an owner this user namespace cannot name.
        if (failure == EPERM || failure == EINVAL)
            return Beside::OwnerCannotBeGiven;
        *why = SystemText(failure);
        return Beside::Failed;
    }
    return Complete(fd, made, native, &earlier, content, why) ? Beside::Saved : Beside::Failed;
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

// Where a new file at path goes: a link to nothing is followed to the name it holds, so
// that the file is made there and the link stays. Its folder with every link resolved.
bool NewFileName(const QString& path, QString* target, QString* why)
{
    QByteArray name = Native(path);
    for (int hops = 0;; ++hops) {
        char text[PATH_MAX];
        const ssize_t n = ::readlink(name.constData(), text, sizeof text);
        if (n < 0 && errno != EINVAL && errno != ENOENT) {
            *why = SystemText(errno);
            return false;
        }
        if (n < 0)
            break;   // not a link, and nothing there: the new file's own name
        const int failure = hops == 40 ? ELOOP : n >= qsizetype(sizeof text) ? ENAMETOOLONG : 0;
        if (failure) {
            *why = SystemText(failure);
            return false;
        }
        const QByteArray link(text, int(n));
        name = link.startsWith('/') ? link : FolderOf(name) + '/' + link;
    }
    const QByteArray file = NameOf(name);
    if (file.isEmpty()) {
        *why = SystemText(EISDIR);   // a name that ends in a slash, as open(2) tells it
        return false;
    }
    char* const folder = ::realpath(FolderOf(name).constData(), nullptr);
    if (!folder) {
        *why = SystemText(errno);
        return false;
    }
    const QByteArray resolved(folder);
    std::free(folder);
    *target = QFile::decodeName((resolved.endsWith('/') ? resolved : resolved + '/') + file);
    return true;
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
        QString target;
        return NewFileName(path, &target, why) && SaveNew(target, content, why);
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
    // A file this user may not write is refused, whatever the folder would allow.
    if (::faccessat(AT_FDCWD, Native(target).constData(), W_OK, AT_EACCESS) != 0) {
        *why = SystemText(errno);
        return false;
    }
    // Written over in place where a file put beside it could not take its place: a second
    // hard link would keep the old bytes, and an owner or group this user cannot give
    // would be lost (SaveBeside finds that out before it writes). So too where the folder
    // refuses the temporary file or its name would be too long. In place loses the
    // rename's safety against a crash: the kept copy is put back only on a failure the
    // save sees.
    if (Seams::FolderRefusesNewFile(QFileInfo(target).absolutePath()) || st.st_nlink > 1
        || TemporaryNameTooLong(target))
        return SaveInPlace(target, content, why);
    switch (SaveBeside(target, st, content, why)) {
    case Beside::Saved: return true;
    case Beside::Failed: return false;
    case Beside::OwnerCannotBeGiven: break;
    }
    return SaveInPlace(target, content, why);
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
