/*
 * Tests the text helpers that move names between the image and Qt strings: fixed-length fields,
 * the one-byte-per-character ANSI form, and banked texts that can run past the end of a bank. How
 * text is encoded depends on the host's locale id and on the program edition, so each case calls
 * Host before it encodes or decodes. HostStateGuard is held by the fixture for the whole test.
 * Expected bytes are built with Padded, Ascii and Cat. Expected decoded strings get a trailing NUL
 * from WithNul, because that is how the decoder returns them.
 */
#include "support/host_state_guard.h"
#include "app/program_state.h"
#include "radio/image/comm_data.h"
#include "radio/image/image_texts.h"
#include "platform/tz_error.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// Every fixed-field case writes and reads this one address, so each case's 16 bytes overwrite
// those of the case before.
const uint32_t Field = 0x00200010;

// Grows or cuts b to exactly n bytes, and new bytes take fill. For example, Padded({0xFF}, 16,
// 0x41) is one 0xFF byte followed by fifteen 0x41 bytes.
Bytes Padded(Bytes b, size_t n, uint8_t fill = 0x00) {
    b.resize(n, fill);
    return b;
}
// The bytes of s without its terminating NUL.
Bytes Ascii(const char* s) { return Bytes(s, s + std::strlen(s)); }
Bytes Cat(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}
// Texts read from the image keep one trailing NUL character, so expected texts need one as well.
QString WithNul(const QString& s) { return s + QChar(0); }

class ImageTextsTest : public ::testing::Test {
protected:
    void Put(uint32_t address, const Bytes& b) { image.Write(address, b.data(), static_cast<uint32_t>(b.size())); }
    // Reads n raw bytes from the image at address, whatever they hold, so tests can compare whole
    // fields including padding.
    Bytes Take(uint32_t address, size_t n) const {
        Bytes b(n);
        image.Read(address, b.data(), static_cast<uint32_t>(n));
        return b;
    }
    // Locale id, major version and edition as start-up would find them.
    static void Host(const char* lcid, int major, const char* edition) {
        // Locale id and major version go through the guard, and the edition goes straight into the
        // program state.
        HostStateGuard::SetHost(lcid, major);
        Program().Edition = edition;
    }

    HostStateGuard guard;
    CommImage image;
};

const QString Han8 = QString::fromUtf8("中文名字测试一二");
// Eight two-byte characters fill a 16-byte field exactly, which the cut and the
// never-half-a-character cases depend on.
const Bytes Han8Bytes = {0xD6, 0xD0, 0xCE, 0xC4, 0xC3, 0xFB, 0xD7, 0xD6,
                         0xB2, 0xE2, 0xCA, 0xD4, 0xD2, 0xBB, 0xB6, 0xFE};   // CP936

TEST_F(ImageTextsTest, ReadsFixedFields) {
    struct Case {
        const char* edition;
        Bytes field;
        QString text;
    };
    // Case rules: a leading 0xFF ends the text even when other bytes follow it. With the default
    // edition, blanks before a NUL stay, but a full field with no NUL loses its trailing blanks.
    // With the single-byte edition, trailing blanks are always dropped.
    const Case cases[] = {
        {"", Padded(Ascii("Zone 1"), 16), WithNul("Zone 1")},
        {"", Padded({0xFF}, 16, 0x41), WithNul("")},                    // erased memory
        {"", Padded(Ascii("AB  "), 16), WithNul("AB  ")},               // blanks before the NUL stay
        {"", Ascii("ABCDEFGHIJKLMN  "), WithNul("ABCDEFGHIJKLMN")},     // a full field loses them
        {"", Ascii("ABCDEFGHIJKLMNOP"), WithNul("ABCDEFGHIJKLMNOP")},   // no terminator: all 16
        {"", Cat(Ascii("AB"), Padded({0xFF}, 14, 0x43)), WithNul("AB")},
        {"", Han8Bytes, WithNul(Han8)},
        {"", Padded(Bytes(Han8Bytes.begin(), Han8Bytes.begin() + 4), 16), WithNul(Han8.left(2))},
        {"Soft_German", Padded(Ascii("AB  "), 16), WithNul("AB")},   // single-byte: blanks always go
        {"Soft_German", Padded({0x4B, 0xF6, 0x6C, 0x6E}, 16), WithNul(QString::fromUtf8("Köln"))},
        {"Soft_German", Padded({0xFF}, 16, 0x41), WithNul("")},
    };
    for (const auto& c : cases) {
        // Only the edition varies between read cases, and the locale stays at 409.
        Host("409", 10, c.edition);
        Put(Field, c.field);
        EXPECT_EQ(GetStrFromCommData(image, Field, 16), c.text) << c.text.toStdString();
    }
}

TEST_F(ImageTextsTest, WritesExactlyTheFieldLength) {
    struct Case {
        const char* lcid;
        const char* edition;
        QString text;
        Bytes field;
    };
    // Case "A" + Han8: one byte for A plus seven two-byte characters makes 15 bytes. The eighth
    // character would need bytes 16 and 17, so it is dropped and byte 15 stays zero. Under the
    // single-byte edition, a character the page lacks becomes 0x3F and an embedded NUL is skipped.
    const Case cases[] = {
        {"409", "", "AB", Padded(Ascii("AB"), 16)},
        {"409", "", "", Padded({}, 16)},
        {"409", "", "ABCDEFGHIJKLMNOPQRS", Ascii("ABCDEFGHIJKLMNOP")},
        {"804", "", Han8, Han8Bytes},                             // eight characters fill it
        {"804", "", Han8 + QString::fromUtf8("三"), Han8Bytes},   // a ninth is cut
        {"804", "", "A" + Han8, Padded(Cat({0x41}, Bytes(Han8Bytes.begin(), Han8Bytes.end() - 2)), 16)},
        {"419", "", QString::fromUtf8("Дом"), Padded({0xC4, 0xEE, 0xEC}, 16)},
        {"409", "Soft_German", QString::fromUtf8("Köln"), Padded({0x4B, 0xF6, 0x6C, 0x6E}, 16)},
        {"409", "Soft_German", QString::fromUtf8("A€B中"), Padded({0x41, 0x3F, 0x42, 0x3F}, 16)},
        {"409", "Soft_German", QString("A") + QChar(0) + "B", Padded({0x41, 0x42}, 16)},
    };
    for (const auto& c : cases) {
        Host(c.lcid, 10, c.edition);
        // Puts 0xEE guard bytes on both sides of the field, one before and one after the 16 bytes,
        // to catch any write outside it.
        image.Fill(Field - 1, 0xEE, 18);
        SetStrToCommData(image, Field, c.text, 16);
        EXPECT_EQ(Take(Field, 16), c.field) << c.text.toStdString();
        EXPECT_EQ(image.Get(Field - 1), 0xEE);
        EXPECT_EQ(image.Get(Field + 16), 0xEE);
        // What was written reads back as the text (cut where the field is full).
        const QString back = GetStrFromCommData(image, Field, 16);
        // Cases with the single-byte edition are exempt, because replacement characters and
        // dropped NULs do not read back as a prefix of the text. edition[0] is non-zero only for
        // those cases.
        EXPECT_TRUE(c.text.startsWith(back.chopped(1)) || c.edition[0]) << c.text.toStdString();
    }
}

TEST_F(ImageTextsTest, AnsiTextsTakeOneBytePerCharacterOfTheSystemCodePage) {
    // The system code page, not the radio's: a Chinese system still writes one byte per character.
    struct Case {
        const char* lcid;
        QString text;
        Bytes bytes;
    };
    const Case cases[] = {
        {"409", QString::fromUtf8("Café"), {0x43, 0x61, 0x66, 0xE9}},
        {"419", QString::fromUtf8("Дом"), {0xC4, 0xEE, 0xEC}},
        {"407", QString::fromUtf8("Grüße"), {0x47, 0x72, 0xFC, 0xDF, 0x65}},
        {"804", QStringLiteral("N0CALL"), Ascii("N0CALL")},
        {"409", QString::fromUtf8("A中"), {0x41, 0x3F}},   // a character the page lacks
    };
    for (const auto& c : cases) {
        // The edition is fixed so that only the locale decides the code page used.
        Host(c.lcid, 10, "Soft_German");   // the edition plays no part
        const QByteArray encoded = EncodeAnsiChars(c.text);
        EXPECT_EQ(Bytes(encoded.begin(), encoded.end()), c.bytes) << c.text.toStdString();
        // The case with the missing character is lossy and becomes '?', so only the other cases
        // must read back unchanged.
        if (!c.text.contains(QChar(u'中'))) {
            EXPECT_EQ(DecodeAnsiChars(encoded), c.text);
        }
    }
    Host("804", 10, "");
    // Under locale 804, a character with no single-byte form throws TzError instead of becoming a
    // replacement byte.
    EXPECT_THROW(EncodeAnsiChars(QString::fromUtf8("A中")), TzError);
    // Decoding under 804 still takes one byte per character: three bytes give three characters,
    // not A followed by one pair.
    EXPECT_EQ(DecodeAnsiChars(QByteArray("\x41\xD6\xD0", 3)).size(), 3);   // no pair is formed
}

TEST_F(ImageTextsTest, BankedTextsCrossBanksAndReportTheirLength) {
    Host("804", 10, "");
    // After two bytes, the stream continues at 0x02040000, so "ABCD" splits into "AB" and "CD".
    const int32_t start = 0x02000000 + 99998;   // two bytes before the end of the bank's stream
    // The return value counts the text bytes written, not any terminator.
    EXPECT_EQ(SetStrToCommDataBank(image, start, "ABCD", 16), 4);
    EXPECT_EQ(Take(0x02000000 + 99998, 2), Ascii("AB"));
    EXPECT_EQ(Take(0x02040000, 3), Cat(Ascii("CD"), {0x00}));   // no terminator of its own

    QString text;
    EXPECT_EQ(GetStrFromCommDataBank(image, text, start, 16), 5);   // the terminator's position + 1
    EXPECT_EQ(text, WithNul("ABCD"));

    EXPECT_EQ(SetStrToCommDataBank(image, 0x02000000, "", 16), 0);
    EXPECT_EQ(SetStrToCommDataBank(image, 0x02000000, Han8, 16), 16);
    EXPECT_EQ(Take(0x02000000, 16), Han8Bytes);
    EXPECT_EQ(GetStrFromCommDataBank(image, text, 0x02000000, 16), 16);   // full: no terminator met
    EXPECT_EQ(text, WithNul(Han8));
    EXPECT_EQ(SetStrToCommDataBank(image, 0x02000100, "A" + Han8, 16), 15);   // never half a character
    // A takes one byte and seven two-byte characters take 14 more. The eighth would end past 16
    // bytes, so the write stops at 15 and byte 15 reads zero.
    EXPECT_EQ(image.Get(0x02000100 + 15), 0x00);

    Put(0x02000200, Cat(Ascii("XY"), {0xFF}));
    // 0xFF ends a banked text like a NUL does: it sits at position 2, so the result is 3.
    EXPECT_EQ(GetStrFromCommDataBank(image, text, 0x02000200, 16), 3);
    EXPECT_EQ(text, WithNul("XY"));

    Host("409", 10, "Soft_German");   // the banked stream is never single-byte
    // One two-byte character gives a length of 2 even under the single-byte edition.
    EXPECT_EQ(SetStrToCommDataBank(image, 0x02000300, Han8.left(1), 16), 2);
    EXPECT_EQ(Take(0x02000300, 2), Bytes(Han8Bytes.begin(), Han8Bytes.begin() + 2));
}

}   // namespace
