#pragma once
// The application object of the editor. While the program entry runs its loop, an
// exception that leaves an event handler is not let through the event loop (which
// cannot carry it): the first one is kept, the loop is asked to end, and the entry
// shows it once the loop has returned.
#include <QApplication>
#include <exception>

class TApplication : public QApplication {
    Q_OBJECT
public:
    TApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;

    // Catching is on only while the program entry runs the loop; otherwise an
    // exception goes on as if this were a plain application object.
    void SetCatchExceptions(bool on) { m_catching = on; }
    // The first exception caught since the last call, or null.
    std::exception_ptr TakeException();

private:
    bool m_catching = false;
    std::exception_ptr m_caught;
};
