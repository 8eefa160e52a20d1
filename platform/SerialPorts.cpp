/*
 * Builds the list of port names from the environment variable, else from an installed source, else
 * from Qt's port report. A set variable returns early, so the source is not called then.
 */
#include "platform/SerialPorts.h"
#include <QSerialPortInfo>
#include <QtGlobal>
#include <utility>

namespace {

QStringList SystemPorts()
{
    QStringList names;
    const auto infos = QSerialPortInfo::availablePorts();
    for (const QSerialPortInfo& info : infos)
        names << info.systemLocation();
    return names;
}

SerialPortSource& Source()
{
    // Made on first use, so it exists before any caller reads or replaces it.
    static SerialPortSource source;
    return source;
}

}

SerialPortSource InstallSerialPortSource(SerialPortSource source)
{
    return std::exchange(Source(), std::move(source));
}

QStringList EnumSerialPorts()
{
    QStringList ports;
    if (qEnvironmentVariableIsSet("SARONEL_SERIAL_PORTS")) {
        const QStringList listed = qEnvironmentVariable("SARONEL_SERIAL_PORTS").split(QLatin1Char(','));
        for (const QString& entry : listed) {
            const QString name = entry.trimmed();
            if (!name.isEmpty())
                ports << name;
        }
        // Order and repeats stay as written: "a, b,,a" gives a, b, a.
        return ports;
    }
    const QStringList reported = Source() ? Source()() : SystemPorts();
    for (const QString& name : reported)
        if (!name.isEmpty() && !ports.contains(name))
            ports << name;
    return ports;
}
