// The satellite CSV file: its exact text, the splitter, the header map, value rules and loads.
#include "tools/satellites/satellite_csv.h"

#include "platform/code_page.h"
#include "support/fake_messages.h"

#include <QFile>
#include <QTemporaryDir>
#include "sat_fixtures.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// The sixteen column names in export order; their positions are the field numbers SetListData
// takes, so 8 is EnCtc and 15 is ArmDcs.
const char kHeader[] =
    "\"isOk\",\"TLE_Name\",\"TLE_Line1\",\"TLE_Line2\",\"rxFreq1\",\"txFreq1\",\"TxCdt\",\"RxCdt\",\"EnCtc\",\"DeCtc\","
    "\"EnDcs\",\"DeDcs\",\"AprsTxFreq\",\"ArmTxCdt\",\"ArmCtc\",\"ArmDcs\"";

TEST(SatelliteCsv, ExportWritesHeaderAndMarkedRowsExactly) {
    auto t = FreshTable();
    // A table with no marked rows exports only the header line, ended by CR LF.
    EXPECT_EQ(SatCsvText(*t), QString::fromLatin1(kHeader) + "\r\n");
    SatelliteRecord& r = (*t)[4];
    r.isOk = 1;
    r.TLE_Name = FixedField(QStringLiteral("  AO-91 \"FOX\""), kSatNameLen);
    r.TLE_Line1 = FixedField(QStringLiteral("24001.5"), kSatLine1Len);
    r.rxFreq1 = FixedField(QStringLiteral("14596000"), kSatFreqLen);
    r.txFreq1 = FixedField(QStringLiteral("43525000"), kSatFreqLen);
    r.TxCdt = 1;
    r.EnCtc = 1;
    r.DeDcs = 7;   // kept, but not written: the kind does not select it
    (*t)[5].isOk = 0;
    // The name loses its leading spaces and has its quotes doubled, the empty second line is a
    // quoted empty field, EnCtc 1 appears as 67.0, columns the tone kinds do not select stay empty
    // and unquoted, and row 5 with isOk 0 is not written.
    EXPECT_EQ(SatCsvText(*t), QString::fromLatin1(kHeader) + "\r\n" +
                                  "\"1\",\"AO-91 \"\"FOX\"\"\",\"24001.5\",\"\",\"14596000\",\"43525000\",\"1\",\"0\","
                                  "\"67.0\",,,,\"0\",\"0\",,\r\n");
}

TEST(SatelliteCsv, SplitterCases) {
    FakeMessages m;
    const struct {
        QString line;
        QStringList fields;
    } cases[] = {
        {"", {""}},
        {"a,b", {"a", "b"}},
        {"\"a\"\"b\"", {"a\"b"}},
        {"\"a,b\",c", {"a,b", "c"}},
        {"x  ", {"x"}},
        {"\"1\",,\"2\",", {"1", "", "2", ""}},
    };
    for (const auto& c : cases) EXPECT_EQ(ReadLineStr(c.line, m), c.fields) << c.line.toStdString();
    // 305 commas would split into 306 empty fields; the splitter stops at 300 and reports one Data
    // Error message, the only message of the shared sink.
    const QString wide = QString(QStringLiteral(",")).repeated(305);
    EXPECT_EQ(ReadLineStr(wide, m).size(), 300);
    ASSERT_EQ(m.texts().size(), 1);
    EXPECT_TRUE(m.texts()[0].startsWith(QStringLiteral("Data Error,")));
}

TEST(SatelliteCsv, ValueRules) {
    // Tone texts map to their list index (254.1 the last of 51, 62.5 the first), DCS texts to
    // their code index with inverted codes from 512, and numbers round half to even; a text not
    // exactly on a list, in another letter case or out of range is refused.
    const struct {
        int field;
        const char* value;
        int16_t SatelliteRecord::*number;
        int16_t expected;
    } numbers[] = {
        {8, "254.1", &SatelliteRecord::EnCtc, 50},
        {8, "67", &SatelliteRecord::EnCtc, 9},   // not a list text: unchanged
        {14, "62.5", &SatelliteRecord::ArmCtc, 0},
        {10, "D777I", &SatelliteRecord::EnDcs, 1023},
        {11, "D000I", &SatelliteRecord::DeDcs, 512},
        {15, "d023n", &SatelliteRecord::ArmDcs, 9},     // case matters
        {6, "2.5", &SatelliteRecord::TxCdt, 2},         // half to even
        {13, "99999", &SatelliteRecord::ArmTxCdt, 9},   // too large: unchanged
        {0, "x", &SatelliteRecord::isOk, 9},
    };
    // Each number starts at 9, so an expected 9 means the text was refused and the value left
    // unchanged.
    for (const auto& c : numbers) {
        SatelliteRecord r;
        r.*c.number = 9;
        SetListData(r, c.field, QString::fromLatin1(c.value));
        EXPECT_EQ(r.*c.number, c.expected) << c.field << " " << c.value;
    }
    SatelliteRecord r;
    r.rxFreq1 = QStringLiteral("1");
    // A nine-digit frequency keeps its first eight characters; a text that is not a number leaves
    // the stored value.
    SetListData(r, 4, QStringLiteral("436795001"));
    EXPECT_EQ(r.rxFreq1, QStringLiteral("43679500"));
    SetListData(r, 4, QStringLiteral("abc"));
    EXPECT_EQ(r.rxFreq1, QStringLiteral("43679500"));
    SetListData(r, 1, QString(60, QLatin1Char('N')));
    EXPECT_EQ(r.TLE_Name, QString(50, QLatin1Char('N')));
    // Field numbers outside 0 to 15 are only checked not to crash.
    SetListData(r, 16, QStringLiteral("1"));
    SetListData(r, -1, QStringLiteral("1"));
}

TEST(SatelliteCsv, HeaderOrderDecidesTheFields) {
    FakeMessages m;
    const struct {
        QString text;
        QString name;
        QString rx;
        int16_t txCdt;
    } cases[] = {
        {"\"TLE_Name\",\"rxFreq1\",\"TxCdt\"\r\n\"A\",\"123\",\"2\"\r\n", "A", "123", 2},
        {"\"rxFreq1\",\"Unknown\",\"TLE_Name\"\r\n\"123\",\"9\",\"A\"\r\n", "A", "123", 0},
        // Fields past the header's columns are ignored.
        {"\"TLE_Name\"\r\n\"A\",\"123\",\"2\"\r\n", "A", "", 0},
    };
    // Columns follow the header names, not their positions: an unknown column is skipped and
    // fields beyond the header's columns are dropped; each text gives one data row and no message.
    for (const auto& c : cases) {
        auto load = std::make_unique<SatCsvLoad>();
        ReadSatCsvText(c.text, *load, m);
        EXPECT_EQ(load->stage[0].TLE_Name.trimmed(), c.name);
        EXPECT_EQ(load->stage[0].rxFreq1.trimmed(), c.rx);
        EXPECT_EQ(load->stage[0].TxCdt, c.txCdt);
        EXPECT_EQ(load->rowsRead, 1);
    }
    EXPECT_TRUE(m.texts().isEmpty());
}

TEST(SatelliteCsv, RoundTripAndLoadLimits) {
    QTemporaryDir dir;
    FakeMessages m;
    auto t = FreshTable();
    for (int i = 0; i < 5; ++i) {
        SatelliteRecord& r = (*t)[i];
        r.isOk = 1;
        r.TLE_Name = FixedField(QStringLiteral("SAT \"%1\", X").arg(i), kSatNameLen);
        r.rxFreq1 = FixedField(QString::number(43000000 + i), kSatFreqLen);
        r.RxCdt = 2;
        r.DeDcs = int16_t(i * 200);
        r.ArmTxCdt = 1;
        r.ArmCtc = int16_t(i * 10);
    }
    const QString path = dir.filePath(QStringLiteral("sat.csv"));
    // Names with quotes and commas, DCS codes 0 to 800 and tones 0 to 40 go through a file written
    // and read with code page 1252.
    ASSERT_TRUE(ExportSatCsv(*t, path, 1252));
    auto back = FreshTable();
    (*back)[150].TLE_Name = QStringLiteral("OLD");
    // Row 150 is set beforehand to show the load replaces the whole table, not only the rows the
    // file holds.
    ASSERT_TRUE(LoadSatCsv(path, 1252, *back, m));
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ((*back)[i].TLE_Name, (*t)[i].TLE_Name);
        EXPECT_EQ((*back)[i].rxFreq1, (*t)[i].rxFreq1);
        EXPECT_EQ((*back)[i].DeDcs, (*t)[i].DeDcs);
        EXPECT_EQ((*back)[i].ArmCtc, (*t)[i].ArmCtc);
    }
    // Rows past the file come from the cleared staging copy.
    EXPECT_EQ((*back)[150], SatelliteRecord{});

    // 250 data lines fill rows 1 to 199 only.
    QString text = QString::fromLatin1(kHeader) + "\r\n";
    for (int i = 1; i <= 250; ++i) text += QStringLiteral("\"1\",\"S%1\"\r\n").arg(i);
    auto load = std::make_unique<SatCsvLoad>();
    ReadSatCsvText(text, *load, m);
    // The staging table takes 199 data rows; the 51 further lines are dropped and row 199 stays
    // default.
    EXPECT_EQ(load->rowsRead, 199);
    EXPECT_EQ(load->stage[198].TLE_Name.trimmed(), QStringLiteral("S199"));
    EXPECT_EQ(load->stage[199], SatelliteRecord{});

    // A file that cannot be read changes nothing.
    auto kept = std::make_unique<SatelliteTable>(*back);
    // An empty path and a missing file both fail, and the table must match the copy taken before.
    EXPECT_FALSE(LoadSatCsv(QString(), 1252, *back, m));
    EXPECT_FALSE(LoadSatCsv(dir.filePath(QStringLiteral("none.csv")), 1252, *back, m));
    EXPECT_EQ(*back, *kept);
}

TEST(SatelliteCsv, ForeignFilesLoad) {
    FakeMessages m;
    QTemporaryDir dir;
    // Written by Python's csv module: unquoted fields, doubled quotes, CR LF.
    auto t = FreshTable();
    ASSERT_TRUE(LoadSatCsv(QStringLiteral(SAT_TEST_DATA "/python_written.csv"), 1252, *t, m));
    EXPECT_EQ((*t)[0].TLE_Name.trimmed(), QStringLiteral("SAUDISAT 1C (SO-50)"));
    EXPECT_EQ((*t)[0].EnCtc, 1);
    EXPECT_EQ((*t)[1].TLE_Name.trimmed(), QStringLiteral("ES'HAIL 2, \"QO-100\""));
    EXPECT_EQ((*t)[1].EnDcs, 19);
    EXPECT_EQ((*t)[1].DeDcs, 1023);
    EXPECT_EQ((*t)[1].ArmCtc, 50);
    EXPECT_EQ((*t)[1].AprsTxFreq, QStringLiteral("14482500"));
    EXPECT_TRUE((*t)[1].rxFreq1.isEmpty());

    // A UTF-8 mark is skipped and the text read as UTF-8.
    const QString path = dir.filePath(QStringLiteral("bom.csv"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The file opens with the UTF-8 mark and the name ends with the UTF-8 form of é; code page
    // 1252 is passed, but the mark decides the decoding.
    f.write("\xEF\xBB\xBF\"TLE_Name\",\"isOk\"\r\n\"SAT \xC3\xA9\",\"1\"\r\n");
    f.close();
    ASSERT_TRUE(LoadSatCsv(path, 1252, *t, m));
    EXPECT_EQ((*t)[0].TLE_Name.trimmed(), QStringLiteral("SAT \u00E9"));
    EXPECT_EQ((*t)[0].isOk, 1);
    // The sink is shared by both loads, so neither may report anything.
    EXPECT_TRUE(m.texts().isEmpty());
}

}   // namespace
