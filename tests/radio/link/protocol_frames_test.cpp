// Frame bytes and reply checks of the programming protocol.
#include "radio/link/protocol_frames.h"
#include "radio/link/radio_password.h"

#include "radio/image/comm_data.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

// Turns a hex text into raw bytes, so expected frames and reply parts can be written the way the
// protocol prints them.
QByteArray Hex(const char* hex) { return QByteArray::fromHex(hex); }

// Builds the read reply the checks below expect: byte 0x57, the four address bytes high first, the
// length byte 0x10, the data, a checksum and a closing 0x06; with 16 data bytes the frame is 24
// bytes long.
QByteArray ReadReply(uint32_t address, const QByteArray& data) {
    QByteArray r = Hex("57");
    r.append(char(address >> 24)).append(char(address >> 16)).append(char(address >> 8)).append(char(address));
    r.append('\x10').append(data);
    // The checksum covers indices 1 to 21 inclusive: the address, the length and exactly 16 data
    // bytes. char() keeps only the low byte of the sum.
    r.append(char(GetCheckSum(r, 1, 21))).append('\x06');
    return r;
}

// Worked checksum: 02+FA+00+20+10 = 0x12C, plus 16 × 0xFF = 0xFF0, gives 0x111C, whose low byte 1C
// is the byte before the closing 06.
TEST(ProtocolFrames, BlockFramesCarryAddressLengthDataAndChecksum) {
    CommImage image;
    image.Fill(0x02FA0020, 0xFF, 16);
    EXPECT_EQ(WriteFrame(0x02FA0020, image).toHex(' '),
              QByteArray("57 02 fa 00 20 10 ff ff ff ff ff ff ff ff ff ff ff ff ff ff ff ff 1c 06"));
    // A read request is only six bytes: 0x52, the address and the length, with no checksum or
    // trailer.
    EXPECT_EQ(ReadFrame(0x02FA0020).toHex(' '), QByteArray("52 02 fa 00 20 10"));
    EXPECT_EQ(ProgramFrame(), QByteArray("PROGRAM"));
    EXPECT_EQ(IdentifyFrame(), Hex("02"));
    EXPECT_EQ(EndFrame(), QByteArray("END"));
}

TEST(ProtocolFrames, ChecksumOfAnEmptyOrOutsideRangeIsZero) {
    const QByteArray b = Hex("0102030405");
    // Both ends are inclusive: bytes 1 to 3 are 02, 03 and 04, and 2+3+4 = 9.
    EXPECT_EQ(GetCheckSum(b, 1, 3), 9);
    // A start after the end gives 0, and so does an end past the five bytes, rather than a read
    // outside the array.
    EXPECT_EQ(GetCheckSum(b, 3, 1), 0);
    EXPECT_EQ(GetCheckSum(b, 0, 9), 0);
    // An argument reaching past the five-byte buffer makes the check fail.
    EXPECT_FALSE(IsCheckSumOK(b, 0, 1, 7));
}

TEST(ProtocolFrames, LinkAndAckRepliesMustMatchExactlyWithTheirEcho) {
    // The second argument is the number of echo bytes before the reply: 0 with no echo, or 7 for
    // the echoed "PROGRAM". The reply after it must be exactly "KZ" and 0x06, so a trailing extra
    // byte fails.
    EXPECT_TRUE(CheckProgramReply(QByteArray("KZ\x06"), 0));
    EXPECT_TRUE(CheckProgramReply(QByteArray("PROGRAMKZ\x06"), 7));
    EXPECT_FALSE(CheckProgramReply(QByteArray("PROGRAXKZ\x06"), 7));   // the echo is compared too
    EXPECT_FALSE(CheckProgramReply(QByteArray("KZ\x06\x06"), 0));
    // An acknowledgement is exactly one 0x06 after the echo; two of them, or an empty reply, fail.
    EXPECT_TRUE(IsAckReply(Hex("06"), 0));
    EXPECT_TRUE(IsAckReply(QByteArray("END\x06"), 3));
    EXPECT_FALSE(IsAckReply(Hex("0606"), 0));
    EXPECT_FALSE(IsAckReply(QByteArray(), 0));
}

// The identity reply is 16 bytes: 'I', seven model bytes, one band byte, four version bytes, two
// zero bytes and a closing 0x06.
TEST(ProtocolFrames, IdentityParsesModelBandAndVersion) {
    RadioIdentity id;
    // Model padded with FF, band 5, version with a 00 between its characters.
    const QByteArray reply = QByteArray("I") + "VE62402" + Hex("05") +
                             QByteArray(
                                 "V1\x00"
                                 "01",
                                 5)
                                 .left(4) +
                             Hex("0000") + Hex("06");
    ASSERT_EQ(reply.size(), 16);
    ASSERT_TRUE(CheckIDReply(reply, 0, id));
    EXPECT_EQ(id.Model, QStringLiteral("VE62402"));
    EXPECT_EQ(id.Band, 5);
    // The 00 inside the version is skipped, not taken as its end: "V1", 00, "0" reads as "V10".
    EXPECT_EQ(id.Version, QStringLiteral("V10"));

    const QByteArray padded = QByteArray("I") + "VE6" + Hex("FFFFFFFF") + Hex("00") + "V101" + Hex("0000") + Hex("06");
    ASSERT_TRUE(CheckIDReply(padded, 0, id));
    // 0xFF padding ends the model, so "VE6" followed by four FF bytes reads as "VE6".
    EXPECT_EQ(id.Model, QStringLiteral("VE6"));
    EXPECT_EQ(id.Version, QStringLiteral("V101"));

    RadioIdentity untouched;
    // One byte short, a first byte other than 'I', and a last byte other than 0x06 each fail. A
    // failed parse leaves the identity as it was.
    EXPECT_FALSE(CheckIDReply(padded.left(15), 0, untouched));
    EXPECT_FALSE(CheckIDReply(QByteArray(padded).replace(0, 1, "J"), 0, untouched));
    EXPECT_FALSE(CheckIDReply(padded.left(15) + Hex("07"), 0, untouched));
    EXPECT_TRUE(untouched.Model.isEmpty());
}

TEST(ProtocolFrames, VersionCheckGivesTheMessagesInOrder) {
    struct Case {
        const char* model;
        const char* version;
        int band, mode, dataBand;
        bool ok;
        std::vector<int> messages;
    };
    // The sixth case expects only the model's and the band's message keys, although its version
    // V100 alone gives 99110 in the fifth case. With mode 2, data band 3 passes against radio band
    // 3, but data band 4 fails.
    const Case cases[] = {
        {"VE62402", "V101", 7, 1, 0, true, {}},        {"VE62402", "V101", 3, 2, 3, true, {}},
        {"VE62402", "V101", 3, 2, 4, false, {99111}},  {"VE62403", "V101", 0, 1, 0, false, {99107}},
        {"VE62402", "V100", 0, 1, 0, false, {99110}},  {"VE62403", "V100", 2, 2, 0, false, {99107, 99111}},
        {"VE62402", "V101", 18, 1, 0, false, {99111}},
    };
    for (const Case& c : cases) {
        const VersionCheck r = CheckRadioVersion({c.model, c.band, c.version}, c.mode, c.dataBand);
        EXPECT_EQ(r.ok, c.ok) << c.model << c.version << c.band;
        // The result holds its messages as an array plus a count; they are turned into a vector so
        // the order is compared too.
        EXPECT_EQ(std::vector<int>(r.messages, r.messages + r.count), c.messages) << c.model << c.band;
    }
}

// In the 24-byte reply, index 22 is the checksum, 23 the closing 0x06 and 5 the length. Each
// change below must be rejected, as must another address, a cut-off reply and an extra trailing
// byte.
TEST(ProtocolFrames, ReadReplyIsAcceptedOnlyForTheRequestedBlockIntact) {
    const QByteArray data = QByteArray(16, '\x5A');
    const QByteArray good = ReadReply(0x00800010, data);
    EXPECT_TRUE(CheckReadReply(good, 0, 0x00800010));
    // A six-byte read request echoed before the reply moves the reply start to offset 6.
    EXPECT_TRUE(CheckReadReply(ReadFrame(0x00800010) + good, 6, 0x00800010));

    QByteArray sum = good;
    sum[22] = char(sum[22] + 1);
    QByteArray last = good;
    last[23] = '\x07';
    QByteArray length = good;
    length[5] = '\x0F';
    for (const QByteArray& bad : {sum, last, length, ReadReply(0x00800000, data), good.left(23), good + Hex("06")})
        EXPECT_FALSE(CheckReadReply(bad, 0, 0x00800010)) << bad.toHex().toStdString();
}

TEST(ProtocolFrames, StoredReadDataLandsAtItsAddressAndNeverOutsideTheImage) {
    CommImage image;
    StoreReadReplyData(image, ReadReply(0x02FA0020, QByteArray("0123456789ABCDEF")), 0);
    // Data byte 15 lands at 0x02FA0020 + 15 = 0x02FA002F and holds 'F'.
    EXPECT_EQ(image.Get(0x02FA002F), uint8_t('F'));
    // The last block of the image: all 16 bytes fit. Past it: skipped, no throw.
    EXPECT_NO_THROW(StoreReadReplyData(image, ReadReply(CommImage::Size - 16, QByteArray(16, '\x11')), 0));
    EXPECT_EQ(image.Get(CommImage::Size - 1), 0x11);
    EXPECT_NO_THROW(StoreReadReplyData(image, ReadReply(CommImage::Size - 8, QByteArray(16, '\x22')), 0));
    // Here address plus 16 wraps past 2^32, so a plain end comparison would pass it; a two-byte
    // reply further below carries no data at all.
    EXPECT_NO_THROW(StoreReadReplyData(image, ReadReply(0xFFFFFFF8, QByteArray(16, '\x22')), 0));
    EXPECT_NO_THROW(StoreReadReplyData(image, Hex("5700"), 0));
}

TEST(ProtocolFrames, RadioPasswordEndsAtNulOrFfAndEmptyMeansNone) {
    // The password field is data bytes 8 to 11, between eight 'x' and four 'y' filler bytes.
    auto reply = [](const QByteArray& field) {
        QByteArray data(8, 'x');
        data += field;
        data += QByteArray(4, 'y');
        return ReadReply(0x02FA0020, data);
    };
    struct Case {
        QByteArray field;
        QString entered;
        bool ok;
    };
    const Case cases[] = {
        {Hex("FF313233"), QString(), true},   // no password, whatever follows
        {Hex("00313233"), QStringLiteral("zz"), true},
        {QByteArray("12") + Hex("00FF"), QStringLiteral("12"), true},
        {QByteArray("12") + Hex("FF31"), QStringLiteral("12"), true},
        {QByteArray("abcd"), QStringLiteral("ABCD"), false},   // case counts
        {QByteArray("abcd"), QStringLiteral("abcd"), true},
        {QByteArray("12") + Hex("00FF"), QString(), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CheckRadioPassWord(reply(c.field), 0, c.entered), c.ok) << c.field.toHex().toStdString();
}

// MaskedFrameText prints each byte as upper-case hex separated by spaces and writes "**" for
// hidden bytes.
TEST(ProtocolFrames, LoggedFramesHideThePasswordAndPrivacyKeys) {
    const QByteArray data = QByteArray("abcdefgh9876ijkl");
    struct Case {
        const char* name;
        QByteArray bytes;
        int hiddenFrom;   // -1: nothing hidden
        int hiddenCount;
    };
    const Case cases[] = {
        {"radio information", ReadReply(0x02FA0020, data), 14, 4},
        {"radio information behind the echo of its read", ReadFrame(0x02FA0020) + ReadReply(0x02FA0020, data), 20, 4},
        {"radio information cut short", ReadReply(0x02FA0020, data).left(16), 14, 2},
        {"ARC4 key", ReadReply(0x025C0C10, data), 6, 16},
        {"AES key written", ReadReply(0x024C7FB0, data), 6, 16},
        {"encryption code behind an echo", ReadFrame(0x024C1800) + ReadReply(0x024C1800, data), 12, 16},
        {"AES key cut short", ReadReply(0x024C4000, data).left(10), 6, 4},
        {"AES presence bitmap", ReadReply(0x024C8000, data), -1, 0},
        {"channel", ReadReply(0x00800000, data), -1, 0},
        {"read request of a key", ReadFrame(0x025C0C00), -1, 0},
    };
    for (const Case& c : cases) {
        QStringList want;
        for (int i = 0; i < c.bytes.size(); ++i) {
            // Builds the expected text byte by byte from the case's hidden range.
            const bool hidden = c.hiddenFrom >= 0 && i >= c.hiddenFrom && i < c.hiddenFrom + c.hiddenCount;
            want << (hidden ? QStringLiteral("**") : QString::fromLatin1(c.bytes.mid(i, 1).toHex().toUpper()));
        }
        EXPECT_EQ(MaskedFrameText(c.bytes), want.join(QLatin1Char(' '))) << c.name;
    }
}

}   // namespace
