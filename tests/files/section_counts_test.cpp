#include "files/section_counts.h"

#include "codeplug_env.h"

#include <gtest/gtest.h>

namespace {

class SectionCountsTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::fill(cp_.GCall_List.begin(), cp_.GCall_List.end(), GCall{});
        cp_.SettingsData.OneKey = OneKey{};
        cp_.SettingsData.Tone5Data.InfoCode = {};
    }
    Codeplug& cp_ = Snapshot();
};

}   // namespace

TEST_F(SectionCountsTest, TrimMemberCountEndsAtTheFirstEmptySlot) {
    struct Case {
        int16_t count;
        std::vector<int32_t> members;
        int16_t trimmedCount;
        int16_t valid;
    } cases[] = {
        {5, {4, 9, -1, 7, 8}, 2, 1},   // a negative slot ends the list
        {5, {-1, 9, 3, 7, 8}, 0, 0},   // no member left: no longer in use
        {0, {1, 2}, 0, 0},             // no members at all
        {3, {1, 2, 3, 4}, 3, 1},       // slots beyond the count are not looked at
        {100, {}, 64, 1},              // a count past the 64 slots stops at the last slot
    };
    for (const Case& c : cases) {
        GCall g;
        g.Valid = 1;
        g.G_Count = c.count;
        g.G_Call.fill(5);
        std::copy(c.members.begin(), c.members.end(), g.G_Call.begin());
        Trim_Member_Count(g);
        EXPECT_EQ(g.G_Count, c.trimmedCount) << c.count;
        EXPECT_EQ(g.Valid, c.valid) << c.count;
    }

    // The count of RX group lists trims every list first.
    cp_.GCall_List[3].Valid = 1;
    cp_.GCall_List[3].G_Count = 2;
    cp_.GCall_List[3].G_Call[0] = -1;
    cp_.GCall_List[7].Valid = 1;
    cp_.GCall_List[7].G_Count = 1;
    EXPECT_EQ(Count_GCall_List(cp_), 1);
    EXPECT_EQ(cp_.GCall_List[3].Valid, 0);
}

TEST_F(SectionCountsTest, PackersTakeWhatDiffersFromTheDefaults) {
    Default_Q_Call(cp_);
    EXPECT_TRUE(Pack_OneKeys(cp_).empty());
    EXPECT_EQ(cp_.SettingsData.OneKey.OneKeys[13].MenuType, 1);   // 13 mod 13 + 1
    cp_.SettingsData.OneKey.OneKeys[14].Content_ID = 9;
    cp_.SettingsData.OneKey.OneKeys[14].Call_ID_Index = 77;   // not stored: no reason to pack
    cp_.SettingsData.OneKey.OneKeys[2].Call_ID_Index = 77;
    const auto keys = Pack_OneKeys(cp_);
    ASSERT_EQ(keys.size(), 1u);
    EXPECT_EQ(keys[0].Number, 14);
    EXPECT_EQ(keys[0].MenuType, 2);
    EXPECT_EQ(keys[0].Content_ID, 9);

    // 5-Tone decode codes: blanks are no content; the texts are trimmed in the set.
    Default_5Tone_Info(cp_);
    auto& codes = cp_.SettingsData.Tone5Data.InfoCode;
    codes[0].Tones = "   ";
    codes[4].ToneShow.chars = {u'A', u'B', u'\0', u'X'};
    const auto packed = Pack_Tone5_InfoCode(cp_);
    ASSERT_EQ(packed.size(), 1u);
    EXPECT_EQ(packed[0].Number, 5);   // entries are numbered from 1
    EXPECT_EQ(codes[4].ToneShow.Raw(), QStringLiteral("AB").leftJustified(16));

    Default_EMG_Code(cp_);
    cp_.EMG_Codes[6].Code_E = 0;
    const auto emg = Pack_EMG_Codes(cp_);
    ASSERT_EQ(emg.size(), 1u);
    EXPECT_EQ(emg[0].Number, 6);

    Default_AutoRepFreqs(cp_);
    cp_.AutoRepFreqs[1] = 0.0009;
    cp_.AutoRepFreqs[2] = 0.001;
    cp_.AutoRepFreqs[3] = -5;
    const auto offsets = Pack_AutoRepFreqs(cp_);
    ASSERT_EQ(offsets.size(), 1u);
    EXPECT_EQ(offsets[0].Number, 2);
}
