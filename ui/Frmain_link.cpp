// Connection, keep-alive and link loss: the connect command, the open events, the two
// receive handlers, the logical disconnect and reconnect, the poll tick, the socket
// errors, the device change and the outside report of a lost console.
#include "console/ComClient.h"
#include "console/Discovery.h"
#include "console/Framer.h"
#include "console/Lxover.h"
#include "console/NetClient.h"
#include "controls/LMyLed.h"
#include "platform/Seams.h"
#include "platform/SerialPorts.h"
#include "platform/TClientSocket.h"
#include "platform/TComPort.h"
#include "platform/UserSignal.h"
#include "platform/widgets/Widgets.h"
#include "ui/Frmain.h"
#include "ui/Lconvert.h"
#include <QCoreApplication>
#include <QFileInfo>
#include <QMetaObject>
#include <QPointer>
#include <climits>

namespace {

constexpr int kSerialReadBuffer = 12288;
constexpr int kSocketReadBuffer = 8192;
constexpr int kOpenCountdown = 10;
constexpr int kReconnectCountdown = 11;
constexpr int kDisconnectedCountdown = 999999999;
constexpr int kPollTickSleepMs = 250;
constexpr int kReconnectPauseMs = 100;
// "Wait for the next window message" never waits longer than this.
constexpr int kMessageWaitMs = 100;
constexpr int kDeviceWatchMs = 1000;
// Status panel 6 when the port of the found device cannot be had.
const char* const kPortBusyText = "Puerto ocupado";

// Device-change event codes handled: devices changed, device arrived, device removed.
constexpr int kDevNodesChanged = 7;
constexpr int kDeviceArrival = 0x8000;
constexpr int kDeviceRemoveComplete = 0x8004;

void SetPanelText(TStatusBar* bar, int panel, const QString& text)
{
    if (bar && panel < bar->PanelCount())
        bar->Panels(panel)->SetText(text);
}

}

void TFmain::BindEvents()
{
    m_port->OnAfterOpen = [this] { m_portAfterOpen(); };
    m_port->OnAfterClose = [this] { m_portAfterClose(); };
    m_port->OnRxChar = [this](int count) { m_portRxChar(count); };
    m_port->OnError = [this] { m_portError(); };
    m_port->OnException = [this](int code, const QString& message) { m_portException(code, message); };

    ClientSocket1->OnConnect = [this] { ClientSocket1Connect(); };
    ClientSocket1->OnDisconnect = [this] { ClientSocket1Disconnect(); };
    ClientSocket1->OnRead = [this] { ClientSocket1Read(); };
    ClientSocket1->OnError = [this](int& code) { ClientSocket1Error(code); };
    ClientSocket2->OnConnect = [this] { ClientSocket2Connect(); };
    ClientSocket2->OnRead = [this] { ClientSocket2Read(); };
    ClientSocket2->OnError = [this](int& code) { ClientSocket1Error(code); };

    polltimer->OnTimer = [this](QObject*) { polltimerTimer(); };
    IPSearchTimer->OnTimer = [this](QObject*) { IPSearchTimerTimer(); };

    if (auto* b = Find<TButton>("connectButton"))
        b->OnClick = [this](QObject*) { connectButtonClick(); };
    if (auto* b = Find<TButton>("refleshBtn"))
        b->OnClick = [this](QObject*) { refleshBtnClick(); };
    if (auto* item = Find<TMenuItem>("btncon"))
        item->OnClick = [this](QObject*) { btnconClick(); };

    // The discovery threads hand their finds over as queued calls; these run on the
    // main thread, the only one that touches the lists, the timer and the widgets.
    connect(m_discovery, &LDiscovery::CandidateFound, this,
            [this](const QString& address) { OnCandidateAddress(address); });
    connect(m_discovery, &LDiscovery::SerialAnswered, this,
            [this](const QString& port, const QByteArray& answer) { scanportRxChar(port, int(answer.size())); });
    connect(m_discovery, &LDiscovery::SerialFailed, this, [this](int code, const QString&) { scanportException(code); });
    connect(m_discovery, &LDiscovery::SerialPortsListed, this,
            [this](const QStringList& ports) { m_serialPorts = ports; });

    m_deviceWatch = new TTimer(this, "devWatchTimer");
    m_deviceWatch->SetInterval(kDeviceWatchMs);
    m_deviceWatch->SetEnabled(false);
    m_deviceWatch->OnTimer = [this](QObject*) { DeviceWatchTick(); };

    // An outside process reports a lost console with SIGUSR1; it serves whichever main
    // window exists.
    WatchUserSignal([] {
        if (Fmain && Fmain->IsAlive())
            Fmain->onCheckConnect(1);
    });
}

void TFmain::connectButtonClick()
{
    if (m_deviceList.isEmpty()) {
        Seams::MessageBox("No hay equipos");
        return;
    }
    // The probe must not write into the link that is about to open: over serial the
    // prober is paused as well, or its next pass would open the link's port again.
    if (m_linkType == 0)
        m_discovery->SetProbePaused(true);
    m_discovery->CloseProbePort();
    if (m_probeClient && m_probeClient->IsOpen())
        m_probeClient->Close();
    if (ClientSocket2->Active())
        ClientSocket2->Close();
    IPSearchTimer->SetEnabled(false);

    FreeClient();
    // Bytes of a half frame from the old link would swallow the new link's first frame.
    m_framer->Clear();
    if (m_linkType == 0) {
        m_client = new ComClient(m_port);
        m_client->SetTarget(m_deviceList.at(0));
    } else {
        m_client = new NetClient(ClientSocket1);
        m_client->SetTarget(m_deviceList.at(0) + ":" + QString::number(ConsoleTcpPort()));
    }
    m_client->Open();
    // The prober may still hold the port: its write under way can outlast the wait for
    // its close. Wait for the close once more and try again, then tell the user.
    if (m_linkType == 0 && !m_client->IsOpen() && m_port->OpenRefused()) {
        m_discovery->CloseProbePort();
        m_client->Open();
        if (!m_client->IsOpen() && m_port->OpenRefused())
            SetPanelText(Find<TStatusBar>("stBar"), 6, kPortBusyText);
    }
}

// What an opened link does first, serial port or socket alike.
void TFmain::LinkOpened()
{
    if (m_progress)
        m_progress->SetPosition(0);
    if (auto* item = Find<TMenuItem>("btncon")) {
        item->SetCaption("Desconecte");
        item->SetEnabled(false);
    }
    EnableReceive();
    SetStatusText("On");
    m_connectCountdown = kOpenCountdown;
    if (m_xover)
        m_xover->m_online = 1;
}

void TFmain::m_portAfterOpen()
{
    LinkOpened();
    if (m_xover)
        m_xover->RequestCurrentScene(m_client);
    SetPanelText(Find<TStatusBar>("stBar"), 6, m_port->Port());
}

void TFmain::ClientSocket1Connect()
{
    LinkOpened();
    SetPanelText(Find<TStatusBar>("stBar"), 6, m_client ? m_client->GetTarget() : ClientSocket1->Host());
    if (m_xover)
        m_xover->RequestCurrentScene(m_client);
}

void TFmain::m_portAfterClose()
{
    if (auto* item = Find<TMenuItem>("btncon"))
        item->SetCaption("Conectado");
}

void TFmain::m_portRxChar(int)
{
    // Everything waiting is read, a buffer at a time; a frame dispatched on the way may
    // switch reception off: the rest of that buffer is dropped, as anything received
    // while reception is off, and what still waits in the port is left unread.
    uint8_t buffer[kSerialReadBuffer];
    while (ReceiveEnabled && !m_destroyed) {
        const int n = m_port->Read(buffer, kSerialReadBuffer);
        OnReceiveBytes(buffer, n);
        if (n < kSerialReadBuffer)
            break;
    }
}

void TFmain::ClientSocket1Read()
{
    if (!ReceiveEnabled)
        return;
    // Only the TCP transport reads this socket; a serial link must not be read here.
    auto* net = dynamic_cast<NetClient*>(m_client);
    if (!net)
        return;
    const int waiting = ClientSocket1->ReceiveLength();
    uint8_t buffer[kSocketReadBuffer];
    // The socket raises the read event again for what is left.
    const int n = net->Read(buffer, qMin(waiting, kSocketReadBuffer));
    if (waiting > 0)
        LogDiscovery("receive socket length is " + QString::number(waiting));
    OnReceiveBytes(buffer, n);
}

void TFmain::ClientSocket1Disconnect()
{
    // The peer closed or reset the link, or it failed. The loss is shown once the
    // current event has returned: the socket may report it from inside a send, with
    // the transport still in use further up. Meanwhile the transport reads as closed,
    // so nothing is sent, polled or reconnected over it.
    if (m_destroyed || !dynamic_cast<NetClient*>(m_client))
        return;
    QPointer<TFmain> self(this);
    QMetaObject::invokeMethod(
        this,
        [self] {
            if (self && !self->m_destroyed && dynamic_cast<NetClient*>(self->m_client) && !self->m_client->IsOpen())
                self->LinkLost();
        },
        Qt::QueuedConnection);
}

void TFmain::LinkLost()
{
    ShowDisconnected();
    // Nothing is left to reconnect logically; the connect command opens a new link.
    if (auto* item = Find<TMenuItem>("btncon"))
        item->SetEnabled(false);
    // A transfer waiting for its acknowledgement may still hold the dead transport,
    // so it is freed with the next one rather than now.
    delete m_lostClient;
    m_lostClient = m_client;
    m_client = nullptr;
    m_framer->Clear();
    refleshBtnClick();
    EnableDeviceUi(true);
    ShowDisconnectNotice();
}

void TFmain::DropWaitingInput()
{
    if (!m_client || !m_client->IsOpen())
        return;
    if (dynamic_cast<ComClient*>(m_client))
        m_port->ClearBuffer(true, false);
    else if (dynamic_cast<NetClient*>(m_client))
        ClientSocket1->DiscardInput();
}

void TFmain::ClientSocket1Error(int& errorCode)
{
    // Whichever socket failed, the probe socket is given up and the error is taken
    // as handled; the link socket stays as it is.
    ClientSocket2->SetActive(false);
    errorCode = 0;
}

void TFmain::btnconClick()
{
    if (!m_deviceFound)
        return;
    if (m_client && m_client->IsOpen() && ReceiveEnabled) {
        ShowDisconnected();
        return;
    }
    // No reconnection over a link that is gone: it would show "On" and send nothing.
    if (!m_client || !m_client->IsOpen())
        return;
    EnableReceive();
    if (m_xover)
        m_xover->m_online = 1;
    m_connectCountdown = kReconnectCountdown;
    if (auto* item = Find<TMenuItem>("btncon")) {
        item->SetEnabled(false);
        item->SetCaption("Desconnectar");
    }
    SetPanelText(Find<TStatusBar>("stBar"), 7, "Reconectado");
    SetStatusText("On");
    ClearDeviceReady();
    if (m_xover)
        m_xover->SendPing(m_client);
    Seams::Sleep(kReconnectPauseMs);
    if (m_xover)
        m_xover->RequestCurrentScene(m_client);
}

void TFmain::ShowDisconnected()
{
    ClearDeviceReady();
    DisableReceive();
    if (m_statusLed)
        m_statusLed->SetState(false);
    if (auto* item = Find<TMenuItem>("btncon")) {
        item->SetEnabled(true);
        item->SetCaption("Conectar");
    }
    SetPanelText(Find<TStatusBar>("stBar"), 7, " Desconnectar");
    m_connectCountdown = kDisconnectedCountdown;
    SetStatusText("Off");
    if (m_xover)
        m_xover->m_online = 0;
}

void TFmain::polltimerTimer()
{
    if (m_connectCountdown > INT32_MIN)
        --m_connectCountdown;
    const bool open = m_client && m_client->IsOpen();
    if (m_deviceReady && open) {
        if (m_pollSkipCount == 0 && m_xover)
            m_xover->SendPoll(m_client);
        m_pollSkipCount = m_pollSkipCount >= 1 && m_pollSkipCount <= 10 ? m_pollSkipCount - 1 : 0;
    }
    if (!m_deviceReady && open && m_connectCountdown == 0)
        ShowDisconnected();
    if (m_systemAcceptCountdown == 0) {
        m_systemAccept = 0;
        m_systemAcceptCountdown = kSystemAcceptCountdown;
    } else {
        --m_systemAcceptCountdown;
        m_systemAccept = 1;
    }
    Seams::Sleep(kPollTickSleepMs);
}

int TFmain::DeviceChgMsg(int eventCode)
{
    if (eventCode != kDevNodesChanged && eventCode != kDeviceArrival && eventCode != kDeviceRemoveComplete)
        return 0;
    m_serialPorts = EnumSerialPorts();
    GiveProberPorts();
    // The open serial link's port is gone: the program ends at once, every copy of it.
    if (dynamic_cast<ComClient*>(m_client) && m_client->IsOpen() && !m_serialPorts.contains(m_port->Port()))
        Lconvert::EndProcess(QFileInfo(QCoreApplication::applicationFilePath()).fileName());
    return 0;
}

void TFmain::DeviceWatchTick()
{
    if (m_destroyed)
        return;
    const QStringList now = EnumSerialPorts();
    if (now == m_watchedPorts)
        return;
    m_watchedPorts = now;
    DeviceChgMsg(kDevNodesChanged);
}

void TFmain::GiveProberPorts()
{
    QStringList ports = m_serialPorts;
    if (dynamic_cast<ComClient*>(m_client) && m_client->IsOpen())
        ports.removeAll(m_port->Port());
    m_discovery->SetSerialPorts(ports);
}

void TFmain::onCheckConnect(int wparam)
{
    if (wparam != 1 || !m_deviceReady || !ReceiveEnabled)
        return;
    if (m_statusLed)
        m_statusLed->SetState(false);
    btnconClick();
    repaint();
    Seams::WaitAndProcessMessages(kMessageWaitMs);
    if (m_destroyed)
        return;
    ShowDisconnectNotice();
}

void TFmain::DisableReceive()
{
    ReceiveEnabled = 0;
    if (m_client && m_client->IsOpen())
        m_port->ClearBuffer(true, true);
}

void TFmain::FreeClient()
{
    delete m_lostClient;
    m_lostClient = nullptr;
    if (!m_client)
        return;
    if (m_client->IsOpen())
        m_client->Close();
    delete m_client;
    m_client = nullptr;
}

void TFmain::CloseAllLinks()
{
    FreeClient();
    if (m_port->Connected())
        m_port->Close();
    if (m_discovery)
        m_discovery->CloseProbePort();
    if (ClientSocket1->Active())
        ClientSocket1->Close();
    if (ClientSocket2->Active())
        ClientSocket2->Close();
}
