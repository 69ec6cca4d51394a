// The records of one import: tables that hold only the entries written, and a contact block read
// straight into a database as the stored records read it.
#include "files/compressed_contacts.h"
#include "import/siblings/sibling_engine.h"
#include "model/codeplug.h"
#include "platform/tz_error.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace {

using Sibling::Held;

constexpr Sibling::FieldShape Fields[] = {
    {"Valid", Held::U8}, {"Number", Held::I16, 0, 2}, {"Turn", Held::U8}, {"Kept", Held::I32}, {"Name", Held::Text, 4}};
const Sibling::TableShape Shape{"Sample", 0, 100, Fields};
constexpr Sibling::FieldReset ResetFields[] = {{"Valid", Sibling::ResetTo::Value, 0},
                                               {"Number", Sibling::ResetTo::IndexPlus, 1},
                                               {"Turn", Sibling::ResetTo::Cycle, 3},
                                               {"Name", Sibling::ResetTo::Value, 0}};
const Sibling::TableReset Reset{"Sample", ResetFields};

// Every entry, held or not, reads as a table made in full would: the start values, or the reset's
// where it ran, and what was written.
TEST(SiblingRecords, TableEntriesNotHeldReadAsTheirStart) {
    Sibling::Table t(Shape);
    EXPECT_EQ(t.HeldEntries(), 0);
    EXPECT_EQ(t.Get(99, 1, 1).I, 0);

    t.SetNumber(4, 3, 0, 7);   // a field the reset leaves alone
    t.SetText(4, 4, 0, QStringLiteral("Abc"));
    EXPECT_EQ(t.HeldEntries(), 5);
    t.Reset(Reset);
    EXPECT_EQ(t.HeldEntries(), 5);
    t.SetNumber(20, 0, 0, 1);
    t.SetNumber(20, 1, 1, 500);
    EXPECT_EQ(t.HeldEntries(), 21);

    struct Case {
        int entry, field, element;
        int64_t value;
    } cases[] = {
        {4, 3, 0, 7},    {4, 1, 0, 5},   {4, 1, 1, 5},    {4, 2, 0, 2},   // held before the reset
        {10, 1, 1, 11},  {10, 2, 0, 2},  {10, 3, 0, 0},                   // held since
        {20, 0, 0, 1},   {20, 1, 0, 21}, {20, 1, 1, 500}, {21, 0, 0, 0},
        {99, 1, 0, 100}, {99, 2, 0, 1},  {99, 3, 0, 0},   // not held
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.entry << "/" << c.field << "/" << c.element);
        EXPECT_EQ(t.Get(c.entry, c.field, c.element).I, c.value);
    }
    EXPECT_TRUE(t.Get(4, 4).T.isNull());   // the reset empties a text
    EXPECT_EQ(t.HeldEntries(), 21);        // reading held nothing more
    const Sibling::Table& read = t;
    const Sibling::Value& kept = read.At(4, 3);
    EXPECT_EQ(read.At(60, 1, 1).I, 61);   // an entry read by reference is held...
    EXPECT_EQ(t.HeldEntries(), 61);
    EXPECT_EQ(kept.I, 7);   // ...and what is held does not move

    t.Clear();
    EXPECT_EQ(t.HeldEntries(), 0);
    EXPECT_EQ(t.Get(99, 1, 0).I, 0);
    EXPECT_EQ(t.Get(4, 3, 0).I, 0);
}

TEST(SiblingRecords, FlagsAboveOneBecomeOneAndOnlyChangedEntriesAreHeld) {
    Sibling::Table t(Shape);
    t.SetNumber(2, 3, 0, 5);
    t.SetNumber(6, 3, 0, -3);
    t.SetNumber(1, 3, 0, 1);
    Sibling::FlagOnOrOff(t, "Kept");
    EXPECT_EQ(t.Get(1, 3).I, 1);
    EXPECT_EQ(t.Get(2, 3).I, 1);
    EXPECT_EQ(t.Get(6, 3).I, -3);
    EXPECT_EQ(t.HeldEntries(), 7);
}

// Member lists (array fields of one size in a row) are held member by member: whatever was written
// or reset reads back in every element, and the members after the last one written read as their start.
TEST(SiblingRecords, MemberListsReadBackElementByElement) {
    constexpr Sibling::FieldShape ListFields[] = {
        {"Count", Held::I32}, {"A", Held::I32, 0, 3}, {"B", Held::Text, 4, 3}, {"C", Held::U8, 0, 3}};
    const Sibling::TableShape list{"List", 0, 4, ListFields};
    constexpr Sibling::FieldReset ListResetFields[] = {{"A", Sibling::ResetTo::IndexPlus, 10},
                                                       {"C", Sibling::ResetTo::Value, 7}};
    const Sibling::TableReset listReset{"List", ListResetFields};
    Sibling::Table t(list);
    t.SetNumber(0, 3, 2, 200);   // before the reset, which sets it again
    t.Reset(listReset);
    t.SetNumber(2, 1, 1, 5);
    t.SetText(2, 2, 0, QStringLiteral("Ab"));
    EXPECT_EQ(t.HeldEntries(), 3);
    struct Case {
        int entry, field, element;
        int64_t value;
    } cases[] = {
        {0, 3, 2, 7},  {0, 1, 0, 10}, {1, 1, 2, 11}, {1, 3, 1, 7},                 // reset
        {2, 1, 0, 12}, {2, 1, 1, 5},  {2, 1, 2, 12}, {2, 3, 0, 7}, {2, 3, 2, 7},   // written beside the reset
        {3, 1, 1, 13}, {3, 3, 2, 7},  {2, 0, 0, 0},                                // not held
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.entry << "/" << c.field << "/" << c.element);
        EXPECT_EQ(t.Get(c.entry, c.field, c.element).I, c.value);
    }
    EXPECT_EQ(t.Get(2, 2, 0).T, QStringLiteral("Ab") + QChar(0));
    EXPECT_TRUE(t.Get(2, 2, 1).T.isNull());
}

// ---- A contact block ------------------------------------------------------------------------

ContactRecord Contact(int32_t id, int32_t code) {
    ContactRecord r;
    r.ID = id;
    r.Code = code;
    r.Valid = 1;
    const std::string n = std::to_string(id);
    r.Name = ("Name of contact " + n).c_str();
    r.City = ("Town " + n).c_str();
    r.CallSign = ("DL" + n).c_str();
    r.Prov = "Province";
    r.Country = "Country";
    r.Remarks = (id % 3 == 0 ? "A remark " + n : std::string()).c_str();
    return r;
}

// The records in the order given, then the block's end byte.
std::vector<uint8_t> Block(const std::vector<std::pair<int32_t, int32_t>>& records) {
    std::vector<uint8_t> bytes;
    uint8_t one[CompressedContactMaxBytes];
    for (const auto& [id, code] : records) {
        bool replaced = false;
        const int n = CompressContact(Contact(id, code), one, replaced, {"Contact database", id, ""});
        bytes.insert(bytes.end(), one, one + n);
    }
    bytes.push_back(0);
    return bytes;
}

std::vector<std::pair<int32_t, int32_t>> Ascending(int32_t from, int32_t to, int32_t step = 1) {
    std::vector<std::pair<int32_t, int32_t>> r;
    for (int32_t id = from; id <= to; id += step) r.push_back({id, 1000 + id});
    return r;
}

// The block read into a table (written over beforehand, so that every entry must be written)
// holds what the stored records hold, each at its number, every other entry free; and the same
// highest number counts for both.
TEST(SiblingRecords, ABlockReadIntoATableHoldsTheStoredRecords) {
    constexpr int32_t Entries = 12000;     // the family's database
    constexpr int32_t TableSize = 10000;   // what the family takes over
    struct Case {
        const char* name;
        std::vector<std::pair<int32_t, int32_t>> records;
        std::vector<int32_t> friends;
        bool cut = false;   // the last record reaches into the end byte
    };
    // Large blocks are read in two parts at once where there is a core for it.
    auto large = Ascending(1, 9000);
    auto backwards = large;
    backwards.insert(backwards.begin() + 7000, {{40, 1}, {7001, 2}});   // a number again, a part's own one
    auto past = large;
    past.insert(past.begin() + 7000, {11000, 3});   // past the table, within the family's database
    auto early = large;
    early.insert(early.begin() + 100, {8500, 4});   // the second part's numbers from the first
    auto gaps = Ascending(2, 9998, 3);
    auto beyond = large;
    beyond.insert(beyond.end(), {{10500, 5}, {11500, 6}});   // in order, the last ones past the table
    const Case cases[] = {
        {"in order", Ascending(1, 50), {0, 5, 60}},
        {"out of order, one number twice", {{9, 1}, {3, 2}, {9, 3}, {1, 4}, {3, 5}}, {2, 8}},
        {"a number past the table", {{2, 1}, {10500, 2}, {5, 3}}, {10499}},
        {"the last record cut", Ascending(1, 5), {}, true},
        {"large, in order", large, {0, 4500, 8999}},
        {"large, a number again in the second half", backwards, {7000}},
        {"large, a number past the table in the second half", past, {}},
        {"large, a second-half number early", early, {8499}},
        {"large, with gaps", gaps, {1, 4, 9997}},
        {"large, in order, the last ones past the table", beyond, {8999, 10499}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> bytes = Block(c.records);
        if (c.cut) bytes.erase(bytes.end() - 3, bytes.end() - 1);   // keeps the end byte
        const auto last = static_cast<int64_t>(bytes.size()) - 1;

        Sibling::StoredContacts stored;
        stored.Clear(Entries);
        stored.ReadBlock(bytes.data(), 0, last, Entries);
        for (int32_t f : c.friends) stored.MarkFriend(f);
        stored.Finish();

        std::vector<ContactRecord> table(TableSize);
        std::memset(static_cast<void*>(table.data()), 0x5A, table.size() * sizeof(ContactRecord));
        Sibling::StoredContacts into;
        into.Clear(Entries);
        into.Into(table);
        into.ReadBlock(bytes.data(), 0, last, Entries);
        for (int32_t f : c.friends) into.MarkFriend(f);
        into.Finish();

        // Left to be written page by page when the numbers ascend; else read at once, the rest
        // of the table left to the caller.
        ContactDatabase paged(TableSize);
        std::fill(paged.begin(), paged.end(), table[0]);
        Sibling::StoredContacts pages;
        pages.Clear(Entries);
        pages.Into({paged.Overwrite(), static_cast<size_t>(TableSize)}, false, true);
        pages.ReadBlock(bytes.data(), 0, last, Entries);
        for (int32_t f : c.friends) pages.MarkFriend(f);
        pages.Finish();
        const bool ascending = std::adjacent_find(c.records.begin(), c.records.end(), [](auto& a, auto& b) {
                                   return a.first >= b.first;
                               }) == c.records.end();
        EXPECT_EQ(pages.Paged(), ascending);
        if (pages.Paged())
            paged.FillLater(pages.TakePages(bytes));
        else
            Sibling::FreeContacts(
                {paged.Overwrite() + pages.Filled(), static_cast<size_t>(TableSize - pages.Filled())});

        EXPECT_EQ(into.LastIndex(), stored.LastIndex());
        EXPECT_EQ(pages.LastIndex(), stored.LastIndex());
        std::vector<ContactRecord> expected(TableSize);
        for (const ContactRecord& r : stored.Stored())
            if (r.ID <= TableSize) expected[static_cast<size_t>(r.ID - 1)] = r;
        const ContactDatabase& read = paged;
        int wrong = 0;
        for (int32_t i = 0; i < TableSize && wrong < 5; ++i) {
            const ContactRecord* got[] = {&table[static_cast<size_t>(i)], &read[i]};
            for (const ContactRecord* g : got)
                if (!(*g == expected[static_cast<size_t>(i)])) {
                    ADD_FAILURE() << "entry " << i << (g == got[1] ? " (paged)" : "") << ": ID " << g->ID
                                  << ", expected " << expected[static_cast<size_t>(i)].ID;
                    ++wrong;
                }
        }
    }
}

TEST(SiblingRecords, ANumberPastTheFilesDatabaseIsRefusedEitherWay) {
    for (const int32_t bad : {0, 9001}) {
        SCOPED_TRACE(bad);
        auto records = Ascending(1, 8000);
        records.insert(records.begin() + 6000, {bad, 1});
        const std::vector<uint8_t> bytes = Block(records);
        std::vector<ContactRecord> table(9000);
        Sibling::StoredContacts into;
        into.Clear(9000);
        into.Into(table);
        EXPECT_THROW(into.ReadBlock(bytes.data(), 0, static_cast<int64_t>(bytes.size()) - 1, 9000), TzError);
        Sibling::StoredContacts pages;
        pages.Clear(9000);
        pages.Into(table, false, true);
        EXPECT_THROW(pages.ReadBlock(bytes.data(), 0, static_cast<int64_t>(bytes.size()) - 1, 9000), TzError);
        Sibling::StoredContacts stored;
        stored.Clear(9000);
        EXPECT_THROW(stored.ReadBlock(bytes.data(), 0, static_cast<int64_t>(bytes.size()) - 1, 9000), TzError);
    }
}

}   // namespace
