#pragma once
// The transport: one small interface over the serial link and the TCP link.
// A transport forwards to a component it does not own; the owner closes the
// link before deleting the transport.
#include <QString>
#include <cstdint>

class Client {
public:
    virtual ~Client() = default;
    virtual void SetTarget(const QString& target) = 0;
    virtual QString GetTarget() const = 0;
    virtual void Open() = 0;
    virtual void Close() = 0;
    virtual int Write(const uint8_t* buffer, int count) = 0;
    virtual int Read(uint8_t* buffer, int count) = 0;
    virtual bool IsOpen() const = 0;
    virtual int Available() const = 0;
};
