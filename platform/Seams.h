#pragma once
// Everything that blocks, asks the user or ends the process goes through here,
// so tests can answer it.
#include <QString>
#include <QtGlobal>
#include <functional>
#include <sys/types.h>

QT_FORWARD_DECLARE_CLASS(QObject)

namespace Seams {

enum class Buttons { Ok, YesNo };
enum class Answer { Ok, Yes, No };
enum class FileDialogKind { Open, Save };

// Sleep the calling thread.
void Sleep(int ms);
// Wait until the next event arrives (at most maxMs) and process what is waiting.
void WaitAndProcessMessages(int maxMs = 1000);
// Serve events until done() holds or maxMs have passed, whichever comes first; done()
// is asked before the first wait and after every event served. done()'s last answer.
// Where a test answers only the single wait above, that one wait stands for all of this.
bool WaitAndProcessUntil(const std::function<bool()>& done, int maxMs);
// Process what is waiting without waiting for more.
void ProcessMessages();
// A message box with the system's own texts.
Answer MessageBox(const QString& text, const QString& caption = QString(), Buttons buttons = Buttons::Ok);
// A file dialog; filter as the class library writes it ("DSP files(*.dsp)|*.dsp").
// The chosen file name, empty when the user cancels. The open dialog offers only
// existing files; the save dialog asks before it lets an existing file be replaced.
QString FileDialog(FileDialogKind kind, const QString& filter, const QString& fileName = QString());
// A modal window: run runs its modal loop. A test's hook gets the window instead and
// answers it (reads it, presses its buttons) without a loop.
void RunModal(QObject* window, const std::function<void()>& run);
// End the program at once, with no closing steps.
void ExitProgram(int code);
// Milliseconds of a monotonic clock.
qint64 NowMs();
// The folder of the program file (files the program keeps beside itself live here).
QString ProgramFolder();
// One write of a save's bytes to the file open on fd, as write(2): the bytes written,
// or -1 with errno set (a full disk is ENOSPC).
qint64 WriteToFile(int fd, const char* data, qint64 size);
// Syncs a save's file open on fd to the disk, as fsync(2): 0, or -1 with errno set.
int SyncFile(int fd);
// Whether the folder refuses a new file in it, so that a save cannot put its temporary
// file beside the file it replaces.
bool FolderRefusesNewFile(const QString& folder);
// Gives a save's temporary file open on fd the owner and group of the file it replaces,
// as fchown(2): 0, or -1 with errno set (EPERM where this user may not give them).
int GiveOwner(int fd, uid_t owner, gid_t group);

struct Hooks {
    std::function<void(int)> sleep;
    std::function<void(int)> waitAndProcess;
    std::function<bool(const std::function<bool()>& done, int maxMs)> waitUntil;
    std::function<void()> processMessages;
    std::function<Answer(const QString&, const QString&, Buttons)> messageBox;
    std::function<QString(FileDialogKind, const QString& filter, const QString& fileName)> fileDialog;
    std::function<void(QObject* window)> modal;
    std::function<void(int)> exitProgram;
    std::function<qint64()> now;
    std::function<QString()> programFolder;
    std::function<qint64(int fd, const char* data, qint64 size)> writeToFile;
    std::function<int(int fd)> syncFile;
    std::function<bool(const QString& folder)> folderRefusesNewFile;
    std::function<int(int fd, uid_t owner, gid_t group)> giveOwner;
};
// Replace the hooks (an empty function means the real behaviour); returns the old set.
// The hooks answer the application's thread only: sleeps, waits and the clock of any
// other thread are the real ones.
// To change one: auto h = Seams::Current(); h.sleep = ...; Seams::ScopedHooks keep(h);
Hooks Install(const Hooks& hooks);
Hooks Current();

// Restores the previous hooks when it leaves scope.
class ScopedHooks {
public:
    explicit ScopedHooks(const Hooks& h) : m_old(Install(h)) {}
    ~ScopedHooks() { Install(m_old); }
    ScopedHooks(const ScopedHooks&) = delete;
    ScopedHooks& operator=(const ScopedHooks&) = delete;
private:
    Hooks m_old;
};

}
