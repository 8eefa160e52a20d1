#pragma once
// The serial transport: forwards to a serial-port component it does not own.
#include "console/Client.h"

class TComPort;

class ComClient : public Client {
public:
    explicit ComClient(TComPort* port);
    ~ComClient() override = default;   // the owner closes the port

    // The port name (retargeting an open port reopens it on the new name).
    void SetTarget(const QString& target) override;
    QString GetTarget() const override;
    void Open() override;
    void Close() override;
    // Writes through the port, then waits 10 ms so frames stay apart on the line.
    int Write(const uint8_t* buffer, int count) override;
    int Read(uint8_t* buffer, int count) override;
    bool IsOpen() const override;
    // The serial link reports what arrives through the port's receive event.
    int Available() const override { return 0; }

private:
    TComPort* m_port;
};
