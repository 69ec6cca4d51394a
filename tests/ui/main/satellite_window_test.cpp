// The satellite window: editing only after a load, kinds deciding their tone cells, Write ALL, the
// CSV commands through its file choice, and the write to the fake radio on a pseudo-terminal.
#include "ui/tools/satellites/Frm_Satellite.h"

#include "app/lang_text.h"
#include "app/settings_file.h"
#include "radio/link/serial_port.h"
#include "tools/satellites/satellite_grid.h"
#include "tools/satellites/satellite_image.h"

#include "support/fake_messages.h"
#include "support/fake_radio.h"
#include "support/temp_app_folder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QProgressBar>
#include <QTableView>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Three whole element sets (ISS, another, SO-50).
QByteArray ElementSetText() {
    return "ISS (ZARYA)\n"
           "1 00005U 58002B   00179.78495062  .00000023  00000-0  28098-4 0  4753\n"
           "2 00005  34.2682 348.7242 1859667 331.7664  19.3264 10.82419157413667\n"
           "OTHER SAT\n"
           "1 04632U 70093B   04031.91070959 -.00000084  00000-0  10000-3 0  9955\n"
           "2 04632  11.4628 273.1101 1450506 207.6000 143.9350  1.20231981 44145\n"
           "SAUDISAT 1C (SO-50)\n"
           "1 06251U 62025E   06176.82412014  .00008885  00000-0  12808-3 0  3985\n"
           "2 06251  58.0579  54.0425 0030035 139.1568 221.1854 15.56387291  6774\n";
}

// Each test gets a fresh temporary folder and a window built after English is chosen, so texts
// such as Yes and No are in English.
class SatelliteWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The cache is cleared first so no text of an earlier test's language survives.
        ResetLangTextCache();
        SetCurrentLanguage(1, QStringLiteral("english.ini"));
        window = std::make_unique<Frm_Satellite>(messages);
    }
    // Reads the display data of one grid cell through the model.
    QVariant Cell(int row, int column) const { return window->MSHFlexGrid1->model()->index(row, column).data(); }
    // Tests the model's editable flag for the cell.
    bool Editable(int row, int column) const {
        return window->MSHFlexGrid1->model()->index(row, column).flags() & Qt::ItemIsEditable;
    }
    // Goes through the model's setData, as an edit in the grid would, and returns whether the
    // model took the value.
    bool Set(int row, int column, const QVariant& v) {
        auto* m = window->MSHFlexGrid1->model();
        return m->setData(m->index(row, column), v);
    }

    TempAppFolder folder;
    FakeMessages messages;
    std::unique_ptr<Frm_Satellite> window;
};

TEST_F(SatelliteWindowTest, EditingFollowsLoadAndKinds) {
    // The grid has 200 rows numbered from 1, so row 199 shows 200.
    EXPECT_EQ(Cell(199, 0).toString(), QStringLiteral("200"));
    EXPECT_EQ(Cell(199, 1).toString(), QString());   // nothing shown before a command fills the grid
    EXPECT_FALSE(Editable(0, 1));                    // nothing loaded yet
    // The loaded state is set directly, without any file.
    window->Tool().SetTableLoaded(true);
    EXPECT_TRUE(Editable(0, 1));
    EXPECT_FALSE(Editable(0, 0));
    EXPECT_FALSE(Editable(0, 2));
    EXPECT_FALSE(Editable(0, 6));   // the receive kind is Off
    // Both tone indexes are set before the kind changes, so either tone cell has a value to show.
    window->Tool().Table()[0].DeCtc = 9;
    window->Tool().Table()[0].DeDcs = 23;
    // Kind 1 opens column 6 and keeps column 7 closed; kind 2 then empties column 6 and shows
    // column 7.
    ASSERT_TRUE(Set(0, 5, 1));
    EXPECT_TRUE(Editable(0, 6));
    EXPECT_FALSE(Editable(0, 7));
    EXPECT_EQ(Cell(0, 6).toString(), QStringLiteral("88.5"));
    EXPECT_EQ(Cell(0, 7).toString(), QString());
    ASSERT_TRUE(Set(0, 5, 2));
    EXPECT_EQ(Cell(0, 6).toString(), QString());
    EXPECT_EQ(Cell(0, 7).toString(), QStringLiteral("D027N"));
    ASSERT_TRUE(Set(0, 3, QStringLiteral("4a36 795001")));   // pasted: digits only, 8 of them
    // From 4a36 795001 the digits 436795001 remain, and the first eight, 43679500, are stored.
    EXPECT_EQ(window->Tool().Table()[0].rxFreq1, QStringLiteral("43679500"));
    // Emptying the transmit cell stores an empty string, not a zero.
    ASSERT_TRUE(Set(0, 4, QString()));
    EXPECT_EQ(window->Tool().Table()[0].txFreq1, QString());

    // The first click marks every row for writing; the second clears the marks, shown as No.
    window->chkWriteALL->click();
    for (const SatelliteRecord& r : window->Tool().Table()) EXPECT_EQ(r.isOk, 1);
    window->chkWriteALL->click();
    EXPECT_EQ(Cell(199, 1).toString(), QStringLiteral("No"));
}

TEST_F(SatelliteWindowTest, SourceChoiceIsKept) {
    window->Combo5->setCurrentIndex(SatSourceOther);
    EXPECT_TRUE(window->Text2->isEnabled());
    // The other source enables the text box, and the Gp source disables it again.
    window->Combo5->setCurrentIndex(SatSourceGp);
    EXPECT_FALSE(window->Text2->isEnabled());
    // A second window opens on the source chosen in the first.
    Frm_Satellite again(messages);
    EXPECT_EQ(again.Combo5->currentIndex(), SatSourceGp);
    // No source: the download says it failed.
    window->Combo5->setCurrentIndex(-1);
    window->Download(MergeKind::Full);
    // One message: the failure and why.
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_EQ(messages.texts().front().section('\n', 0, 0),
              QStringLiteral("GPS data was not successfully downloaded,exit"));
    // The text from the message's third line on carries the reason and must not be empty.
    EXPECT_FALSE(messages.texts().front().section('\n', 2).isEmpty());
}

// A fresh window shows only the row numbers; Write ALL shows the write marks; a command that
// loads the table fills every cell.
TEST_F(SatelliteWindowTest, CellsStayEmptyUntilACommandFillsTheGrid) {
    // Lists the columns whose display text is not empty in one row.
    const auto shownColumns = [this](int row) {
        QList<int> shown;
        for (int c = 0; c < kSatGridColumns; ++c)
            if (!Cell(row, c).toString().isEmpty()) shown << c;
        return shown;
    };
    // First and last row show only their number before anything is loaded.
    for (int row : {0, 199}) EXPECT_EQ(shownColumns(row), QList<int>{0}) << row;
    window->chkWriteALL->click();
    for (int row : {0, 199}) EXPECT_EQ(shownColumns(row), (QList<int>{0, 1})) << row;
    EXPECT_EQ(Cell(199, 1).toString(), QStringLiteral("Yes"));
    window->chkWriteALL->click();
    EXPECT_EQ(Cell(199, 1).toString(), QStringLiteral("No"));

    // A file that holds no element set fills nothing.
    QTemporaryDir dir;
    const QString bad = dir.filePath(QStringLiteral("bad.txt"));
    const QString good = dir.filePath(QStringLiteral("good.txt"));
    // Both files are written before either is chosen.
    for (const auto& [path, text] : {std::pair{bad, QByteArray("nothing here\n")}, std::pair{good, ElementSetText()}}) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    QString answer = bad;
    // ChooseFile returns whatever answer holds, so the same window can load the bad file and then
    // the good one.
    window->ChooseFile = [&answer](bool, const QString&, const QString&) { return answer; };
    window->LoadDownloadFile();
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_EQ(messages.texts().front().section('\n', 0, 0), QStringLiteral("GPS data File is Error"));
    // The failed load leaves the grid as Write ALL left it.
    EXPECT_EQ(shownColumns(199), (QList<int>{0, 1}));
    // Messages are cleared so the good load must add none.
    messages.clear();
    answer = good;
    window->LoadDownloadFile();
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join('|').toStdString();
    EXPECT_EQ(Cell(0, 2).toString(), QStringLiteral("ISS (ZARYA)"));
    EXPECT_EQ(Cell(0, 3).toString(), QStringLiteral("43780000"));
    // Rows past the three sets show frequency 0 and kind Off once the table is loaded.
    EXPECT_EQ(Cell(199, 3).toString(), QStringLiteral("0"));
    EXPECT_EQ(Cell(199, 5).toString(), QStringLiteral("Off"));
}

// A file with one damaged set: the whole sets load in order, one message names the damaged line.
TEST_F(SatelliteWindowTest, AFileWithADamagedSetLoadsTheOthersAndNamesItsLines) {
    QByteArray text = ElementSetText();
    QList<QByteArray> lines = text.split('\n');
    // The second set's line 1 (line 5 of the file) gets a wrong checksum digit.
    QByteArray& l = lines[4];
    // Index 68 is the last column of the element line; its 5 becomes 6, and a 9 would wrap to 0.
    l[68] = char('0' + (l[68] - '0' + 1) % 10);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sets.txt"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(lines.join('\n'));
    f.close();
    window->ChooseFile = [&path](bool, const QString&, const QString&) { return path; };
    window->LoadDownloadFile();
    // The table counts as loaded although one set failed.
    EXPECT_TRUE(window->Tool().TableLoaded());
    EXPECT_EQ(Cell(0, 2).toString(), QStringLiteral("ISS (ZARYA)"));
    // The third set moves up to row 1, right after the first, and row 2 stays empty.
    EXPECT_EQ(Cell(1, 2).toString(), QStringLiteral("SAUDISAT 1C (SO-50)"));
    EXPECT_EQ(Cell(2, 2).toString(), QString());
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_TRUE(messages.texts().front().contains(QStringLiteral("Line 5: its checksum digit is")))
        << messages.texts().front().toStdString();
}

TEST_F(SatelliteWindowTest, CsvCommandsAndCancelledChoices) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sat.csv"));
    SatelliteRecord& r = window->Tool().Table()[2];
    r.isOk = 1;
    r.TLE_Name = FixedField(QStringLiteral("SO-50"), kSatNameLen);
    QString answer = path;
    window->ChooseFile = [&answer](bool, const QString&, const QString&) { return answer; };
    // Only row 2 is marked when the export runs.
    window->ExportCsv();
    window->Tool().Reset();
    // An empty answer is what a cancelled choice returns.
    answer.clear();
    window->LoadCsv();   // cancelled: nothing changes
    EXPECT_FALSE(window->Tool().TableLoaded());
    // After Reset the table is unloaded with receive frequency 0, and the cancelled load changes
    // neither.
    EXPECT_EQ(window->Tool().Table()[0].rxFreq1.trimmed(), QStringLiteral("0"));
    answer = path;
    window->LoadCsv();
    EXPECT_TRUE(window->Tool().TableLoaded());
    // The row exported from index 2 is read back at row 0.
    EXPECT_EQ(Cell(0, 2).toString(), QStringLiteral("SO-50"));
    EXPECT_TRUE(messages.texts().isEmpty());
}

TEST_F(SatelliteWindowTest, WritesTheMarkedRowsToTheRadio) {
    // This test alone uses a radio; port 1 is pointed at its pty device.
    PtyFakeRadio fake;
    ASSERT_TRUE(fake.ok());
    Settings().ComPort = 1;
    ASSERT_TRUE(WriteComPortName(fake.devicePath()));
    SatelliteRecord& r = window->Tool().Table()[0];
    r.isOk = 1;
    r.TLE_Name = FixedField(QStringLiteral("ISS (ZARYA)"), kSatNameLen);
    r.TLE_Line1 = FixedField(QStringLiteral("24001.50000000  .00001234"), kSatLine1Len);

    // A Cancel answer to the confirmation sends nothing at all.
    messages.answer(MsgResult::Cancel);
    window->WriteToRadio();
    {
        auto lock = fake.lock();
        EXPECT_TRUE(fake.radio().frames.empty());
    }
    messages.clear();
    messages.answer(MsgResult::Ok);
    window->WriteToRadio();
    // After Ok the window shows language texts 30516 and 2005, in that order, with the progress
    // bar at 100.
    EXPECT_EQ(messages.texts(), (QStringList{GetLangText(30516), GetLangText(2005)}));
    EXPECT_EQ(window->ProgressBar1->value(), 100);
    auto lock = fake.lock();
    // The radio got 384 writes, and its memory from kSatelliteBase equals the packed table byte
    // for byte.
    EXPECT_EQ(fake.radio().writes.size(), 384u);
    EXPECT_EQ(fake.radio().Read(kSatelliteBase, kSatelliteImageBytes), PackSatelliteImage(window->Tool().Table()));
}

}   // namespace
