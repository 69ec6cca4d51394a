/*
 * Keeps the update tool's serial port and speed choices in the settings and opens the chosen port.
 * InitCommList lists the ports that are present and settles on a saved port or the first one
 * found. Each choice is written back as it is made. The opening looks up the device again by port
 * number and records the new handle.
 */
#include "tools/maintenance/update/update_port.h"

#include "app/settings_file.h"
#include "platform/reporter.h"
#include "radio/link/link_log.h"
#include "radio/link/serial_port.h"

#include <QSerialPort>

const QStringList& UpdateSpeeds() {
    static const QStringList speeds = {QStringLiteral("9600"), QStringLiteral("28800"), QStringLiteral("115200"),
                                       QStringLiteral("921600")};
    return speeds;
}

UpdatePortChoice InitCommList() {
    UpdatePortChoice c;
    const int16_t saved = SettingNumber16(ReadSettingText(QStringLiteral("comPort")));
    const QString speed = ReadSettingText(QStringLiteral("PortSpeed"));
    // Only a saved speed from the four listed replaces the default.
    if (UpdateSpeeds().contains(speed)) c.Speed = speed;
    const QList<ComPortEntry> entries = Get_ComPortList();
    bool savedFound = false;
    for (const ComPortEntry& e : entries) {
        c.Ports << e.Name;
        savedFound = savedFound || e.Number == saved;
    }
    // With no ports, Port stays 0 and nothing is written back.
    if (entries.isEmpty()) return c;
    // A saved number below 1, or one not present now, gives way to the first port found.
    c.Port = saved >= 1 && savedFound ? saved : entries.first().Number;
    ChooseUpdatePort(c.Port);
    return c;
}

void ChooseUpdatePort(int16_t port) {
    for (const ComPortEntry& e : Get_ComPortList()) {
        // A port number that is not in the list changes nothing.
        if (e.Number == port) {
            ApplyComPortChoice(&e);
            return;
        }
    }
}

void ChooseUpdateSpeed(const QString& speed) {
    // The speed is not checked against the list; a failed write is only logged.
    if (!WriteSettingText(QStringLiteral("PortSpeed"), speed))
        qCWarning(tzLink) << "cannot write the setting PortSpeed";
}

std::unique_ptr<QSerialPort> OpenCommPort_Update(int16_t port, const QString& speed, Reporter& reporter) {
    QString device;
    // No break, so if a number repeats, the last entry's device is used.
    for (const ComPortEntry& e : Get_ComPortList())
        if (e.Number == port) device = e.Device;
    auto serial = std::make_unique<QSerialPort>();
    bool ok = false;
    if (!device.isEmpty()) {
        serial->setPortName(device);
        // The chained calls stop at the first step that fails, and the port is then closed below.
        ok = serial->open(QIODevice::ReadWrite) && serial->setBaudRate(speed.toInt()) &&
             serial->setDataBits(QSerialPort::Data8) && serial->setParity(QSerialPort::NoParity) &&
             serial->setStopBits(QSerialPort::OneStop) && serial->setFlowControl(QSerialPort::NoFlowControl);
        if (!ok) qCInfo(tzLink) << "cannot open" << device << ":" << serial->errorString();
    }
    if (!ok) {
        CommClose(serial.get());
        reporter.Message(QStringLiteral("Open Comport Failed."));
        return nullptr;
    }
    // A handle that cannot be recorded is only logged; the open port is still returned.
    if (!WriteSettingText(QStringLiteral("CommHandle"), QString::number(qint64(serial->handle()))))
        qCWarning(tzLink) << "cannot write the setting CommHandle";
    return serial;
}
