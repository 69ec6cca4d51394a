/*
 * Maps the settings' port number to a serial device, scans the system's ports and opens or closes
 * the port of a transfer. ListSerialDevices feeds Get_ComPortList, which numbers the devices.
 * ComPortDevice, IsComPortInReg, GetFirstComPort and LoadComPortChoice all read that numbered
 * list. OpenPort resolves the device from the settings, opens it, sets the line and records the
 * handle. The OpenCommPort variants check the mode and report when opening fails. Shared state is
 * the static lister and the setting keys "comPort", "comPortName" and "CommHandle".
 */
#include "radio/link/serial_port.h"

#include "app/lang_text.h"
#include "app/settings_file.h"
#include "platform/reporter.h"
#include "radio/link/link_log.h"
#include "radio/link/tool_list.h"

#include <QFileInfo>
#include <QSerialPort>
#include <QSerialPortInfo>

#include <algorithm>

namespace {

// A function-local static, built on first use; SetPortLister replaces it, and an empty function
// makes ListSerialDevices fall back to the system scan.
PortLister& Lister() {
    static PortLister lister;
    return lister;
}

bool IsWindowsHost() {
#ifdef Q_OS_WIN
    return true;
#else
    return false;
#endif
}

// "COM12" -> 12; 0 when the rest is not a number.
int16_t NumberOfComName(const QString& name) {
    if (!name.startsWith(QLatin1String("COM"))) return 0;
    bool ok = false;
    // "COM12" gives 12 and "COM 5" gives 5 after trimming; "COM0", "COMx" and numbers above
    // INT16_MAX give 0.
    const int n = name.mid(3).trimmed().toInt(&ok);
    return ok && n > 0 && n <= INT16_MAX ? int16_t(n) : 0;
}

// The handle is stored as decimal text; a failed write is only logged and does not fail the
// caller.
void RecordHandle(qint64 handle) {
    if (!WriteSettingText(QStringLiteral("CommHandle"), QString::number(handle)))
        qCWarning(tzLink) << "cannot write the setting CommHandle";
}

}   // namespace

void SetPortLister(PortLister lister) { Lister() = std::move(lister); }

QStringList ListSerialDevices() {
    // A replacement lister's list is returned as it is, without the sort below.
    if (Lister()) return Lister()();
    QStringList devices;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts())
        devices.append(IsWindowsHost() ? info.portName() : info.systemLocation());
    // A plain string sort, so "COM10" comes before "COM2", and off Windows this order fixes the
    // numbers.
    std::sort(devices.begin(), devices.end());
    return devices;
}

QList<ComPortEntry> Get_ComPortList() {
    QList<ComPortEntry> entries;
    const QStringList devices = ListSerialDevices();
    for (const QString& device : devices) {
        // Only appended entries count toward the limit of 65, so devices skipped on Windows do not
        // use it up.
        if (entries.size() >= kComPortNamesSize) break;
        if (IsWindowsHost()) {
            const int16_t n = NumberOfComName(device);
            // On Windows the number comes from the name, so numbers can have gaps and non-"COMn"
            // names are dropped.
            if (n > 0) entries.append({device, n, device});
        } else {
            // Off Windows the number is the position plus one: with /dev/ttyACM0 and /dev/ttyUSB0,
            // these are COM1 and COM2.
            const auto n = int16_t(entries.size() + 1);
            entries.append({QStringLiteral("COM%1").arg(n), n, device});
        }
    }
    return entries;
}

QString ComPortDevice(int16_t comPort, const QString& comPortName) {
    // An existing saved path wins even when comPort names another entry.
    if (!IsWindowsHost() && !comPortName.isEmpty() && QFileInfo::exists(comPortName)) return comPortName;
    if (comPort <= 0) return {};
    if (IsWindowsHost()) return QStringLiteral("COM%1").arg(comPort);
    // Off Windows the number is looked up in a fresh scan; a number past its end gives an empty
    // device.
    for (const ComPortEntry& e : Get_ComPortList())
        if (e.Number == comPort) return e.Device;
    return {};
}

bool IsComPortInReg(int16_t port) {
    // Off Windows any existing saved path passes, whatever port is asked.
    if (!IsWindowsHost() && QFileInfo::exists(ReadComPortName())) return true;
    const QList<ComPortEntry> entries = Get_ComPortList();
    return std::any_of(entries.begin(), entries.end(), [port](const ComPortEntry& e) { return e.Number == port; });
}

int16_t GetFirstComPort() {
    const QList<ComPortEntry> entries = Get_ComPortList();
    return entries.isEmpty() ? int16_t(0) : entries.first().Number;
}

QString ReadComPortName() { return ReadSettingText(QStringLiteral("comPortName")); }

bool WriteComPortName(const QString& device) { return WriteSettingText(QStringLiteral("comPortName"), device); }

namespace {

// The port opened and set, or null (the caller says so).
std::unique_ptr<QSerialPort> OpenPort(const std::function<void(const QString&)>& stepLog) {
    auto log = [&stepLog](const char* text) {
        if (stepLog) stepLog(QString::fromUtf8(text));
    };
    log("打开串口");
    const QString device = ComPortDevice(Settings().ComPort, ReadComPortName());
    auto port = std::make_unique<QSerialPort>();
    bool open = false;
    // With no device the port is never opened, so 0 is recorded and null returned.
    if (!device.isEmpty()) {
        port->setPortName(device);
        open = port->open(QIODevice::ReadWrite);
        if (!open) qCInfo(tzLink) << "cannot open" << device << ":" << port->errorString();
    }
    RecordHandle(open ? qint64(port->handle()) : 0);
    log("打开串口完毕");
    bool ok = false;
    if (open) {
        log("设置串口");
        // The && chain stops at the first setter that fails.
        ok = port->setBaudRate(kLinkBaud) && port->setDataBits(QSerialPort::Data8) &&
             port->setParity(QSerialPort::NoParity) && port->setStopBits(QSerialPort::OneStop) &&
             port->setFlowControl(QSerialPort::NoFlowControl);
        if (ok) {
            log("设置串口完毕");
        } else {
            qCInfo(tzLink) << "cannot set the line of" << device << ":" << port->errorString();
            log("关闭串口");
            // CommClose records handle 0 over the one recorded above.
            CommClose(port.get());
        }
    }
    // Returning null destroys the port object here.
    if (!ok) return nullptr;
    return port;
}

}   // namespace

std::unique_ptr<QSerialPort> OpenCommPort(int mode, Reporter& reporter,
                                          const std::function<void(const QString&)>& stepLog) {
    // A mode outside 1..9 returns null with no message.
    if (mode < 1 || mode > 9) return nullptr;
    std::unique_ptr<QSerialPort> port = OpenPort(stepLog);
    if (!port) reporter.Message(GetLangText(2002), MsgIcon::Exclamation);
    return port;
}

std::unique_ptr<QSerialPort> OpenCommPort_Record(int mode, Reporter& reporter) {
    if (mode != 1 && mode != 2) return nullptr;
    std::unique_ptr<QSerialPort> port = OpenPort({});
    if (!port) reporter.Message(ToolMessageText(ToolMessage::PortOpenFailed), MsgIcon::Exclamation);
    return port;
}

void CommClose(QSerialPort* port) {
    // A null or closed port only records handle 0.
    if (port && port->isOpen()) port->close();
    RecordHandle(0);
}

ComPortChoice LoadComPortChoice() {
    ComPortChoice c;
    c.Entries = Get_ComPortList();
    const QString savedDevice = IsWindowsHost() ? QString() : ReadComPortName();
    // When the saved path exists, the selection is matched by device; otherwise it is matched by
    // the comPort number.
    const bool deviceWins = !savedDevice.isEmpty() && QFileInfo::exists(savedDevice);
    for (int i = 0; i < c.Entries.size(); ++i) {
        const ComPortEntry& e = c.Entries[i];
        c.Texts.append(IsWindowsHost() ? e.Name : QStringLiteral("%1 (%2)").arg(e.Name, e.Device));
        // The first match wins, and Selected stays -1 when nothing matches.
        if (c.Selected < 0 && (deviceWins ? e.Device == savedDevice : e.Number == Settings().ComPort)) c.Selected = i;
    }
    return c;
}

void ApplyComPortChoice(const ComPortEntry* chosen) {
    // With no choice only the in-memory setting changes and nothing is written.
    if (!chosen) {
        Settings().ComPort = 0;
        return;
    }
    Settings().ComPort = chosen->Number;
    // "comPort" is written on every system; a failed write is logged after the in-memory setting
    // has already changed.
    if (!WriteSettingText(QStringLiteral("comPort"), QString::number(chosen->Number)))
        qCWarning(tzLink) << "cannot write the setting comPort";
    if (!IsWindowsHost() && !WriteComPortName(chosen->Device))
        qCWarning(tzLink) << "cannot write the setting comPortName";
}
