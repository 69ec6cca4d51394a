#include "model/table_sets.h"

#include "app/bands.h"
#include "app/settings_file.h"
#include "model/codeplug.h"
#include "model/default_codeplug.h"
#include "model_env.h"
#include "support/fake_messages.h"

#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <memory>
#include <utility>
#include <vector>

namespace {

class TableSets : public ::testing::Test {
protected:
    void SetUp() override {
        RemoveDefaultFile();
        SetBandCode(0);
        InitData(NoMessagesExpected());
    }
    void TearDown() override {
        SetBandCode(0);
        Bands().ModelName = QStringLiteral("TZ6240II");
        InitData(NoMessagesExpected());
    }
};

TEST_F(TableSets, AllocationHappensOnceAndSetsAreDistinct) {
    Codeplug* cur = &Cur();
    AllocateTableSets();
    EXPECT_EQ(&Cur(), cur);
    EXPECT_NE(&Cur(), &FileImage());
    EXPECT_NE(&FileImage(), &Staging());
    EXPECT_EQ(Staging().RX_Contacts.size(), ContactDatabase::DefaultSize);
}

TEST_F(TableSets, WholeSetCopyStampsTheHeadAndKeepsTheDatabaseAllocation) {
    const ContactRecord* imageDatabase = FileImage().RX_Contacts.begin();
    Codeplug& cp = Cur();
    cp.SettingsData.Model = "junk";
    cp.SettingsData.Version = "V999";
    cp.RX_Contacts[123456].Valid = 1;
    cp.RX_Contacts[123456].Name = "Database entry";
    cp.LegacyArrayList[3].Data = {9, 8, 7};
    SetBandCode(5);

    GetCurAllData(NoMessagesExpected());
    EXPECT_EQ(cp.SettingsData.Model.Raw(), QStringLiteral("TZ6240II"));
    EXPECT_EQ(cp.SettingsData.Version.Text(), QStringLiteral("V101"));
    EXPECT_EQ(cp.SettingsData.Band, 5);
    EXPECT_TRUE(FileImage() == cp);
    EXPECT_EQ(FileImage().RX_Contacts.begin(), imageDatabase);   // copied in place
    // The copy owns its byte arrays.
    cp.LegacyArrayList[3].Data[0] = 1;
    EXPECT_EQ(FileImage().LegacyArrayList[3].Data[0], 9);
}

TEST_F(TableSets, CopyBackFollowsTheHeadOfTheImage) {
    Codeplug& image = FileImage();
    image.SettingsData.Band = 14;
    image.SettingsData.Model = "VE62402";
    image.APRS_Information.highunit = 1;
    image.Contacts[4].Valid = 1;
    Settings().highunit = 0;

    SetCurAllData();
    EXPECT_TRUE(Cur() == image);
    EXPECT_EQ(Cur().SettingsData.Band, 14);
    EXPECT_EQ(CurrentBand().BandRxMax[0], 520.0);   // limits derived again
    EXPECT_EQ(CurrentBand().BandRxMin[2], 220.0);
    EXPECT_EQ(Bands().ModelName, QStringLiteral("VE62402"));
    EXPECT_EQ(Settings().highunit, 1);
}

TEST_F(TableSets, ResetGivesTheProgramStartState) {
    Codeplug& staging = Staging();
    staging = Cur();
    staging.Reset();
    EXPECT_EQ(staging.ChannelDadas[0], ChannelData{});
    EXPECT_EQ(staging.Contacts[0], ContactRecord{});
    EXPECT_EQ(staging.RX_Contacts[499999], ContactRecord{});
    EXPECT_EQ(staging.SettingsData.Option, Option{});
    EXPECT_EQ(staging.RX_Contacts.size(), ContactDatabase::DefaultSize);
}

// A reset database is known to be all zero, so its next reset or a copy from it reads nothing:
// an entry written in any way after that is still cleared by the next reset and by a copy from a
// reset database.
TEST_F(TableSets, DatabaseWrittenAnyWayIsClearedByResetAndByCopyFromAResetOne) {
    const std::function<void(ContactDatabase&)> writes[] = {
        [](ContactDatabase& db) { db[3].Valid = 1; },
        [](ContactDatabase& db) { db.at(3).Valid = 1; },
        [](ContactDatabase& db) { db.begin()[3].Valid = 1; },
        [](ContactDatabase& db) { (db.end() - 13)->Valid = 1; },
        [](ContactDatabase& db) {
            ContactDatabase other(16);
            other[3].Valid = 1;
            db = other;
        },
    };
    const ContactDatabase fresh(16);
    for (size_t i = 0; i < std::size(writes); ++i) {
        ContactDatabase db(16);
        const ContactDatabase& read = db;   // reading must not tell the database it may be written
        writes[i](db);
        ASSERT_EQ(read[3].Valid, 1) << i;
        db.Reset();
        EXPECT_EQ(read[3], ContactRecord{}) << i;
        writes[i](db);
        db = fresh;
        EXPECT_EQ(read[3], ContactRecord{}) << i;
    }
}

// A whole database is copied and cleared in parts, side by side, split on 64 KiB chunks: the entries
// around every place a split could fall (a chunk holds a few hundred) and at both ends must be
// copied and cleared like the rest.
TEST_F(TableSets, WholeDatabaseCopyAndResetReachEveryPart) {
    const int32_t n = ContactDatabase::DefaultSize;
    std::vector<int32_t> entries = {0, n - 1};
    for (int32_t parts = 2; parts <= 8; ++parts)
        for (int32_t p = 1; p < parts; ++p) {
            const auto edge = static_cast<int32_t>(int64_t{n} * p / parts);
            for (int32_t i = edge - 400; i < edge + 400; ++i) entries.push_back(i);
        }
    auto db = std::make_unique<ContactDatabase>(n);
    for (int32_t i : entries) (*db)[i].Code = i + 1;
    auto copy = std::make_unique<ContactDatabase>(n);
    *copy = *db;
    const ContactDatabase& read = *copy;
    for (int32_t i : entries) EXPECT_EQ(read[i].Code, i + 1) << i;
    EXPECT_TRUE(*copy == *db);

    db->Reset();
    for (int32_t i : entries) EXPECT_EQ(std::as_const(*db)[i], ContactRecord{}) << i;
    *copy = *db;
    for (int32_t i : entries) EXPECT_EQ(read[i], ContactRecord{}) << i;
}

}  // namespace
