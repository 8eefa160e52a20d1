/*
 * Hands every call straight to the borrowed port, so the target and open state live there; only
 * Write adds a step, a pause before it returns.
 */
#include "console/ComClient.h"
#include "platform/Seams.h"
#include "platform/TComPort.h"

ComClient::ComClient(TComPort* port) : m_port(port) {}

void ComClient::SetTarget(const QString& target) { m_port->SetPort(target); }

QString ComClient::GetTarget() const { return m_port->Port(); }

void ComClient::Open() { m_port->Open(); }

void ComClient::Close() { m_port->Close(); }

int ComClient::Write(const uint8_t* buffer, int count)
{
    const int written = m_port->Write(buffer, count);
    // Runs whatever the port returned, so a failed write delays the caller too.
    Seams::Sleep(10);
    return written;
}

int ComClient::Read(uint8_t* buffer, int count) { return m_port->Read(buffer, count); }

bool ComClient::IsOpen() const { return m_port->Connected(); }
