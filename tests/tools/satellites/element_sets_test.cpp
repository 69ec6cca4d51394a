// Element sets into the satellite table: the text check, the three merges, the known satellites'
// defaults, and a cross-check of the kept columns against an independent element-set parser.
#include "tools/satellites/element_sets.h"

#include <QFile>
#include <QTemporaryDir>
#include "sat_fixtures.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// A valid set for a name, its satellite number n.
QString Set(const QString& name, int n) {
    // Index 0 is the first set's name, so items 1 and 2 are its two element lines.
    const QStringList verSets = SplitSourceLines(QString::fromLatin1(SatTestData("sgp4_sets.txt")));
    auto fix = [n](QString line) {
        // Columns 2 to 6 hold the satellite number, written here zero-padded to five digits.
        line.replace(2, 5, QStringLiteral("%1").arg(n, 5, 10, QLatin1Char('0')));
        int sum = 0;
        // The checksum adds each digit's value, counts each '-' as 1 and everything else as 0. For
        // example, digits adding to 123 with two minus signs give 125, so column 68 gets '5'.
        for (int i = 0; i < 68; ++i) sum += line[i].isDigit() ? line[i].digitValue() : line[i] == QLatin1Char('-');
        line[68] = QChar(u'0' + sum % 10);
        return line;
    };
    // Both lines get the same number, so the pair agrees.
    return name + "\n" + fix(verSets[1]) + "\n" + fix(verSets[2]) + "\n";
}

// The verification sets are loaded twice, once with LF and once with CRLF line ends. Each of the
// 10 rows is checked against the values of the independent parser, ten numbers per line of
// sgp4_fields.txt.
TEST(ElementSets, VerificationSetLoadsWithBothLineEndsAndMatchesTheIndependentParser) {
    const QString lf = QString::fromLatin1(SatTestData("sgp4_sets.txt"));
    ASSERT_FALSE(lf.isEmpty());
    QString crlf = lf;
    crlf.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    const QStringList expected = QString::fromLatin1(SatTestData("sgp4_fields.txt")).split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(expected.size(), 10);
    for (const QString& text : {lf, crlf}) {
        auto t = FreshTable();
        QString error;
        ASSERT_TRUE(MergeSourceTexts(*t, {text}, MergeKind::Positional, error)) << error.toStdString();
        for (int k = 0; k < 10; ++k) {
            const SatelliteRecord& r = (*t)[k];
            EXPECT_TRUE(r.TLE_Name.startsWith(QStringLiteral("VER "))) << k;
            // With CRLF text, a name keeping its CR would break key matches and trimmed names.
            EXPECT_FALSE(r.TLE_Name.contains('\r'));
            const QStringList v = expected[k].split(' ');
            // Line-1 part: yyddd.dddddddd, a blank, the first derivative of the mean motion.
            const QString l1 = r.TLE_Line1;
            EXPECT_EQ(l1.left(2).toInt(), int(v[0].toDouble())) << k;
            EXPECT_NEAR(l1.mid(2, 12).toDouble(), v[1].toDouble(), 1e-9) << k;
            EXPECT_NEAR(l1.mid(15, 10).toDouble(), v[2].toDouble(), 1e-12) << k;
            // Line-2 part: inclination, node, eccentricity (decimal point assumed), perigee,
            // anomaly, mean motion, revolution number.
            const QString l2 = r.TLE_Line2;
            EXPECT_NEAR(l2.mid(0, 8).toDouble(), v[3].toDouble(), 1e-9) << k;
            EXPECT_NEAR(l2.mid(9, 8).toDouble(), v[4].toDouble(), 1e-9) << k;
            // The eccentricity is stored without its leading "0.", so it is added before
            // converting.
            EXPECT_NEAR(("0." + l2.mid(18, 7)).toDouble(), v[5].toDouble(), 1e-12) << k;
            EXPECT_NEAR(l2.mid(26, 8).toDouble(), v[6].toDouble(), 1e-9) << k;
            EXPECT_NEAR(l2.mid(35, 8).toDouble(), v[7].toDouble(), 1e-9) << k;
            EXPECT_NEAR(l2.mid(44, 11).toDouble(), v[8].toDouble(), 1e-8) << k;
            EXPECT_EQ(l2.mid(55, 5).trimmed().toInt(), int(v[9].toDouble())) << k;
        }
    }
}

// Each text must be refused with an error. The table, including the preset name in row 0, must
// stay unchanged.
TEST(ElementSets, TextsThatAreNotElementSetsChangeNothing) {
    const QString good = Set("AO-91", 43017);
    const QStringList l = SplitSourceLines(good);
    const QString cases[] = {
        "",
        "<html><body>404 Not Found</body></html>\n",
        "No GP data found\n",
        good.left(good.size() / 2),                                                // cut short
        QString(good).replace(l[1].right(1) + "\n", "0\n"),                        // checksum
        l[0] + "\n" + l[2] + "\n" + l[1] + "\n",                                   // lines swapped
        l[0] + "\n" + l[1] + "\n" + QString(l[2]).replace(2, 5, "12345") + "\n",   // numbers differ
    };
    for (const QString& text : cases) {
        auto t = FreshTable();
        (*t)[0].TLE_Name = FixedField("AO-91", kSatNameLen);
        const auto before = std::make_unique<SatelliteTable>(*t);
        QString error;
        EXPECT_FALSE(MergeSourceTexts(*t, {text}, MergeKind::Full, error)) << text.toStdString();
        EXPECT_FALSE(error.isEmpty());
        EXPECT_EQ(*t, *before);
    }
}

// One damaged set among whole ones: the whole sets are used, in order, and the damaged set's lines
// are named with their numbers in the text (blank lines counted) and why.
TEST(ElementSets, DamagedSetsAreLeftOutAndTheirLinesNamed) {
    // Three sets make nine lines: 0 to 2 are AAA, 3 to 5 are BBB and 6 to 8 are CCC. Each case
    // damages BBB only.
    const QStringList l = SplitSourceLines(Set("AAA", 1) + Set("BBB", 2) + Set("CCC", 3));
    // The same checksum rule as Set, so in the "numbers differ" case the satellite number is the
    // only fault.
    const auto withChecksum = [](QString line) {
        int sum = 0;
        for (int i = 0; i < 68; ++i) sum += line[i].isDigit() ? line[i].digitValue() : line[i] == QLatin1Char('-');
        line[68] = QChar(u'0' + sum % 10);
        return line;
    };
    QString badDigit = l[4];
    // Adding 3 modulo 10 always gives a different digit, so the checksum is always wrong.
    badDigit[68] = QChar(u'0' + (badDigit[68].digitValue() + 3) % 10);
    const struct {
        const char* what;
        QStringList lines;
        QStringList problems;   // the start of each named line
    } cases[] = {
        {"checksum digit",
         {l[0], l[1], l[2], l[3], badDigit, l[5], l[6], l[7], l[8]},
         {"Line 5: its checksum digit is"}},
        {"line cut short",
         {l[0], l[1], l[2], l[3], l[4], l[5].left(40), l[6], l[7], l[8]},
         {"Line 6: it has 40 characters"}},
        {"line 1 missing",
         {l[0], l[1], l[2], l[3], l[5], l[6], l[7], l[8]},
         {"Line 4: no line 1 and line 2 follow", "Line 5: an element line without a name line"}},
        {"satellite numbers differ",
         {l[0], l[1], l[2], l[3], l[4], withChecksum(QString(l[5]).replace(2, 5, "00009")), l[6], l[7], l[8]},
         {"Line 6: its satellite number differs"}},
        {"blank lines counted",
         {l[0], l[1], l[2], "", "", l[3], l[4], l[5].left(68) + "x", l[6], l[7], l[8]},
         {"Line 8: its last character is no checksum digit"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto t = FreshTable();
        QString error;
        MergeResult r;
        ASSERT_TRUE(MergeSourceTexts(*t, {c.lines.join('\n')}, MergeKind::Positional, error, &r))
            << error.toStdString();
        // AAA and CCC fill rows 0 and 1 in order, and the damaged BBB leaves no row behind.
        EXPECT_EQ((*t)[0].TLE_Name.trimmed(), QStringLiteral("AAA"));
        EXPECT_EQ((*t)[1].TLE_Name.trimmed(), QStringLiteral("CCC"));
        EXPECT_FALSE(IsSatelliteRowInUse((*t)[2]));
        ASSERT_EQ(r.leftOut.size(), c.problems.size()) << r.leftOut.join('|').toStdString();
        for (qsizetype i = 0; i < c.problems.size(); ++i)
            EXPECT_TRUE(r.leftOut[i].startsWith(c.problems[i])) << r.leftOut[i].toStdString();
    }
    // Only damaged sets: refused, the table unchanged, and the lines named in the error.
    auto t = FreshTable();
    QString error;
    // With only BBB's lines, the bad digit is the second line of the text. No set is whole, so the
    // merge fails and names it in the error.
    EXPECT_FALSE(MergeSourceTexts(*t, {l[3] + "\n" + badDigit + "\n" + l[5] + "\n"}, MergeKind::Full, error));
    EXPECT_TRUE(error.contains(QStringLiteral("Line 2: its checksum digit is"))) << error.toStdString();
    EXPECT_FALSE(IsSatelliteRowInUse((*t)[0]));
}

// With 13 reasons, the first ten are shown, then a count of the other three, for 11 lines. Two
// reasons are just joined with newlines and get no count line.
TEST(ElementSets, ManyLeftOutLinesAreShownTenAndCounted) {
    QStringList problems;
    for (int i = 1; i <= 13; ++i) problems << QStringLiteral("Line %1: x").arg(i);
    const QStringList shown = LeftOutLinesText(problems).split('\n');
    ASSERT_EQ(shown.size(), 11);
    EXPECT_EQ(shown[9], QStringLiteral("Line 10: x"));
    EXPECT_EQ(shown[10], QStringLiteral("(and 3 more)"));
    EXPECT_EQ(LeftOutLinesText(problems.mid(0, 2)), QStringLiteral("Line 1: x\nLine 2: x"));
}

// A key matches only as a whole word in the name, regardless of case. "ISS" inside SWISSCUBE does
// not match, nor does "AO-27" followed by another digit, but a hyphen within the key is matched as
// part of it.
TEST(ElementSets, KeysMatchWholeWords) {
    const struct {
        const char* name;
        const char* key;
        bool hit;
    } cases[] = {
        {"ISS (ZARYA)", "iss", true},     {"SWISSCUBE", "iss", false},         {"MISSION ISS", "iss", true},
        {"LILACSAT-2", "lilacsat", true}, {"EYESAT A (AO-27)", "ao-27", true}, {"AO-273", "ao-27", false},
        {"TEVEL2-2", "tevel2-2", true},   {"TEVEL2-22", "tevel2-2", false},    {"po-101", "po-101", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ContainsKeyWord(QLatin1String(c.name), QLatin1String(c.key)), c.hit) << c.name << " " << c.key;
}

// Row 0 already holds an SO-50 name with the user's values. Seven sets give 2 updates and 5
// appends: SO-50 goes into row 0, the second AO-27 into row 5, and the others into rows 1 to 5 in
// order. Row 0 keeps its name, frequency and DeDcs but gets the element lines. Appended rows get
// known-satellite defaults only when a key matches.
TEST(ElementSets, FullMergeAppendsUpdatesAndGivesDefaultsToNewRowsOnly) {
    auto t = FreshTable();
    // A row in use before keeps the user's values even for a known satellite.
    (*t)[0].TLE_Name = FixedField("SAUDISAT 1C (SO-50)", kSatNameLen);
    (*t)[0].rxFreq1 = FixedField("1", kSatFreqLen);
    (*t)[0].DeDcs = 5;
    const QString text = Set("SO-50", 27607) + Set("ao-91", 43017) + Set("ISS (ZARYA)", 25544) +
                         Set("SWISSCUBE", 35932) + Set("UNKNOWN SAT", 11111) + Set("EYESAT A (AO-27)", 22825) +
                         Set("EYESAT A (AO-27)", 22825);
    QString error;
    MergeResult r;
    ASSERT_TRUE(MergeSourceTexts(*t, {text}, MergeKind::Full, error, &r)) << error.toStdString();
    EXPECT_EQ(r.updated, 2);   // SO-50 into row 0 by its key; the second AO-27 into its own row
    EXPECT_EQ(r.appended, 5);
    EXPECT_EQ((*t)[0].TLE_Name.trimmed(), QStringLiteral("SAUDISAT 1C (SO-50)"));
    EXPECT_EQ((*t)[0].rxFreq1.trimmed(), QStringLiteral("1"));
    EXPECT_EQ((*t)[0].DeDcs, 5);
    EXPECT_FALSE((*t)[0].TLE_Line1.trimmed().isEmpty());
    const SatelliteRecord& ao91 = (*t)[1];
    EXPECT_EQ(ao91.TLE_Name.trimmed(), QStringLiteral("ao-91"));
    EXPECT_EQ(ao91.rxFreq1, QStringLiteral("14596000"));
    EXPECT_EQ(ao91.txFreq1, QStringLiteral("43525000"));
    EXPECT_EQ(ao91.TxCdt, 1);
    EXPECT_EQ(ao91.EnCtc, 1);
    EXPECT_EQ(ao91.isOk, 1);
    EXPECT_EQ((*t)[2].rxFreq1, QStringLiteral("43780000"));
    // SWISSCUBE is appended with no defaults: isOk 0 and a frequency of "0".
    EXPECT_EQ((*t)[3].TLE_Name.trimmed(), QStringLiteral("SWISSCUBE"));
    EXPECT_EQ((*t)[3].isOk, 0);   // "iss" is no word of its name
    EXPECT_EQ((*t)[3].rxFreq1.trimmed(), QStringLiteral("0"));
    EXPECT_EQ((*t)[5].TLE_Name.trimmed(), QStringLiteral("EYESAT A (AO-27)"));
    EXPECT_FALSE(IsSatelliteRowInUse((*t)[6]));

    // The same run again appends nothing.
    const auto once = std::make_unique<SatelliteTable>(*t);
    // Every set now finds its row, so nothing is appended and the table does not change.
    ASSERT_TRUE(MergeSourceTexts(*t, {text}, MergeKind::Full, error, &r));
    EXPECT_EQ(r.appended, 0);
    EXPECT_EQ(*t, *once);
}

// A positional merge over rows with these names gives them their defaults. The ISS row keeps its
// DeDcs 77 but EnDcs becomes 0, while IO-86 gets DeDcs 0 and EnCtc 9.
TEST(ElementSets, IssDefaultsKeepTheReceiveDcs) {
    auto t = FreshTable();
    (*t)[0].TLE_Name = FixedField("ISS (ZARYA)", kSatNameLen);
    (*t)[0].DeDcs = 77;
    (*t)[0].EnDcs = 66;
    (*t)[1].TLE_Name = FixedField("IO-86", kSatNameLen);
    (*t)[1].DeDcs = 77;
    QString error;
    ASSERT_TRUE(MergeSourceTexts(*t, {Set("ISS (ZARYA)", 25544) + Set("IO-86", 40931)}, MergeKind::Positional, error));
    EXPECT_EQ((*t)[0].DeDcs, 77);
    EXPECT_EQ((*t)[0].EnDcs, 0);
    EXPECT_EQ((*t)[1].DeDcs, 0);
    EXPECT_EQ((*t)[1].EnCtc, 9);
}

// TleOnly merges a set into the row whose name it matches, here LILACSAT-2 for "CAS-3H (LILACSAT
// 1)", and writes only the element lines. The name and frequency stay, and the unmatched OTHER is
// not appended.
TEST(ElementSets, TleOnlyUpdateAndTableLimits) {
    auto t = FreshTable();
    (*t)[0].TLE_Name = FixedField("LILACSAT-2", kSatNameLen);
    (*t)[0].rxFreq1 = FixedField("1", kSatFreqLen);
    QString error;
    MergeResult r;
    ASSERT_TRUE(
        MergeSourceTexts(*t, {Set("CAS-3H (LILACSAT 1)", 40908) + Set("OTHER", 12345)}, MergeKind::TleOnly, error, &r));
    EXPECT_EQ(r.updated, 1);
    EXPECT_EQ(r.appended, 0);
    EXPECT_EQ((*t)[0].TLE_Name.trimmed(), QStringLiteral("LILACSAT-2"));
    EXPECT_EQ((*t)[0].rxFreq1.trimmed(), QStringLiteral("1"));
    EXPECT_FALSE((*t)[0].TLE_Line2.trimmed().isEmpty());
    EXPECT_FALSE(IsSatelliteRowInUse((*t)[1]));

    // A full table takes nothing more, and says so.
    for (int i = 0; i < kSatelliteRows; ++i)
        (*t)[i].TLE_Name = FixedField(QStringLiteral("ROW %1").arg(i), kSatNameLen);
    // NEW has no row and sets tableFull. ROW 7 still updates its own row.
    ASSERT_TRUE(MergeSourceTexts(*t, {Set("NEW", 1) + Set("ROW 7", 2)}, MergeKind::Full, error, &r));
    EXPECT_TRUE(r.tableFull);
    EXPECT_EQ(r.appended, 0);
    EXPECT_EQ(r.updated, 1);
    EXPECT_FALSE((*t)[7].TLE_Line1.trimmed().isEmpty());

    // A positional load of 201 sets fails and changes nothing.
    QString many;
    // 201 sets are numbered 1 to 201 so each is valid and distinct; the positional load refuses
    // the text with that error and changes nothing.
    for (int i = 0; i < 201; ++i) many += Set(QStringLiteral("S%1").arg(i), i + 1);
    const auto before = std::make_unique<SatelliteTable>(*t);
    EXPECT_FALSE(MergeSourceTexts(*t, {many}, MergeKind::Positional, error));
    EXPECT_EQ(error, QStringLiteral("GPS Data Down Error"));
    EXPECT_EQ(*t, *before);
}

// Several texts are merged as one run. The GP "no data" answers, with either line end, add
// nothing, and the one real set lands in row 0.
TEST(ElementSets, GpAnswersWithoutDataAreDropped) {
    auto t = FreshTable();
    QString error;
    ASSERT_TRUE(MergeSourceTexts(*t, {"No GP data found\r\n", Set("ao-91", 43017), "No GP data found\n"},
                                 MergeKind::Full, error));
    EXPECT_EQ((*t)[0].TLE_Name.trimmed(), QStringLiteral("ao-91"));
}

}   // namespace
