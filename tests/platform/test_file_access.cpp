// The editor's own files on disk: a save that fails part way (a full disk, a failed sync)
// is told and keeps the earlier file, a folder that refuses a temporary file is written in
// place, and a read and a save take only regular files without ever waiting on what is not
// one; a link is followed to the file it names and stays a link.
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
                EXPECT_EQ(error, qt_error_string(EIO)) << what;
                EXPECT_EQ(Get("show.sce"), earlier) << what;
            }
            if (inPlace) {
                EXPECT_EQ(Inode(Path("show.sce")), inode) << what;
            }
            // A new file whose sync fails is not made.
            if (!inPlace && !c.saved) {
                EXPECT_FALSE(FileAccess::Save(Path("new.sce"), content, &error)) << what;
                EXPECT_EQ(error, qt_error_string(EIO)) << what;
            }
            EXPECT_EQ(Entries(), QStringList{"show.sce"}) << what;
        }
}

}
