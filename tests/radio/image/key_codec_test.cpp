/*
 * Tests how ARC4 keys, AES keys and encryption codes pass between a codeplug's tables and the
 * image. The fixture from CodecRoundTest encodes tables through ctx and decodes the image through
 * read into back, and marks records which 16-byte blocks were written. Key texts become packed
 * bytes through KeyTextToBytes. A key that is not hexadecimal makes the encoder fail, and its text
 * is kept out of both the messages and the log. A TempAppFolder is held for each fixture test.
 */
#include "radio/image/key_layout.h"

#include "codec_fixture.h"
#include "model/codeplug.h"
#include "radio/image/image_codecs.h"
#include "support/fake_messages.h"
#include "support/log_capture.h"
#include "support/temp_app_folder.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace key_codec_test {

using Bytes = std::vector<uint8_t>;

struct KeyCodecTest : CodecRoundTest {
    TempAppFolder folder;
};

// Each pair of hex digits becomes one byte, with the first digit in the high nibble, and a lone
// last digit takes the low nibble of its own byte: "abc" gives AB 0C. A zero byte follows in every
// case. A character that is not a digit counts as nothing, so "G1" gives 00 and "1G" gives 01.
TEST(KeyText, PairsBecomeBytesAndAnOddDigitTakesAByteOfItsOwn) {
    const struct {
        const char* text;
        Bytes bytes;
    } cases[] = {
        {"0123456789", {0x01, 0x23, 0x45, 0x67, 0x89, 0}},
        {"abc", {0xAB, 0x0C, 0}},
        {"", {0, 0}},
        {"G1", {0x00, 0}},   // no digit first: 0
        {"1G", {0x01, 0}},   // no digit second: the first digit's value
    };
    for (const auto& c : cases) {
        // Only the first c.bytes.size() of the 15 bytes are compared.
        const auto bytes = KeyTextToBytes<15>(QString::fromLatin1(c.text), 10);
        EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + static_cast<long>(c.bytes.size())), c.bytes) << c.text;
    }
    // Blanks around the digits are allowed, but a blank between them or a letter beyond F is not.
    EXPECT_TRUE(IsHexKeyText(QStringLiteral(" 0aF9 ")));
    EXPECT_FALSE(IsHexKeyText(QStringLiteral("12 34")));
    EXPECT_FALSE(IsHexKeyText(QStringLiteral("12G4")));
}

TEST_F(KeyCodecTest, Arc4KeysRoundTripWithTheirBitmap) {
    tables->Arc4Keys[0].key_id = 3;
    tables->Arc4Keys[0].emg_key = "0123456789";
    tables->Arc4Keys[1].key_id = 0;
    tables->Arc4Keys[1].emg_key = "ABC";
    tables->Arc4Keys[9].key_id = 1;
    tables->Arc4Keys[9].emg_key = "ABC";
    SetCommDataByARC4(ctx);
    ASSERT_TRUE(ctx.CommEncodeOK);
    // Each 16-byte record holds the key id and then the packed key. Its unused bytes are zero.
    EXPECT_EQ(At(image, 0x025C0C00, 16), (Bytes{3, 0x01, 0x23, 0x45, 0x67, 0x89, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    // The bitmap has one bit per key with key_id set. Entry 0 is bit 0 of byte 0 and entry 9 is
    // bit 1 of byte 1. Entry 1, with key_id 0, is left out.
    EXPECT_EQ(At(image, 0x025C1C00, 2), (Bytes{0x01, 0x02}));
    // Marks are kept per 16-byte block, so the block index is the address divided by 16.
    EXPECT_TRUE(marks.IsMarked(0x025C1BE0 / 16));
    EXPECT_TRUE(marks.IsMarked(0x025C1C10 / 16));

    // Set beforehand to show that the decoder clears it.
    back->Arc4Keys[0].isshowdata = 1;
    GetARC4FromCommData(read);
    ASSERT_TRUE(read.CommDecodeOK);
    EXPECT_EQ(back->Arc4Keys[0].key_id, 3);
    EXPECT_EQ(back->Arc4Keys[0].isshowdata, 0);
    EXPECT_EQ(back->Arc4Keys[0].emg_key.Text(), QStringLiteral("0123456789"));
    // Packed bytes read back as ten hex digits, so "ABC", stored as AB 0C plus zeros, returns as
    // "AB0C000000".
    EXPECT_EQ(back->Arc4Keys[9].emg_key.Text(), QStringLiteral("AB0C000000"));
}

TEST_F(KeyCodecTest, AesKeyIsReadOnlyWhenItsNumberIsSet) {
    const QString key = QStringLiteral("00112233445566778899AABBCCDDEEFF00112233445566778899AABBCCDDEEFF");
    for (int i : {0, 1}) {
        tables->AesKeys[static_cast<size_t>(i)].EMG_Key = key;
        tables->AesKeys[static_cast<size_t>(i)].aes_key_num = static_cast<uint8_t>(i == 0 ? 4 : 0);
    }
    tables->AesKeys[0].key_id = 0;   // not present: bytes written all the same, no bitmap bit
    tables->AesKeys[1].key_id = 9;
    SetCommDataByEMG_Code(ctx);
    ASSERT_TRUE(ctx.CommEncodeOK);
    // The record starts with the key id (0 here), followed by the packed key bytes.
    EXPECT_EQ(At(image, 0x024C4000, 3), (Bytes{0, 0x00, 0x11}));
    EXPECT_EQ(image.Get(0x024C4000 + 32), 0xFF);
    EXPECT_EQ(image.Get(0x024C4000 + 34), 4);
    // Only entry 1 has its bit, as the only entry with a non-zero key_id.
    EXPECT_EQ(image.Get(0x024C8000), 0x02);
    // The last byte of the 16384-byte key table falls in a marked block.
    EXPECT_TRUE(marks.IsMarked((0x024C4000 + 16383) / 16));

    GetEMG_CodeFromCommData(read);
    ASSERT_TRUE(read.CommDecodeOK);
    EXPECT_EQ(back->AesKeys[0].EMG_Key.Text(), key);
    EXPECT_EQ(back->AesKeys[0].aes_key_num, 4);
    EXPECT_EQ(back->AesKeys[1].key_id, 9);
    // Entry 1 has a key id but a key number of 0, so its key text is not read and comes back
    // empty.
    EXPECT_EQ(back->AesKeys[1].EMG_Key.Text(), QString());
}

TEST_F(KeyCodecTest, KeyThatIsNotHexadecimalStopsTheWriteAndIsNeverShown) {
    const struct {
        const char* what;
        void (*spoil)(Codeplug&);
        void (*encode)(CodecContext&);
        uint32_t region;
    } cases[] = {
        {"ARC4", [](Codeplug& t) { t.Arc4Keys[4].emg_key = "12XY5"; }, SetCommDataByARC4, 0x025C0C00},
        {"AES", [](Codeplug& t) { t.AesKeys[4].EMG_Key = "12XY5"; }, SetCommDataByEMG_Code, 0x024C4000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        LogCapture log;
        messages.clear();
        // Reset because the previous case left the flag false.
        ctx.CommEncodeOK = true;
        tables->Arc4Keys[0].key_id = 1;
        // A valid ARC4 key in entry 0, so the failure can only come from the spoiled entry.
        tables->Arc4Keys[0].emg_key = "AB";
        c.spoil(*tables);
        c.encode(ctx);
        EXPECT_FALSE(ctx.CommEncodeOK);
        ASSERT_EQ(messages.texts().size(), 1);
        // The spoiled entry is index 4, and the message counts keys from one, so it names "key 5".
        EXPECT_TRUE(messages.texts()[0].contains(QStringLiteral("%1 key 5").arg(QLatin1String(c.what))))
            << messages.texts()[0].toStdString();
        EXPECT_FALSE(messages.texts()[0].contains(QStringLiteral("12XY5")));
        EXPECT_FALSE(log.all().contains(QStringLiteral("12XY5")));
        // The whole table is checked before anything is written, so one bad key leaves the region
        // untouched.
        EXPECT_EQ(At(image, c.region, 16), Bytes(16, 0));   // nothing of the table went to the image
        *tables = *back;
    }
}

TEST_F(KeyCodecTest, EncryptionCodesKeepTheirLowSixteenBitsHighByteFirst) {
    // Encryption codes are written as two 16-bit fields, high byte first. 65535 fits, but 65536 is
    // 0x10000, whose low 16 bits are 0, so it is stored and read back as 0.
    tables->EMG_Codes[0] = {65535, 65535};
    tables->EMG_Codes[1] = {65536, 0x1234};
    SetCommDataByEMG_Code1(ctx);
    ASSERT_TRUE(ctx.CommEncodeOK);
    // The first fields of entries 0 and 1 are next to each other: FF FF, then 00 00.
    EXPECT_EQ(At(image, 0x024C1700, 4), (Bytes{0xFF, 0xFF, 0x00, 0x00}));
    EXPECT_EQ(At(image, 0x024C1800 + 16, 2), (Bytes{0xFF, 0xFF}));
    // The second fields are in 40-byte records, 16 bytes in, so entry 1's field sits at 0x024C1800
    // + 40 + 16.
    EXPECT_EQ(At(image, 0x024C1800 + 40 + 16, 2), (Bytes{0x12, 0x34}));
    EXPECT_TRUE(marks.IsMarked((0x024C1800 + 1279) / 16));
    GetEMG_Code1FromCommData(read);
    ASSERT_TRUE(read.CommDecodeOK);
    EXPECT_EQ(back->EMG_Codes[0], (EMG_Code{65535, 65535}));
    EXPECT_EQ(back->EMG_Codes[1], (EMG_Code{0, 0x1234}));

    // A negative value fails the whole encoder with a single message.
    tables->EMG_Codes[2] = {-1, 0};
    SetCommDataByEMG_Code1(ctx);
    EXPECT_FALSE(ctx.CommEncodeOK);
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("SetCommDataByEMG_CodeError")});
}

}   // namespace key_codec_test
