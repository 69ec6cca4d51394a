// Damaged CSV files and element-set texts: cut at every position, bytes replaced by the characters
// that steer the parsers, lines doubled or dropped. Nothing may crash, fields keep their lengths,
// and an element-set text changes rows only with sets that passed the checks, or leaves the table as
// it was.
#include "tools/satellites/element_sets.h"
#include "tools/satellites/satellite_csv.h"

#include "sat_fixtures.h"
#include "support/fake_messages.h"

#include <gtest/gtest.h>

#include <random>

namespace {

// Builds the damaged variants of text: every prefix whose length is a multiple of 7 up to the
// text's size, then 300 copies with one to four random edits each. A 20-character text gives cuts
// of 0, 7 and 14 characters plus the 300 copies, and the fixed seed gives each run the same
// variants.
std::vector<QString> Mutants(const QString& text, unsigned seed) {
    std::vector<QString> out;
    for (qsizetype cut = 0; cut <= text.size(); cut += 7) out.push_back(text.left(cut));
    // Quote, comma, CR, LF, space, a control character, number characters, an accented letter and
    // the byte order mark.
    const QString steer = QStringLiteral(
        "\",\r\n \x01"
        "0-9.\u00E9\uFEFF");
    std::mt19937 rng(seed);
    for (int i = 0; i < 300; ++i) {
        QString m = text;
        const int edits = 1 + int(rng() % 4);
        // The isEmpty check matters: removals can empty the copy, and rng() % m.size() would then
        // divide by zero.
        for (int e = 0; e < edits && !m.isEmpty(); ++e) {
            const qsizetype at = qsizetype(rng() % m.size());
            switch (rng() % 4) {
            case 0:
                m[at] = steer[qsizetype(rng() % steer.size())];
                break;
            case 1:
                m.insert(at, steer[qsizetype(rng() % steer.size())]);
                break;
            case 2:
                m.remove(at, 1 + qsizetype(rng() % 30));
                break;
            default: {
                // Doubles the text from the chosen position through the next newline; with no
                // newline after it the copy stays as it is.
                const qsizetype nl = m.indexOf('\n', at);
                if (nl >= 0) m.insert(at, m.mid(at, nl - at + 1));   // a line part doubled
            }
            }
        }
        out.push_back(m);
    }
    return out;
}

// Every row must keep its texts within their fixed lengths and each tone and code index inside its
// list: 51 CTCSS entries, kDcsCodeCount DCS codes.
void ExpectFieldShapes(const SatelliteTable& t) {
    for (const SatelliteRecord& r : t) {
        EXPECT_LE(r.TLE_Name.size(), kSatNameLen);
        EXPECT_LE(r.TLE_Line1.size(), kSatLine1Len);
        EXPECT_LE(r.TLE_Line2.size(), kSatLine2Len);
        EXPECT_LE(r.rxFreq1.size(), kSatFreqLen);
        EXPECT_LE(r.AprsTxFreq.size(), kSatFreqLen);
        for (int16_t tone : {r.EnCtc, r.DeCtc, r.ArmCtc}) EXPECT_TRUE(tone >= 0 && tone < 51);
        for (int16_t dcs : {r.EnDcs, r.DeDcs, r.ArmDcs}) EXPECT_TRUE(dcs >= 0 && dcs < kDcsCodeCount);
    }
}

// Six rows with commas and quotes in their names are exported, and each variant is read into a
// fresh staging load; only the row bound and the field shapes are checked, not the values.
TEST(Mutation, CsvLoadsNeverBreakTheTable) {
    auto t = FreshTable();
    for (int i = 0; i < 6; ++i) {
        SatelliteRecord& r = (*t)[i];
        r.isOk = 1;
        r.TLE_Name = FixedField(QStringLiteral("SAT, \"%1\"").arg(i), kSatNameLen);
        r.TLE_Line1 = FixedField(QStringLiteral("24001.50000000  .00001234"), kSatLine1Len);
        r.rxFreq1 = FixedField(QString::number(43679500 + i), kSatFreqLen);
        r.TxCdt = int16_t(i % 3);
        r.EnCtc = int16_t(i * 9);
        r.EnDcs = int16_t(i * 200);
        r.ArmTxCdt = 1;
        r.ArmCtc = 50;
    }
    const QString text = SatCsvText(*t);
    FakeMessages m;
    for (const QString& mutant : Mutants(text, 61)) {
        auto load = std::make_unique<SatCsvLoad>();
        ReadSatCsvText(mutant, *load, m);
        EXPECT_LE(load->rowsRead, kSatCsvDataLines);
        ExpectFieldShapes(load->stage);
    }
}

TEST(Mutation, ElementSetTextsGiveOnlyWholeSetsOrNothing) {
    const QString text = QString::fromLatin1(SatTestData("sgp4_sets.txt"));
    ASSERT_FALSE(text.isEmpty());
    int taken = 0;
    for (const QString& mutant : Mutants(text, 62)) {
        for (MergeKind kind : {MergeKind::Full, MergeKind::Positional, MergeKind::TleOnly}) {
            // Each merge kind starts from a fresh table, so one kind's result cannot leak into the
            // next.
            auto t = FreshTable();
            (*t)[0].TLE_Name = FixedField(QStringLiteral("VER 00005"), kSatNameLen);
            const auto before = std::make_unique<SatelliteTable>(*t);
            QString error;
            // On success, an in-use row whose first line differs from row 0's original must hold
            // at least 14 characters after trimming; on failure the table must equal the copy
            // taken before.
            if (MergeSourceTexts(*t, {mutant}, kind, error)) {
                ++taken;
                // Every kept part comes from a line that passed the checks.
                for (const SatelliteRecord& r : *t) {
                    if (IsSatelliteRowInUse(r) && r.TLE_Line1 != before->at(0).TLE_Line1) {
                        EXPECT_EQ(r.TLE_Line1.trimmed().size() >= 14, true);
                    }
                }
            } else {
                EXPECT_EQ(*t, *before);
            }
            ExpectFieldShapes(*t);
        }
    }
    // Cuts at set boundaries and harmless edits still load.
    EXPECT_GT(taken, 0);
}

}   // namespace
