// The editor's own files on disk: a save that fails part way (a full disk, a failed sync)
// is told and keeps the earlier file, a folder that refuses a temporary file is written in
// place, and a read and a save take only regular files without ever waiting on what is not
// one; a link is followed to the file it names and stays a link. A save keeps the file's
// hard links, owner, group and mode, and saves under the longest names.
#include "platform/FileAccess.h"
#include "platform/Seams.h"
#include "support/FileFaults.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

class FileAccessTest : public ::testing::Test {
protected:
    QTemporaryDir dir;

    QString Path(const QString& name) const { return dir.filePath(name); }
    void Put(const QString& name, const QByteArray& bytes)
    {
        QFile f(Path(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(bytes), bytes.size());
    }
    QByteArray Get(const QString& name) const
    {
        QFile f(Path(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
    }
    QStringList Entries() const
    {
        return QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    }
    static ino_t Inode(const QString& path)
    {
        struct stat st {};
        return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_ino : 0;
    }
    // The folder refuses new files (as a read-only folder does), whoever runs the test.
    static Seams::Hooks Refusing(Seams::Hooks h)
    {
        h.folderRefusesNewFile = [](const QString&) { return true; };
        return h;
    }
    // A save's route: every folder takes a temporary file, or every folder refuses it.
    static Seams::Hooks Route(Seams::Hooks h, bool inPlace)
    {
        h.folderRefusesNewFile = [inPlace](const QString&) { return inPlace; };
        return h;
    }
    static const char* RouteName(bool inPlace) { return inPlace ? "in place" : "beside"; }
    // A fresh folder of the test's for one case, so that its state is that case's alone.
    QString Folder(const QString& name) const
    {
        EXPECT_TRUE(QDir(dir.path()).mkpath(name)) << name.toStdString();
        return Path(name);
    }
    static QString LinkText(const QString& path) { return QFile::symLinkTarget(path); }
    static struct stat Stat(const QString& path)
    {
        struct stat st {};
        EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0) << path.toStdString();
        return st;
    }
    static bool Root() { return ::geteuid() == 0; }
    static mode_t NewFileMode()
    {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        return 0666 & ~mask;
    }

    // A save by this process, or by another user (see RunAsAnotherUser) who must be able
    // to write in folder: ran is false where that cannot be arranged here.
    struct Outcome {
        bool ran = false;
        bool ok = false;
        QString error;
    };
    enum class Saver { This, AnotherUser };
    Outcome SaveBy(Saver saver, const QString& folder, const QString& path, const QByteArray& content)
    {
        Outcome o;
        if (saver == Saver::This) {
            o.ran = true;
            o.ok = FileAccess::Save(path, content, &o.error);
            return o;
        }
        // The test's folder is root's own; the other user only passes through it.
        if (!Root() || ::chmod(QFile::encodeName(dir.path()).constData(), 0711) != 0)
            return o;
        QByteArray answer;
        const bool answered = RunAsAnotherUser(
            [&] {
                if (::access(QFile::encodeName(folder).constData(), W_OK | X_OK) != 0)
                    return QByteArray("unreachable");   // a folder above the test's is closed to them
                QString error;
                const bool ok = FileAccess::Save(path, content, &error);
                return (ok ? "1" : "0") + error.toUtf8();
            },
            &answer);
        EXPECT_TRUE(answered) << path.toStdString() << ": the other user's save did not answer";
        if (!answered || answer == "unreachable")
            return o;
        o.ran = true;
        o.ok = answer.startsWith('1');
        o.error = QString::fromUtf8(answer.mid(1));
        return o;
    }

    // A path of length bytes in folder, its file named "...s.sce" (a name short enough for
    // any temporary name) below as many folders as it takes; empty where not made.
    static QString DeepPath(const QString& folder, int length)
    {
        QByteArray path = QFile::encodeName(folder);
        while (length - path.size() > 1 + 200) {
            const int step = qMin(200, length - int(path.size()) - 1 - 1 - 100);
            path += '/' + QByteArray(step, 'd');
            if (::mkdir(path.constData(), 0755) != 0)
                return QString();
        }
        const int name = length - int(path.size()) - 1;
        if (name < 5)
            return QString();
        return QFile::decodeName(path + '/' + QByteArray(name - 4, 's') + ".sce");
    }
};

TEST_F(FileAccessTest, AFullDiskIsToldAndTheEarlierFileKeepsItsBytes)
{
    ASSERT_TRUE(dir.isValid());
    const QByteArray earlier(3349, 'o');
    const QString noRoom = qt_error_string(ENOSPC);
    const struct {
        const char* what;
        qint64 room;
    } cases[] = {{"nothing fits", 0}, {"part of it fits", 100}, {"all but the last byte fits", 3348}};
    for (const auto& c : cases) {
        Put("scene.sce", earlier);
        Seams::Hooks h = Seams::Current();
        h.writeToFile = DiskWithRoomFor(c.room);
        Seams::ScopedHooks full(h);
        QString error;
        EXPECT_FALSE(FileAccess::Save(Path("scene.sce"), QByteArray(3349, 'n'), &error)) << c.what;
        EXPECT_EQ(error, noRoom) << c.what;
        EXPECT_EQ(Get("scene.sce"), earlier) << c.what;
        // A new file is not made, and nothing of the attempt is left beside the old one.
        EXPECT_FALSE(FileAccess::Save(Path("new.dfx"), QByteArray(31, 'n'), &error)) << c.what;
        EXPECT_EQ(Entries(), QStringList{"scene.sce"}) << c.what;
    }
    // With room again the same save goes through.
    QString error;
    EXPECT_TRUE(FileAccess::Save(Path("scene.sce"), QByteArray(3349, 'n'), &error)) << error.toStdString();
    EXPECT_EQ(Get("scene.sce"), QByteArray(3349, 'n'));
}

TEST_F(FileAccessTest, AFolderThatRefusesANewFileIsWrittenInPlace)
{
    ASSERT_TRUE(dir.isValid());
    Seams::ScopedHooks refusing(Refusing(Seams::Current()));
    Put("name.cha", QByteArray(378, 'o'));
    const ino_t inode = Inode(Path("name.cha"));
    for (const QByteArray& content : {QByteArray(378, 'a'), QByteArray(500, 'b'), QByteArray(55, 'c')}) {
        QString error;
        ASSERT_TRUE(FileAccess::Save(Path("name.cha"), content, &error)) << error.toStdString();
        EXPECT_EQ(Get("name.cha"), content);   // cut to the new length when it is shorter
        EXPECT_EQ(Inode(Path("name.cha")), inode) << "written over, not replaced";
    }
    EXPECT_EQ(Entries(), QStringList{"name.cha"});

    // A target far larger than any file of the editor is written over all the same.
    Put("big.sce", QByteArray(17 << 20, 'o'));
    QString error;
    ASSERT_TRUE(FileAccess::Save(Path("big.sce"), QByteArray(3349, 's'), &error)) << error.toStdString();
    EXPECT_EQ(Get("big.sce"), QByteArray(3349, 's'));
}

// Written in place, a save that the disk stops part way has no file beside it to fall
// back on: the failure is told and the earlier bytes are put back, whether the new
// content is shorter, as long or longer, and however far it got.
TEST_F(FileAccessTest, AFullDiskDuringASaveInPlaceLeavesTheEarlierBytes)
{
    ASSERT_TRUE(dir.isValid());
    Seams::ScopedHooks refusing(Refusing(Seams::Current()));
    const QByteArray earlier(3349, 'o');
    const struct {
        const char* what;
        int length;
        qint64 room;
    } cases[] = {{"shorter, nothing fits", 55, 0},        {"as long, part fits", 3349, 100},
                 {"as long, all but one byte", 3349, 3348}, {"longer, past the old end", 5000, 4000},
                 {"longer, nothing fits", 5000, 0}};
    for (const auto& c : cases) {
        Put("show.sce", earlier);
        const ino_t inode = Inode(Path("show.sce"));
        Seams::Hooks h = Seams::Current();
        h.writeToFile = DiskWithRoomFor(c.room);
        Seams::ScopedHooks full(h);
        QString error;
        EXPECT_FALSE(FileAccess::Save(Path("show.sce"), QByteArray(c.length, 'n'), &error)) << c.what;
        EXPECT_EQ(error, qt_error_string(ENOSPC)) << c.what;
        EXPECT_EQ(Get("show.sce"), earlier) << c.what;
        EXPECT_EQ(Inode(Path("show.sce")), inode) << c.what;
    }
    EXPECT_EQ(Entries(), QStringList{"show.sce"});
}

TEST_F(FileAccessTest, AReadOnlyFolderKeepsItsWritableFileSavable)
{
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(QDir(dir.path()).mkdir("ro"));
    const QString folder = Path("ro");
    Put("ro/show.sce", "old");
    ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0555), 0);
    struct Restore {
        QByteArray f;
        ~Restore() { ::chmod(f.constData(), 0755); }
    } restore{QFile::encodeName(folder)};
    if (::access(QFile::encodeName(folder).constData(), W_OK) == 0)
        GTEST_SKIP() << "permission bits do not stop this user (root); the refusing folder is covered through the seam";

    QString error;
    EXPECT_TRUE(FileAccess::Save(Path("ro/show.sce"), "new scene", &error)) << error.toStdString();
    EXPECT_EQ(Get("ro/show.sce"), QByteArray("new scene"));
    // Through a link in a folder that takes new files: it is the file's folder that counts.
    ASSERT_TRUE(MakeLink("ro/show.sce", Path("link.sce")));
    EXPECT_TRUE(FileAccess::Save(Path("link.sce"), "through the link", &error)) << error.toStdString();
    EXPECT_EQ(Get("ro/show.sce"), QByteArray("through the link"));
    EXPECT_TRUE(QFileInfo(Path("link.sce")).isSymLink());
    // A new file has nowhere to go: refused with the system's reason.
    EXPECT_FALSE(FileAccess::Save(Path("ro/other.sce"), "x", &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{"show.sce"});
}

TEST_F(FileAccessTest, ReadTakesOnlyRegularFilesAndNeverWaits)
{
    ASSERT_TRUE(dir.isValid());
    Put("file", "0123456789");
    FileAccess::ReadResult r = FileAccess::ReadRegular(Path("file"), 4);
    EXPECT_EQ(r.status, FileAccess::ReadStatus::Ok);
    EXPECT_EQ(r.size, 10);
    EXPECT_EQ(r.bytes, QByteArray("0123"));
    EXPECT_EQ(FileAccess::ReadRegular(Path("file"), 100).bytes, QByteArray("0123456789"));

    r = FileAccess::ReadRegular(Path("gone"), 100);
    EXPECT_EQ(r.status, FileAccess::ReadStatus::Missing);
    EXPECT_EQ(r.error, qt_error_string(ENOENT));

    ASSERT_TRUE(QDir(dir.path()).mkdir("folder"));
    r = FileAccess::ReadRegular(Path("folder"), 100);
    EXPECT_EQ(r.status, FileAccess::ReadStatus::Failed);
    EXPECT_EQ(r.error, qt_error_string(EISDIR));

    // A pipe nobody writes to: refused at once, with a reason.
    FifoWatch pipe(Path("pipe"));
    ASSERT_TRUE(pipe.Made());
    r = FileAccess::ReadRegular(Path("pipe"), 100);
    EXPECT_FALSE(pipe.Stop()) << "the read waited on the pipe";
    EXPECT_EQ(r.status, FileAccess::ReadStatus::Failed);
    EXPECT_EQ(r.error, QString::fromLatin1(FileAccess::kNotRegularText));
    EXPECT_TRUE(r.bytes.isEmpty());
}

// What a save may find at its path that is neither a regular file nor nothing.
enum class Odd { Pipe, Socket, Folder, LinkToPipe, LinkToFolder, LinkLoop, UnderAFile, Unreachable };

// Makes the odd thing in folder; the path to save to. A pipe gets a watchdog that frees a
// writer stuck opening it, so a save that waits on it fails after the bound.
QString MakeOdd(Odd odd, const QString& folder, std::unique_ptr<FifoWatch>* pipe)
{
    const QDir d(folder);
    // The kinds a window's save is tried on too are made as there.
    const auto made = [&](InTheWay thing) {
        return MakeInTheWay(thing, folder, "show.sce", QString(), pipe) ? d.filePath("show.sce") : QString();
    };
    switch (odd) {
    case Odd::Pipe: return made(InTheWay::Pipe);
    case Odd::Socket: return made(InTheWay::Socket);
    case Odd::Folder: return made(InTheWay::Folder);
    case Odd::LinkToPipe: return made(InTheWay::LinkToPipe);
    case Odd::LinkToFolder:
        return d.mkdir("sub") && MakeLink("sub", d.filePath("show.sce")) ? d.filePath("show.sce") : QString();
    case Odd::LinkLoop:
        return MakeLink("other.sce", d.filePath("show.sce")) && MakeLink("show.sce", d.filePath("other.sce"))
                   ? d.filePath("show.sce")
                   : QString();
    case Odd::UnderAFile: {
        QFile plain(d.filePath("plain"));
        return plain.open(QIODevice::WriteOnly) && plain.write("old") == 3 ? d.filePath("plain/show.sce") : QString();
    }
    case Odd::Unreachable:
        return d.mkdir("locked") && ::chmod(QFile::encodeName(d.filePath("locked")).constData(), 0) == 0
                   ? d.filePath("locked/show.sce")
                   : QString();
    }
    return QString();
}

// Something there that is not a regular file is refused with the reason a read gives, and
// left exactly as it was: not replaced (for a link, its target neither), nothing made
// beside it. A look at the path that fails for another reason than "nothing there" is
// refused with that reason. The same whichever route the folder would send the save by.
TEST_F(FileAccessTest, ASaveRefusesWhatIsNotARegularFileAndLeavesItAsItWas)
{
    ASSERT_TRUE(dir.isValid());
    const QString notRegular = QString::fromLatin1(FileAccess::kNotRegularText);
    const struct {
        const char* what;
        Odd odd;
        QString reason;
    } cases[] = {
        {"a named pipe", Odd::Pipe, notRegular},
        {"a socket", Odd::Socket, notRegular},
        {"a folder", Odd::Folder, qt_error_string(EISDIR)},
        {"a link to a named pipe", Odd::LinkToPipe, notRegular},
        {"a link to a folder", Odd::LinkToFolder, qt_error_string(EISDIR)},
        {"links that name each other", Odd::LinkLoop, qt_error_string(ELOOP)},
        {"a name below a file", Odd::UnderAFile, qt_error_string(ENOTDIR)},
        {"a folder this user may not look in", Odd::Unreachable, qt_error_string(EACCES)},
    };
    int row = 0;
    for (bool inPlace : {false, true}) {
        Seams::ScopedHooks route(Route(Seams::Current(), inPlace));
        for (const auto& c : cases) {
            const std::string what = std::string(c.what) + ", " + RouteName(inPlace);
            const QString folder = Folder(QString("case%1").arg(row++));
            std::unique_ptr<FifoWatch> pipe;
            const QString path = MakeOdd(c.odd, folder, &pipe);
            ASSERT_FALSE(path.isEmpty()) << what;
            struct Unlock {
                QByteArray locked;
                ~Unlock() { ::chmod(locked.constData(), 0700); }
            } unlock{QFile::encodeName(folder + "/locked")};
            if (c.odd == Odd::Unreachable && QFileInfo(path).dir().isReadable())
                continue;   // permission bits do not stop this user (root)
            const std::string before = FolderState(folder);

            QString error;
            EXPECT_FALSE(FileAccess::Save(path, QByteArray(3349, 'n'), &error)) << what;
            if (pipe) {
                EXPECT_FALSE(pipe->Stop()) << what << ": the save waited on the pipe";
            }
            EXPECT_EQ(error, c.reason) << what;
            EXPECT_EQ(FolderState(folder), before) << what;
        }
    }
}

// A device node is refused as a pipe is; only a null device, made in the test's folder.
TEST_F(FileAccessTest, ASaveRefusesADeviceAndLeavesItAsItWas)
{
    ASSERT_TRUE(dir.isValid());
    if (!MakeNullDevice(Path("null.sce")))
        GTEST_SKIP() << "this user may not make a device node";
    ASSERT_TRUE(MakeLink("null.sce", Path("link.sce")));
    const std::string before = FolderState(dir.path());
    for (bool inPlace : {false, true}) {
        Seams::ScopedHooks route(Route(Seams::Current(), inPlace));
        for (const char* name : {"null.sce", "link.sce"}) {
            QString error;
            EXPECT_FALSE(FileAccess::Save(Path(name), "new", &error)) << name << ", " << RouteName(inPlace);
            EXPECT_EQ(error, QString::fromLatin1(FileAccess::kNotRegularText)) << name << ", " << RouteName(inPlace);
        }
    }
    EXPECT_EQ(FolderState(dir.path()), before);
}

// A link to a file saves into the file it names; a link to nothing is a new file, made
// where the link points. Either way the link stays as it was and nothing is left beside.
TEST_F(FileAccessTest, ALinkIsFollowedToTheFileItNamesAndStaysALink)
{
    ASSERT_TRUE(dir.isValid());
    const struct {
        const char* what;
        bool targetThere;
        bool throughAnotherLink;
    } cases[] = {
        {"a link to a file", true, false},
        {"a link to a link to a file", true, true},
        {"a link to nothing", false, false},
    };
    int row = 0;
    for (bool inPlace : {false, true}) {
        Seams::ScopedHooks route(Route(Seams::Current(), inPlace));
        for (const auto& c : cases) {
            const std::string what = std::string(c.what) + ", " + RouteName(inPlace);
            const QDir folder(Folder(QString("case%1").arg(row++)));
            if (c.targetThere) {
                QFile real(folder.filePath("real.sce"));
                ASSERT_TRUE(real.open(QIODevice::WriteOnly) && real.write(QByteArray(3349, 'o')) == 3349) << what;
            }
            const QString first = c.throughAnotherLink ? "mid.sce" : "real.sce";
            if (c.throughAnotherLink) {
                ASSERT_TRUE(MakeLink("real.sce", folder.filePath("mid.sce"))) << what;
            }
            ASSERT_TRUE(MakeLink(first, folder.filePath("show.sce"))) << what;
            const ino_t inode = Inode(folder.filePath("real.sce"));

            QString error;
            EXPECT_TRUE(FileAccess::Save(folder.filePath("show.sce"), QByteArray(2000, 'n'), &error))
                << what << ": " << error.toStdString();
            EXPECT_TRUE(QFileInfo(folder.filePath("show.sce")).isSymLink()) << what;
            EXPECT_EQ(LinkText(folder.filePath("show.sce")), folder.filePath(first)) << what;
            QFile real(folder.filePath("real.sce"));
            EXPECT_TRUE(real.open(QIODevice::ReadOnly)) << what;
            EXPECT_EQ(real.readAll(), QByteArray(2000, 'n')) << what;
            if (inPlace && c.targetThere) {
                EXPECT_EQ(Inode(folder.filePath("real.sce")), inode) << what << ": written over, not replaced";
            }
            QStringList expected{"real.sce", "show.sce"};
            if (c.throughAnotherLink)
                expected.insert(0, "mid.sce");
            EXPECT_EQ(folder.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
                      expected)
                << what;
        }
    }
}

// The temporary file of a save through a link goes beside the link's target, so it is
// that folder, and only that one, that decides between saving beside and in place.
TEST_F(FileAccessTest, ALinkIsSavedBesideOrInPlaceAsItsTargetsFolderAllows)
{
    ASSERT_TRUE(dir.isValid());
    const struct {
        const char* what;
        const char* refusing;   // the one folder that refuses a new file
        bool inPlace;
    } cases[] = {
        {"the target's folder refuses a new file", "files", true},
        {"only the link's folder refuses one", "links", false},
    };
    for (const auto& c : cases) {
        QDir(dir.path() + "/links").removeRecursively();
        QDir(dir.path() + "/files").removeRecursively();
        const QString links = Folder("links"), files = Folder("files");
        Put("files/show.sce", QByteArray(3349, 'o'));
        ASSERT_TRUE(MakeLink("../files/show.sce", links + "/show.sce"));
        const ino_t inode = Inode(files + "/show.sce");
        Seams::Hooks h = Seams::Current();
        h.folderRefusesNewFile = [refusing = QFileInfo(Path(c.refusing)).canonicalFilePath()](const QString& folder) {
            return QFileInfo(folder).canonicalFilePath() == refusing;
        };
        Seams::ScopedHooks keep(h);

        QString error;
        EXPECT_TRUE(FileAccess::Save(links + "/show.sce", QByteArray(55, 'n'), &error)) << c.what << ": "
                                                                                        << error.toStdString();
        EXPECT_EQ(Get("files/show.sce"), QByteArray(55, 'n')) << c.what;
        EXPECT_EQ(Inode(files + "/show.sce") == inode, c.inPlace) << c.what;
        EXPECT_EQ(LinkText(links + "/show.sce"), files + "/show.sce") << c.what;
        const auto all = QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;
        EXPECT_EQ(QDir(links).entryList(all), QStringList{"show.sce"}) << c.what;
        EXPECT_EQ(QDir(files).entryList(all), QStringList{"show.sce"}) << c.what;
    }
}

// A sync that fails is a failed save, told with the system's text, that keeps the earlier
// bytes: beside, the temporary file goes; in place, they are put back in the same file.
// A file that cannot be synced (EINVAL, EROFS) has taken the new bytes all the same.
TEST_F(FileAccessTest, ASyncThatFailsIsToldAndKeepsTheEarlierBytes)
{
    ASSERT_TRUE(dir.isValid());
    const QByteArray earlier(3349, 'o'), content(2000, 'n');
    const struct {
        const char* what;
        int error;
        bool saved;
    } cases[] = {
        {"EIO", EIO, false},
        {"ENOSPC", ENOSPC, false},
        {"EDQUOT", EDQUOT, false},
        {"EINVAL", EINVAL, true},
        {"EROFS", EROFS, true},
    };
    for (bool inPlace : {false, true})
        for (const auto& c : cases) {
            const std::string what = std::string(c.what) + ", " + RouteName(inPlace);
            QFile::remove(Path("new.sce"));   // one row's fault is not the next one's
            Put("show.sce", earlier);
            const ino_t inode = Inode(Path("show.sce"));
            Seams::Hooks h = Route(Seams::Current(), inPlace);
            h.syncFile = SyncFailingWith(c.error);
            Seams::ScopedHooks failing(h);

            QString error;
            EXPECT_EQ(FileAccess::Save(Path("show.sce"), content, &error), c.saved) << what;
            if (c.saved) {
                EXPECT_EQ(Get("show.sce"), content) << what;
            } else {
                EXPECT_EQ(error, qt_error_string(c.error)) << what;
                EXPECT_EQ(Get("show.sce"), earlier) << what;
            }
            if (inPlace) {
                EXPECT_EQ(Inode(Path("show.sce")), inode) << what;
            }
            // A new file whose sync fails is not made.
            if (!inPlace && !c.saved) {
                EXPECT_FALSE(FileAccess::Save(Path("new.sce"), content, &error)) << what;
                EXPECT_EQ(error, qt_error_string(c.error)) << what;
            }
            EXPECT_EQ(Entries(), QStringList{"show.sce"}) << what;
        }
}

// A save that goes through keeps what the file was beyond its bytes: every hard link
// sees the new bytes, and the owner, group and mode stay. Beside where a new file can stand
// for the old one; written over in place where it cannot (a second link, an owner this
// user cannot give, a temporary name too long for the folder or for a path). Each file is
// first made by a save, as a new file, then set up and saved again.
struct KeptCase {
    const char* what;
    bool inPlace;   // the second save writes over the file rather than replacing it
    mode_t mode = 0644;
    bool rootOnly = false;
    bool someoneElses = false;   // another user's file and group
    bool linked = false;         // with a second hard link beside it
    bool ownerRefused = false;   // this user may not give the owner (through the seam)
    int nameLength = 0;          // 0: "show.sce"
    int pathLength = 0;          // the whole path, through nested folders
    bool byAnotherUser = false;  // saved by an ordinary user
    mode_t folderMode = 0;       // 0: as made

    KeptCase(const char* w, bool p) : what(w), inPlace(p) {}
    KeptCase& Mode(mode_t m) { mode = m; return *this; }
    KeptCase& AsRoot() { rootOnly = true; return *this; }
    KeptCase& SomeoneElses() { someoneElses = true; return AsRoot(); }
    KeptCase& Linked() { linked = true; return *this; }
    KeptCase& OwnerRefused() { ownerRefused = true; return *this; }
    KeptCase& Name(int length) { nameLength = length; return *this; }
    KeptCase& Path(int length) { pathLength = length; return *this; }
    KeptCase& ByAnotherUser(mode_t folder) { byAnotherUser = true; folderMode = folder; return AsRoot(); }
};

TEST_F(FileAccessTest, ASaveKeepsTheFilesLinksOwnerAndMode)
{
    ASSERT_TRUE(dir.isValid());
    constexpr bool beside = false, inPlace = true;
    const KeptCase cases[] = {
        KeptCase("a file with a second hard link", inPlace).Linked(),
        KeptCase("someone else's 0640 file and group", beside).Mode(0640).SomeoneElses(),
        KeptCase("a 0444 file, saved by root", beside).Mode(0444).AsRoot(),
        KeptCase("a set-user and set-group file (6754)", beside).Mode(06754),
        KeptCase("a file whose owner this user cannot give", inPlace).OwnerRefused(),
        KeptCase("a 248-byte name (its temporary name just fits)", beside).Name(248),
        KeptCase("a 249-byte name", inPlace).Name(249),
        KeptCase("a 255-byte name", inPlace).Name(255),
        KeptCase("a 4,088-byte path (its temporary path just fits)", beside).Path(4088),
        KeptCase("a 4,089-byte path", inPlace).Path(4089),
        KeptCase("a 4,093-byte path", inPlace).Path(4093),
        KeptCase("root's 0666 file, saved by an ordinary user", inPlace).Mode(0666).ByAnotherUser(0777),
        KeptCase("root's 0666 file in a sticky folder, saved by an ordinary user", inPlace)
            .Mode(0666)
            .ByAnotherUser(01777),
    };
    const auto all = QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;
    std::string skipped;
    int row = 0;
    for (const KeptCase& c : cases) {
        const std::string what = c.what;
        if (c.rootOnly && !Root()) {
            skipped += "\n  " + what;
            continue;
        }
        const QString folder = Folder(QString("case%1").arg(row++));
        const QString path = c.pathLength ? DeepPath(folder, c.pathLength)
                                          : folder + '/' + (c.nameLength ? QString(c.nameLength - 4, 's') + ".sce" : "show.sce");
        ASSERT_FALSE(path.isEmpty()) << what;
        if (c.pathLength) {
            ASSERT_EQ(QFile::encodeName(path).size(), c.pathLength) << what;
        }
        if (c.nameLength) {
            ASSERT_EQ(QFile::encodeName(QFileInfo(path).fileName()).size(), c.nameLength) << what;
        }
        const QString fileFolder = QFileInfo(path).absolutePath();

        // Made new: an ordinary new file's mode, whatever route the name allows.
        QString error;
        ASSERT_TRUE(FileAccess::Save(path, QByteArray(3349, 'o'), &error)) << what << ": " << error.toStdString();
        EXPECT_EQ(Stat(path).st_mode & 07777, NewFileMode()) << what << ", made new";
        EXPECT_EQ(QDir(fileFolder).entryList(all), QStringList{QFileInfo(path).fileName()}) << what;

        const QString other = fileFolder + "/other.sce";
        if (c.linked) {
            ASSERT_EQ(::link(QFile::encodeName(path).constData(), QFile::encodeName(other).constData()), 0) << what;
        }
        if (c.someoneElses) {
            ASSERT_EQ(::chown(QFile::encodeName(path).constData(), 12345, 23456), 0) << what;
        }
        ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), c.mode), 0) << what;
        if (c.folderMode) {
            ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), c.folderMode), 0) << what;
        }
        const QStringList entries = QDir(fileFolder).entryList(all);
        const struct stat before = Stat(path);

        Seams::Hooks h = Seams::Current();
        if (c.ownerRefused) {
            h.giveOwner = [](int, uid_t, gid_t) {
                errno = EPERM;
                return -1;
            };
        }
        Seams::ScopedHooks keep(h);
        const QByteArray content(2000, 'n');
        const Outcome saved = SaveBy(c.byAnotherUser ? Saver::AnotherUser : Saver::This, folder, path, content);
        if (!saved.ran) {
            skipped += "\n  " + what + " (the other user cannot reach the test's folder)";
            continue;
        }
        EXPECT_TRUE(saved.ok) << what << ": " << saved.error.toStdString();

        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << what;
        EXPECT_EQ(file.readAll(), content) << what;
        const struct stat after = Stat(path);
        EXPECT_EQ(after.st_ino == before.st_ino, c.inPlace) << what << (c.inPlace ? ": replaced" : ": written over");
        EXPECT_EQ(after.st_nlink, before.st_nlink) << what;
        EXPECT_EQ(after.st_uid, before.st_uid) << what;
        EXPECT_EQ(after.st_gid, before.st_gid) << what;
        EXPECT_EQ(after.st_mode & 07777, before.st_mode & 07777) << what;
        if (c.linked) {
            EXPECT_EQ(Stat(other).st_ino, after.st_ino) << what;
            QFile second(other);
            EXPECT_TRUE(second.open(QIODevice::ReadOnly)) << what;
            EXPECT_EQ(second.readAll(), content) << what << ": the other name";
        }
        EXPECT_EQ(QDir(fileFolder).entryList(all), entries) << what << ": something left beside";
    }
    if (!skipped.empty())
        GTEST_SKIP() << "not run here:" << skipped;
}

// A file the saver may not write is refused with the system's own reason, by either route,
// and nothing is made or changed: its own read-only file, and (as root, where the save is
// made by an ordinary user) another user's file it may only read.
TEST_F(FileAccessTest, AFileTheSaverMayNotWriteIsRefusedWithTheSystemsReason)
{
    ASSERT_TRUE(dir.isValid());
    const struct {
        const char* what;
        bool theirs;   // the saver's own file
        mode_t mode;
    } cases[] = {{"its own 0444 file", true, 0444}, {"another user's 0644 file", false, 0644}};
    std::string skipped;
    int row = 0;
    for (bool inPlace : {false, true}) {
        Seams::ScopedHooks route(Route(Seams::Current(), inPlace));
        for (const auto& c : cases) {
            const std::string what = std::string(c.what) + ", " + RouteName(inPlace);
            if (!c.theirs && !Root()) {
                skipped += "\n  " + what;
                continue;
            }
            const QString folder = Folder(QString("case%1").arg(row++));
            ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0777), 0) << what;
            const QString path = folder + "/show.sce";
            ASSERT_TRUE(FileAccess::Save(path, QByteArray(3349, 'o'), nullptr)) << what;
            const QByteArray native = QFile::encodeName(path);
            // As root the saver is the other user: the file is given to them to be theirs.
            if (c.theirs && Root()) {
                ASSERT_EQ(::chown(native.constData(), kAnotherUser, kAnotherGroup), 0) << what;
            }
            ASSERT_EQ(::chmod(native.constData(), c.mode), 0) << what;
            const std::string before = FolderState(folder);

            const Outcome saved = SaveBy(Root() ? Saver::AnotherUser : Saver::This, folder, path, QByteArray(2000, 'n'));
            if (!saved.ran) {
                skipped += "\n  " + what + " (the other user cannot reach the test's folder)";
                continue;
            }
            EXPECT_FALSE(saved.ok) << what;
            EXPECT_EQ(saved.error, qt_error_string(EACCES)) << what;
            EXPECT_EQ(FolderState(folder), before) << what;
        }
    }
    if (!skipped.empty())
        GTEST_SKIP() << "not run here:" << skipped;
}

}
