#pragma once
// The update tool's own port and speed: the port number is the program's "comPort", the speed the
// tool's own "PortSpeed" (one of four rates, "9600" when the saved text is none of them). The
// recorded "CommHandle" is only ever replaced by a new opening's handle, never closed.
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>

class QSerialPort;
class Reporter;

const QStringList& UpdateSpeeds();

struct UpdatePortChoice {
    QStringList Ports;   // "COM1", "COM2"... as found
    int16_t Port = 0;    // 0: none
    QString Speed = QStringLiteral("9600");
};
// Fills the lists from the settings: a saved port that is not found gives way to the first port
// found, which is written back as "comPort"; with no port at all nothing is written.
UpdatePortChoice InitCommList();
// The user's choices, written to the settings ("comPort" with its device, "PortSpeed").
void ChooseUpdatePort(int16_t port);
void ChooseUpdateSpeed(const QString& speed);

// Opens the port at the speed, 8 data bits, no parity, one stop bit; null after "Open Comport
// Failed.".
std::unique_ptr<QSerialPort> OpenCommPort_Update(int16_t port, const QString& speed, Reporter& reporter);
