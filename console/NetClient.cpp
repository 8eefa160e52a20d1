/*
 * Forwards the client calls one for one to the borrowed socket and keeps no state of its own; only
 * the target text is worked on, and it has to be set before Open to count for that connection.
 */
#include "console/NetClient.h"
#include "platform/TClientSocket.h"

NetClient::NetClient(TClientSocket* socket) : m_socket(socket) {}

void NetClient::SetTarget(const QString& target)
{
    // "desk:5000" has its colon at 4, giving host "desk" and port 5000.
    const int colon = target.indexOf(QLatin1Char(':'));
    const QString host = colon < 0 ? QString() : target.left(colon);
    const QString portText = colon < 0 ? target : target.mid(colon + 1);
    bool ok = false;
    const int port = portText.trimmed().toInt(&ok);
    m_socket->SetHost(host);
    m_socket->SetAddress(host);
    m_socket->SetPort(ok ? port : 0);
}

QString NetClient::GetTarget() const { return m_socket->Host(); }

void NetClient::Open() { m_socket->Open(); }

void NetClient::Close() { m_socket->Close(); }

int NetClient::Write(const uint8_t* buffer, int count) { return m_socket->SendBuf(buffer, count); }

int NetClient::Read(uint8_t* buffer, int count) { return m_socket->ReceiveBuf(buffer, count); }

bool NetClient::IsOpen() const { return m_socket->Active(); }

int NetClient::Available() const { return m_socket->ReceiveLength(); }
