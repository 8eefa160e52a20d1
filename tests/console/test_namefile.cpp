// The channel-name file: its layout, the checks of a read file, the atomic write and the
// move aside of a file of the wrong length.
#include "ModelFixture.h"
#include "console/NameFile.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cerrno>
#include <gtest/gtest.h>

namespace {

// Names stand in channel index order and are padded with spaces to 8 bytes, so 45 channels give
// 360 bytes. leftJustified pads but does not cut, so a name longer than 8 added here would shift
// the ones after it.
QByteArray DefaultNames()
{
    static const char* const names[kChannelCount] = {
        "CH01", "CH02", "CH03", "CH04", "CH05", "CH06", "CH07", "CH08", "CH09", "CH10", "CH11", "CH12",
        "CH13", "CH14", "CH15", "CH16", "CH17", "CH18", "CH19", "CH20", "CH21", "CH22", "CH23", "CH24",
        "SUB1", "SUB2", "SUB3", "SUB4", "Aux1", "Aux2", "Aux3", "Aux4", "Aux5", "Aux6", "Aux7", "Aux8",
        "MAIN", "RTN1", "RTN2", "NC1", "NC2", "TapeIN", "TalkBack", "FX1", "FX2"};
    QByteArray out;
    for (const char* n : names)
        out += QByteArray(n).leftJustified(8, ' ');
    return out;
}

// 16 header bytes, 360 name bytes and CR LF make the 378 bytes of a complete file.
QByteArray WholeFile(const QByteArray& names)
{
    return QByteArray("***ALLCHANNEL***") + names + "\r\n";
}

// Returns void because the ASSERT macros need it. A failure here ends Put but not the calling
// test, which goes on. An existing file is truncated, and f closes on return, so the bytes are on
// disk before the next read.
void Put(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

// The marker text keeps a file that cannot be opened from passing for an empty one.
QByteArray Get(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

using NameFileModel = ModelFixture;

// The text is 16 + 360 = 376 characters, with no line end. FileBytes turns it into bytes and adds
// the CR LF.
TEST_F(NameFileModel, TextIsTheHeaderAndTheStoredNamesAsBytes)
{
    const QString text = model->BuildChannelNamesText();
    ASSERT_EQ(text.size(), 376);
    EXPECT_EQ(NameFile::FileBytes(text), WholeFile(DefaultNames()));

    // Every byte value survives file -> model -> file unchanged: names are bytes.
    QByteArray names(360, ' ');
    // The 256 values fill the first 32 names, 8 at a time. Channel 31 gets bytes 248 to 255, which
    // are the F8 to FF expected below, and the other names stay blank. Zero bytes, CR and LF are
    // among the values.
    for (int i = 0; i < 256; ++i)
        names[i] = char(i);
    // The parser takes the bare name bytes, without header and line end.
    model->ParseChannelNamesFile(names);
    EXPECT_EQ(NameFile::FileBytes(model->BuildChannelNamesText()), WholeFile(names));
    EXPECT_EQ(model->GetChannelName(31), QString::fromLatin1("\xF8\xF9\xFA\xFB\xFC\xFD\xFE\xFF"));

    // A short buffer is refused whole.
    model->ParseChannelNamesFile(QByteArray(359, 'x'));
    // 359 bytes hold 44 whole names and 7 bytes of the last, yet not even the whole ones are taken
    // over.
    EXPECT_EQ(NameFile::FileBytes(model->BuildChannelNamesText()), WholeFile(names));
}

// Check works on bytes in memory, so these cases need no disk.
TEST(NameFileCheck, OnlyThe378BytesWithTheHeaderAreTaken)
{
    const QByteArray good = WholeFile(DefaultNames());
    QByteArray otherHeader = good;
    // Only the case of one letter differs, so the header must match exactly.
    otherHeader[3] = 'a';
    QByteArray otherEnd = good;   // the closing CR LF is not looked at
    otherEnd[376] = 'x';
    const struct {
        const char* what;
        QByteArray file;
        NameFile::Status status;
    } cases[] = {
        {"complete", good, NameFile::Status::Ok},
        {"other end bytes", otherEnd, NameFile::Status::Ok},
        {"one byte short", good.left(377), NameFile::Status::WrongLength},
        {"one byte more", good + "x", NameFile::Status::WrongLength},
        {"empty", QByteArray(), NameFile::Status::WrongLength},
        {"other header", otherHeader, NameFile::Status::WrongHeader},
    };
    for (const auto& c : cases) {
        const NameFile::ReadResult r = NameFile::Check(c.file);
        EXPECT_EQ(r.status, c.status) << c.what;
        // A refused file hands back no names, so a caller that overlooks the status gets an empty
        // array and no half-checked data.
        if (c.status == NameFile::Status::Ok)
            EXPECT_EQ(r.names, DefaultNames()) << c.what;
        else
            EXPECT_TRUE(r.names.isEmpty()) << c.what;
    }
}

TEST(NameFileDisk, ReadTellsMissingUnreadableAndGoodFilesApart)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = NameFile::PathIn(dir.path());
    EXPECT_EQ(QFileInfo(path).fileName(), "name.cha");
    EXPECT_EQ(NameFile::Read(path).status, NameFile::Status::Missing);

    ASSERT_TRUE(QDir(dir.path()).mkdir("name.cha"));   // there, but no file to open
    EXPECT_EQ(NameFile::Read(path).status, NameFile::Status::Unreadable);
    EXPECT_EQ(NameFile::Read(path).error, qt_error_string(EISDIR));   // the system's reason
    // The folder has to go first, as Put cannot open a file under a name that a folder holds.
    ASSERT_TRUE(QDir(dir.path()).rmdir("name.cha"));

    Put(path, WholeFile(DefaultNames()));
    const NameFile::ReadResult r = NameFile::Read(path);
    EXPECT_EQ(r.status, NameFile::Status::Ok);
    EXPECT_EQ(r.names, DefaultNames());
}

TEST(NameFileDisk, WriteReplacesTheFileWholeOrReportsAndLeavesItAlone)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = NameFile::PathIn(dir.path());
    Put(path, "an older file");
    // The text goes in without CR LF, yet the file read back below has it: Write adds the line end
    // itself.
    const QString text = QString::fromLatin1(QByteArray("***ALLCHANNEL***") + DefaultNames());
    QString error;
    ASSERT_TRUE(NameFile::Write(path, text, &error)) << error.toStdString();
    EXPECT_EQ(Get(path), WholeFile(DefaultNames()));
    // Nothing of the write is left beside it.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"name.cha"});

    // A folder that cannot take the file: the failure is told, not passed over.
    const QString nowhere = NameFile::PathIn(dir.filePath("no such folder"));
    // Emptied so that the text checked below can only come from the failing call.
    error.clear();
    EXPECT_FALSE(NameFile::Write(nowhere, text, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(QFile::exists(nowhere));

    // A file that cannot be replaced (a folder stands in its place) is left as it is.
    const QString blocked = dir.filePath("blocked");
    // The inner folder makes name.cha a folder that is not empty, which a rename cannot replace.
    // It also shows afterwards that nothing was cleared away to make room.
    ASSERT_TRUE(QDir(dir.path()).mkpath("blocked/name.cha/inside"));
    EXPECT_FALSE(NameFile::Write(NameFile::PathIn(blocked), text));
    EXPECT_TRUE(QFileInfo(NameFile::PathIn(blocked) + "/inside").isDir());
}

TEST(NameFileDisk, MoveAsideKeepsTheBytesAndReplacesAnOlderCopy)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = NameFile::PathIn(dir.path());
    // An earlier copy already holds the target name. A plain QFile::rename refuses to overwrite,
    // so the move has to deal with the old copy as well.
    Put(path + ".bad", "older");
    Put(path, QByteArray(377, 'n'));
    ASSERT_TRUE(NameFile::MoveAside(path));
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_EQ(Get(path + ".bad"), QByteArray(377, 'n'));
    EXPECT_FALSE(NameFile::MoveAside(path));   // nothing left to move
}

}
