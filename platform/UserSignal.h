#pragma once
// The outside report of a lost console: another process sends this one SIGUSR1. The
// signal handler only writes into a pipe; the application's thread reads it and calls
// the watcher, so the watcher may touch the window.
#include <functional>

// Calls onSignal on the application's thread after each SIGUSR1 (signals that come
// close together may be reported once). A second call replaces the watcher; an empty
// one stops the reports. Needs the application object.
void WatchUserSignal(std::function<void()> onSignal);
