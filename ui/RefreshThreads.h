#pragma once
// The deferred refreshes: each runs one synchroniser routine on the main thread after
// the event that asked for it has returned. A queued call does what the worker thread
// with its synchronise call did; arguments out of range, or a window that has gone
// meanwhile, make the refresh do nothing.

class LUpdateEQ {
public:
    static void Start(int channel, int band);   // ShowEqBandCurve, then ShowEqBandControls
};

class LUpdateGate {
public:
    static void Start(int channel);             // ShowGateControls
};

class LTurnChannel {
public:
    static void Start(int channel);             // ShowSelectedChannel
};

class LProcLinkSolo {
public:
    static void Start(int channel);             // ShowSoloColours, ShowLinkColours, ShowDeviceStatusText
};
