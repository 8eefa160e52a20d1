#include "platform/ProcessTable.h"
#include "platform/Seams.h"
#include "ui/Lconvert.h"
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMetaObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

constexpr qint64 kOwnPid = 500;
constexpr qint64 kOwnUid = 1000;

// A process table that only records: nothing real is listed or ended.
class FakeProcessTable : public ProcessTable {
public:
    QList<ProcessEntry> entries;
    QList<qint64> refusing;   // End() fails for these
    QStringList* log = nullptr;

    QList<ProcessEntry> List() const override { return entries; }
    bool End(qint64 pid) override
    {
        if (log)
            *log << QStringLiteral("end %1").arg(pid);
        return !refusing.contains(pid);
    }
    qint64 OwnPid() const override { return kOwnPid; }
    qint64 OwnUid() const override { return kOwnUid; }
};

// Installs the fake table and catches the program's own exit in the same log.
struct EndProcessFixture : ::testing::Test {
    QStringList log;
    FakeProcessTable table;
    ScopedProcessTable useTable{&table};
    Seams::ScopedHooks hooks{[this] {
        Seams::Hooks h = Seams::Current();
        h.exitProgram = [this](int code) { log << QStringLiteral("exit %1").arg(code); };
        return h;
    }()};
    EndProcessFixture() { table.log = &log; }
};

TEST_F(EndProcessFixture, EndsOurOwnCopiesAndThisProcessLast)
{
    table.entries = {
        {10, kOwnUid, "/usr/bin/saronel"},
        {11, kOwnUid, "/opt/x/SARONEL"},            // letter case differs
        {12, 1001, "/usr/bin/saronel"},             // another user's copy stays
        {13, kOwnUid, "/usr/bin/saronel-old"},
        {14, kOwnUid, ""},                          // executable not readable
        {kOwnPid, kOwnUid, "/home/u/build/saronel"},
        {15, kOwnUid, "/usr/bin/saronel"},          // cannot be ended: passed over
        {30, kOwnUid, "/usr/local/bin/Saronel"},    // listed after us, still ended
    };
    table.refusing = {15};

    Lconvert::EndProcess("saronel");

    EXPECT_EQ(log, QStringList({"end 10", "end 11", "end 15", "end 30", "exit 0"}));
}

TEST_F(EndProcessFixture, NoExitWhenThisProcessDoesNotMatch)
{
    table.entries = {{10, kOwnUid, "/usr/bin/other"}, {kOwnPid, kOwnUid, "/usr/bin/saronel"}};
    Lconvert::EndProcess("other");
    EXPECT_EQ(log, QStringList({"end 10"}));
}

TEST_F(EndProcessFixture, ThisProcessExitsEvenWhenItsUserCannotBeRead)
{
    table.entries = {{kOwnPid, -1, "/usr/bin/saronel"}};
    Lconvert::EndProcess("saronel");
    EXPECT_EQ(log, QStringList({"exit 0"}));
}

struct MatchCase {
    const char* name;
    const char* exePath;
    bool matches;
};

TEST_F(EndProcessFixture, NameMatchesFileNameOrWholePathIgnoringCase)
{
    const MatchCase cases[] = {
        {"saronel", "/usr/bin/saronel", true},
        {"SaRoNeL", "/usr/bin/sARONEL", true},
        {"/usr/bin/saronel", "/usr/bin/saronel", true},
        {"/USR/BIN/SARONEL", "/usr/bin/saronel", true},
        {"/opt/bin/saronel", "/usr/bin/saronel", false},
        {"bin/saronel", "/usr/bin/saronel", false},
        {"saron", "/usr/bin/saronel", false},
        {"saronel", "/usr/bin/saronel.sh", false},
        {"", "/usr/bin/saronel", false},   // an empty name ends nothing
    };
    for (const MatchCase& c : cases) {
        log.clear();
        table.entries = {{10, kOwnUid, c.exePath}};
        Lconvert::EndProcess(c.name);
        EXPECT_EQ(log.contains("end 10"), c.matches) << c.name << " / " << c.exePath;
        EXPECT_EQ(Lconvert::FindProcess(c.name), c.matches) << c.name << " / " << c.exePath;
    }
}

TEST_F(EndProcessFixture, FindProcessEndsNothing)
{
    table.entries = {{12, 1001, "/usr/bin/saronel"}, {kOwnPid, kOwnUid, "/usr/bin/saronel"}};
    EXPECT_TRUE(Lconvert::FindProcess("saronel"));
    EXPECT_FALSE(Lconvert::FindProcess("nothere"));
    EXPECT_TRUE(log.isEmpty());
}

// The /proc reader on a small tree laid out like /proc.
TEST(ProcFsProcessTable, ReadsExeAndRealUidFromATreeLikeProc)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QDir dir(root.path());
    auto writeStatus = [&](const QString& pid, const QByteArray& uidLine) {
        dir.mkpath(pid);
        QFile f(dir.filePath(pid + "/status"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("Name:\tx\nState:\tS (sleeping)\n" + uidLine + "Gid:\t5\t5\t5\t5\n");
    };
    writeStatus("123", "Uid:\t1000\t0\t1000\t1000\n");
    ASSERT_TRUE(QFile::link("/usr/bin/saronel (deleted)", dir.filePath("123/exe")));   // rebuilt while running
    writeStatus("45", "Uid:\t1001\t1001\t1001\t1001\n");                              // no exe link
    writeStatus("7", "Uid:\tgarbage\n");
    ASSERT_TRUE(QFile::link("/usr/bin/other", dir.filePath("7/exe")));
    dir.mkpath("self");    // not a process number
    dir.mkpath("999");     // ended between the listing and the reads

    const QList<ProcessEntry> list = ProcFsProcessTable(root.path()).List();

    ASSERT_EQ(list.size(), 3);
    EXPECT_EQ(list[0].pid, 7);
    EXPECT_EQ(list[0].uid, -1);
    EXPECT_EQ(list[0].exePath, "/usr/bin/other");
    EXPECT_EQ(list[1].pid, 45);
    EXPECT_EQ(list[1].uid, 1001);
    EXPECT_EQ(list[1].exePath, "");
    EXPECT_EQ(list[2].pid, 123);
    EXPECT_EQ(list[2].uid, 1000);   // the real id, not the effective one
    EXPECT_EQ(list[2].exePath, "/usr/bin/saronel");

    // Only the processes whose executable passes are kept (and read further).
    const QList<ProcessEntry> named = ProcFsProcessTable(root.path()).ListMatching(
        [](const QString& exe) { return exe.endsWith("/saronel"); });
    ASSERT_EQ(named.size(), 1);
    EXPECT_EQ(named[0].pid, 123);
    EXPECT_EQ(named[0].uid, 1000);
    EXPECT_EQ(named[0].exePath, "/usr/bin/saronel");
}

// Reading the real table is harmless; nothing here ends anything.
TEST(ProcFsProcessTable, ListsThisProcessWithItsExecutableAndUser)
{
    ProcFsProcessTable real;
    EXPECT_EQ(real.OwnPid(), qint64(::getpid()));
    bool found = false;
    for (const ProcessEntry& e : real.List()) {
        if (e.pid != real.OwnPid())
            continue;
        found = true;
        EXPECT_EQ(e.uid, qint64(::getuid()));
        EXPECT_EQ(e.exePath, QFileInfo(QCoreApplication::applicationFilePath()).canonicalFilePath());
    }
    EXPECT_TRUE(found);
}

TEST(ClearMemory, RunsWaitingEventsWithoutWaitingForMore)
{
    bool ran = false;
    QMetaObject::invokeMethod(qApp, [&ran] { ran = true; }, Qt::QueuedConnection);
    Lconvert::ClearMemory();
    EXPECT_TRUE(ran);
    // Nothing is waiting now: a wait for the next event would hang here.
    Lconvert::ClearMemory();
}

TEST(ClearMemory, GoesThroughTheMessageSeam)
{
    int processed = 0, waited = 0;
    Seams::Hooks h = Seams::Current();
    h.processMessages = [&] { ++processed; };
    h.waitAndProcess = [&](int) { ++waited; };
    Seams::ScopedHooks keep(h);
    Lconvert::ClearMemory();
    EXPECT_EQ(processed, 1);
    EXPECT_EQ(waited, 0);
}

QString Codes(std::initializer_list<int> codes)
{
    QString s;
    for (int c : codes)
        s += QChar(c);
    return s;
}

TEST(HexText, HexStrToStr)
{
    const struct {
        const char* in;
        QString out;
    } cases[] = {
        {"4G1", Codes({4, 1})},   // G is skipped, each digit stands alone
        {"41 42", "AB"},
        {"414", Codes({0x41, 4})}, // an odd last digit alone
        {"6a6B", "jk"},                           // both letter cases
        {"  ff", QString(QChar(0xFF))},
        {"4 1", Codes({4, 1})},
        {"41G", "A"},
        {"zz", ""},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Lconvert::HexStrToStr(c.in), c.out) << c.in;
}

TEST(HexText, StrToHexStr)
{
    EXPECT_EQ(Lconvert::StrToHexStr("abc"), "61 62 63");
    EXPECT_EQ(Lconvert::StrToHexStr("A"), "41");   // one byte: two digits, no blank
    EXPECT_EQ(Lconvert::StrToHexStr(""), "");
    EXPECT_EQ(Lconvert::StrToHexStr(Codes({0, 0x0A, 0xFF})), "00 0A FF");
    EXPECT_EQ(Lconvert::StrToHexStr(QString(QChar(0x20AC))), "3F");   // outside Latin-1
}

TEST(HexText, EveryByteSurvivesTheRoundTrip)
{
    QString all;
    for (int c = 0; c < 256; ++c)
        all += QChar(c);
    EXPECT_EQ(Lconvert::HexStrToStr(Lconvert::StrToHexStr(all)), all);
}

}
