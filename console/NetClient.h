#pragma once
// The TCP transport: forwards to a client socket it does not own.
#include "console/Client.h"

class TClientSocket;

class NetClient : public Client {
public:
    explicit NetClient(TClientSocket* socket);
    ~NetClient() override = default;   // the owner closes the socket

    // "host:port", split at the first ':'. Without ':' the host is empty and the
    // whole text is the port; a port that is not a number gives port 0.
    void SetTarget(const QString& target) override;
    // The socket's host.
    QString GetTarget() const override;
    // Starts connecting; the socket's connect event tells when it is made.
    void Open() override;
    void Close() override;
    int Write(const uint8_t* buffer, int count) override;
    int Read(uint8_t* buffer, int count) override;
    bool IsOpen() const override;
    int Available() const override;

private:
    TClientSocket* m_socket;
};
