#pragma once
// The shell's open verb: hands an address to the user's browser. Tests install an
// opener of their own, so nothing leaves the process.
#include <QUrl>
#include <functional>

namespace Shell {

using Opener = std::function<bool(const QUrl&)>;

// Opens the address with the installed opener, else with QDesktopServices.
bool OpenUrl(const QUrl& url);
// Replaces the opener (an empty one means the real one); returns the old one.
Opener InstallOpener(Opener opener);

class ScopedOpener {
public:
    explicit ScopedOpener(Opener o) : m_old(InstallOpener(std::move(o))) {}
    ~ScopedOpener() { InstallOpener(std::move(m_old)); }
    ScopedOpener(const ScopedOpener&) = delete;
    ScopedOpener& operator=(const ScopedOpener&) = delete;

private:
    Opener m_old;
};

}
