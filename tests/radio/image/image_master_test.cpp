// The master encoder and decoder: what a transfer's choice of tables runs, how one failing codec
// affects the rest, and a whole codeplug through the image and back.
#include "app/feature_flags.h"
#include "app/program_state.h"
#include "carried_fields.h"
#include "codec_fixture.h"
#include "full_codeplug.h"
#include "radio/image/image_layout.h"

namespace {

constexpr uint32_t kChannel0 = 0x00800000;
constexpr uint32_t kSettingsBlock = 0x02500000;
constexpr uint32_t kZoneBars = 0x02504000;
constexpr uint32_t kFmChannels = 0x02480000;
constexpr uint32_t kContactIndex = 0x02600000;
constexpr uint32_t kDatabaseHeader = 0x04840000;
constexpr uint32_t kContactRecords = 0x02680000;

class ImageMasterTest : public WholeCodecTest {
protected:
    // A few entries of several families: channel 0, a list contact out of its place, a database
    // contact out of its place, one FM channel.
    void FillFew() {
        ChannelData& ch = cp.ChannelDadas[0];
        ch.Valid = 1;
        ch.RX_Fre = 440.0;
        FillContact(cp.Contacts[4], 4);
        FillContact(cp.RX_Contacts[3], 3);
        cp.FMDadas[0].Valid = 1;
        cp.FMDadas[0].RxFre = 99.5;
    }

    std::unique_ptr<Codeplug> Decode(CommObjChoice choice, const std::function<void(Codeplug&)>& before = {}) {
        auto back = Codeplug::Create();
        if (before) before(*back);
        CodecContext read{image, *back, messages, nullptr};
        read.CommObj = choice;
        GetAllFromCommData(read);
        readOK = read.CommDecodeOK;
        return back;
    }

    bool readOK = true;
};

TEST_F(ImageMasterTest, DatabaseOnlyWriteRunsTheCompactionAndTheContactEncoderAlone) {
    FillFew();
    ctx.CommObj = {1, 0};
    SetAllCommData(ctx);
    ASSERT_TRUE(ctx.CommEncodeOK) << messages.texts().join('|').toStdString();
    EXPECT_TRUE(messages.texts().isEmpty());
    // The database is packed; the list is left where it is, as only the database goes.
    EXPECT_EQ(cp.RX_Contacts[0].Valid, 1);
    EXPECT_EQ(cp.RX_Contacts[0].Code, 1000003);
    EXPECT_EQ(cp.RX_Contacts[3].Valid, 0);
    EXPECT_EQ(cp.Contacts[4].Valid, 1);
    EXPECT_TRUE(Marked(kDatabaseHeader));
    for (uint32_t address : {kChannel0, 0x024C1500u, kSettingsBlock, kZoneBars, kFmChannels}) {
        EXPECT_FALSE(Marked(address)) << std::hex << address;
        EXPECT_EQ(At(address, 16), Bytes(16, 0)) << std::hex << address;
    }
}

TEST_F(ImageMasterTest, DatabaseOnlyReadRunsTheContactDecoderAlone) {
    FillFew();
    SetAllCommData(ctx);   // everything into the image
    ASSERT_TRUE(ctx.CommEncodeOK) << messages.texts().join('|').toStdString();

    const auto back = Decode({1, 0}, [](Codeplug& b) {
        b.SettingsData.Option.Beep = 77;
        b.Zones[3].CH_Count = 999;   // the list clean-up would bring it into range
    });
    ASSERT_TRUE(readOK);
    EXPECT_EQ(back->RX_Contacts[0].Code, 1000003);
    EXPECT_EQ(back->ChannelDadas[0].Valid, 0);
    EXPECT_EQ(back->FMDadas[0].Valid, 0);
    EXPECT_EQ(back->SettingsData.Option.Beep, 77);
    EXPECT_EQ(back->Zones[3].CH_Count, 999);

    const auto all = Decode({1, 1});
    ASSERT_TRUE(readOK);
    EXPECT_EQ(all->ChannelDadas[0].Valid, 1);
    EXPECT_EQ(all->FMDadas[0].Valid, 1);
}

TEST_F(ImageMasterTest, FailingEncoderIsReportedOnceAndTheLaterEncodersStillRun) {
    FillFew();
    cp.ChannelDadas[0].Type = 3;
    cp.ChannelDadas[0].Dup = 7;   // too wide for its bits: the channel encoder, first in line, fails
    SetAllCommData(ctx);
    EXPECT_FALSE(ctx.CommEncodeOK);
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("SetCommDataByChannelError\r\nChannel 1: Dup = 7")});
    // Encoders after it, up to the contacts at the end, have written and marked their blocks.
    for (uint32_t address : {kSettingsBlock, kZoneBars, kFmChannels, kContactIndex, kDatabaseHeader})
        EXPECT_TRUE(Marked(address)) << std::hex << address;
    EXPECT_EQ(At(kFmChannels, 3), (Bytes{0x00, 0x99, 0x50}));
}

TEST_F(ImageMasterTest, FailingDecoderIsReportedOnceAndTheLaterDecodersDoNothing) {
    FillFew();
    SetAllCommData(ctx);
    ASSERT_TRUE(ctx.CommEncodeOK) << messages.texts().join('|').toStdString();
    image.Set(kContactRecords + 35, 0xAB);   // the first list contact has no digits any more

    const auto back = Decode({1, 1}, [](Codeplug& b) {
        b.SettingsData.Option.Beep = 77;
        b.Zones[3].CH_Count = 999;
    });
    EXPECT_FALSE(readOK);
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_TRUE(messages.texts()[0].startsWith(QStringLiteral("GetContactFromCommData_Error:")))
        << messages.texts()[0].toStdString();
    // Decoders before the contacts have read their tables, those after have not.
    EXPECT_EQ(back->ChannelDadas[0].Valid, 1);
    EXPECT_EQ(back->FMDadas[0].Valid, 0);
    EXPECT_EQ(back->SettingsData.Option.Beep, 77);
    EXPECT_EQ(back->Zones[3].CH_Count, 999);
}

// A radio reads 0xFF wherever it was never written.
TEST_F(ImageMasterTest, NeverWrittenMemoryReadsAsEmptyOrDefaultTables) {
    for (const ImageTable& t : ImageTables())
        for (int32_t i = 0; i < t.Count; ++i) image.Fill(t.AddressOf(i), 0xFF, t.Size);

    const auto back = Decode({1, 1});
    ASSERT_TRUE(readOK) << messages.texts().join('|').toStdString();
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join('|').toStdString();
    const auto fresh = Codeplug::Create();
    EXPECT_EQ(back->ChannelDadas[0].Valid, 0);
    EXPECT_EQ(back->Contacts[0].Valid, 0);
    EXPECT_EQ(back->RX_Contacts[0].Valid, 0);
    EXPECT_EQ(back->FMDadas[0].Valid, 0);
    const Alert& alarm = back->SettingsData.Alert;
    EXPECT_EQ(alarm.AnaChan, 0);
    EXPECT_EQ(alarm.DigiChan, 0);
    EXPECT_TRUE(alarm.AlarmContact == fresh->SettingsData.Alert.AlarmContact);
}

TEST_F(ImageMasterTest, WholeCodeplugComesBackEqualInEveryCarriedField) {
    const Codeplug& full = FullCodeplug();
    cp = full;
    SetAllCommData(ctx);
    ASSERT_TRUE(ctx.CommEncodeOK) << messages.texts().join('|').toStdString();
    ASSERT_TRUE(messages.texts().isEmpty()) << messages.texts().join('|').toStdString();
    // Packed contacts and zones on channels in use: the compaction and the fix-up change nothing.
    EXPECT_TRUE(cp == full);

    const auto back = Decode({1, 1});
    ASSERT_TRUE(readOK) << messages.texts().join('|').toStdString();
    ExpectChannelSideCarried(full, *back);
    ExpectSettingsCarried(full, *back);
    ExpectKeysAndCallsCarried(full, *back);
    EXPECT_EQ(ContactsNotCarried(full, *back), 0);
}

}   // namespace
