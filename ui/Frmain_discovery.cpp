// The main-thread side of console discovery: the candidates the UDP receivers hand
// over, the TCP probe of each new one, the answers of probed serial ports and TCP
// candidates, the found device and the refresh button. The threads themselves live
// in LDiscovery and never touch these lists or the widgets.
#include "console/Discovery.h"
#include "console/NetClient.h"
#include "platform/SerialPorts.h"
#include "platform/TClientSocket.h"
#include "platform/TComPort.h"
#include "platform/widgets/Widgets.h"
#include "ui/Frmain.h"

namespace {
constexpr int kProbeLimit = 5;   // TCP probes before the search timer rests
}

void TFmain::StartDiscovery()
{
    m_deviceFound = 0;
    m_discovery->StartDiscovery();
    m_watchedPorts = EnumSerialPorts();
    m_deviceWatch->SetEnabled(true);
}

void TFmain::OnCandidateAddress(const QString& address)
{
    // A reply handed over just before a pause is dropped, as the paused receivers would.
    if (m_discovery->IsNetworkPaused())
        return;
    const QString candidate = address.trimmed();
    if (candidate.isEmpty() || m_probedIps.contains(candidate))
        return;
    m_candidateAddress = candidate;
    IPSearchTimer->SetEnabled(true);
}

void TFmain::IPSearchTimerTimer()
{
    try {
        const QString candidate = m_candidateAddress.trimmed();
        if (candidate.size() <= 1 || m_probedIps.contains(candidate))
            return;
        m_probedIps << candidate;
        if (m_networkProbeCount < kProbeLimit) {
            if (!m_probeClient)
                m_probeClient = new NetClient(ClientSocket2);
            if (m_probeClient->IsOpen())
                m_probeClient->Close();
            m_probeClient->SetTarget(candidate + ":" + QString::number(ConsoleTcpPort()));
            m_probeClient->Open();
            ++m_networkProbeCount;
        } else {
            // The candidate stays listed as probed; the next new one starts the timer again.
            m_networkProbeCount = 0;
            IPSearchTimer->SetEnabled(false);
        }
    } catch (...) {
    }
}

void TFmain::ClientSocket2Connect()
{
    ClientSocket2->SendBuf(LDiscovery::ProbeFrame, LDiscovery::ProbeSize);
}

void TFmain::ClientSocket2Read()
{
    // The answer itself is never read: that it came is all that counts. Once a device
    // is found no answer is wanted, and the socket is closed so that the peer cannot
    // go on filling it.
    if (m_deviceFound) {
        ClientSocket2->Close();
        return;
    }
    if (ClientSocket2->ReceiveLength() <= 0)
        return;
    const QString address = ClientSocket2->RemoteAddress();
    IPSearchTimer->SetEnabled(false);
    m_deviceFound = 1;
    PauseDiscovery(true);
    m_deviceList.clear();
    AddFoundDevice(address, 1);
    LogDiscovery("ip: " + address);
    if (m_probeClient)
        m_probeClient->Close();
}

void TFmain::scanportRxChar(const QString& portName, int count)
{
    // A serial find pauses nothing; later answers are ignored.
    if (count <= 0 || m_deviceFound)
        return;
    m_deviceList.clear();
    LogDiscovery("serialPort: " + portName);
    AddFoundDevice(portName, 0);
    EnableDeviceUi(true);
    m_deviceFound = 1;
}

void TFmain::scanportException(int kind)
{
    switch (kind) {
    case TComPort::OpenFailed:
    case TComPort::WriteFailed:
    case TComPort::SetStateFailed:
    case TComPort::EscapeFailed:
    case TComPort::WaitFailed:
        if (auto* bar = Find<TStatusBar>("stBar"); bar && bar->PanelCount() > 6)
            bar->Panels(6)->SetText("Error");
        break;
    default:
        break;
    }
}

void TFmain::refleshBtnClick()
{
    try {
        polltimer->SetEnabled(false);
        m_deviceFound = 0;
        ClientSocket2->Close();
        ClientSocket1->Close();
        IPSearchTimer->SetEnabled(true);
        m_discovery->PauseDiscovery(false);
        m_deviceList.clear();
        m_probedIps.clear();
        m_serialPorts.clear();
        if (auto* memo = Find<TMemo>("lineM"))
            memo->Clear();
        if (auto* label = Find<TLabel>("ipLabel"))
            label->SetCaption(QString());
        m_serialPorts = EnumSerialPorts();
        GiveProberPorts();
        if (auto* label = Find<TLabel>("concTypeLb"))
            label->SetCaption(QString());
    } catch (...) {
    }
}

void TFmain::PauseDiscovery(bool value)
{
    m_discovery->PauseDiscovery(value);
}

void TFmain::AddFoundDevice(const QString& name, int type)
{
    if (m_deviceList.contains(name))
        return;
    if (type == 0) {
        if (auto* label = Find<TLabel>("concTypeLb"))
            label->SetCaption("COM");
        m_linkType = 0;
    } else if (type == 1) {
        if (auto* label = Find<TLabel>("concTypeLb"))
            label->SetCaption("NET");
        m_linkType = 1;
    }
    m_deviceList << name;
    if (auto* label = Find<TLabel>("ipLabel"))
        label->SetCaption(name);
}
