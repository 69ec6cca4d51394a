// The update tool's port and speed lists, and its port opening against the fake radio on a
// pseudo-terminal.
#include "app/settings_file.h"
#include "radio/link/serial_port.h"
#include "support/fake_messages.h"
#include "support/fake_radio.h"
#include "support/temp_app_folder.h"
#include "tools/maintenance/update/update_port.h"

#include <QSerialPort>

#include <gtest/gtest.h>

namespace {

// Each case saves a port number and speed, lists the case's devices, and checks the port
// InitCommList picks, the speed it shows and what comPort holds afterwards. Saved "2" with two
// devices keeps port 2. Saved "3" with one device falls back to port 1 and writes "1". With no
// devices the port is 0 and the saved "3" is left as it was.
TEST(UpdatePort, ListsFromTheSettings) {
    struct Case {
        const char* name;
        QStringList devices;
        const char* comPort;   // saved
        const char* speed;     // saved
        int port;              // chosen
        const char* speedShown;
        const char* written;   // "comPort" afterwards
    } cases[] = {
        {"saved port found", {"/dev/ttyA", "/dev/ttyB"}, "2", "115200", 2, "115200", "2"},
        {"saved port gone", {"/dev/ttyA"}, "3", "57600", 1, "9600", "1"},
        {"no port at all", {}, "3", "", 0, "9600", "3"},
        {"not a number", {"/dev/ttyA"}, "x", "921600", 1, "921600", "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh settings folder per case keeps one case's saved values out of the next.
        TempAppFolder folder;
        SetPortLister([&] { return c.devices; });
        ASSERT_TRUE(WriteSettingText(QStringLiteral("comPort"), QString::fromLatin1(c.comPort)));
        ASSERT_TRUE(WriteSettingText(QStringLiteral("PortSpeed"), QString::fromLatin1(c.speed)));
        const UpdatePortChoice choice = InitCommList();
        EXPECT_EQ(choice.Port, c.port);
        EXPECT_EQ(choice.Speed.toStdString(), c.speedShown);
        EXPECT_EQ(choice.Ports.size(), c.devices.size());
        EXPECT_EQ(ReadSettingText(QStringLiteral("comPort")).toStdString(), c.written);
        // Clearing the lister keeps this case's device list from reaching later cases and tests.
        SetPortLister({});
    }
}

// Only the pseudo-terminal is listed, so port 1 opens at 115200 and stores a CommHandle other than
// "0". Port 2 has no device, so its open fails and posts exactly one message.
TEST(UpdatePort, OpensAtTheChosenSpeedOrSaysWhy) {
    TempAppFolder folder;
    PtyFakeRadio pty;
    ASSERT_TRUE(pty.ok());
    SetPortLister([&] { return QStringList{pty.devicePath()}; });
    FakeMessages messages;
    std::unique_ptr<QSerialPort> port = OpenCommPort_Update(1, QStringLiteral("115200"), messages);
    ASSERT_TRUE(port);
    EXPECT_EQ(port->baudRate(), 115200);
    EXPECT_NE(ReadSettingText(QStringLiteral("CommHandle")), QStringLiteral("0"));
    CommClose(port.get());
    EXPECT_FALSE(OpenCommPort_Update(2, QStringLiteral("115200"), messages));
    EXPECT_EQ(messages.texts(), QStringList{"Open Comport Failed."});
    SetPortLister({});
}

}   // namespace
