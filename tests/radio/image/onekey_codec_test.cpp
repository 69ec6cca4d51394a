/*
 * Tests the settings codecs for quick calls, one-touch keys, state texts and the alarm. The
 * fixture binds keys to the working OneKey record in tables. Encoders write it through ctx, and
 * decoders read the image through read into back. Numbers are stored from zero, and a value the
 * radio cannot use is stored as 0xFF. Reading maps 0xFF or an out-of-range value back to none,
 * usually 0, and leaves fields the radio does not hold empty.
 */
#include "radio/image/onekey_layout.h"

#include "codec_fixture.h"
#include "model/codeplug.h"
#include "radio/image/image_codecs.h"
#include "support/fake_messages.h"
#include "support/host_state_guard.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace onekey_codec_test {

using Bytes = std::vector<uint8_t>;

struct OneKeyCodecTest : CodecRoundTest {
    OneKey& keys = tables->SettingsData.OneKey;
};

TEST_F(OneKeyCodecTest, QuickCallsReadBackWithinTheirIdList) {
    // Kind 1, 2, 3 name the DTMF, 2-Tone and 5-Tone lists of 16, 24 and 100 IDs.
    const struct {
        int16_t kind;
        uint8_t stored;
        int16_t callId;
    } cases[] = {{2, 23, 24}, {2, 24, 0}, {1, 15, 16}, {1, 16, 0}, {3, 99, 100}, {4, 0, 0}, {2, 0xFF, 0}};
    for (const auto& c : cases) {
        const uint8_t bytes[] = {static_cast<uint8_t>(c.kind), c.stored};
        // Each case overwrites quick call 0's two bytes before reading them.
        image.Write(0x025C0000, bytes, 2);
        GetOneKeyFromCommData(read);
        EXPECT_EQ(back->SettingsData.OneKey.QiuckCall[0].Call_ID, c.callId) << c.kind << " " << int(c.stored);
    }
    keys.QiuckCall[1] = {2, 24};
    keys.QiuckCall[2] = {1, 0};
    SetCommDataByOneKey(ctx);
    // Writing subtracts one: {2, 24} is stored as 2, 23, and call id 0 is stored as 0xFF.
    EXPECT_EQ(At(image, 0x025C0002, 4), (Bytes{2, 23, 1, 0xFF}));
}

TEST_F(OneKeyCodecTest, OneTouchKeysStoreNoneForWhatTheRadioCannotUse) {
    tables->PreSMSs[2].Valid = 0;
    tables->PreSMSs[3].Valid = 1;
    keys.StatusInformation[1].Valid = 1;
    const struct {
        int16_t callAttr, callKind;
        int32_t callList;
        int16_t contentId;
        // Byte 2 is CallAttr − 1 and byte 3 is CallKind − 1, with 0 stored as 0xFF. Bytes 4 to 7
        // are the list number minus one, low byte first: 300 becomes 299 = 0x012B, so 2B 01 00 00.
        // Byte 8 is the content number minus one. Content 4 points at message 3, which is in use,
        // so it becomes 3. Content 3 points at message 2, which is free, so it becomes 0xFF.
        Bytes stored;   // bytes 2 to 8
    } cases[] = {
        {2, 4, 10001, 3, {1, 3, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},   // message 3 not in use, contact beyond the list
        {2, 4, 0, 4, {1, 3, 0xFF, 0xFF, 0xFF, 0xFF, 3}},
        {1, 6, 300, 2, {0, 5, 0x2B, 0x01, 0, 0, 1}},
        {1, 6, 1, 33, {0, 5, 0, 0, 0, 0, 0xFF}},     // beyond the 32 state texts
        {0, 0, 1, 7, {0xFF, 0xFF, 0, 0, 0, 0, 6}},   // other kinds keep their number
    };
    for (size_t k = 0; k < std::size(cases); ++k) {
        OneKeys& key = keys.OneKeys[k];
        key.CallAttr = cases[k].callAttr;
        key.CallKind = cases[k].callKind;
        key.CallList = cases[k].callList;
        key.Content_ID = cases[k].contentId;
    }
    const OneKey before = keys;
    SetCommDataByOneKey(ctx);
    ASSERT_TRUE(ctx.CommEncodeOK);
    // The encoder works on a copy, so the working record keeps its values even where none is
    // stored.
    EXPECT_EQ(keys, before);   // the working record is not changed
    for (size_t k = 0; k < std::size(cases); ++k)
        EXPECT_EQ(At(image, 0x025C0500 + 48 * static_cast<uint32_t>(k) + 2, 7), cases[k].stored) << k;
    EXPECT_TRUE(marks.IsMarked((0x025C0000 + 2143) / 16));
    EXPECT_TRUE(marks.IsMarked(0x025C0B00 / 16));

    GetOneKeyFromCommData(read);
    ASSERT_TRUE(read.CommDecodeOK);
    const auto& got = back->SettingsData.OneKey.OneKeys;
    EXPECT_EQ(got[0].CallAttr, 2);
    // 0xFF bytes read back as 0.
    EXPECT_EQ(got[0].CallList, 0);
    EXPECT_EQ(got[0].Content_ID, 0);
    EXPECT_EQ(got[1].Content_ID, 4);
    EXPECT_EQ(got[2].CallList, 300);
    EXPECT_EQ(got[2].Content_ID, 2);
    EXPECT_EQ(got[4].CallAttr, 0);
    EXPECT_EQ(got[4].Content_ID, 0);   // not a content kind: the working value (0 here) stays
}

// A stored 0 reads as attribute 1 and 1 as 2. Anything above 1, including erased 0xFF, reads as 0.
TEST_F(OneKeyCodecTest, StoredCallAttributeAboveOneReadsAsNone) {
    for (const auto& [stored, attr] : {std::pair{0, 1}, {1, 2}, {2, 0}, {0xFF, 0}}) {
        image.Set(0x025C0500 + 2, static_cast<uint8_t>(stored));
        GetOneKeyFromCommData(read);
        EXPECT_EQ(back->SettingsData.OneKey.OneKeys[0].CallAttr, attr) << stored;
    }
}

TEST_F(OneKeyCodecTest, StateTextsFollowTheirBitmap) {
    keys.StatusInformation[0].Valid = 1;
    keys.StatusInformation[0].Content = "On my way";
    keys.StatusInformation[1].Valid = 0;
    keys.StatusInformation[1].Content = "Hidden";   // not in use: written empty
    keys.StatusInformation[9].Valid = 1;
    keys.StatusInformation[9].Content = "Back";
    SetCommDataByOneKey(ctx);
    ASSERT_TRUE(ctx.CommEncodeOK);
    // Bitmap bits for texts 0 and 9 only: bit 0 of byte 0 and bit 1 of byte 1.
    EXPECT_EQ(At(image, 0x025C0B00, 2), (Bytes{0x01, 0x02}));
    // Texts are 32 bytes apart, and text 1 is not in use, so its slot holds zeros despite its
    // content.
    EXPECT_EQ(At(image, 0x025C0120, 32), Bytes(32, 0));
    // 0x05 also sets the bit for text 2, whose slot is empty.
    image.Set(0x025C0B00, 0x05);   // text 2 marked but empty

    back->SettingsData.OneKey.StatusInformation[2].Content = "Kept";
    back->SettingsData.OneKey.StatusInformation[1].Content = "Cleared";
    GetOneKeyFromCommData(read);
    ASSERT_TRUE(read.CommDecodeOK);
    const auto& got = back->SettingsData.OneKey.StatusInformation;
    EXPECT_EQ(got[0].Valid, 1);
    EXPECT_EQ(got[0].Content.Text(), QStringLiteral("On my way"));
    EXPECT_EQ(got[1].Valid, 0);
    EXPECT_EQ(got[1].Content.Text(), QString());
    EXPECT_EQ(got[2].Valid, 0);
    // A marked but empty text reads as not in use and keeps its working content. The unmarked text
    // 1 is emptied.
    EXPECT_EQ(got[2].Content.Text(), QStringLiteral("Kept"));
    EXPECT_EQ(got[9].Content.Text(), QStringLiteral("Back"));
}

TEST_F(OneKeyCodecTest, AlarmRoundTripsAndForgetsWhatTheRadioDoesNotHold) {
    Alert& a = tables->SettingsData.Alert;
    a.AnaKind = 2;
    a.AnaChan = 300;
    a.DigiChan = 4001;
    a.AloneAck = 1;
    a.AlarmContact.Call_Type = 1;
    a.AlarmContact.Name = "Dispatch";
    a.AlarmContact.City = "HQ";
    a.AlarmContact.Code = 1234567;
    a.AlarmContact.Ring = 5;
    a.SMS_Str = "Help";
    SetCommDataByAlarm(ctx);
    ASSERT_TRUE(ctx.CommEncodeOK);
    // AnaChan 300 is stored from zero as 299 = 0x012C − 1 = 0x012B, low byte first, so 2C 01...
    // more plainly, the two bytes 2C 01 read low byte first give 0x012C, which is 300, stored as
    // written.
    EXPECT_EQ(At(image, 0x024C1406, 2), (Bytes{0x2C, 0x01}));
    // The contact code 1234567 is packed as digits 01 23 45 67, followed by Ring 5.
    EXPECT_EQ(At(image, 0x024C1440 + 35, 5), (Bytes{0x01, 0x23, 0x45, 0x67, 5}));
    EXPECT_TRUE(marks.IsMarked(0x024C1460 / 16));

    back->SettingsData.Alert.SMS_Str = "Old text";
    back->SettingsData.Alert.AlarmContact.Remarks = "Old";
    GetAlarmFromCommData(read);
    ASSERT_TRUE(read.CommDecodeOK);
    const Alert& got = back->SettingsData.Alert;
    EXPECT_EQ(got.AnaChan, 300);
    EXPECT_EQ(got.DigiChan, 4001);
    EXPECT_EQ(got.AloneAck, 1);
    EXPECT_EQ(got.AlarmContact.Name.Text(), QStringLiteral("Dispatch"));
    EXPECT_EQ(got.AlarmContact.Code, 1234567);
    EXPECT_EQ(got.AlarmContact.Ring, 5);
    // The alarm text and contact remarks are not held by the radio, so the read empties them.
    EXPECT_EQ(got.SMS_Str.Text(), QString());
    EXPECT_EQ(got.AlarmContact.Remarks.Text(), QString());
}

TEST_F(OneKeyCodecTest, AlarmValuesOutsideTheirBytesFailAndBadDigitsFailTheRead) {
    // 256 does not fit in its byte, so the encoder fails with one message and marks nothing.
    tables->SettingsData.Alert.Time = 256;
    SetCommDataByAlarm(ctx);
    EXPECT_FALSE(ctx.CommEncodeOK);
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("SetCommDataByAlarmError")});
    EXPECT_FALSE(marks.IsMarked(0x024C1400 / 16));

    messages.clear();
    back->SettingsData.Alert.AnaKind = 7;
    // A byte that is not a digit inside the contact code makes the read fail. The message names
    // the alarm contact's address, and no field of back is changed.
    image.Set(0x024C1440 + 36, 0xAB);
    GetAlarmFromCommData(read);
    EXPECT_FALSE(read.CommDecodeOK);
    EXPECT_EQ(back->SettingsData.Alert.AnaKind, 7);   // nothing stored from a failed read
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_TRUE(messages.texts()[0].startsWith(QStringLiteral("GetAlarmFromCommData_Error:---24C1440\r\n")))
        << messages.texts()[0].toStdString();
}

}   // namespace onekey_codec_test
