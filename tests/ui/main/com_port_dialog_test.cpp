// The COM-port dialog over a scripted port list.
#include "ui/main/FrmComSet.h"

#include "app/lang_text.h"
#include "app/settings_file.h"
#include "radio/link/serial_port.h"

#include "support/temp_app_folder.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Fixture with three scripted serial devices and saved port 2, which is set both in Settings and
// in the settings file.
struct ComPortDialog : ::testing::Test {
    TempAppFolder folder;
    QStringList devices{QStringLiteral("/dev/ttyS0"), QStringLiteral("/dev/ttyUSB0"), QStringLiteral("/dev/ttyUSB1")};

    void SetUp() override {
        ResetLangTextCache();
        // The lister returns the current devices, so a test can change the list between refreshes.
        SetPortLister([this] { return devices; });
        Settings().ComPort = 2;
        ASSERT_TRUE(WriteSettingText(QStringLiteral("comPort"), QStringLiteral("2")));
    }
    // An empty lister is put back after each test.
    void TearDown() override { SetPortLister({}); }
};

TEST_F(ComPortDialog, ShowsThePortsWithTheSavedOneAndOkStoresTheChoice) {
    FrmComSet dlg;
    EXPECT_EQ(dlg.windowTitle(), GetLangText(1401));
    EXPECT_EQ(dlg.Label2->text(), GetLangText(1402));
    ASSERT_EQ(dlg.List1->count(), 3);
    // Port n is shown as "COMn (device)", counted from 1, so saved port 2 selects row 1.
    EXPECT_EQ(dlg.List1->item(1)->text(), QStringLiteral("COM2 (/dev/ttyUSB0)"));
    EXPECT_EQ(dlg.List1->currentRow(), 1);
    EXPECT_TRUE(dlg.ReShowComPortTimer->isActive());
    EXPECT_EQ(dlg.ReShowComPortTimer->interval(), 3000);

    dlg.List1->setCurrentRow(2);
    dlg.CommandOK->click();
    // Row 2 is confirmed as COM3: the setting text becomes "3" and the device name is written.
    EXPECT_EQ(Settings().ComPort, 3);
    EXPECT_EQ(ReadSettingText(QStringLiteral("comPort")), QStringLiteral("3"));
    EXPECT_EQ(ReadComPortName(), QStringLiteral("/dev/ttyUSB1"));
}

TEST_F(ComPortDialog, SavedPortGoneSelectsNothingAndOkMakesItZeroWithoutWriting) {
    // Port 7 is beyond the three listed devices.
    Settings().ComPort = 7;
    FrmComSet dlg;
    EXPECT_TRUE(dlg.List1->selectedItems().isEmpty());
    dlg.CommandOK->click();
    EXPECT_EQ(Settings().ComPort, 0);
    // OK sets ComPort to 0 but leaves the saved setting at "2".
    EXPECT_EQ(ReadSettingText(QStringLiteral("comPort")), QStringLiteral("2"));
}

TEST_F(ComPortDialog, CancelChangesNothing) {
    FrmComSet dlg;
    dlg.List1->setCurrentRow(0);
    dlg.CommandCancel->click();
    EXPECT_EQ(Settings().ComPort, 2);
    // Cancel writes no port name.
    EXPECT_TRUE(ReadComPortName().isEmpty());
}

TEST_F(ComPortDialog, RefreshRebuildsOnlyWhenTheNumberOfPortsChanged) {
    FrmComSet dlg;
    dlg.List1->setCurrentRow(0);   // clicked, not confirmed

    // Two ports exchanged for two others: same count, the list stays as it is.
    devices = {QStringLiteral("/dev/ttyACM0"), QStringLiteral("/dev/ttyACM1"), QStringLiteral("/dev/ttyACM2")};
    // The count is still 3, so the list is not rebuilt: old names remain and the clicked row 0
    // stays current.
    dlg.ReShowComPort();
    EXPECT_EQ(dlg.List1->item(0)->text(), QStringLiteral("COM1 (/dev/ttyS0)"));
    EXPECT_EQ(dlg.List1->currentRow(), 0);

    // A port added: rebuilt, and the saved port is selected again.
    devices.append(QStringLiteral("/dev/ttyACM3"));
    dlg.ReShowComPort();
    ASSERT_EQ(dlg.List1->count(), 4);
    EXPECT_EQ(dlg.List1->item(0)->text(), QStringLiteral("COM1 (/dev/ttyACM0)"));
    // A fourth device rebuilds the list, and the saved port 2 (row 1) is selected again instead of
    // the clicked row.
    EXPECT_EQ(dlg.List1->currentRow(), 1);
}

}   // namespace
