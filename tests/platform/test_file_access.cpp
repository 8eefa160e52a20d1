// The editor's own files on disk: a save that fails part way is told and keeps the earlier
// file, a folder that refuses a temporary file is written in place, and a read takes only
// regular files without ever waiting on what is not one.
#include "platform/FileAccess.h"
#include "platform/Seams.h"
#include "support/FileFaults.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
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

}
