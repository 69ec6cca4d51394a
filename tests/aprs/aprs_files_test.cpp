/*
 * Tests the stored forms of the report tables: the two raw record files written after a read, the
 * .dat file of shown and weather records, and the CSV export of the grids. Fill decodes one
 * message header, one position header and one digital header, copies a position content into the
 * second analog record and builds the shown records. Tests check bytes at fixed offsets and round
 * trips through a fresh AprsReports. They also check that a refused read or save leaves both
 * tables and files as they were.
 */
#include "aprs/aprs_bytes.h"
#include "app/program_state.h"
#include "aprs/aprs_files.h"
#include "aprs/aprs_layout.h"
#include "support/host_state_guard.h"
#include "support/temp_app_folder.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

namespace {

// A file that cannot be opened gives an empty array, so the comparisons that follow fail rather
// than stop the test.
QByteArray FileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// ASSERT inside a void helper returns only from the helper; the calling test keeps running.
void Put(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

struct AprsFiles : ::testing::Test {
    HostStateGuard host;
    TempAppFolder folder;
    std::unique_ptr<AprsReports> t = std::make_unique<AprsReports>();

    AprsFiles() {
        Program().SysLcidText = QStringLiteral("409");
        Program().SysMajorVersion = 5;
    }
    // Two analog reports (a message and a position) and one digital report, decoded.
    void Fill() {
        AnalogHeader message;
        message.kind = 2;
        message.callSign = "MSG1";
        // The message is entry 0 and the position report is entry 1; entry 1's header uses every
        // AnalogHeader default.
        const std::vector<ListIndexEntry> analog = {{0, AnalogHeaderBytes(message)}, {1, AnalogHeaderBytes({})}};
        const std::vector<ListIndexEntry> digital = {{0, DigitalHeaderBytes({})}};
        Get_AprsRec_FromCommData(*t, analog, digital);
        const QByteArray c = PositionContent();
        // The position content fills the first 256 bytes of record 1, just as the read copies
        // contents in after the headers.
        std::memcpy(t->StrAnaAprsRecIndexs[1].Content.data(), c.constData(), size_t(c.size()));
        t->AnaRecCount = 2;
        t->DigiRecCount = 1;
        Set_AprsRecShow(*t);
    }
};

TEST_F(AprsFiles, RecordLengthsOfTheStoredForms) {
    EXPECT_EQ(StoredLength<STR_ANA_APRS_REC_INDEX>(), kAnaRecBytes);
    EXPECT_EQ(StoredLength<STR_DIGI_APRS_REC_INDEX>(), kDigiRecBytes);
    EXPECT_EQ(StoredLength<AprsShowRec>(), kShowRecBytes);
    EXPECT_EQ(StoredLength<AprsWxRec>(), kWxRecBytes);
}

TEST_F(AprsFiles, RawFilesHoldAll513RecordsAndReadBack) {
    Fill();
    QString why;
    ASSERT_TRUE(WriteRawReportFiles(*t, why)) << why.toStdString();
    const QByteArray ana = FileBytes(AnaReportFilePath());
    const QByteArray digi = FileBytes(DigiReportFilePath());
    // All 513 records are written whether used or not: 513 × 532 = 272916 bytes and 513 × 544 =
    // 279072 bytes.
    ASSERT_EQ(ana.size(), 513 * 532);
    ASSERT_EQ(digi.size(), 513 * 544);
    // Record 2 (entry 1): number, head word, call sign padded with NUL then a blank, SSID, year.
    const QByteArray r2 = ana.mid(532, 19);
    // The 19 bytes are 01 00, then 34 12 for 0x1234, then six call-sign bytes, then 09. After that
    // come E7 07 for 2023, 05 07 09 03 00 for month to second, and 00 for kind.
    EXPECT_EQ(r2.toHex(), QByteArray("01003412") + QByteArray("414231434400") + "09" + "e707" + "0507090300" + "00");
    // The content follows the 19 header bytes, so its first two bytes, 0x21 and '!', start at byte
    // 551.
    EXPECT_EQ(ana.mid(532 + 19, 2), "\x21!");
    // The digital distance is a little-endian double at 19, the direction an int32 at 27.
    double distance = -1;
    // The bytes are copied into a double rather than cast at offset 19. All-FF distance bytes
    // decode to 0.
    std::memcpy(&distance, digi.constData() + 19, 8);
    EXPECT_EQ(distance, 0);
    EXPECT_EQ(digi.mid(4, 8), "12345678");
    // 0E 01 00 00 is 270, the header's default direction.
    EXPECT_EQ(digi.mid(27, 4).toHex(), "0e010000");

    auto back = std::make_unique<AprsReports>();
    ASSERT_TRUE(ReadRawReportFiles(*back, why)) << why.toStdString();
    EXPECT_EQ(back->StrAnaAprsRecIndexs[1].CallSign.Raw(), t->StrAnaAprsRecIndexs[1].CallSign.Raw());
    EXPECT_EQ(back->StrAnaAprsRecIndexs[1].Content, t->StrAnaAprsRecIndexs[1].Content);
    EXPECT_EQ(back->STR_DIGI_APRS_REC_INDEXs[0].RadioID.Raw(), "12345678");
    Set_AprsRecShow_File(*back);
    // The shown table is rebuilt from the reloaded records, and all three reports come back.
    EXPECT_EQ(back->AprsShowCount, 3);
    EXPECT_EQ(BuildAprsGrids(*back)[1].Rows, BuildAprsGrids(*t)[1].Rows);
}

TEST_F(AprsFiles, DamagedRawFileChangesNothing) {
    Fill();
    QString why;
    ASSERT_TRUE(WriteRawReportFiles(*t, why));
    // The digital file is cut to ten records, so its size no longer matches 513 records.
    Put(DigiReportFilePath(), FileBytes(DigiReportFilePath()).left(544 * 10));
    auto back = std::make_unique<AprsReports>();
    EXPECT_FALSE(ReadRawReportFiles(*back, why));
    EXPECT_TRUE(why.contains(QLatin1String(kDigiReportFile)));
    EXPECT_EQ(back->StrAnaAprsRecIndexs[0].Day, 0) << "the good analog file is not taken alone";
    QFile::remove(AnaReportFilePath());
    // With the analog file removed as well, the read fails again.
    EXPECT_FALSE(ReadRawReportFiles(*back, why));
    EXPECT_FALSE(QFile::exists(AnaReportFilePath())) << "a reload creates no file";
}

TEST_F(AprsFiles, DatFileSavesAndLoadsTheDecodedTables) {
    const QString empty = folder.file(QStringLiteral("empty.dat"));
    QString why;
    ASSERT_TRUE(SaveAprsDat(*t, empty, why));
    // An empty table saves as an 8-byte head of zeros, then 513 shown records of 393 bytes and 513
    // weather records of 67 bytes, all zero.
    EXPECT_EQ(FileBytes(empty), QByteArray(8 + 513 * 393 + 513 * 67, '\0'));

    Fill();
    const QString path = folder.file(QStringLiteral("reports.dat"));
    ASSERT_TRUE(SaveAprsDat(*t, path, why)) << why.toStdString();
    const QByteArray bytes = FileBytes(path);
    // The head is two little-endian 32-bit counts: 3 shown reports, then 0 weather records.
    EXPECT_EQ(bytes.left(8).toHex(), "0300000000000000");
    // Kind sits at byte 391 of each 393-byte record, and the second record starts at 8 + 393.
    EXPECT_EQ(bytes.mid(8 + 393 + 391, 2).toHex(), "0200") << "Kind of the second report";

    auto back = std::make_unique<AprsReports>();
    ASSERT_TRUE(LoadAprsDat(*back, path, why)) << why.toStdString();
    EXPECT_EQ(back->AprsShowCount, 3);
    for (int g = 0; g < 3; ++g) EXPECT_EQ(BuildAprsGrids(*back)[size_t(g)].Rows, BuildAprsGrids(*t)[size_t(g)].Rows);
}

TEST_F(AprsFiles, BadDatFilesAreRefusedAndChangeNothing) {
    Fill();
    const QString path = folder.file(QStringLiteral("reports.dat"));
    QString why;
    ASSERT_TRUE(SaveAprsDat(*t, path, why));
    const QByteArray good = FileBytes(path);
    struct Case {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"count above 513", QByteArray::fromHex("02020000") + good.mid(4)},
        {"negative weather count", good.left(4) + QByteArray::fromHex("ffffffff") + good.mid(8)},
        {"cut short", good.left(good.size() - 1)},
        {"too long", good + "x"},
        {"empty", QByteArray()},
    };
    // A good file is loaded first, so each refused case is checked against a table that already
    // holds three reports. In the first case, 02 02 00 00 reads as 514.
    auto loaded = std::make_unique<AprsReports>();
    ASSERT_TRUE(LoadAprsDat(*loaded, path, why));
    for (const Case& c : cases) {
        Put(path, c.bytes);
        EXPECT_FALSE(LoadAprsDat(*loaded, path, why)) << c.name;
        EXPECT_FALSE(why.isEmpty()) << c.name;
        EXPECT_EQ(loaded->AprsShowCount, 3) << c.name;
        EXPECT_EQ(loaded->AprsShowRecs[0].Kind, 4) << c.name;
    }
    EXPECT_FALSE(LoadAprsDat(*loaded, folder.file(QStringLiteral("missing.dat")), why));
}

TEST_F(AprsFiles, FailedSaveKeepsTheOldFile) {
    const QString path = folder.file(QStringLiteral("reports.dat"));
    Put(path, "old");
    QDir(folder.path()).mkdir(QStringLiteral("locked"));
    QString why;
    EXPECT_FALSE(SaveAprsDat(*t, folder.file(QStringLiteral("locked")), why)) << "a folder is no file";
    // An empty path is refused as well.
    EXPECT_FALSE(SaveAprsDat(*t, QString(), why));
    EXPECT_FALSE(WriteAprsCsv(BuildAprsGrids(*t), folder.file(QStringLiteral("no/such/folder.csv")), why));
    // The third argument puts the raw files in a folder that does not exist.
    EXPECT_FALSE(WriteRawReportFiles(*t, why, folder.file(QStringLiteral("no/such"))));
    // None of the refused saves touched the file written before them.
    EXPECT_EQ(FileBytes(path), "old");
}

TEST_F(AprsFiles, CsvExportOfTheThreeGrids) {
    struct Case {
        int messages, others, weather;
        int lines;
    } cases[] = {{3, 5, 2, 12}, {0, 0, 0, 5}, {1, 0, 0, 5}};
    // The lines are: the first grid's header and rows, the second grid's rows with no header, then
    // the weather header and rows. An empty grid still gives one numbered row, so 3, 5, 2 gives 1
    // + 3 + 5 + 1 + 2 = 12 lines and all-empty grids give 5.
    for (const Case& c : cases) {
        t->ClearShown();
        for (int i = 0; i < c.messages + c.others; ++i) {
            AprsShowRec& r = t->AprsShowRecs[size_t(i)];
            r.Valid = 1;
            r.Kind = i < c.messages ? 4 : 2;
            // Each call sign holds a double quote and its index; with the SSID added it shows as
            // C"0-0.
            r.CallSign = QStringLiteral("C\"%1").arg(i);
        }
        for (int i = 0; i < c.weather; ++i) t->AprsWxRecs[size_t(i)].Valid = 1;
        t->AprsShowCount = c.messages + c.others;
        t->AprsWxCount = c.weather;
        const QString path = folder.file(QStringLiteral("grids.csv"));
        QString why;
        ASSERT_TRUE(WriteAprsCsv(BuildAprsGrids(*t), path, why));
        const QByteArray bytes = FileBytes(path);
        ASSERT_TRUE(bytes.endsWith("\r\n"));
        const QList<QByteArray> lines = bytes.left(bytes.size() - 2).split('\n');
        ASSERT_EQ(lines.size(), c.lines) << c.messages << c.others << c.weather;
        // Report grids have 19 cells, so 18 commas, and the weather grid has 13 cells.
        const int reportLines = std::max(c.messages, 1) + 1 + std::max(c.others, 1);
        for (int i = 0; i < lines.size(); ++i) {
            // Every line but the last still ends in '\r' after the split on '\n', so that byte is
            // chopped.
            const QByteArray line = i + 1 < lines.size() ? lines[i].chopped(1) : lines[i];
            EXPECT_EQ(line.count(','), i < reportLines ? 18 : 12) << i;
            EXPECT_TRUE(line.startsWith('"')) << i;
            EXPECT_FALSE(line.endsWith('"')) << "the last cell is bare: " << line.constData();
        }
        if (c.messages == 0 && c.others == 0) {
            EXPECT_TRUE(lines[1].startsWith("\"1\",\"\",")) << lines[1].constData();
            EXPECT_TRUE(lines[2].startsWith("\"1\",\"\",")) << "grid 1 has no header row";
        }
        if (c.messages == 3) {
            EXPECT_TRUE(lines[1].startsWith("\"1\",\"C\"0-0\",\"MESSAGE\"")) << "quotes go out as they are";
        }
    }
}

}   // namespace
