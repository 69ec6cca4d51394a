/*
 * Tests FriendListEdit and the functions Friend_Count, Friend_List_Fill and Friend_List_Import.
 * FriendListEdit loads the contact database records marked as friends into rows, searches the
 * database for records to add, and writes the marks back on Commit. The fixture puts five database
 * records at indexes 10 to 50 into cp() and clears them afterwards. Found repeats search and add
 * until a search fails, collecting the index of each record found. Because each added record is
 * skipped by the next search, the loop ends.
 */
#include "model/friends.h"

#include "lang_key.h"
#include "list_fixture.h"

namespace {

class FriendsTest : public ListFixture {
public:
    void SetUp() override {
        ListFixture::SetUp();
        Db(10, "ALICE", 0, 2001, "DL1AB");
        Db(20, "Alice", 0, 2002, "DL1AC");
        Db(30, "Alice", 1, 2003, "");   // a group call is never a friend
        // The leading blank is part of the name, so only a search text with the same blank finds
        // this record.
        Db(40, " Alice", 0, 2004, "");
        Db(50, "Bob", 0, 2001, "");
    }
    void TearDown() override {
        // The seeded records are reset so they don't stay in cp() for the tests that follow.
        for (int i : {10, 20, 30, 40, 50}) cp().RX_Contacts[i] = ContactRecord{};
        ListFixture::TearDown();
    }
    void Db(int32_t i, const char* name, int16_t callType, int32_t code, const char* callSign) {
        ContactRecord& r = cp().RX_Contacts[i];
        r.Valid = 1;
        r.Name = name;
        r.Call_Type = callType;
        r.Code = code;
        r.CallSign = callSign;
    }
    std::vector<int32_t> Found(const char* id, const char* name, const char* callSign) {
        FriendListEdit edit(cp(), messages());
        edit.Load();
        std::vector<int32_t> found;
        while (edit.Search(QString::fromLatin1(id), QString::fromLatin1(name), QString::fromLatin1(callSign))) {
            // The field after the first colon of the found line is read as a number and reduced by
            // one, so it becomes the record's array index.
            found.push_back(edit.FoundLines()[0].section(u':', 1).toInt() - 1);
            edit.Add();
        }
        return found;
    }
};

TEST_F(FriendsTest, SearchMatchesWholeTextsIgnoringCaseAndSkipsListedRecords) {
    struct Case {
        const char* id;
        const char* name;
        const char* callSign;
        std::vector<int32_t> found;
    };
    // A name or callsign must match the whole text, ignoring case, so "Ali" finds nothing. Record
    // 30 never appears, because group calls are skipped.
    const std::vector<Case> cases = {
        {"", "alice", "", {10, 20}},
        {"", "Ali", "", {}},
        {"", "", "dl1ac", {20}},
        {"2001", "", "", {10, 50}},
        {"2001", "bob", "", {50}},
        {"x", "bob", "", {50}},                      // an ID that is not digits is no criterion
        {"99999999999999999999", "alice", "", {}},   // out of range: nothing has it
        {"", " alice", "", {40}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.id) + "|" + c.name + "|" + c.callSign);
        messages().clear();
        EXPECT_EQ(Found(c.id, c.name, c.callSign), c.found);
        EXPECT_EQ(messages().texts(), QStringList{L(99127)});   // the search that ends the walk
    }
}

TEST_F(FriendsTest, SearchWithoutCriterionAndAddAfterAFailedSearch) {
    FriendListEdit edit(cp(), messages());
    edit.Load();
    // An empty ID, letters or an exponent form all count as no criterion. With the name and
    // callsign also empty, the search refuses with L(99126).
    for (const char* id : {"", "abc", "1e3"}) {
        messages().clear();
        EXPECT_FALSE(edit.Search(QString::fromLatin1(id), "", ""));
        EXPECT_EQ(messages().texts(), QStringList{L(99126)});
    }
    ASSERT_TRUE(edit.Search("", "Bob", ""));
    EXPECT_TRUE(edit.CanAdd());
    // A failed search drops the record found before, so CanAdd turns false and Add does nothing.
    EXPECT_FALSE(edit.Search("", "Nobody", ""));
    EXPECT_FALSE(edit.CanAdd());
    EXPECT_FALSE(edit.Add());
    EXPECT_TRUE(edit.Rows().empty());
}

TEST_F(FriendsTest, OkWritesTheMarksAndIgnoresGroupCalls) {
    // Record 30 is a group call carrying a friend mark. Load leaves it out, so Commit clears its
    // mark.
    cp().RX_Contacts[30].MyFriend = 1;
    cp().RX_Contacts[50].MyFriend = 1;
    FriendListEdit edit(cp(), messages());
    edit.Load();
    ASSERT_EQ(edit.Rows().size(), 1u);
    EXPECT_EQ(edit.Rows()[0].ContactIndex, 50);
    messages().clear();
    // A negative row is refused and reported with L(99026).
    EXPECT_FALSE(edit.Remove(-1));
    EXPECT_EQ(messages().texts(), QStringList{L(99026)});
    ASSERT_TRUE(edit.Search("", "", "DL1AB"));
    ASSERT_TRUE(edit.Add());
    // Row 0 is record 50, loaded before record 10 was added. Removing it leaves record 10 as the
    // only friend.
    ASSERT_TRUE(edit.Remove(0));
    edit.Commit();
    EXPECT_EQ(cp().RX_Contacts[10].MyFriend, 1);
    EXPECT_EQ(cp().RX_Contacts[30].MyFriend, 0);
    EXPECT_EQ(cp().RX_Contacts[50].MyFriend, 0);
    EXPECT_EQ(Friend_Count(cp()), 1);
}

TEST_F(FriendsTest, MoreFriendsThanRowsAreKept) {
    // Records 1000 to 2000 make 1001 friends, one more than the 1000 rows the list holds.
    for (int32_t i = 1000; i < 2001; ++i) {
        Db(i, "F", 0, i, "");
        cp().RX_Contacts[i].MyFriend = 1;
    }
    FriendListEdit edit(cp(), messages());
    messages().clear();
    edit.Load();
    EXPECT_EQ(edit.Rows().size(), 1000u);
    EXPECT_EQ(messages().texts(), QStringList{L(99129)});   // once
    ASSERT_TRUE(edit.Search("", "Bob", ""));
    messages().clear();
    // A full list refuses Add with the same message as Load.
    EXPECT_FALSE(edit.Add());
    EXPECT_EQ(messages().texts(), QStringList{L(99129)});
    ASSERT_TRUE(edit.Remove(0));
    edit.Commit();
    EXPECT_EQ(cp().RX_Contacts[1000].MyFriend, 0);   // the row removed
    EXPECT_EQ(cp().RX_Contacts[2000].MyFriend, 1);   // beyond the list, kept
    // Of the 1001 marks, the removed row's is cleared and the rest stay, leaving 1000.
    EXPECT_EQ(Friend_Count(cp()), 1000);
    // RX_Contacts is not reset by the fixture, so the test clears the records it made.
    for (int32_t i = 1000; i < 2001; ++i) cp().RX_Contacts[i] = ContactRecord{};
}

TEST_F(FriendsTest, FriendsFollowTheirRecordsThroughAReimport) {
    cp().RX_Contacts[10].MyFriend = 1;
    cp().RX_Contacts[20].MyFriend = 1;
    // The expectations show that a snapshot entry follows its record to its new index: record 10
    // moved to 60 keeps its mark. A record whose callsign changed case is not matched. A mark
    // missing from the snapshot is cleared.
    const std::vector<FriendEntry> friends = Friend_List_Fill(cp());
    ASSERT_EQ(friends.size(), 2u);
    // The database comes back reordered, one friend with its callsign in another case.
    std::swap(cp().RX_Contacts[10], cp().RX_Contacts[60]);
    cp().RX_Contacts[20].CallSign = "dl1ac";
    cp().RX_Contacts[50].MyFriend = 1;   // a mark the imported records carried
    Friend_List_Import(cp(), friends);
    EXPECT_EQ(cp().RX_Contacts[60].MyFriend, 1);
    EXPECT_EQ(cp().RX_Contacts[20].MyFriend, 0);
    EXPECT_EQ(cp().RX_Contacts[50].MyFriend, 0);
    cp().RX_Contacts[60] = ContactRecord{};
}

}   // namespace
