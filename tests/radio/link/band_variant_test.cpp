/*
 * Tests the band-mode list, the maintenance access code and the switch to another band variant.
 * The fixture sets a temporary application folder and host state, and allocates the table sets. It
 * clears the maintenance unlock before and after each test so no test sees another's unlock.
 */
#include "radio/link/band_variant.h"

#include "app/bands.h"
#include "app/lang_text.h"
#include "app/settings_file.h"
#include "model/codeplug.h"
#include "model/table_sets.h"
#include "support/fake_messages.h"
#include "support/host_state_guard.h"
#include "support/temp_app_folder.h"

#include <gtest/gtest.h>

#include <set>

namespace {

struct BandVariantTest : ::testing::Test {
    TempAppFolder folder;
    HostStateGuard host;
    FakeMessages messages;
    void SetUp() override {
        MaintenanceUnlocked() = false;
        AllocateTableSets();
    }
    void TearDown() override { MaintenanceUnlocked() = false; }
};

TEST_F(BandVariantTest, ModeListOffersMaintenanceOnlyWhenUnlockedOrCurrent) {
    const auto plain = BandModeEntries(false);
    const auto full = BandModeEntries(true);
    // Locked, the list omits the maintenance entry, so it has one entry fewer.
    ASSERT_EQ(plain.size(), 13u);
    ASSERT_EQ(full.size(), 14u);
    EXPECT_EQ(plain.front().Name, "Commercial Europe Mode:00000");
    EXPECT_EQ(full[11].Name, "Maintenance Mode:000014");
    EXPECT_EQ(full[12].Code, 16);
    std::set<int> codes;
    for (const auto& e : full) codes.insert(e.Code);
    // Codes 6, 9, 12 and 15 have no entry.
    for (int missing : {6, 9, 12, 15}) EXPECT_EQ(codes.count(missing), 0u) << missing;
    // Looking up a code with no entry gives -1, and code 7 sits at index 6 because code 6 is
    // absent.
    EXPECT_EQ(BandModeEntryOf(plain, 6), -1);
    EXPECT_EQ(BandModeEntryOf(plain, 7), 6);

    EXPECT_FALSE(BandListHasMaintenance(0));
    // The maintenance entry is listed while locked when code 14, the maintenance mode, is the
    // current band.
    EXPECT_TRUE(BandListHasMaintenance(14));
}

TEST_F(BandVariantTest, AccessCodeIsASettingComparedExactly) {
    // With no setting, near misses of the default "264#" are all rejected and leave the lock in
    // place.
    for (const char* wrong : {"264", "264# ", " 264#", "264$"}) EXPECT_FALSE(TakeBandAccessCode(wrong)) << wrong;
    EXPECT_FALSE(MaintenanceUnlocked());
    // A stored code replaces the default entirely. Comparison is exact, including case.
    ASSERT_TRUE(WriteSettingText(QStringLiteral("BandAccessCode"), QStringLiteral("77*A")));
    EXPECT_FALSE(TakeBandAccessCode(QStringLiteral("264#")));
    EXPECT_FALSE(TakeBandAccessCode(QStringLiteral("77*a")));
    EXPECT_TRUE(TakeBandAccessCode(QStringLiteral("77*A")));
    EXPECT_TRUE(MaintenanceUnlocked());
    EXPECT_TRUE(BandListHasMaintenance(0));
    ASSERT_TRUE(WriteSettingText(QStringLiteral("BandAccessCode"), QString()));
    // Clearing the setting brings back the default.
    EXPECT_EQ(BandAccessCode(), "264#");
}

TEST_F(BandVariantTest, SwitchingAsksAndReplacesTheCodeplugOnlyOnOk) {
    SetBandCode(6);
    int replaced = 0;
    auto newCodeplug = [&replaced] { ++replaced; };
    // The current band, or none chosen: no question, nothing changes.
    EXPECT_FALSE(ApplyBandVariant(6, messages, newCodeplug));
    EXPECT_FALSE(ApplyBandVariant(-1, messages, newCodeplug));
    EXPECT_TRUE(messages.shown().isEmpty());

    // On Cancel the band stays 6, and exactly one OK/Cancel question with language texts 99117 and
    // 99118 was shown.
    messages.answer(MsgResult::Cancel);
    EXPECT_FALSE(ApplyBandVariant(7, messages, newCodeplug));
    EXPECT_EQ(Cur().SettingsData.Band, 6);
    ASSERT_EQ(messages.shown().size(), 1);
    EXPECT_EQ(messages.shown()[0].text, GetLangText(99117));
    EXPECT_EQ(messages.shown()[0].title, GetLangText(99118));
    EXPECT_EQ(messages.shown()[0].buttons, MsgButtons::OkCancel);

    // On OK the band and its limit text change, and the codeplug callback runs once.
    messages.answer(MsgResult::Ok);
    EXPECT_TRUE(ApplyBandVariant(7, messages, newCodeplug));
    EXPECT_EQ(Cur().SettingsData.Band, 7);
    EXPECT_EQ(CurrentBand().BandText, GetBandLimitText(7));
    EXPECT_EQ(replaced, 1);
    // Restores band 0 so later tests start from it.
    SetBandCode(0);
}

}   // namespace
