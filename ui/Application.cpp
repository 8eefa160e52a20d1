/*
 * Delivers events inside a try block while catching is on, and keeps the first exception for
 * TakeException to hand over.
 */
#include "ui/Application.h"
#include <utility>

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool TApplication::notify(QObject* receiver, QEvent* event)
{
    if (!m_catching)
        return QApplication::notify(receiver, event);
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        if (!m_caught)
            m_caught = std::current_exception();
        // Every loop running now ends, the program entry's own included.
        exit(0);
        return true;
    }
}

std::exception_ptr TApplication::TakeException()
{
    // Reading empties the slot, so a later exception can be kept.
    return std::exchange(m_caught, nullptr);
}
