#include "model/table_sets.h"

#include "app/bands.h"
#include "app/settings_file.h"
#include "model/codeplug.h"
#include "model/default_codeplug.h"
#include "model_env.h"
#include "support/fake_messages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <memory>
#include <mutex>
#include <string>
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
    // Tables at the start, amid and at the end of the set: the copy is made in two parts at once.
    image.ChannelDadas[0].Name = "First table";
    image.LegacyArrayList[3].Data = {5, 6};
    image.RX_Contacts[77].Code = 77;
    Settings().highunit = 0;

    SetCurAllData();
    EXPECT_TRUE(Cur() == image);
    EXPECT_EQ(Cur().ChannelDadas[0].Name.Text(), QStringLiteral("First table"));
    EXPECT_EQ(Cur().LegacyArrayList[3].Data, image.LegacyArrayList[3].Data);
    EXPECT_EQ(std::as_const(Cur()).RX_Contacts[77].Code, 77);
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

// A copy shares its source's entries until one of the two is written: whichever is written, by any
// access that may write, the other keeps what it held, also when a third database took the copy's
// former memory in between.
TEST_F(TableSets, CopyAndSourceStayApartWhicheverIsWritten) {
    struct Write {
        const char* what;
        std::function<void(ContactDatabase&)> write;
        int16_t valid;   // entry 3 afterwards
    };
    const Write writes[] = {
        {"operator[]", [](ContactDatabase& db) { db[3].Valid = 2; }, 2},
        {"at", [](ContactDatabase& db) { db.at(3).Valid = 2; }, 2},
        {"begin", [](ContactDatabase& db) { db.begin()[3].Valid = 2; }, 2},
        {"end", [](ContactDatabase& db) { (db.end() - 13)->Valid = 2; }, 2},
        {"reset", [](ContactDatabase& db) { db.Reset(); }, 0},
        {"resize to the same size", [](ContactDatabase& db) { db.Resize(16); }, 0},
    };
    for (const Write& w : writes)
        for (const bool source : {true, false}) {
            SCOPED_TRACE(std::string(w.what) + (source ? " on the source" : " on the copy"));
            ContactDatabase a(16);
            a[3].Valid = 1;
            a[15].Valid = 1;
            ContactDatabase b(16);
            b[7].Valid = 1;
            b = a;
            ContactDatabase c(16);
            c = a;
            c[3].Valid = 5;   // entries of its own again: the memory b gave up
            ContactDatabase& written = source ? a : b;
            const ContactDatabase& other = source ? b : a;
            w.write(written);
            EXPECT_EQ(std::as_const(written)[3].Valid, w.valid);
            EXPECT_EQ(other[3].Valid, 1);
            EXPECT_EQ(other[15].Valid, 1);
            EXPECT_EQ(other[7].Valid, 0);
            EXPECT_EQ(std::as_const(c)[3].Valid, 5);
            EXPECT_EQ(std::as_const(written)[15].Valid, w.valid == 0 ? 0 : 1);
            EXPECT_EQ(std::as_const(written)[7].Valid, 0);   // nothing of b's former entries
        }
}

namespace {

// Writes each entry's Code as its index + 1 and notes the pages it wrote.
class CountingFiller final : public ContactDatabase::Filler {
public:
    explicit CountingFiller(std::vector<int32_t>& pages) : pages_(pages) {}
    void Fill(ContactRecord* entries, int32_t size, int32_t page) override {
        {
            // A whole table is written on several threads.
            const std::lock_guard lock(mutex_);
            pages_.insert(std::upper_bound(pages_.begin(), pages_.end(), page), page);
        }
        const int32_t first = page * ContactDatabase::FillPageEntries;
        for (int32_t i = first; i < std::min(size, first + ContactDatabase::FillPageEntries); ++i) {
            entries[i] = ContactRecord{};
            entries[i].Code = i + 1;
        }
    }

private:
    std::mutex mutex_;
    std::vector<int32_t>& pages_;
};

}   // namespace

// A database left to a filler: an entry's page is written on its first use by any access, and only
// that page; the whole table when it is handed out whole; never when it is written whole anyway.
// A friend mark given before its page was written is there after it.
TEST_F(TableSets, DeferredFillWritesAPageOnItsFirstUse) {
    static constexpr int32_t Page = ContactDatabase::FillPageEntries;
    static constexpr int32_t Size = 3 * Page + 5;   // the last page holds 5 entries
    static constexpr int32_t Last = Size - 1;
    struct Case {
        const char* what;
        std::function<void(ContactDatabase&)> use;
        std::vector<int32_t> pages;   // written
        int32_t entry;                // read afterwards
        int32_t code;                 // its Code then
    } cases[] = {
        {"read",
         [](ContactDatabase& db) { EXPECT_EQ(std::as_const(db)[Page + 7].Code, Page + 8); },
         {1},
         Page + 7,
         Page + 8},
        {"checked read",
         [](ContactDatabase& db) { EXPECT_EQ(std::as_const(db).at(Last).Code, Size); },
         {3},
         Last,
         Size},
        {"write", [](ContactDatabase& db) { db[2 * Page].Code = -1; }, {2}, 2 * Page, -1},
        {"checked write", [](ContactDatabase& db) { db.at(0).Code = -2; }, {0}, 0, -2},
        {"friend mark", [](ContactDatabase& db) { db.SetMyFriend(Page); }, {}, Page, Page + 1},
        {"whole, read",
         [](ContactDatabase& db) { EXPECT_EQ(std::as_const(db).end()[-1].Code, Size); },
         {0, 1, 2, 3},
         9,
         10},
        {"whole, written", [](ContactDatabase& db) { db.begin()[9].Code = -3; }, {0, 1, 2, 3}, 9, -3},
        {"reset", [](ContactDatabase& db) { db.Reset(); }, {}, Last, 0},
        {"overwritten",
         [](ContactDatabase& db) { std::fill(db.Overwrite(), db.Overwrite() + Size, ContactRecord{}); },
         {},
         1,
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ContactDatabase db(Size);
        db[1].Code = 77;   // what an earlier use left: the fill writes over it
        std::vector<int32_t> pages;
        db.FillLater(std::make_unique<CountingFiller>(pages));
        EXPECT_EQ(db.PagesPending(), 4);
        c.use(db);
        EXPECT_EQ(pages, c.pages);
        EXPECT_EQ(std::as_const(db)[c.entry].Code, c.code);
        const bool marked = std::string(c.what) == "friend mark";
        EXPECT_EQ(std::as_const(db)[Page].MyFriend, marked ? 1 : 0);
        EXPECT_EQ(std::as_const(db)[Page + 1].MyFriend, 0);
    }

    // A copy shares the pending fill. Writing either one gives it entries of its own, pending where
    // the shared ones were: each writes only the pages it uses, and neither sees the other's writes.
    ContactDatabase a(Size);
    std::vector<int32_t> pages;
    a.FillLater(std::make_unique<CountingFiller>(pages));
    a.SetMyFriend(Last);
    ContactDatabase b(Size);
    b = a;
    EXPECT_EQ(std::as_const(b)[5].Code, 6);
    b[Page].Code = -4;
    EXPECT_EQ(pages, (std::vector<int32_t>{0, 1}));
    EXPECT_EQ(a.PagesPending(), 3);
    EXPECT_EQ(b.PagesPending(), 2);
    EXPECT_EQ(std::as_const(a)[Page].Code, Page + 1);
    EXPECT_EQ(std::as_const(a)[Last].MyFriend, 1);
    EXPECT_EQ(std::as_const(b)[Last].MyFriend, 1);
    EXPECT_EQ(std::as_const(b)[Page].Code, -4);
    EXPECT_EQ(std::as_const(b)[5].Code, 6);
    EXPECT_EQ(pages, (std::vector<int32_t>{0, 1, 1, 3, 3}));
    a[2 * Page].Code = -5;
    EXPECT_EQ(std::as_const(b)[2 * Page].Code, 2 * Page + 1);
    EXPECT_EQ(pages, (std::vector<int32_t>{0, 1, 1, 2, 2, 3, 3}));
    EXPECT_EQ(a.PagesPending(), 0);
    EXPECT_EQ(b.PagesPending(), 0);
    EXPECT_FALSE(a == b);
}

// A database's mark stays while nothing has its entries for writing, is shared by a copy that shares
// the entries, and is gone (never to come back) after any access that may write.
TEST_F(TableSets, ADatabaseMarkLastsUntilItsEntriesAreHandedOutForWriting) {
    EXPECT_EQ(ContactDatabase().Mark(), 0u);
    const std::pair<const char*, std::function<void(ContactDatabase&)>> writes[] = {
        {"operator[]", [](ContactDatabase& db) { db[3].Valid = 2; }},
        {"at", [](ContactDatabase& db) { (void)db.at(3); }},
        {"begin", [](ContactDatabase& db) { (void)db.begin(); }},
        {"end", [](ContactDatabase& db) { (void)db.end(); }},
        {"reset", [](ContactDatabase& db) { db.Reset(); }},
        {"resize to the same size", [](ContactDatabase& db) { db.Resize(16); }},
        {"another database assigned", [](ContactDatabase& db) { db = ContactDatabase(16); }},
        {"overwritten", [](ContactDatabase& db) { (void)db.Overwrite(); }},
        {"left to a filler",
         [](ContactDatabase& db) {
             static std::vector<int32_t> pages;
             db.FillLater(std::make_unique<CountingFiller>(pages));
         }},
    };
    std::vector<uint64_t> seen;
    for (const auto& [what, write] : writes)
        for (const bool shared : {false, true}) {
            SCOPED_TRACE(std::string(what) + (shared ? ", shared" : ""));
            ContactDatabase a(16);
            a[3].Valid = 1;
            const uint64_t mark = a.Mark();
            EXPECT_NE(mark, 0u);
            EXPECT_EQ(a.Mark(), mark);
            EXPECT_EQ(std::as_const(a)[3].Valid, 1);   // reading keeps it
            EXPECT_EQ(a.Mark(), mark);
            ContactDatabase b(16);
            if (shared) b = a;
            write(a);
            EXPECT_NE(a.Mark(), mark);
            if (shared) {
                EXPECT_EQ(b.Mark(), mark);
            }
            EXPECT_EQ(std::count(seen.begin(), seen.end(), a.Mark()), 0);
            seen.push_back(mark);
            seen.push_back(a.Mark());
        }
}

// The working set and the file image after a whole-set copy either way: an edit of either one's
// database shows as a difference, and the other keeps the entry.
TEST_F(TableSets, EditAfterWholeSetCopyReachesOnlyTheEditedSet) {
    Cur().RX_Contacts[42].Valid = 1;
    Cur().RX_Contacts[42].Name = "Kept";
    GetCurAllData(NoMessagesExpected());
    Cur().RX_Contacts[42].Name = "Edited";
    EXPECT_EQ(std::as_const(FileImage()).RX_Contacts[42].Name.Text(), QStringLiteral("Kept"));
    EXPECT_FALSE(Cur() == FileImage());

    SetCurAllData();
    EXPECT_TRUE(Cur() == FileImage());
    FileImage().RX_Contacts.at(42).Name = "Image";
    EXPECT_EQ(std::as_const(Cur()).RX_Contacts[42].Name.Text(), QStringLiteral("Kept"));
    EXPECT_FALSE(Cur() == FileImage());
}

}   // namespace
