#pragma once
// The serial ports of this machine, as the names a user knows them by.
#include <QStringList>
#include <functional>

// The environment variable SARONEL_SERIAL_PORTS, when set, replaces the system's
// list with its comma-separated entries (empty entries are skipped, so an empty
// value lists no port): it keeps the editor off ports it must not touch.
// Otherwise the system's list, without empty names and without repeats.
QStringList EnumSerialPorts();

// Where the system's list comes from: the ports the system reports (their device
// paths, in its order). Tests install a list of their own; an empty source puts
// the system's back. Returns the previous source.
using SerialPortSource = std::function<QStringList()>;
SerialPortSource InstallSerialPortSource(SerialPortSource source);
