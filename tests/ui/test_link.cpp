// The link between the window and a console: connect over the serial port and TCP,
// the full state completing it, the poll tick, logical disconnect and reconnect,
// device changes and the outside report of a lost console.
#include "LinkWindowTest.h"
#include "console/Lxover.h"
#include "platform/ProcessTable.h"
#include "platform/Seams.h"
#include "platform/TClientSocket.h"
#include "platform/TComPort.h"
#include "support/EventBarrier.h"
#include "support/FakeClient.h"
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <csignal>
#include <ostream>
#include <unistd.h>

namespace {

// Sets SARONEL_SERIAL_PORTS for a scope: the window's own view of the port list.
class ScopedPortList {
public:
    explicit ScopedPortList(const QString& ports) { qputenv("SARONEL_SERIAL_PORTS", ports.toLocal8Bit()); }
    ~ScopedPortList() { qputenv("SARONEL_SERIAL_PORTS", ""); }
};

// Records the sleeps and the waits for messages instead of blocking.
struct RecordedWaits {
    QStringList log;
    Seams::ScopedHooks hooks{[this] {
        Seams::Hooks h = Seams::Current();
        h.sleep = [this](int ms) { log << QString("sleep %1").arg(ms); };
        h.waitAndProcess = [this](int ms) { log << QString("wait %1").arg(ms); };
        return h;
    }()};
};

// The process table of the program ending itself: this process and one other copy.
class CopiesTable : public ProcessTable {
public:
    int ended = 0;
    QList<ProcessEntry> List() const override
    {
        const QString exe = QCoreApplication::applicationFilePath();
        return {{77, 1000, exe}, {OwnPid(), 1000, exe}};
    }
    bool End(qint64) override
    {
        ++ended;
        return true;
    }
    qint64 OwnPid() const override { return 4242; }
    qint64 OwnUid() const override { return 1000; }
};

struct RecordedExit {
    int exits = 0;
    CopiesTable table;
    ScopedProcessTable useTable{&table};
    Seams::ScopedHooks hooks{[this] {
        Seams::Hooks h = Seams::Current();
        h.exitProgram = [this](int) { ++exits; };
        return h;
    }()};
};

int CountCommand(const FakeClient* c, Cmd command)
{
    int n = 0;
    for (const QByteArray& f : c->writes)
        if (CommandOf(f) == command)
            ++n;
    return n;
}

}

using LinkTest = LinkWindowTest;

TEST_F(LinkTest, SerialConnectRequestsTheStateFirstAndShowsThePort)
{
    FoundSerial();
    w->connectButtonClick();
    // The open event ran inside the connect command.
    EXPECT_EQ(Panel(6), console.serialPort());
    EXPECT_EQ(Panel(1), "On");
    EXPECT_EQ(Btncon()->Caption(), "Desconecte");
    EXPECT_FALSE(Btncon()->Enabled());
    EXPECT_EQ(w->m_connectCountdown, 10);

    ASSERT_TRUE(console.waitForCommand(Cmd::FullState, 3000));
    EXPECT_EQ(console.commands().first(), Cmd::FullState);
    EXPECT_EQ(console.received().first().link, ConsoleFixture::Link::Serial);

    ASSERT_TRUE(WaitUntil([&] { return w->m_deviceReady != 0; }));
    EXPECT_TRUE(w->polltimer->Enabled());
    EXPECT_TRUE(Btncon()->Enabled());
    EXPECT_TRUE(Btncon()->Visible());
    EXPECT_TRUE(LedOn());
}

TEST_F(LinkTest, TcpConnectRequestsNothingBeforeTheConnectEvent)
{
    FoundTcp();
    const QString panel6 = Panel(6);
    w->connectButtonClick();
    EXPECT_EQ(w->ClientSocket1->Host(), "127.0.0.1");
    EXPECT_EQ(w->ClientSocket1->Port(), int(console.tcpPort()));
    EXPECT_EQ(w->m_client->GetTarget(), "127.0.0.1");

    // Without the window's events the connection is made, but nothing is sent on it and
    // the window does not take the link as open.
    QElapsedTimer clock;
    clock.start();
    while (console.tcpAccepted() == 0 && clock.elapsed() < 3000)
        QThread::msleep(5);
    EXPECT_EQ(console.tcpAccepted(), 1);
    EXPECT_TRUE(console.received().isEmpty());
    EXPECT_EQ(Panel(6), panel6);
    EXPECT_NE(Panel(1), "On");

    ASSERT_TRUE(WaitUntil([&] { return w->m_deviceReady != 0; }));
    EXPECT_EQ(console.commands().first(), Cmd::FullState);
    EXPECT_EQ(Panel(6), "127.0.0.1");
    EXPECT_TRUE(w->polltimer->Enabled());
    EXPECT_TRUE(Btncon()->Visible());
    EXPECT_TRUE(LedOn());
}

// The port of the found device may still be held when the user connects (the prober's
// write under way outlasts the wait for its close): the connect command waits and tries
// once more, and says so in the status panel when the port stays taken. A port that is
// simply not there is no busy port.
TEST_F(LinkTest, ConnectToAHeldPortTriesOnceMoreThenSaysSo)
{
    FoundSerial();
    TComPort holder;
    holder.SetPort(console.serialPort());
    holder.Open();
    ASSERT_TRUE(holder.Connected());
    int refusals = 0;
    bool letGo = true;
    w->m_port->OnException = [&](int code, const QString&) {
        if (code != TComPort::OpenFailed)
            return;
        if (++refusals == 1 && letGo)
            holder.Close();
    };
    w->connectButtonClick();
    EXPECT_EQ(refusals, 1);
    ASSERT_TRUE(w->m_client && w->m_client->IsOpen());
    EXPECT_EQ(Panel(6), console.serialPort());
    EXPECT_TRUE(console.waitForCommand(Cmd::FullState, 3000));

    // Held throughout.
    w->FreeClient();
    holder.Open();
    ASSERT_TRUE(holder.Connected());
    refusals = 0;
    letGo = false;
    w->connectButtonClick();
    EXPECT_EQ(refusals, 2);
    EXPECT_FALSE(w->m_client->IsOpen());
    EXPECT_EQ(Panel(6), "Puerto ocupado");

    // Not there at all: one attempt, and the panel is left alone.
    holder.Close();
    w->m_deviceList = QStringList{NoSuchPort("ttyGone")};
    SetPanel(6, "before");
    refusals = 0;
    w->connectButtonClick();
    EXPECT_EQ(refusals, 1);
    EXPECT_FALSE(w->m_client->IsOpen());
    EXPECT_EQ(Panel(6), "before");
}

TEST_F(LinkTest, ConnectWithoutDeviceOnlyTellsTheUser)
{
    QStringList shown;
    Seams::Hooks h = Seams::Current();
    h.messageBox = [&](const QString& text, const QString&, Seams::Buttons) {
        shown << text;
        return Seams::Answer::Ok;
    };
    Seams::ScopedHooks keep(h);
    const QString status = Panel(1);
    w->connectButtonClick();
    EXPECT_EQ(shown, QStringList{"No hay equipos"});
    EXPECT_EQ(w->m_client, nullptr);
    EXPECT_EQ(Panel(1), status);
}

// A half frame left from an earlier link must not swallow the new link's full state.
TEST_F(LinkTest, ConnectForgetsAHalfFrameOfTheOldLink)
{
    for (uint8_t b : Bytes({0x10, 0x02, 0x30, 0x04, 0x20, 0x01, 0x65, 0x03}))
        w->OnReceiveByte(b);
    FoundTcp();
    EXPECT_TRUE(ConnectAndWaitReady());
}

// Over TCP at most 8192 bytes wait in the socket and are read per event; the socket
// raises the event again for the rest, and the state behind 16739 junk bytes still
// completes the link.
TEST_F(LinkTest, TcpReceiveReadsEverythingInChunks)
{
    console.setAnswerFullState(false);
    FoundTcp();
    w->connectButtonClick();
    ASSERT_TRUE(console.waitForCommand(Cmd::FullState, 3000));
    w->Find<TMemo>("lineM")->Clear();

    const int total = 20000;
    console.sendTcp(QByteArray(total - 3261, '\0') + MakeFullState());
    ASSERT_TRUE(WaitUntil([&] { return w->m_deviceReady != 0; }));
    // However the network cuts the bytes, each read event logs what was waiting (at
    // most 8192) and takes it; together the events read every byte once.
    const QString prefix = "receive socket length is ";
    int read = 0;
    const QStringList lines = Lines("lineM");
    for (const QString& line : lines) {
        ASSERT_TRUE(line.startsWith(prefix)) << line.toStdString();
        const int waiting = line.mid(prefix.size()).toInt();
        EXPECT_GT(waiting, 0);
        EXPECT_LE(waiting, 8192);
        EXPECT_LE(waiting, total - read);
        read += waiting;
    }
    EXPECT_EQ(read, total);
    EXPECT_GE(lines.size(), (total + 8191) / 8192);
}

TEST_F(LinkTest, SerialReceiveReadsEverythingWaiting)
{
    console.setAnswerFullState(false);
    FoundSerial();
    w->connectButtonClick();
    ASSERT_TRUE(console.waitForCommand(Cmd::FullState, 3000));
    console.sendSerial(QByteArray(9000, '\0') + MakeFullState());
    EXPECT_TRUE(WaitUntil([&] { return w->m_deviceReady != 0; }, 5000));
}

// While reception is off nothing is read; switching it off again with the port open
// empties what has gathered in the port meanwhile.
TEST_F(LinkTest, ReceptionOffReadsNothingAndEmptiesThePort)
{
    FoundSerial();
    ASSERT_TRUE(ConnectAndWaitReady());
    const QByteArray ack = MakeConsoleFrame(Cmd::Ack, QByteArray());
    w->DisableReceive();
    console.sendSerial(ack);
    ASSERT_TRUE(WaitUntil([&] { return w->m_port->InputCount() == ack.size(); }));
    ASSERT_TRUE(ServeWaitingEvents());
    EXPECT_FALSE(Lines("mo").contains("ACK receive"));

    w->DisableReceive();
    EXPECT_EQ(w->m_port->InputCount(), 0);
    w->EnableReceive();
    console.sendSerial(ack);
    ASSERT_TRUE(WaitUntil([&] { return Lines("mo").contains("ACK receive"); }));
    ASSERT_TRUE(ServeWaitingEvents());
    EXPECT_EQ(Lines("mo").count("ACK receive"), 1);
}

// Once the full state is in, the poll goes out per tick, except for the three ticks
// after the channel select that the full state itself sends.
TEST_F(LinkTest, FullStateStartsThePollAfterThreeQuietTicks)
{
    RecordedWaits waits;
    console.setAckPolls(true);
    FoundTcp();
    ASSERT_TRUE(ConnectAndWaitReady());
    ASSERT_TRUE(console.waitForCommand(Cmd::Select, 2000));
    EXPECT_EQ(w->m_pollSkipCount, 3);
    for (int tick = 1; tick <= 3; ++tick)
        w->polltimerTimer();
    w->polltimerTimer();
    // The link keeps the order: a poll of the first three ticks would have come first.
    ASSERT_TRUE(console.waitForCommand(Cmd::Poll, 2000));
    EXPECT_EQ(console.count(Cmd::Poll), 1);
    EXPECT_TRUE(WaitUntil([&] { return Lines("mo").contains("ACK receive"); }));
    EXPECT_EQ(waits.log.count("sleep 250"), 4);
}

namespace {
struct PollCase {
    const char* name;
    bool ready;
    bool open;
    bool channelSelect;   // TFmain::SendChannelSelect before the first tick
    std::vector<int> polls;   // polls sent by each tick
};
void PrintTo(const PollCase& c, std::ostream* os) { *os << c.name; }

class PollTick : public LinkWindowTest, public ::testing::WithParamInterface<PollCase> {};
}

TEST_P(PollTick, SendsThePollOnTheRightTicks)
{
    const PollCase& c = GetParam();
    RecordedWaits waits;
    auto* client = new FakeClient;
    client->open = c.open;
    w->m_client = client;   // the window owns it from here
    if (c.ready)
        w->SetDeviceReady();
    if (c.channelSelect)
        w->SendChannelSelect(0);
    std::vector<int> polls;
    for (size_t i = 0; i < c.polls.size(); ++i) {
        const int before = CountCommand(client, Cmd::Poll);
        w->polltimerTimer();
        polls.push_back(CountCommand(client, Cmd::Poll) - before);
    }
    EXPECT_EQ(polls, c.polls);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PollTick,
    ::testing::Values(PollCase{"FirstTickOfTheRunIsQuiet", true, true, false, {0, 1, 1}},
                      PollCase{"ThreeTicksAfterChannelSelect", true, true, true, {0, 0, 0, 1, 1}},
                      PollCase{"NotReady", false, true, false, {0, 0, 0}},
                      PollCase{"TransportClosed", true, false, false, {0, 0, 0}}),
    [](const ::testing::TestParamInfo<PollCase>& info) { return std::string(info.param.name); });

namespace {
struct CountdownCase {
    const char* name;
    int countdown;   // before the tick
    bool ready;
    bool open;
    bool disconnects;
};
void PrintTo(const CountdownCase& c, std::ostream* os) { *os << c.name; }

class ConnectCountdown : public LinkWindowTest, public ::testing::WithParamInterface<CountdownCase> {};
}

TEST_P(ConnectCountdown, EndsTheLinkOnlyAtExactlyZeroWhileNotReady)
{
    const CountdownCase& c = GetParam();
    RecordedWaits waits;
    auto* client = new FakeClient;
    client->open = c.open;
    w->m_client = client;
    w->m_deviceFound = 1;
    if (c.ready)
        w->SetDeviceReady();
    w->m_connectCountdown = c.countdown;
    w->polltimerTimer();
    EXPECT_EQ(w->ReceiveEnabled == 0, c.disconnects);
    EXPECT_EQ(w->m_connectCountdown, c.disconnects ? 999999999 : c.countdown - 1);
    if (c.disconnects) {
        EXPECT_EQ(w->m_xover->m_online, 0);
        EXPECT_EQ(Panel(1), "Off");
        EXPECT_EQ(Panel(7), " Desconnectar");
        EXPECT_EQ(Btncon()->Caption(), "Conectar");
        EXPECT_TRUE(Btncon()->Enabled());
        EXPECT_TRUE(client->open);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ConnectCountdown,
                         ::testing::Values(CountdownCase{"ReachesZero", 1, false, true, true},
                                           CountdownCase{"StillRunning", 2, false, true, false},
                                           CountdownCase{"AlreadyPastZero", 0, false, true, false},
                                           CountdownCase{"Negative", -5, false, true, false},
                                           CountdownCase{"Ready", 1, true, true, false},
                                           CountdownCase{"TransportClosed", 1, false, false, false}),
                         [](const ::testing::TestParamInfo<CountdownCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(LinkTest, AcceptFlagIsClearedForOneTickAfterTheCountdownReachesZero)
{
    RecordedWaits waits;
    EXPECT_EQ(w->m_systemAccept, 0);
    w->polltimerTimer();
    EXPECT_EQ(w->m_systemAccept, 1);
    w->m_systemAcceptCountdown = 0;   // as the LCD handler does
    w->polltimerTimer();
    EXPECT_EQ(w->m_systemAccept, 0);
    EXPECT_EQ(w->m_systemAcceptCountdown, TFmain::kSystemAcceptCountdown);
    w->polltimerTimer();
    EXPECT_EQ(w->m_systemAccept, 1);
    EXPECT_EQ(waits.log, QStringList({"sleep 250", "sleep 250", "sleep 250"}));
}

TEST_F(LinkTest, LogicalDisconnectKeepsTheLinkAndReconnectAsksForTheState)
{
    FoundTcp();
    ASSERT_TRUE(ConnectAndWaitReady());
    ASSERT_TRUE(console.waitForCommand(Cmd::Select, 2000));
    console.clearReceived();

    Btncon()->Click();
    EXPECT_TRUE(w->ClientSocket1->Connected());
    EXPECT_TRUE(w->m_client->IsOpen());
    EXPECT_FALSE(LedOn());
    EXPECT_EQ(Btncon()->Caption(), "Conectar");
    EXPECT_EQ(Panel(7), " Desconnectar");
    EXPECT_EQ(w->m_deviceReady, 0);
    // Edits and ticks send nothing now, and what the console sends is not framed.
    w->m_xover->SendChannelStrip(0, w->m_client);
    w->m_xover->SendPoll(w->m_client);
    const QByteArray ack = MakeConsoleFrame(Cmd::Ack, QByteArray());
    console.sendTcp(ack);
    ASSERT_TRUE(WaitUntil([&] { return w->ClientSocket1->ReceiveLength() >= ack.size(); }));
    ASSERT_TRUE(ServeWaitingEvents());
    EXPECT_FALSE(Lines("mo").contains("ACK receive"));

    Btncon()->Click();
    EXPECT_EQ(Panel(7), "Reconectado");
    EXPECT_EQ(Btncon()->Caption(), "Desconnectar");
    EXPECT_FALSE(Btncon()->Enabled());
    EXPECT_EQ(w->m_connectCountdown, 11);
    ASSERT_TRUE(console.waitForCommand(Cmd::FullState, 3000));
    // The edit and the poll of the disconnected link would have come before these.
    EXPECT_EQ(console.commands().mid(0, 2), QList<Cmd>({Cmd::Ping, Cmd::FullState}));
    EXPECT_TRUE(WaitUntil([&] { return w->m_deviceReady != 0; }));
    EXPECT_TRUE(Btncon()->Enabled());
}

TEST_F(LinkTest, ReconnectPingsPausesAndRequestsTheState)
{
    RecordedWaits waits;
    auto* client = new FakeClient;
    client->onWrite = [&](const QByteArray& f) { waits.log << QString("write %1").arg(int(uint8_t(f[4])), 2, 16); };
    w->m_client = client;
    w->m_deviceFound = 1;
    w->ShowDisconnected();
    w->btnconClick();
    EXPECT_EQ(waits.log, QStringList({"write 81", "sleep 100", "write 94"}));
    EXPECT_EQ(w->ReceiveEnabled, 1);
    EXPECT_EQ(w->m_xover->m_online, 1);
    EXPECT_EQ(Panel(1), "On");
}

TEST_F(LinkTest, BtnconDoesNothingBeforeADeviceIsFound)
{
    auto* client = new FakeClient;
    w->m_client = client;
    const QString caption = Btncon()->Caption();
    w->btnconClick();
    EXPECT_TRUE(client->writes.isEmpty());
    EXPECT_EQ(w->ReceiveEnabled, 1);
    EXPECT_EQ(Btncon()->Caption(), caption);
}

// A socket error of either socket gives up the probe socket only.
TEST_F(LinkTest, SocketErrorClosesOnlyTheProbeSocket)
{
    FoundTcp();
    ASSERT_TRUE(ConnectAndWaitReady());
    // Unanswered, so the probe socket stays open (an answer after a find closes it).
    console.setAnswerProbe(false);
    w->ClientSocket2->SetHost("127.0.0.1");
    w->ClientSocket2->SetPort(console.tcpPort());
    w->ClientSocket2->Open();
    ASSERT_TRUE(WaitUntil([&] { return w->ClientSocket2->Connected(); }));
    int code = TClientSocket::ErrorGeneral;
    w->ClientSocket1Error(code);
    EXPECT_EQ(code, 0);
    EXPECT_FALSE(w->ClientSocket2->Active());
    EXPECT_TRUE(w->ClientSocket1->Connected());
}

namespace {
struct DeviceChangeCase {
    const char* name;
    bool serial;        // the open link: serial, else TCP
    bool stillListed;   // the link's port is in the fresh list
    int code;
    bool ends;
};
void PrintTo(const DeviceChangeCase& c, std::ostream* os) { *os << c.name; }

class DeviceChange : public LinkWindowTest, public ::testing::WithParamInterface<DeviceChangeCase> {};
}

TEST_P(DeviceChange, EndsTheProgramOnlyWhenTheOpenSerialPortIsGone)
{
    const DeviceChangeCase& c = GetParam();
    if (c.serial)
        FoundSerial();
    else
        FoundTcp();
    ASSERT_TRUE(ConnectAndWaitReady());
    w->m_serialPorts = QStringList{"before"};

    const QString other = NoSuchPort("ttyOther");
    const QString listed = c.stillListed ? other + "," + console.serialPort() : other;
    ScopedPortList ports(listed);
    RecordedExit exit;
    EXPECT_EQ(w->DeviceChgMsg(c.code), 0);
    EXPECT_EQ(exit.exits, c.ends ? 1 : 0);
    EXPECT_EQ(exit.table.ended, c.ends ? 1 : 0);   // the other copy ends too
    const bool handled = c.code == 7 || c.code == 0x8000 || c.code == 0x8004;
    EXPECT_EQ(w->m_serialPorts, handled ? listed.split(',') : QStringList{"before"});
}

INSTANTIATE_TEST_SUITE_P(Cases, DeviceChange,
                         ::testing::Values(DeviceChangeCase{"SerialPortGone", true, false, 7, true},
                                           DeviceChangeCase{"SerialPortRemovedEvent", true, false, 0x8004, true},
                                           DeviceChangeCase{"SerialPortArrivalEvent", true, false, 0x8000, true},
                                           DeviceChangeCase{"SerialPortStillListed", true, true, 7, false},
                                           DeviceChangeCase{"OtherEventCode", true, false, 3, false},
                                           DeviceChangeCase{"TcpLink", false, false, 7, false}),
                         [](const ::testing::TestParamInfo<DeviceChangeCase>& info) {
                             return std::string(info.param.name);
                         });

// The watcher of the port list raises the device change when the list changes, and
// the prober is never given the port of the open serial link.
TEST_F(LinkTest, PortListWatcherRaisesTheDeviceChange)
{
    FoundSerial();
    ASSERT_TRUE(ConnectAndWaitReady());
    RecordedExit exit;
    const QString other = NoSuchPort("ttyOther");
    {
        ScopedPortList ports(other + "," + console.serialPort());
        w->DeviceWatchTick();
        EXPECT_EQ(w->m_serialPorts, QStringList({other, console.serialPort()}));
        EXPECT_EQ(w->m_discovery->SerialPorts(), QStringList{other});
        w->DeviceWatchTick();
        EXPECT_EQ(exit.exits, 0);
    }
    ScopedPortList gone(other);
    w->DeviceWatchTick();
    EXPECT_EQ(exit.exits, 1);
    w->DeviceWatchTick();   // no change since: nothing more
    EXPECT_EQ(exit.exits, 1);
}

namespace {
struct CheckConnectCase {
    const char* name;
    int wparam;
    bool ready;
    bool receiving;
    bool disconnects;
};
void PrintTo(const CheckConnectCase& c, std::ostream* os) { *os << c.name; }

class CheckConnect : public LinkWindowTest, public ::testing::WithParamInterface<CheckConnectCase> {};
}

TEST_P(CheckConnect, DisconnectsOnlyAReadyReceivingLink)
{
    const CheckConnectCase& c = GetParam();
    RecordedWaits waits;
    w->m_client = new FakeClient;
    w->m_deviceFound = 1;
    if (c.ready)
        w->SetDeviceReady();
    w->ReceiveEnabled = c.receiving ? 1 : 0;
    w->m_statusLed->SetState(true);
    const QString panel7 = Panel(7);
    w->onCheckConnect(c.wparam);
    EXPECT_EQ(LedOn(), !c.disconnects);
    EXPECT_EQ(w->m_connectCountdown == 999999999, c.disconnects);
    EXPECT_EQ(Panel(7), c.disconnects ? QString(" Desconnectar") : panel7);
    // The wait for the next message is bounded.
    EXPECT_EQ(waits.log.filter("wait").size(), c.disconnects ? 1 : 0);
    for (const QString& line : waits.log.filter("wait"))
        EXPECT_LE(line.mid(5).toInt(), 1000);
}

INSTANTIATE_TEST_SUITE_P(Cases, CheckConnect,
                         ::testing::Values(CheckConnectCase{"Reported", 1, true, true, true},
                                           CheckConnectCase{"OtherParameter", 0, true, true, false},
                                           CheckConnectCase{"NotReady", 1, false, true, false},
                                           CheckConnectCase{"NotReceiving", 1, true, false, false}),
                         [](const ::testing::TestParamInfo<CheckConnectCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(LinkTest, SigUsr1ReportsTheLostConsole)
{
    FoundTcp();
    ASSERT_TRUE(ConnectAndWaitReady());
    ASSERT_EQ(::kill(::getpid(), SIGUSR1), 0);
    EXPECT_TRUE(WaitUntil([&] { return w->ReceiveEnabled == 0; }, 2000));
    EXPECT_EQ(Btncon()->Caption(), "Conectar");
    EXPECT_TRUE(w->m_client->IsOpen());
}

TEST_F(LinkTest, CloseAllLinksClosesEverythingEvenWhenNothingIsOpen)
{
    w->CloseAllLinks();   // nothing open: nothing happens
    FoundSerial();
    ASSERT_TRUE(ConnectAndWaitReady());
    w->ClientSocket2->SetHost("127.0.0.1");
    w->ClientSocket2->SetPort(console.tcpPort());
    w->ClientSocket2->Open();
    w->CloseAllLinks();
    EXPECT_EQ(w->m_client, nullptr);
    EXPECT_FALSE(w->m_port->Connected());
    EXPECT_FALSE(w->ClientSocket2->Active());
    EXPECT_EQ(Btncon()->Caption(), "Conectado");
}
