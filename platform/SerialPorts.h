#pragma once
// The serial ports of this machine, as the names a user knows them by.
#include <QStringList>

// The environment variable SARONEL_SERIAL_PORTS, when set, replaces the system's
// list with its comma-separated entries (empty entries are skipped, so an empty
// value lists no port): it keeps the editor off ports it must not touch.
QStringList EnumSerialPorts();
