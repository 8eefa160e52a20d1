#pragma once
// A transport that keeps every write, so tests can check the frames byte for byte.
// It can be switched closed and told to throw on write, as a vanished link would.
#include "console/Client.h"
#include <QByteArray>
#include <QList>
#include <algorithm>
#include <functional>
#include <stdexcept>

class FakeClient : public Client {
public:
    QList<QByteArray> writes;   // one entry per Write call, in order
    QByteArray readData;        // what Read hands out, front first
    QString target;
    bool open = true;
    bool throwOnWrite = false;
    int writeAttempts = 0;      // counts the writes that threw too
    // Runs at every write, before it succeeds or throws: lets a test see what had
    // happened by the time the frame went out.
    std::function<void(const QByteArray&)> onWrite;

    void clear() { writes.clear(); writeAttempts = 0; }
    QByteArray last() const { return writes.isEmpty() ? QByteArray() : writes.last(); }

    void SetTarget(const QString& t) override { target = t; }
    QString GetTarget() const override { return target; }
    void Open() override { open = true; }
    void Close() override { open = false; }
    int Write(const uint8_t* buffer, int count) override
    {
        ++writeAttempts;
        const QByteArray bytes(reinterpret_cast<const char*>(buffer), count);
        if (onWrite)
            onWrite(bytes);
        if (throwOnWrite)
            throw std::runtime_error("write failed");
        writes << bytes;
        return count;
    }
    int Read(uint8_t* buffer, int count) override
    {
        const int n = qMin(count, int(readData.size()));
        std::copy(readData.constBegin(), readData.constBegin() + n, reinterpret_cast<char*>(buffer));
        readData.remove(0, n);
        return n;
    }
    bool IsOpen() const override { return open; }
    int Available() const override { return int(readData.size()); }
};
