/*
 * Posts screen refreshes to the main window's event loop as zero-delay timers, so the caller
 * returns before its refresh runs. Each Start checks its arguments and passes a lambda to Later.
 * The lambdas capture indexes only, so a refresh shows the mixer state of the moment it runs.
 */
#include "ui/RefreshThreads.h"
#include "console/Channels.h"
#include "ui/Frmain.h"
#include "ui/Sync.h"
#include <QPointer>
#include <QTimer>
#include <functional>

namespace {

// Queues the work on the main window; it is dropped when the window is gone or being destroyed.
void Later(std::function<void(TFmain&, LSync&)> work)
{
    if (!Fmain)
        return;
    QPointer<TFmain> window(Fmain);
    // Fmain as the context object ties the timer to the window's lifetime; the captured pointer is
    // tested again when it fires.
    QTimer::singleShot(0, Fmain, [window, work] {
        if (window && window->IsAlive() && window->Sync())
            work(*window, *window->Sync());
    });
}
}

void LUpdateEQ::Start(int channel, int band)
{
    if (!ValidChannel(channel) || band < 0 || band > 3)
        return;
    Later([channel, band](TFmain&, LSync& s) {
        s.ShowEqBandCurve(band, channel);
        s.ShowEqBandControls(band, channel);
    });
}

void LUpdateGate::Start(int channel)
{
    if (!ValidChannel(channel))
        return;
    Later([channel](TFmain&, LSync& s) { s.ShowGateControls(channel); });
}

void LTurnChannel::Start(int channel)
{
    if (!ValidChannel(channel))
        return;
    Later([channel](TFmain&, LSync& s) { s.ShowSelectedChannel(channel); });
}

void LProcLinkSolo::Start(int channel)
{
    if (!ValidChannel(channel))
        return;
    Later([channel](TFmain& w, LSync& s) {
        s.ShowSoloColours(channel);
        s.ShowLinkColours(channel);
        w.ShowDeviceStatusText();
    });
}
