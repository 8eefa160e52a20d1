/*
 * Sends an address to the installed opener or else to the desktop; the namespace-wide g_opener
 * holds that choice.
 */
#include "platform/widgets/Shell.h"
#include <QDesktopServices>

namespace Shell {
namespace {
Opener g_opener;
}

bool OpenUrl(const QUrl& url)
{
    if (g_opener)
        return g_opener(url);
    return QDesktopServices::openUrl(url);
}

Opener InstallOpener(Opener opener)
{
    Opener old = std::move(g_opener);
    g_opener = std::move(opener);
    return old;
}

}
