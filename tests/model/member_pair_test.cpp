// The member list pair: In, Out, the order commands, and the current-channel selection rule.
#include "model/member_pair.h"

#include "lang_key.h"
#include "support/fake_messages.h"

#include <gtest/gtest.h>

namespace {

// Builds rows numbered first to last, named "CH<n>", with an empty third field and -1 as the last.
std::vector<MemberRow> PairRows(int first, int last) {
    std::vector<MemberRow> rows;
    for (int n = first; n <= last; ++n) rows.push_back({n, QStringLiteral("CH%1").arg(n), {}, -1});
    return rows;
}

// Keeps only the IDs so that list order can be compared as one vector.
std::vector<int32_t> PairIds(const std::vector<MemberRow>& rows) {
    std::vector<int32_t> ids;
    for (const MemberRow& r : rows) ids.push_back(r.id);
    return ids;
}

TEST(MemberPairTest, InTakesSelectedRowsFromTheTopUpToTheLimit) {
    FakeMessages messages;
    // The limit of 250 against 248 members leaves room for two rows, so from the selected 301,
    // 303, 304, 306 and 308 only 301 and 303 are taken, from the top.
    MemberPair pair(250);
    pair.Fill(PairRows(1, 248), PairRows(300, 309));
    pair.SelectAvailable({1, 3, 4, 6, 8});
    pair.SetAvailableCurrent(3);
    ASSERT_TRUE(pair.In(messages));
    EXPECT_EQ(pair.MemberCount(), 250);
    EXPECT_EQ(pair.Members()[248].id, 301);
    EXPECT_EQ(pair.Members()[249].id, 303);
    EXPECT_TRUE(pair.IsMember(303));
    EXPECT_FALSE(pair.IsMember(304));
    // The three rows beyond the room stay selected; the taken current row hands over to the next
    // row below it that stays.
    EXPECT_EQ(pair.Available().size(), 8u);
    std::vector<int32_t> selected;
    for (int row : pair.SelectedAvailableRows()) selected.push_back(pair.Available()[static_cast<size_t>(row)].id);
    EXPECT_EQ(selected, (std::vector<int32_t>{304, 306, 308}));
    EXPECT_EQ(pair.Available()[static_cast<size_t>(pair.AvailableCurrent())].id, 304);

    // Full: nothing moves and nothing is said.
    EXPECT_FALSE(pair.In(messages));
    EXPECT_EQ(pair.MemberCount(), 250);
    EXPECT_TRUE(messages.shown().isEmpty());
}

TEST(MemberPairTest, CurrentRowChecksAndWhereTheCurrentRowGoes) {
    struct Case {
        const char* what;
        int members;           // rows 1..members
        int current;           // member current before Out (-1 none)
        int expectCurrentId;   // member current after (-1 none)
        int32_t message;       // 0: none
    };
    // Removing the current member hands current to the row that slides into its place (3 gives ID
    // 5). Removing the last row wraps to the first. Removing the only member leaves nothing
    // current. With nothing current, Out refuses, shows 99003 and changes nothing.
    const Case cases[] = {
        {"second-to-last of five", 5, 3, 5, 0},
        {"last of five", 5, 4, 1, 0},
        {"the only member", 1, 0, -1, 0},
        {"nothing current", 3, -1, 1, 99003},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FakeMessages messages;
        MemberPair pair(64);
        pair.Fill(PairRows(1, c.members), PairRows(10, 12));
        pair.SetMemberCurrent(c.current);
        const bool passed = pair.Out(messages);
        EXPECT_EQ(passed, c.message == 0);
        if (c.message) {
            EXPECT_EQ(messages.texts(), QStringList{L(c.message)});
            EXPECT_EQ(pair.MemberCount(), c.members);
            continue;
        }
        EXPECT_TRUE(messages.shown().isEmpty());
        // The row lands at the end of the available list, not in number order.
        EXPECT_EQ(pair.Available().back().id, c.current + 1);
        const int cur = pair.MemberCurrent();
        EXPECT_EQ(cur < 0 ? -1 : pair.Members()[static_cast<size_t>(cur)].id, c.expectCurrentId);
    }

    FakeMessages messages;
    MemberPair pair(64);
    pair.Fill(PairRows(1, 2), {});
    // With no available rows and none selected, In refuses and shows 99002.
    EXPECT_FALSE(pair.In(messages));
    EXPECT_EQ(messages.texts(), QStringList{L(99002)});
}

TEST(MemberPairTest, OrderCommandsChangeWhatIsWritten) {
    FakeMessages messages;
    MemberPair pair(50);
    std::vector<MemberRow> members = {{7, "b", {}, -1}, {2, "C", {}, -1}, {5, "a", {}, -1}};
    pair.Fill(members, {});
    pair.SetMemberCurrent(0);
    pair.Up(messages);   // first row: nothing
    EXPECT_EQ(pair.MemberIds(), (std::vector<int32_t>{7, 2, 5}));
    // Down swaps the current row with the next and the current follows it, so ID 7 moves to row 1.
    // The position column is renumbered, giving that row "0002".
    pair.Down(messages);
    EXPECT_EQ(pair.MemberIds(), (std::vector<int32_t>{2, 7, 5}));
    EXPECT_EQ(pair.Members()[1].position, QStringLiteral("0002"));
    EXPECT_EQ(pair.Members()[static_cast<size_t>(pair.MemberCurrent())].id, 7);
    pair.SetMemberCurrent(2);
    pair.Down(messages);   // last row: nothing
    EXPECT_EQ(pair.MemberIds(), (std::vector<int32_t>{2, 7, 5}));
    // Name order ignores case: "a", "b", "C" give 5, 7, 2, whereas a case-sensitive order would
    // put "C" first.
    pair.Sort(MemberPair::Order::MembersByName);
    EXPECT_EQ(pair.MemberIds(), (std::vector<int32_t>{5, 7, 2}));
    pair.Sort(MemberPair::Order::MembersById);
    EXPECT_EQ(pair.MemberIds(), (std::vector<int32_t>{2, 5, 7}));
    // The position column keeps the numbers of the last Up or Down.
    EXPECT_EQ(pair.Members()[0].position, QStringLiteral("0001"));
    EXPECT_EQ(pair.Members()[2].position, QStringLiteral("0002"));
    // The current row was ID 5 before both sorts and is still ID 5, so sorting moves the selection
    // with its row.
    EXPECT_EQ(pair.Members()[static_cast<size_t>(pair.MemberCurrent())].id, 5);
    EXPECT_TRUE(messages.shown().isEmpty());

    pair.SetMemberCurrent(-1);
    // With no member current, Up shows the same 99002 text that In gives when nothing can be
    // moved.
    pair.Up(messages);
    EXPECT_EQ(messages.texts(), QStringList{L(99002)});

    // Out and the available list's number order.
    pair.SetMemberCurrent(0);
    // The removed ID 3 is appended after the available 1 and 2. Ordering by number at this point
    // would give the same 1, 2, 3, so only the earlier test shows rows landing at the end.
    pair.Fill(PairRows(3, 4), PairRows(1, 2));
    pair.Out(messages);
    EXPECT_EQ(PairIds(pair.Available()), (std::vector<int32_t>{1, 2, 3}));
    pair.SetMemberCurrent(0);
    pair.Fill({{9, "x", {}, -1}}, PairRows(1, 2));
    pair.Out(messages);
    EXPECT_EQ(PairIds(pair.Available()), (std::vector<int32_t>{1, 2, 9}));
    // The names "CH1", "CH2" and "x" already sort in this order, so the list is unchanged.
    pair.Sort(MemberPair::Order::AvailableByName);
    EXPECT_EQ(PairIds(pair.Available()), (std::vector<int32_t>{1, 2, 9}));
    pair.Fill({}, {{9, "x", {}, -1}, {1, "y", {}, -1}});
    pair.Sort(MemberPair::Order::AvailableById);
    EXPECT_EQ(PairIds(pair.Available()), (std::vector<int32_t>{1, 9}));
}

TEST(MemberPairTest, CurrentChannelRule) {
    const std::vector<MemberRow> members = {{1, "m1", {}, -1}, {2, "m2", {}, -1}, {3, "A", {}, -1}};
    struct Case {
        const char* what;
        // c is the channel to keep, if it is still a member. x is a value the choice must differ
        // from, in both name and number.
        NamedNumber c, x;
        int expect;
    };
    const Case cases[] = {
        {"keeps its channel", {"m2", 2}, {}, 1},
        {"gone: first named member", {"gone", 9}, {}, 0},
        {"moved off the excluded one", {"m1", 1}, {"m1", 1}, 1},
        {"differs from x in name and number", {"gone", 9}, {"m1", 2}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ValueChoice list;
        FillMemberCombo(list, members, c.c, c.x);
        EXPECT_EQ(list.index, c.expect);
    }
    // One entry is taken even when it equals what is to be avoided; none when every entry clashes.
    ValueChoice one;
    FillMemberCombo(one, {{1, "m1", {}, -1}}, {"m1", 1}, {"m1", 1});
    EXPECT_EQ(one.index, 0);
    ValueChoice same;
    FillMemberCombo(same, {{1, "A", {}, -1}, {2, "A", {}, -1}}, {"A", 1}, {"A", 1});
    EXPECT_EQ(same.index, -1);
}

}   // namespace
