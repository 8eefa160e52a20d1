#pragma once
// Everything that blocks, asks the user or ends the process goes through here,
// so tests can answer it.
#include <QString>
#include <functional>

namespace Seams {

enum class Buttons { Ok, YesNo };
enum class Answer { Ok, Yes, No };

// Sleep the calling thread.
void Sleep(int ms);
// Wait until the next event arrives (at most maxMs) and process what is waiting.
void WaitAndProcessMessages(int maxMs = 1000);
// Process what is waiting without waiting for more.
void ProcessMessages();
// A message box with the system's own texts.
Answer MessageBox(const QString& text, const QString& caption = QString(), Buttons buttons = Buttons::Ok);
// End the program at once, with no closing steps.
void ExitProgram(int code);
// Milliseconds of a monotonic clock.
qint64 NowMs();
// The folder of the program file (files the program keeps beside itself live here).
QString ProgramFolder();

struct Hooks {
    std::function<void(int)> sleep;
    std::function<void(int)> waitAndProcess;
    std::function<void()> processMessages;
    std::function<Answer(const QString&, const QString&, Buttons)> messageBox;
    std::function<void(int)> exitProgram;
    std::function<qint64()> now;
    std::function<QString()> programFolder;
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
