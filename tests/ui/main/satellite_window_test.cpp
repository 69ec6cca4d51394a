// The satellite window: editing only after a load, kinds deciding their tone cells, Write ALL, the
// CSV commands through its file choice, and the write to the fake radio on a pseudo-terminal.
#include "ui/main/Frm_Satellite.h"

#include "app/lang_text.h"
#include "app/settings_file.h"
#include "radio/link/serial_port.h"
#include "tools/satellites/satellite_image.h"

#include "support/fake_messages.h"
#include "support/fake_radio.h"
#include "support/temp_app_folder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QTableView>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class SatelliteWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetLangTextCache();
        SetCurrentLanguage(1, QStringLiteral("english.ini"));
        window = std::make_unique<Frm_Satellite>(messages);
    }
    QVariant Cell(int row, int column) const { return window->MSHFlexGrid1->model()->index(row, column).data(); }
    bool Editable(int row, int column) const {
        return window->MSHFlexGrid1->model()->index(row, column).flags() & Qt::ItemIsEditable;
    }
    bool Set(int row, int column, const QVariant& v) {
        auto* m = window->MSHFlexGrid1->model();
        return m->setData(m->index(row, column), v);
    }

    TempAppFolder folder;
    FakeMessages messages;
    std::unique_ptr<Frm_Satellite> window;
};

TEST_F(SatelliteWindowTest, EditingFollowsLoadAndKinds) {
    EXPECT_EQ(Cell(199, 0).toString(), QStringLiteral("200"));
    EXPECT_EQ(Cell(199, 1).toString(), QStringLiteral("No"));
    EXPECT_FALSE(Editable(0, 1));   // nothing loaded yet
    window->Tool().SetTableLoaded(true);
    EXPECT_TRUE(Editable(0, 1));
    EXPECT_FALSE(Editable(0, 0));
    EXPECT_FALSE(Editable(0, 2));
    EXPECT_FALSE(Editable(0, 6));   // the receive kind is Off
    window->Tool().Table()[0].DeCtc = 9;
    window->Tool().Table()[0].DeDcs = 23;
    ASSERT_TRUE(Set(0, 5, 1));
    EXPECT_TRUE(Editable(0, 6));
    EXPECT_FALSE(Editable(0, 7));
    EXPECT_EQ(Cell(0, 6).toString(), QStringLiteral("88.5"));
    EXPECT_EQ(Cell(0, 7).toString(), QString());
    ASSERT_TRUE(Set(0, 5, 2));
    EXPECT_EQ(Cell(0, 6).toString(), QString());
    EXPECT_EQ(Cell(0, 7).toString(), QStringLiteral("D027N"));
    ASSERT_TRUE(Set(0, 3, QStringLiteral("4a36 795001")));   // pasted: digits only, 8 of them
    EXPECT_EQ(window->Tool().Table()[0].rxFreq1, QStringLiteral("43679500"));
    ASSERT_TRUE(Set(0, 4, QString()));
    EXPECT_EQ(window->Tool().Table()[0].txFreq1, QString());

    window->chkWriteALL->click();
    for (const SatelliteRecord& r : window->Tool().Table()) EXPECT_EQ(r.isOk, 1);
    window->chkWriteALL->click();
    EXPECT_EQ(Cell(199, 1).toString(), QStringLiteral("No"));
}

TEST_F(SatelliteWindowTest, SourceChoiceIsKept) {
    window->Combo5->setCurrentIndex(SatSourceOther);
    EXPECT_TRUE(window->Text2->isEnabled());
    window->Combo5->setCurrentIndex(SatSourceGp);
    EXPECT_FALSE(window->Text2->isEnabled());
    Frm_Satellite again(messages);
    EXPECT_EQ(again.Combo5->currentIndex(), SatSourceGp);
    // No source: the download says it failed.
    window->Combo5->setCurrentIndex(-1);
    window->Download(MergeKind::Full);
    EXPECT_EQ(messages.texts().last(), QStringLiteral("GPS data was not successfully downloaded,exit"));
}

TEST_F(SatelliteWindowTest, CsvCommandsAndCancelledChoices) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sat.csv"));
    SatelliteRecord& r = window->Tool().Table()[2];
    r.isOk = 1;
    r.TLE_Name = FixedField(QStringLiteral("SO-50"), kSatNameLen);
    QString answer = path;
    window->ChooseFile = [&answer](bool, const QString&, const QString&) { return answer; };
    window->ExportCsv();
    window->Tool().Reset();
    answer.clear();
    window->LoadCsv();   // cancelled: nothing changes
    EXPECT_FALSE(window->Tool().TableLoaded());
    EXPECT_EQ(window->Tool().Table()[0].rxFreq1.trimmed(), QStringLiteral("0"));
    answer = path;
    window->LoadCsv();
    EXPECT_TRUE(window->Tool().TableLoaded());
    EXPECT_EQ(Cell(0, 2).toString(), QStringLiteral("SO-50"));
    EXPECT_TRUE(messages.texts().isEmpty());
}

TEST_F(SatelliteWindowTest, WritesTheMarkedRowsToTheRadio) {
    PtyFakeRadio fake;
    ASSERT_TRUE(fake.ok());
    Settings().ComPort = 1;
    ASSERT_TRUE(WriteComPortName(fake.devicePath()));
    SatelliteRecord& r = window->Tool().Table()[0];
    r.isOk = 1;
    r.TLE_Name = FixedField(QStringLiteral("ISS (ZARYA)"), kSatNameLen);
    r.TLE_Line1 = FixedField(QStringLiteral("24001.50000000  .00001234"), kSatLine1Len);

    messages.answer(MsgResult::Cancel);
    window->WriteToRadio();
    {
        auto lock = fake.lock();
        EXPECT_TRUE(fake.radio().frames.empty());
    }
    messages.clear();
    messages.answer(MsgResult::Ok);
    window->WriteToRadio();
    EXPECT_EQ(messages.texts(), (QStringList{GetLangText(30516), GetLangText(2005)}));
    EXPECT_EQ(window->ProgressBar1->value(), 100);
    auto lock = fake.lock();
    EXPECT_EQ(fake.radio().writes.size(), 384u);
    EXPECT_EQ(fake.radio().Read(kSatelliteBase, kSatelliteImageBytes), PackSatelliteImage(window->Tool().Table()));
}

}  // namespace
