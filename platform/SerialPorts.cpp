#include "platform/SerialPorts.h"
#include <QSerialPortInfo>
#include <QtGlobal>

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
        return ports;
    }
    const auto infos = QSerialPortInfo::availablePorts();
    for (const QSerialPortInfo& info : infos) {
        const QString name = info.systemLocation();
        if (!name.isEmpty() && !ports.contains(name))
            ports << name;
    }
    return ports;
}
