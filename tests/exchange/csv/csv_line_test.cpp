// The line format: how lines are split, how fields are written, and where lines end.
#include "exchange/csv/csv_conflicts.h"
#include "exchange/csv/csv_kinds.h"
#include "exchange/csv/csv_line.h"
#include "exchange/csv/csv_values.h"
#include "model/codeplug.h"
#include "model/lookups.h"

#include "app/text_helpers.h"
#include "platform/plain_number.h"
#include "platform/code_page.h"

#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <cstring>
#include <limits>

namespace {

QStringList Split(const QString& line, bool* overflow = nullptr) {
    SplitLine s;
    SplitListLine(line, s);
    if (overflow) *overflow = s.overflow;
    return QStringList(s.fields.begin(), s.fields.end());
}

TEST(CsvLine, SplitsAsTheWriterAndHandEditedFilesWriteFields) {
    struct Case {
        const char* line;
        QStringList fields;
    } cases[] = {
        {R"("12","a ""b"" c","x, y","")", {"12", "a \"b\" c", "x, y", ""}},
        {R"("a" more,"b")", {"a more", "b"}},   // text outside the quotes is kept
        {R"("Call Tone"1,"x")", {"Call Tone1", "x"}},
        {R"("open, never closed,"x")", {"open, never closed,x\""}},     // a comma in open quotes never ends a field
        {R"(plain,  kept  ,last   )", {"plain", "  kept  ", "last"}},   // only the last field loses trailing blanks
        {R"("a",)", {"a", ""}},
        {"", {""}},
        {R"("""")", {"\""}},
    };
    for (const Case& c : cases) EXPECT_EQ(Split(QString::fromUtf8(c.line)), c.fields) << c.line;
}

TEST(CsvLine, ThreeHundredFieldsSplitWholeAndMoreOverflow) {
    QStringList fields;
    for (int i = 0; i < CsvMaxFields; ++i) fields << QString::number(i);
    bool overflow = true;
    EXPECT_EQ(Split(fields.join(u','), &overflow).size(), CsvMaxFields);
    EXPECT_FALSE(overflow);
    const QStringList kept = Split(fields.join(u',') + QStringLiteral(",300"), &overflow);
    EXPECT_TRUE(overflow);
    EXPECT_EQ(kept.size(), CsvMaxFields);
    EXPECT_EQ(kept.last(), "299");
}

TEST(CsvLine, WrittenFieldsSplitBackToTheSameTexts) {
    const QStringList texts = {"",        "plain", "with \"quotes\"", "\"",         "\"\"", "comma, inside",
                               "\"start", "end\"", "x,\"y\",z",       "Zürich 日本"};
    QString line;
    for (const QString& t : texts) {
        if (!line.isEmpty()) line += u',';
        AppendQuotedField(line, t);
    }
    EXPECT_EQ(Split(line), texts);
}

TEST(CsvLine, LinesEndAtCrLfLfOrCrAndEmptyLinesAreSkipped) {
    for (const char* text : {"a\r\nb\r\n\r\nc\r\n", "a\nb\n\nc", "a\rb\r\rc\r", "a\r\n\nb\rc\n"}) {
        CsvLineReader reader(QString::fromLatin1(text));
        QStringList lines;
        QStringView line;
        while (reader.Next(line)) lines << line.toString();
        EXPECT_EQ(lines, QStringList({"a", "b", "c"})) << QByteArray(text).toHex().constData();
    }
}

TEST(CsvLine, LineBreaksInsideQuotesStayInTheirLine) {
    struct Case {
        const char* text;
        QStringList lines;
    } cases[] = {
        {"\"1\",\"Meet at\r\n5,6 pm\"\r\n\"5\",\"x\"\r\n", {"\"1\",\"Meet at\r\n5,6 pm\"", "\"5\",\"x\""}},
        {"\"a\nb\"\n\"\"\"\"\r\n\"c\rd\"", {"\"a\nb\"", "\"\"\"\"", "\"c\rd\""}},
        {"\"a \"\"b\"\"\r\nc\"\r\nd", {"\"a \"\"b\"\"\r\nc\"", "d"}},   // doubled quotes keep it open
        {"\"open\r\nto the end", {"\"open\r\nto the end"}},
    };
    for (const Case& c : cases) {
        CsvLineReader reader(QString::fromLatin1(c.text));
        QStringList lines;
        QStringView line;
        while (reader.Next(line)) lines << line.toString();
        EXPECT_EQ(lines, c.lines) << c.text;
    }
    EXPECT_EQ(Split(QStringLiteral("\"1\",\"Meet at\r\n5,6 pm\"")), QStringList({"1", "Meet at\r\n5,6 pm"}));
}

TEST(CsvLine, LineNumbersCountEveryLineEndOfTheFile) {
    struct Case {
        const char* text;
        std::vector<qint64> numbers;
    } cases[] = {
        {"a\r\nb\nc\rd", {1, 2, 3, 4}},
        {"\r\n\na\r\r\nb", {3, 5}},
        {"\"x\r\ny\nz\"\r\nb", {1, 4}},
    };
    for (const Case& c : cases) {
        CsvLineReader reader(QString::fromLatin1(c.text));
        std::vector<qint64> numbers;
        QStringView line;
        while (reader.Next(line)) numbers.push_back(reader.LineNumber());
        EXPECT_EQ(numbers, c.numbers) << c.text;
    }
    // A CR LF split between two texts of one file is one line end.
    CsvLineReader reader(QStringLiteral("a\r"));
    QStringView line;
    ASSERT_TRUE(reader.Next(line));
    EXPECT_FALSE(reader.Next(line));
    reader.Refill() = QStringLiteral("\nb\n\nc");
    ASSERT_TRUE(reader.Next(line));
    EXPECT_EQ(line, u"b");
    EXPECT_EQ(reader.LineNumber(), 2);
    ASSERT_TRUE(reader.Next(line));
    EXPECT_EQ(reader.LineNumber(), 4);
}

// A file is split as bytes and only its fields decoded; that must give what decoding the whole text
// and splitting it gives, in every code page, broken characters and quotes inside them included,
// wherever the blocks read end (inside a quoted line break, between CR and LF, in a character).
TEST(CsvLine, FileLinesSplitAsTheDecodedTextSplits) {
    struct Case {
        int codePage;
        bool utf8Mark;
        QByteArray bytes;
    } cases[] = {
        {1252, false, "\"1\",\"Z\xFCrich \x80\x81\",\"a \"\"b\"\" c\"\r\n\"2\",x\xE9\"y\"\xE9,  \xA0 last \xA0  \r\n"},
        {1252, false, QByteArray("\"a\0b\",\"c\" \0 d  \r\n\"\xFF\"\"\",\"line\r\nbreak\"\n", 33)},
        {1251, false, "\"\x98\xC0\xFF\",\"\xE9\"\r\n"},
        {28591, false, "\"\x80\xFF\",\xA0\r\n"},
        // A lead byte cut by a quote or a comma, a whole character, a lone lead byte at the end.
        {936, false, "\"\xD6\xD0\",\"\x81\"x,\x81,\"\xD6\"\"\"\r\nplain,\"ascii\"\r\n\xD6"},
        {950, false, "\"\xA4\xA4\xA4\",\xA4\"\x40\"\r\n"},
        {1252, true, "\"\xC3\xA9\",\"\xC3\"\xA9,\xE6\x97,\xE6\x97\xA5\r\n\"ascii\",\"\"\r\n"},
        // Empty lines, every kind of line end, quoted ones among them, and an end inside quotes.
        {1252, false, "\r\n\r\n\"a\r\nb\",\"c\"\r\r\n\nx\ry\r\n\"\r\",\"\n\"\n\r\"open\rz\r"},
    };
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const Case& c : cases) {
        const QString path = dir.filePath(QStringLiteral("lines.csv"));
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        if (c.utf8Mark) out.write("\xEF\xBB\xBF");
        out.write(c.bytes);
        out.close();

        const QString text = c.utf8Mark ? QString::fromUtf8(c.bytes) : CodePage::Decode(c.bytes, c.codePage);
        for (const qint64 block : {1, 2, 3, 7, 64 * 1024}) {
            CsvLineReader expected(text);
            CsvFileLines lines(path, c.codePage, block);
            ASSERT_TRUE(lines.Open(1 << 20));
            QStringView line;
            SplitLine want, got;
            int n = 0;
            while (expected.Next(line)) {
                ASSERT_TRUE(lines.Next()) << block << " " << c.bytes.toHex().constData();
                SplitListLine(line, want);
                lines.Split(got);
                EXPECT_EQ(got.fields, want.fields)
                    << c.codePage << " block " << block << " line " << n << " " << c.bytes.toHex().constData();
                EXPECT_EQ(lines.Text(), line.toString()) << block;
                EXPECT_EQ(lines.LineNumber(), expected.LineNumber()) << block;
                ++n;
            }
            EXPECT_FALSE(lines.Next());
            EXPECT_GT(n, 0);
        }
    }
}

// A field is trimmed as TrimAtNul trims it, wherever its NUL stands among characters of every
// range (those with the high bit set as well), and is handed back itself when nothing goes.
TEST(CsvLine, FieldsTrimAsTrimAtNulTrims) {
    const char16_t pool[] = {u'a', u' ', u'\0', u'\x8000', u'\xFFFF', u'\x0100', u'\x0001', u'\x7FFF'};
    QString trimmed;
    for (int length = 1; length <= 9; ++length)
        for (int seed = 0; seed < 200; ++seed) {
            QString text;
            for (int i = 0; i < length; ++i) text += QChar(pool[(seed * 7 + i * (seed % 5 + 1)) % std::size(pool)]);
            const QString& got = CsvTrim(text, trimmed);
            EXPECT_EQ(got, TrimAtNul(text)) << text.toUcs4().size() << " " << seed;
            if (TrimAtNul(text) == text) {
                EXPECT_EQ(&got, &text) << seed;
            }
        }
}

// The shortcut for plain decimals gives the general parser's value bit for bit, or leaves the text
// to it.
TEST(PlainNumber, GivesTheGeneralParsersValueOrDeclines) {
    struct Case {
        const char* text;
        bool plain;
    } cases[] = {
        {"0", true},
        {"-0", true},
        {"-0.0", true},
        {"438.12500", true},
        {"0.1", true},
        {"0.3", true},
        {"999.99999", true},
        {"123456789012345", true},
        {"-12345678901.2345", true},
        {"1.00000000000001", true},
        {"0.00000000000001", true},
        {"0.000000000000001", false},
        {"1234567890123456", false},
        {"1.", false},
        {".5", false},
        {"-", false},
        {"", false},
        {"+1", false},
        {"1e5", false},
        {" 1", false},
        {"1 ", false},
        {"1.2.3", false},
        {"--1", false},
    };
    for (const Case& c : cases) {
        const QString text = QString::fromLatin1(c.text);
        double plain = 0, general = 0;
        ASSERT_EQ(ReadPlainDecimal(reinterpret_cast<const char16_t*>(text.constData()), text.size(), plain), c.plain)
            << c.text;
        ASSERT_EQ(ReadPlainDecimal(c.text, text.size(), general), c.plain) << c.text;
        EXPECT_EQ(std::memcmp(&plain, &general, sizeof plain), 0) << c.text;
        if (!c.plain) continue;
        ASSERT_TRUE(TryParseNumber(text, general)) << c.text;
        EXPECT_EQ(std::memcmp(&plain, &general, sizeof plain), 0) << c.text << " " << plain << " " << general;
    }
}

// The duplicate check writes numbers without the general formatter where it can: the same texts.
TEST(CsvNumberTexts, FiveDecimalsAndWholeNumbersAsTheFormatterWritesThem) {
    std::vector<double> values = {0,
                                  -0.0,
                                  1e-9,
                                  0.000005,
                                  0.0000049999,
                                  0.015625,
                                  145.015625,
                                  145.5,
                                  145.500004,
                                  438.12500,
                                  999.99999,
                                  999.999995,
                                  9999.999995,
                                  1e4,
                                  123456789.125,
                                  -145.5,
                                  1e300,
                                  std::nextafter(0.5, 1.0),
                                  std::numeric_limits<double>::denorm_min()};
    // Every step of the channel rasters across the bands, and values near halves between them.
    for (int i = 0; i < 200000; i += 7) {
        values.push_back(100 + i * 0.00625);
        values.push_back(100 + i * 0.00625 + 0.000005);
        values.push_back(400 + i * 0.0025 + 0.0000050000001);
    }
    for (const double v : values) {
        QString text = QStringLiteral("x");
        CsvAppendFixed5(text, v);
        ASSERT_EQ(text, u'x' + FormatFixed(v, 5)) << v;
    }
    for (const int64_t n : {int64_t{0}, int64_t{7}, int64_t{-255}, int64_t{1234567890123}, INT64_MIN, INT64_MAX}) {
        QString text;
        CsvAppendNumber(text, n);
        EXPECT_EQ(text, QString::number(n)) << n;
    }
}

// A staged channel's frequency enters its duplicate key as its five-decimal text read back and
// written again: the same text as the row's for every value, near halves and the range's ends included.
TEST(CsvNumberTexts, AStagedFrequencyKeysAsItsTextReadBack) {
    std::vector<double> values = {0,
                                  -0.0,
                                  1e-9,
                                  0.000005,
                                  0.0000049999,
                                  145.015625,
                                  438.12500,
                                  999.99999,
                                  999.999995,
                                  9999.99999,
                                  9999.999995,
                                  9999.9999951,
                                  1e4,
                                  123456789012.345678,
                                  -145.5,
                                  1e300,
                                  std::numeric_limits<double>::denorm_min(),
                                  std::numeric_limits<double>::infinity(),
                                  std::numeric_limits<double>::quiet_NaN()};
    for (int i = 0; i < 100000; i += 3) {
        values.push_back(i * 0.1 + 0.000005);
        values.push_back(std::nextafter(i * 0.1 + 0.000005, 0.0));
        values.push_back(i * 0.0999999937);
    }
    for (const double v : values) {
        QString text;
        CsvAppendFixed5(text, v);
        double back = 0;
        if (CsvNumber(text, back)) {
            text.clear();
            CsvAppendFixed5(text, back);
        }
        QString key;
        AppendChannelConflictRest(key, v, u"c", 7, true);
        ASSERT_EQ(key, QStringLiteral("\x1f%1\x1f"
                                      "c\x1f"
                                      "7\x1f"
                                      "1")
                           .arg(text))
            << v;
    }
}

// A channel's transmit frequency as references capture it: the lookup's value (its text read back),
// bit for bit, for each shift direction, near halves of the last digit, exact halves, values the
// quick path leaves to the text, unused channels and the VFOs.
TEST(CsvNumberTexts, ATransmitFrequencyIsTheLookupsWithoutItsText) {
    auto set = Codeplug::Create();
    struct Case {
        double rx, offset;
        int16_t dup;
    };
    std::vector<Case> cases = {{145.015625, 0, 0}, {145.0, 0.015625, 1}, {438.125, 7.6, 2}, {0.000005, 0, 0},
                               {1.0, 5.0, 2},      {9999.999995, 0, 0},  {12000.5, 0, 0},   {145.5, 0.6, 3}};
    for (int i = 0; i < 3000; ++i)
        cases.push_back({136 + i * 0.00625 + (i % 4 == 0 ? 0.000005 : 0), i % 3 ? 5.0 + i * 0.0000049 : 0,
                         static_cast<int16_t>(i % 3)});
    ASSERT_LE(cases.size(), static_cast<size_t>(Codeplug::Channels));
    for (size_t i = 0; i < cases.size(); ++i) {
        ChannelData& ch = set->ChannelDadas[i];
        ch.Valid = 1;
        ch.RX_Fre = cases[i].rx;
        ch.Offset_Fre = cases[i].offset;
        ch.Dup = cases[i].dup;
    }
    set->ChannelDadas[1].Valid = 0;
    set->ChannelDadas[Codeplug::Channels].Valid = 1;   // a VFO is never a channel of a list
    for (int32_t i : {-1, static_cast<int32_t>(cases.size()), Codeplug::Channels, Codeplug::ChannelCount}) {
        EXPECT_EQ(CsvTxFrequency(*set, i), Get_CH_TxFre(*set, i)) << i;
    }
    for (size_t i = 0; i < cases.size(); ++i) {
        const double want = Get_CH_TxFre(*set, static_cast<int32_t>(i));
        const double got = CsvTxFrequency(*set, static_cast<int32_t>(i));
        ASSERT_EQ(std::memcmp(&got, &want, sizeof got), 0) << i << " " << got << " " << want;
    }
}

// The name index the reference binding uses: the first (or last) index of each name, across the
// table's growth, for names that differ in one character, in length only, or are empty.
TEST(NameIndexes, GiveTheFirstOrLastIndexOfEachName) {
    std::vector<std::u16string> names;
    for (int i = 0; i < 3000; ++i)
        names.push_back(u"N" + std::u16string(static_cast<size_t>(i % 7), u'x') +
                        QString::number(i % 700).toStdU16String());
    names.push_back(u"");
    names.push_back(u"N");
    names.push_back(u"");
    for (const bool last : {false, true}) {
        NameIndex index;
        std::map<std::u16string, int32_t> want;
        for (size_t i = 0; i < names.size(); ++i) {
            index.Add(names[i], static_cast<int32_t>(i), last);
            const auto [at, added] = want.try_emplace(names[i], static_cast<int32_t>(i));
            if (!added && last) at->second = static_cast<int32_t>(i);
        }
        ASSERT_LT(want.size(), names.size());   // names repeat
        for (const auto& [name, i] : want) ASSERT_EQ(index.Find(name), i) << last;
        EXPECT_EQ(index.Find(u"Nx"), -1);
        EXPECT_EQ(index.Find(u"N0 "), -1);
    }
    EXPECT_EQ(NameIndex().Find(u"N"), -1);
}

TEST(CsvKinds, LimitsCaptionsAndFolders) {
    EXPECT_EQ(GetListMaxCount(0), 4002);
    EXPECT_EQ(GetListMaxCount(15), 500000);
    EXPECT_EQ(GetListMaxCount(24), 255);
    EXPECT_EQ(GetListMaxCount(25), -1);
    EXPECT_EQ(GetListMaxCount(-1), -1);
    EXPECT_EQ(ListColumnCount(2, false), 5);
    EXPECT_EQ(ListColumnCount(2, true), 11);
    EXPECT_EQ(ListCaptionKey(19), 29129);
    EXPECT_EQ(ListCaptionKey(20), 291100);
    EXPECT_EQ(ListFileName(15), "ContactDatabase.CSV");
    EXPECT_EQ(GetFileDir("D:\\lists\\all.LST"), "D:\\lists");
    EXPECT_EQ(GetFileDir("D:\\lists\\"), "D:\\lists");
    EXPECT_EQ(GetFileDir("/tmp/x/all.LST"), "/tmp/x");
}

}   // namespace
