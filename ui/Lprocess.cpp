/*
 * Maps the Windows version to a small code, and Lmprocess, on construction, keeps whether that
 * code is 5, which stands for Windows 6.1.
 */
#include "ui/Lprocess.h"
#include <QOperatingSystemVersion>

int WindowsVersionCode(bool ntFamily, int major, int minor)
{
    if (!ntFamily)
        return 0;
    if (major == 5 && minor >= 0 && minor <= 2)
        return 1 + minor;
    if (major == 6 && (minor == 0 || minor == 1))
        return 4 + minor;
    // Later versions such as 6.2 or 10.0 end here too, so DetectOS leaves the flag false on them.
    return 0;
}

int GetWindowsVersionCode()
{
    const QOperatingSystemVersion v = QOperatingSystemVersion::current();
    // Every Windows that Qt 6 runs on is of the NT family.
    if (v.type() != QOperatingSystemVersion::Windows)
        return 0;
    return WindowsVersionCode(true, v.majorVersion(), v.minorVersion());
}

Lmprocess::Lmprocess() : m_portName(QStringLiteral("Com1")), m_list(std::make_unique<QStringList>())
{
    DetectOS();
}

Lmprocess::~Lmprocess() = default;

void Lmprocess::DetectOS()
{
    m_isWindows61 = GetWindowsVersionCode() == 5;
}
