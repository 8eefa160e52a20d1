#pragma once
// The serial-port component: one port, opened exclusively, with the line settings,
// buffers and time-outs the window gives it, and handler slots for its events.
//
// Events are raised on the thread the component lives in. The receive event is
// raised from that thread's event loop (or by WaitForRx), never from inside Write or
// Read, so a handler that writes cannot find itself called halfway through a write.
// A thread without an event loop reads by polling Read (it looks at the driver
// itself) or waits with WaitForRx.
//
// Failures never throw: they go to OnException with one of the codes below, and
// are dropped when no handler is bound.
#include <QByteArray>
#include <QObject>
#include <QString>
#include <functional>

class QSerialPort;

class TComPort : public QObject {
    Q_OBJECT
public:
    // Failure codes of OnException.
    enum Failure {
        OpenFailed = 1,      // opening the port failed
        WriteFailed = 2,     // a write failed
        SetStateFailed = 7,  // applying the line settings failed
        EscapeFailed = 12,   // setting a line-control signal failed
        WaitFailed = 20,     // waiting for line events was refused (the port went away)
    };
    enum class Parity { None, Odd, Even, Mark, Space };
    enum class FlowControl { None, Hardware, Software };

    // Time-outs in milliseconds, kept as the window sets them. Reads never block
    // here (they hand out what has arrived), which is what an interval of 1 ms with
    // the other two read values at -1 asks for. The write values bound the wait of
    // Write: constant + multiplier x bytes; when that is not above 0 the bound is
    // one second plus the time the bytes take on the line.
    struct Timeouts {
        int ReadInterval = -1;
        int ReadTotalMultiplier = 0;
        int ReadTotalConstant = 0;
        int WriteTotalMultiplier = 0;
        int WriteTotalConstant = 0;
    };

    explicit TComPort(QObject* parent = nullptr);
    // Closes the port without raising any event.
    ~TComPort() override;
    TComPort(const TComPort&) = delete;
    TComPort& operator=(const TComPort&) = delete;

    // A port name such as /dev/ttyUSB0 (a name without folder is looked up in /dev).
    // Setting another name while the port is open closes it and opens the new one.
    QString Port() const;
    void SetPort(const QString& name);

    // Opens the port with the current settings; OnAfterOpen runs inside this call.
    // Does nothing when already open; a failure goes to OnException(OpenFailed).
    // A port that went away is opened afresh.
    void Open();
    // Closes the port and raises OnAfterClose; does nothing when closed.
    void Close();
    // True when the last Open failed because the port is held: by another component
    // (of this program or another) or refused to this user.
    bool OpenRefused() const { return m_openRefused; }
    // True from Open to Close, also after the port went away (device removed):
    // that is reported through OnError and OnException(WaitFailed) or (WriteFailed),
    // and writes fail, until the owner closes the port or opens it again.
    bool Connected() const;

    // Writes count bytes and waits (bounded, asleep) until they have left for the
    // driver. Returns the number of bytes handed to the driver; 0 when closed or
    // failed. Once a write has run out of time with bytes left, the line counts as
    // stalled: later writes do not wait but return at once with what the driver
    // took, until one goes out whole. A frame the driver took in part is finished
    // ahead of the next write, which the driver does not get until then.
    int Write(const void* buffer, int count);
    // Reads up to count bytes of what has arrived; never blocks; 0 when closed.
    int Read(void* buffer, int count);
    // Bytes waiting to be read.
    int InputCount() const;
    // Empties the receive and/or the transmit side, in the driver too. Reading goes
    // on afterwards, also when a full input buffer had stopped it.
    void ClearBuffer(bool input, bool output);
    // For a thread without an event loop: waits up to maxMs for received bytes and
    // raises OnRxChar in the calling thread when some are waiting. True when it did.
    bool WaitForRx(int maxMs);

    // Line settings: applied at once when open (a failure goes to
    // OnException(SetStateFailed)), otherwise at the next Open.
    int BaudRate() const { return m_baudRate; }
    void SetBaudRate(int baud);
    int DataBits() const { return m_dataBits; }
    void SetDataBits(int bits);
    Parity GetParity() const { return m_parity; }
    void SetParity(Parity parity);
    // 1 or 2.
    int StopBits() const { return m_stopBits; }
    void SetStopBits(int bits);
    FlowControl GetFlowControl() const { return m_flow; }
    void SetFlowControl(FlowControl flow);

    // The input buffer holds at most this many received bytes ahead of the reader;
    // while it is full nothing more is taken from the line, so the driver's queue
    // fills and a sender that heeds it waits. 0 or less: no bound. The output size
    // is kept as a hint; the transmit queue is the driver's.
    int InputBufferSize() const { return m_inputBufferSize; }
    void SetInputBufferSize(int size);
    int OutputBufferSize() const { return m_outputBufferSize; }
    void SetOutputBufferSize(int size) { m_outputBufferSize = size; }

    const Timeouts& GetTimeouts() const { return m_timeouts; }
    void SetTimeouts(const Timeouts& t) { m_timeouts = t; }

    // Raise the receive event for every received character (it is always raised
    // for whatever is waiting; the flag is kept with the settings).
    bool TriggersOnRxChar() const { return m_triggersOnRxChar; }
    void SetTriggersOnRxChar(bool on) { m_triggersOnRxChar = on; }

    // Events. OnRxChar gets the number of bytes waiting; a handler that reads only
    // part of them gets the event again for the rest, also when it served events
    // meanwhile (an event that came then is not raised inside it but after it).
    std::function<void(int count)> OnRxChar;
    std::function<void()> OnAfterOpen;
    std::function<void()> OnAfterClose;
    // An input or output failure on the open port (read, write, the port vanished).
    std::function<void()> OnError;
    std::function<void(int code, const QString& message)> OnException;

private:
    void Fail(int code, const QString& message);
    bool ApplyLineSettings();
    void DropModemLines();
    void OnSerialError(int error);
    void OnReadyRead();
    void PostRx();
    bool DeliverRx();
    QString ErrorText() const;

    QSerialPort* m_serial;
    QString m_port;
    int m_baudRate = 19200;
    int m_dataBits = 8;
    Parity m_parity = Parity::None;
    int m_stopBits = 1;
    FlowControl m_flow = FlowControl::None;
    int m_inputBufferSize = 512;
    int m_outputBufferSize = 512;
    Timeouts m_timeouts;
    bool m_triggersOnRxChar = true;

    int m_busy = 0;           // inside a call that reports its own failures
    bool m_rxPosted = false;  // a receive event is on its way through the event loop
    bool m_inRx = false;      // inside the receive handler
    bool m_rxRefused = false; // a receive event came while the handler ran
    qint64 m_rxTaken = 0;     // bytes read since the handler was called
    bool m_lost = false;      // the port went away; reported once until it is closed
    bool m_stalled = false;   // a write ran out of time; none waits until one goes whole
    QByteArray m_outTail;     // the rest of a frame the driver took in part
    bool m_openRefused = false;
};
