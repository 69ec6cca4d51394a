#pragma once
// The serial port layer: which device a port number means, the port scan, and opening and closing
// the port of a transfer.
//
// The settings keep "comPort", a number. On Windows port n is the device "COMn". Elsewhere the
// ports found (sorted by device path) are numbered from 1, and "comPortName" beside "comPort" holds
// the device path of the choice: it wins whenever that device exists, so a port keeps its identity
// when others come and go. "CommHandle" records the open port's handle (0 when closed); a recorded
// value is never used to close anything.
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>

class QSerialPort;
class Reporter;

inline constexpr int kComPortNamesSize = 65;
inline constexpr int kLinkBaud = 921600;

// The ports of the system as device paths (Windows: port names), sorted. Tests replace the source.
using PortLister = std::function<QStringList()>;
void SetPortLister(PortLister lister);   // empty: the system's ports
QStringList ListSerialDevices();

// One entry of the port scan: the name shown ("COM3") with its number and device.
struct ComPortEntry {
    QString Name;
    int16_t Number = 0;
    QString Device;
};
// The scan behind the port dialog and the tools' port lists: at most 65 ports, in order.
QList<ComPortEntry> Get_ComPortList();

// The device a port number means (empty when there is none); comPortName wins when it exists.
QString ComPortDevice(int16_t comPort, const QString& comPortName);
// The start-up check of the saved port, and the first port (0 when there is none).
bool IsComPortInReg(int16_t port);
int16_t GetFirstComPort();

// The settings file's "comPortName" (off Windows).
QString ReadComPortName();
bool WriteComPortName(const QString& device);

// Opens the port of a transfer of the given mode (1 to 9) at 921600 baud, 8 data bits, no parity,
// one stop bit, and records its handle as "CommHandle". Null on failure, after text 2002 (nothing
// at all for a mode outside 1..9). stepLog, when given, receives the communication-log steps.
std::unique_ptr<QSerialPort> OpenCommPort(int mode, Reporter& reporter,
                                          const std::function<void(const QString&)>& stepLog = {});
// The programming port for a tool transfer (mode 1 read or 2 play), set as above; on failure the
// tools' own "Cannot Open Communication Port." (nothing for another mode).
std::unique_ptr<QSerialPort> OpenCommPort_Record(int mode, Reporter& reporter);
// Closes the port (when open) and records "CommHandle" = "0".
void CommClose(QSerialPort* port);

// The port dialog's list: the scan's entries as shown ("COM3", or "COM1 (/dev/ttyUSB0)" where the
// number is ours), and the entry of the saved port (-1 when it is not there).
struct ComPortChoice {
    QList<ComPortEntry> Entries;
    QStringList Texts;
    int Selected = -1;
};
ComPortChoice LoadComPortChoice();
// OK of the port dialog: the chosen entry becomes "comPort" (and "comPortName" off Windows); with
// none chosen the port becomes 0 and nothing is written.
void ApplyComPortChoice(const ComPortEntry* chosen);
