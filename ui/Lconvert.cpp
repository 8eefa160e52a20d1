/*
 * Finds and ends processes by name, gives memory back, and turns text into hexadecimal pairs and
 * back again. Both process routines upper-case the wanted name once and hand the process table a
 * filter built on Matches, so they agree on what counts as a hit. EndProcess then checks each hit
 * for ownership and leaves its own process until the walk is over. The two text conversions work
 * on their argument alone.
 */
#include "ui/Lconvert.h"
#include "platform/ProcessTable.h"
#include "platform/Seams.h"
#include "platform/WorkingSet.h"

namespace Lconvert {
namespace {

QString FileNamePart(const QString& path)
{
    const int slash = path.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? path : path.mid(slash + 1);
}

// Expects wantedUpper in upper case already, and reads only exePath, which is why the filters can
// pass a made-up pid and uid.
bool Matches(const ProcessEntry& e, const QString& wantedUpper)
{
    // Processes whose executable cannot be read (kernel threads, other users) never match,
    // and neither does an empty name.
    if (e.exePath.isEmpty() || wantedUpper.isEmpty())
        return false;
    return FileNamePart(e.exePath).toUpper() == wantedUpper || e.exePath.toUpper() == wantedUpper;
}

bool IsHexDigit(QChar c)
{
    const ushort u = c.unicode();
    return (u >= '0' && u <= '9') || (u >= 'A' && u <= 'F') || (u >= 'a' && u <= 'f');
}

}

void EndProcess(const QString& name)
{
    ProcessTable& table = CurrentProcessTable();
    const QString wanted = name.toUpper();
    const qint64 ownPid = table.OwnPid();
    const qint64 ownUid = table.OwnUid();
    bool endSelf = false;
    const auto matches = [&wanted](const QString& exePath) { return Matches(ProcessEntry{0, -1, exePath}, wanted); };
    for (const ProcessEntry& e : table.ListMatching(matches)) {
        const bool ours = e.pid == ownPid || e.uid == ownUid;
        if (!ours || !Matches(e, wanted))
            continue;
        if (e.pid == ownPid) {
            // Ending ourselves mid-walk would leave later copies running.
            endSelf = true;
            continue;
        }
        table.End(e.pid);
    }
    if (endSelf)
        Seams::ExitProgram(0);
}

bool FindProcess(const QString& name)
{
    const QString wanted = name.toUpper();
    const auto matches = [&wanted](const QString& exePath) { return Matches(ProcessEntry{0, -1, exePath}, wanted); };
    return !CurrentProcessTable().ListMatching(matches).isEmpty();
}

void ClearMemory()
{
    TrimWorkingSet();
    Seams::ProcessMessages();
}

QString HexStrToStr(const QString& s)
{
    QString out;
    const int n = s.size();
    int i = 0;
    while (i < n) {
        while (i < n && !IsHexDigit(s[i]))
            ++i;
        if (i >= n)
            break;
        const int len = (i + 1 < n && IsHexDigit(s[i + 1])) ? 2 : 1;
        out += QChar(ushort(s.mid(i, len).toUInt(nullptr, 16)));
        // Steps over two places even for a lone digit, since the place after it is either no digit
        // or past the end: in "4G1" the G is passed this way.
        i += 2;
    }
    return out;
}

QString StrToHexStr(const QString& s)
{
    const QByteArray bytes = s.toLatin1();
    QString out;
    for (int i = 0; i < bytes.size(); ++i) {
        if (i > 0)
            out += QLatin1Char(' ');
        // Without the uchar cast a byte such as 0xE9 could be sign-extended and print as FFFFFFE9.
        out += QString::asprintf("%02X", unsigned(uchar(bytes[i])));
    }
    return out;
}

}
