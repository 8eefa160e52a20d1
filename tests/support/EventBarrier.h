#pragma once
// For checks that something does NOT happen: serves the events already waiting, and
// those they post in turn, some rounds deep. A marker posted at the back of the queue
// runs after every event posted before it, so an event that was going to repeat, or a
// report that was on its way, has come by the time this returns true.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMetaObject>
#include <memory>

inline bool ServeWaitingEvents(int rounds = 3, int maxMs = 2000)
{
    for (int i = 0; i < rounds; ++i) {
        auto reached = std::make_shared<bool>(false);
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [reached] { *reached = true; }, Qt::QueuedConnection);
        QElapsedTimer clock;
        clock.start();
        while (!*reached) {
            if (clock.elapsed() > maxMs)
                return false;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        }
    }
    return true;
}
