#pragma once
// The input of the discovery target (fuzz_discovery.cpp), shared with the seed writer:
// a run of operations, each a code byte (taken modulo Count) and its arguments.
#include <cstdint>

enum class DiscoveryOp : uint8_t {
    Candidate,      // form, a, b, c: a receiver hands over "127.a.b.c"; the form adds blanks
                    // around it, or gives a text too short to probe instead
    Tick,           // the search timer ticks
    SerialAnswer,   // port, n, n bytes: a probed serial port answered with them
    TcpAnswer,      // lo, hi, u, then u bytes (u up to 64): what a TCP candidate answers from
                    // now on, those bytes repeated to lo + 256 * hi in all (0: no answer)
    Serve,          // ms: the event loop runs, at most ms (0-31), less once the probe is done
    Refresh,        // the refresh button
    ProbeFailure,   // code: the serial prober reports a failure
    Pause,          // on: the network and probe pause flags
    ProbeRead,      // the probe socket's read event, raised directly
    Count
};
