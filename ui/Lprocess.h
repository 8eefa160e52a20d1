#pragma once
// The display helper that the console model owns, and the operating-system check it makes.
// The routines that write the value texts into controls take them from ui/ValueTables.h.
#include <QString>
#include <QStringList>
#include <memory>

// Windows version code: 0 for a system outside the NT family or any version not listed;
// 5.0 -> 1, 5.1 -> 2, 5.2 -> 3, 6.0 -> 4, 6.1 -> 5.
int WindowsVersionCode(bool ntFamily, int major, int minor);
// The code of the system the program runs on (0 on any system but Windows).
int GetWindowsVersionCode();

class Lmprocess {
public:
    Lmprocess();
    ~Lmprocess();
    Lmprocess(const Lmprocess&) = delete;
    Lmprocess& operator=(const Lmprocess&) = delete;

    // The OS flag := the system is Windows 6.1.
    void DetectOS();

    bool m_isWindows61 = false;
    int m_value = 0;
    QString m_portName;
    std::unique_ptr<QStringList> m_list;
};
