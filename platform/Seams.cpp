#include "platform/Seams.h"
#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <QTimer>
#include <cstdio>
#include <cstdlib>

namespace Seams {
namespace {
Hooks g_hooks;

void realWait(int maxMs)
{
    if (!QCoreApplication::instance()) {
        QThread::msleep(static_cast<unsigned long>(maxMs));
        return;
    }
    // The timer is the bound: its tick is an event, so the wait ends by then at the latest.
    QTimer bound;
    bound.setSingleShot(true);
    bound.start(maxMs);
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, maxMs);
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}
}

Hooks Install(const Hooks& hooks)
{
    Hooks old = g_hooks;
    g_hooks = hooks;
    return old;
}

Hooks Current() { return g_hooks; }

void Sleep(int ms)
{
    if (g_hooks.sleep)
        return g_hooks.sleep(ms);
    if (ms > 0)
        QThread::msleep(static_cast<unsigned long>(ms));
}

void WaitAndProcessMessages(int maxMs)
{
    if (g_hooks.waitAndProcess)
        return g_hooks.waitAndProcess(maxMs);
    realWait(maxMs);
}

void ProcessMessages()
{
    if (g_hooks.processMessages)
        return g_hooks.processMessages();
    if (QCoreApplication::instance())
        QCoreApplication::processEvents(QEventLoop::AllEvents);
}

Answer MessageBox(const QString& text, const QString& caption, Buttons buttons)
{
    if (g_hooks.messageBox)
        return g_hooks.messageBox(text, caption, buttons);
    // Without a window system installed the text still reaches the user.
    std::fprintf(stderr, "%s: %s\n", qPrintable(caption), qPrintable(text));
    return buttons == Buttons::YesNo ? Answer::No : Answer::Ok;
}

void ExitProgram(int code)
{
    if (g_hooks.exitProgram)
        return g_hooks.exitProgram(code);
    std::fflush(nullptr);
    std::_Exit(code);
}

qint64 NowMs()
{
    if (g_hooks.now)
        return g_hooks.now();
    static QElapsedTimer clock = [] { QElapsedTimer t; t.start(); return t; }();
    return clock.elapsed();
}

}
