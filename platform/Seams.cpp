#include "platform/Seams.h"
#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>
#include <QTimer>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace Seams {
namespace {
Hooks g_hooks;

// The hooks are a test's answers on its own (the main) thread. A worker thread (the
// serial prober writes through a transport that sleeps) never reads them: Install
// may be replacing them meanwhile, and a recording hook is not made for two threads.
bool HooksApply()
{
    const QCoreApplication* app = QCoreApplication::instance();
    return !app || QThread::currentThread() == app->thread();
}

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

bool realWaitUntil(const std::function<bool()>& done, int maxMs)
{
    const QDeadlineTimer deadline(qMax(0, maxMs));
    if (!QCoreApplication::instance()) {
        // No event loop serves anything here: only another thread can make done() hold.
        while (!done()) {
            if (deadline.hasExpired())
                return false;
            QThread::msleep(1);
        }
        return true;
    }
    // Each round blocks for the next event; the timer wakes the last one at the bound.
    QTimer bound;
    bound.setSingleShot(true);
    while (!done()) {
        const qint64 left = deadline.remainingTime();
        if (left <= 0)
            return false;
        bound.start(int(left));
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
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
    if (HooksApply() && g_hooks.sleep)
        return g_hooks.sleep(ms);
    if (ms > 0)
        QThread::msleep(static_cast<unsigned long>(ms));
}

void WaitAndProcessMessages(int maxMs)
{
    if (HooksApply() && g_hooks.waitAndProcess)
        return g_hooks.waitAndProcess(maxMs);
    realWait(maxMs);
}

bool WaitAndProcessUntil(const std::function<bool()>& done, int maxMs)
{
    if (HooksApply() && g_hooks.waitUntil)
        return g_hooks.waitUntil(done, maxMs);
    if (HooksApply() && g_hooks.waitAndProcess) {
        if (!done())
            g_hooks.waitAndProcess(maxMs);
        return done();
    }
    return realWaitUntil(done, maxMs);
}

void ProcessMessages()
{
    if (HooksApply() && g_hooks.processMessages)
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

QString FileDialog(FileDialogKind kind, const QString& filter, const QString& fileName)
{
    if (g_hooks.fileDialog)
        return g_hooks.fileDialog(kind, filter, fileName);
    // Without a window system there is nobody to choose: the dialog is cancelled.
    std::fprintf(stderr, "%s dialog (%s): cancelled\n", kind == FileDialogKind::Open ? "Open" : "Save",
                 qPrintable(filter));
    return QString();
}

void RunModal(QObject* window, const std::function<void()>& run)
{
    if (g_hooks.modal)
        return g_hooks.modal(window);
    if (run)
        run();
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
    if (HooksApply() && g_hooks.now)
        return g_hooks.now();
    static QElapsedTimer clock = [] { QElapsedTimer t; t.start(); return t; }();
    return clock.elapsed();
}

QString ProgramFolder()
{
    if (g_hooks.programFolder)
        return g_hooks.programFolder();
    return QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QString();
}

qint64 WriteToFile(int fd, const char* data, qint64 size)
{
    if (HooksApply() && g_hooks.writeToFile)
        return g_hooks.writeToFile(fd, data, size);
    return qint64(::write(fd, data, size_t(size)));
}

int SyncFile(int fd)
{
    if (HooksApply() && g_hooks.syncFile)
        return g_hooks.syncFile(fd);
    return ::fsync(fd);
}

bool FolderRefusesNewFile(const QString& folder)
{
    if (HooksApply() && g_hooks.folderRefusesNewFile)
        return g_hooks.folderRefusesNewFile(folder);
    // Only a refusal: a folder that is not there, or a read-only file system, is no
    // reason to write over a file in place.
    return ::access(QFile::encodeName(folder).constData(), W_OK | X_OK) != 0 && (errno == EACCES || errno == EPERM);
}

int GiveOwner(int fd, uid_t owner, gid_t group)
{
    if (HooksApply() && g_hooks.giveOwner)
        return g_hooks.giveOwner(fd, owner, group);
    return ::fchown(fd, owner, group);
}

}
