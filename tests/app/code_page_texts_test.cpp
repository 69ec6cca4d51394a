#include "app/code_page_texts.h"
#include "app/comm_data.h"
#include "host_state_guard.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

const uint32_t Field = 0x00200010;

Bytes Padded(Bytes b, size_t n, uint8_t fill = 0x00) {
    b.resize(n, fill);
    return b;
}
Bytes Ascii(const char* s) { return Bytes(s, s + std::strlen(s)); }
Bytes Cat(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}
QString WithNul(const QString& s) { return s + QChar(0); }

class CodePageTextsTest : public ::testing::Test {
protected:
    void SetUp() override { ClearCommData(); }
    void TearDown() override { ClearCommData(); }

    static void Put(uint32_t address, const Bytes& b) { CommData.Write(address, b.data(), static_cast<uint32_t>(b.size())); }
    static Bytes Take(uint32_t address, size_t n) {
        Bytes b(n);
        CommData.Read(address, b.data(), static_cast<uint32_t>(n));
        return b;
    }
    // Locale id, major version and edition as start-up would find them.
    static void Host(const char* lcid, int major, const char* edition) {
        HostStateGuard::SetHost(lcid, major);
        Edition = edition;
    }

    HostStateGuard guard;
};

const QString Han8 = QString::fromUtf8("中文名字测试一二");
const Bytes Han8Bytes = {0xD6, 0xD0, 0xCE, 0xC4, 0xC3, 0xFB, 0xD7, 0xD6,
                         0xB2, 0xE2, 0xCA, 0xD4, 0xD2, 0xBB, 0xB6, 0xFE};   // CP936

TEST_F(CodePageTextsTest, CodePageFollowsLocaleVersionAndEdition) {
    struct Case { const char* lcid; int major; const char* edition; int codePage; bool singleByte; };
    const Case cases[] = {
        {"409", 5, "", 1252, false},          {"409", 6, "", 936, false},
        {"409", 10, "", 936, false},          {"804", 5, "", 936, false},
        {"404", 5, "", 936, false},           {"C0A", 5, "", 1252, false},
        {"419", 10, "", 1251, false},         {"407", 10, "", 1252, false},
        {"407", 10, "Soft_German", 1252, false},   // a German system keeps its own code page
        {"409", 10, "Soft_German", 936, true},
        {"419", 5, "Soft_German", 1251, true},
        {"409", 10, "soft_german", 936, false},
    };
    for (const auto& c : cases) {
        Host(c.lcid, c.major, c.edition);
        EXPECT_EQ(RadioTextCodePage(), c.codePage) << c.lcid << " " << c.major << " " << c.edition;
        EXPECT_EQ(RadioTextSingleByte(), c.singleByte) << c.lcid << " " << c.major << " " << c.edition;
    }
}

TEST_F(CodePageTextsTest, ReadsFixedFields) {
    struct Case { const char* edition; Bytes field; QString text; };
    const Case cases[] = {
        {"", Padded(Ascii("Zone 1"), 16), WithNul("Zone 1")},
        {"", Padded({0xFF}, 16, 0x41), WithNul("")},                      // erased memory
        {"", Padded(Ascii("AB  "), 16), WithNul("AB  ")},                // blanks before the NUL stay
        {"", Ascii("ABCDEFGHIJKLMN  "), WithNul("ABCDEFGHIJKLMN")},      // a full field loses them
        {"", Ascii("ABCDEFGHIJKLMNOP"), WithNul("ABCDEFGHIJKLMNOP")},    // no terminator: all 16
        {"", Cat(Ascii("AB"), Padded({0xFF}, 14, 0x43)), WithNul("AB")},
        {"", Han8Bytes, WithNul(Han8)},
        {"", Padded(Bytes(Han8Bytes.begin(), Han8Bytes.begin() + 4), 16), WithNul(Han8.left(2))},
        {"Soft_German", Padded(Ascii("AB  "), 16), WithNul("AB")},      // single-byte: blanks always go
        {"Soft_German", Padded({0x4B, 0xF6, 0x6C, 0x6E}, 16), WithNul(QString::fromUtf8("Köln"))},
        {"Soft_German", Padded({0xFF}, 16, 0x41), WithNul("")},
    };
    for (const auto& c : cases) {
        Host("409", 10, c.edition);
        Put(Field, c.field);
        EXPECT_EQ(GetStrFromCommData(Field, 16), c.text) << c.text.toStdString();
    }
}

TEST_F(CodePageTextsTest, WritesExactlyTheFieldLength) {
    struct Case { const char* lcid; const char* edition; QString text; Bytes field; };
    const Case cases[] = {
        {"409", "", "AB", Padded(Ascii("AB"), 16)},
        {"409", "", "", Padded({}, 16)},
        {"409", "", "ABCDEFGHIJKLMNOPQRS", Ascii("ABCDEFGHIJKLMNOP")},
        {"804", "", Han8, Han8Bytes},                                   // eight characters fill it
        {"804", "", Han8 + QString::fromUtf8("三"), Han8Bytes},          // a ninth is cut
        {"804", "", "A" + Han8, Padded(Cat({0x41}, Bytes(Han8Bytes.begin(), Han8Bytes.end() - 2)), 16)},
        {"419", "", QString::fromUtf8("Дом"), Padded({0xC4, 0xEE, 0xEC}, 16)},
        {"409", "Soft_German", QString::fromUtf8("Köln"), Padded({0x4B, 0xF6, 0x6C, 0x6E}, 16)},
        {"409", "Soft_German", QString::fromUtf8("A€B中"), Padded({0x41, 0x3F, 0x42, 0x3F}, 16)},
        {"409", "Soft_German", QString("A") + QChar(0) + "B", Padded({0x41, 0x42}, 16)},
    };
    for (const auto& c : cases) {
        Host(c.lcid, 10, c.edition);
        CommData.Fill(Field - 1, 0xEE, 18);
        SetStrToCommData(Field, c.text, 16);
        EXPECT_EQ(Take(Field, 16), c.field) << c.text.toStdString();
        EXPECT_EQ(CommData.Get(Field - 1), 0xEE);
        EXPECT_EQ(CommData.Get(Field + 16), 0xEE);
        // What was written reads back as the text (cut where the field is full).
        const QString back = GetStrFromCommData(Field, 16);
        EXPECT_TRUE(c.text.startsWith(back.chopped(1)) || c.edition[0]) << c.text.toStdString();
    }
}

TEST_F(CodePageTextsTest, BankedTextsCrossBanksAndReportTheirLength) {
    Host("804", 10, "");
    const int32_t start = 0x02000000 + 99998;   // two bytes before the end of the bank's stream
    EXPECT_EQ(SetStrToCommDataBank(start, "ABCD", 16), 4);
    EXPECT_EQ(Take(0x02000000 + 99998, 2), Ascii("AB"));
    EXPECT_EQ(Take(0x02040000, 3), Cat(Ascii("CD"), {0x00}));   // no terminator of its own

    QString text;
    EXPECT_EQ(GetStrFromCommDataBank(text, start, 16), 5);      // the terminator's position + 1
    EXPECT_EQ(text, WithNul("ABCD"));

    EXPECT_EQ(SetStrToCommDataBank(0x02000000, "", 16), 0);
    EXPECT_EQ(SetStrToCommDataBank(0x02000000, Han8, 16), 16);
    EXPECT_EQ(Take(0x02000000, 16), Han8Bytes);
    EXPECT_EQ(GetStrFromCommDataBank(text, 0x02000000, 16), 16);   // full: no terminator met
    EXPECT_EQ(text, WithNul(Han8));
    EXPECT_EQ(SetStrToCommDataBank(0x02000100, "A" + Han8, 16), 15);   // never half a character
    EXPECT_EQ(CommData.Get(0x02000100 + 15), 0x00);

    Put(0x02000200, Cat(Ascii("XY"), {0xFF}));
    EXPECT_EQ(GetStrFromCommDataBank(text, 0x02000200, 16), 3);
    EXPECT_EQ(text, WithNul("XY"));

    Host("409", 10, "Soft_German");   // the banked stream is never single-byte
    EXPECT_EQ(SetStrToCommDataBank(0x02000300, Han8.left(1), 16), 2);
    EXPECT_EQ(Take(0x02000300, 2), Bytes(Han8Bytes.begin(), Han8Bytes.begin() + 2));
}

}  // namespace
