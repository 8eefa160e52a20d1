#pragma once
// A pseudo-terminal pair standing in for a serial cable: the test (the console's
// side) holds the master; the slave's path is the port name the editor opens.
// The slave stays open here too, so the line lives on while the editor closes and
// reopens its port, and its settings can be read back.
#include <QByteArray>
#include <QString>
#include <termios.h>

class PtyPair {
public:
    // Opens the pair in raw mode; ok() tells whether it worked.
    PtyPair();
    ~PtyPair();
    PtyPair(const PtyPair&) = delete;
    PtyPair& operator=(const PtyPair&) = delete;

    bool ok() const { return m_master >= 0 && m_slave >= 0; }
    int masterFd() const { return m_master; }
    int slaveFd() const { return m_slave; }
    // The port name to give the editor, e.g. /dev/pts/3.
    QString slavePath() const { return m_path; }

    // Writes all of data on the console's side; false when that failed.
    bool write(const QByteArray& data);
    // What arrives on the console's side: waits up to timeoutMs for the first
    // byte, then takes what follows without a pause, at most maxBytes.
    QByteArray read(int timeoutMs, int maxBytes = 65536);
    // Collects until count bytes have arrived or timeoutMs has passed.
    QByteArray readExactly(int count, int timeoutMs);
    // The line settings as the slave has them now.
    bool slaveSettings(termios* out) const;

    // The console's side goes away, as a pulled cable or a removed adapter would.
    void closeMaster();
    void closeSlave();

private:
    int m_master = -1;
    int m_slave = -1;
    QString m_path;
};
