#pragma once
// Process control and small text conversions used by the main window.
#include <QString>

namespace Lconvert {

// Ends every process of this user whose executable matches name: its file name, or its
// whole path, compared without regard to letter case. The calling process, when it
// matches, ends last, by an ordinary exit (Seams::ExitProgram(0)); nothing after that runs.
// A process that cannot be signalled is passed over.
void EndProcess(const QString& name);

// True when a running process matches name as EndProcess compares it (of any user).
bool FindProcess(const QString& name);

// Gives unused heap back to the system and lets the events already waiting run
// (their handlers run inside the caller). Never waits for new ones.
void ClearMemory();

// Hexadecimal digit pairs to characters (codes 0-255); what is not a digit is skipped,
// and a digit with no digit after it stands alone ("4G1" gives the codes 4 and 1).
QString HexStrToStr(const QString& s);

// Each byte of s (Latin-1; a character outside it counts as '?') as two upper-case
// hexadecimal digits, the pairs separated by one blank ("abc" gives "61 62 63").
QString StrToHexStr(const QString& s);

}
