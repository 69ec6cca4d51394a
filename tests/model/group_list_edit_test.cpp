// The RX group list editor without its window: filling from the group-call contacts, the store and
// the fault of two group-call contacts with one radio ID.
#include "model/group_list_edit.h"

#include "lang_key.h"
#include "list_fixture.h"
#include "model/ref_upkeep.h"

namespace {

class GroupListEditTest : public ListFixture {
public:
    void SetUp() override {
        ListFixture::SetUp();
        // Contacts 0 to 79 take the argument 1 and the radio ID 1000 + i, so contact 5 carries
        // 1005 and contact 7 carries 1007. The one named Private takes 0 and must never be
        // offered.
        for (int i = 0; i < 80; ++i) Contact(i, QStringLiteral("G%1").arg(i).toLatin1().constData(), 1, 1000 + i);
        Contact(90, "Private", 0, 5000);
        edit = std::make_unique<GroupListEdit>(cp(), messages());
    }
    // The editor is released before the fixture's own teardown, so it is gone before the cp() and
    // messages() it was built with.
    void TearDown() override {
        edit.reset();
        ListFixture::TearDown();
    }
    // Each store gets a fresh GridRefresh, so these tests never look at which grids a store marks.
    GroupListEdit::StoreResult Store() {
        GridRefresh refresh;
        return edit->Store(refresh);
    }
    std::unique_ptr<GroupListEdit> edit;
};

TEST_F(GroupListEditTest, FillsFromGroupCallsAndStoresContactIndexes) {
    // Load takes one-based list numbers: Load(2) edits the list that MakeGroupList built at index
    // 1. Load(1) on an unbuilt list shows a default name and no members.
    edit->Load(1);
    EXPECT_EQ(edit->NameText(), QStringLiteral("Group List 1"));
    EXPECT_EQ(edit->Pair().MemberCount(), 0);
    EXPECT_EQ(edit->Pair().Available().size(), 80u);   // never the private call
    EXPECT_FALSE(edit->CloseOnLoad());

    // Contact 3 is freed before the list {5, 3, 5, 7} is made. The freed member and the second 5
    // both drop on load, which leaves 1005 and 1007.
    cp().Contacts[3].Valid = 0;   // a deleted member
    MakeGroupList(1, "Mine", {5, 3, 5, 7});
    edit->Load(2);
    std::vector<int32_t> ids = edit->Pair().MemberIds();
    EXPECT_EQ(ids, (std::vector<int32_t>{1005, 1007}));
    std::vector<int> rows;
    // Moving the first ten available rows in gives 2 + 10 = 12 members. stored[2] being contact 0
    // shows the new ones follow the two kept members.
    for (int r = 0; r < 10; ++r) rows.push_back(r);
    edit->Pair().SelectAvailable(rows);
    edit->In();
    EXPECT_EQ(edit->Pair().MemberCount(), 12);
    ASSERT_EQ(Store(), GroupListEdit::StoreResult::Stored);
    const std::vector<int> stored = GroupMembers(1);
    ASSERT_EQ(stored.size(), 12u);
    EXPECT_EQ(stored[0], 5);
    EXPECT_EQ(stored[2], 0);
    EXPECT_TRUE(messages().shown().isEmpty());

    // Sixty members and ten selected: the first four from the top come in.
    edit->Load(2);
    // The list is reloaded from the twelve stored members, and 48 more rows give 60.
    rows.clear();
    for (int k = 0; k < 48; ++k) rows.push_back(k);
    edit->Pair().SelectAvailable(rows);
    edit->In();
    ASSERT_EQ(edit->Pair().MemberCount(), 60);
    edit->Pair().SelectAvailable({0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
    edit->Pair().SetAvailableCurrent(0);
    edit->In();
    EXPECT_EQ(edit->Pair().MemberCount(), 64);
    // Six of the ten selected rows stay out. They are still selected, renumbered from the top once
    // the four taken rows leave the available side.
    EXPECT_EQ(edit->Pair().SelectedAvailableRows(), (std::vector<int>{0, 1, 2, 3, 4, 5}));
}

TEST_F(GroupListEditTest, EmptiedListLeavesUseAndChannelsLetGo) {
    MakeGroupList(0, "Other", {1});
    MakeGroupList(1, "Mine", {2});
    // GroupID 2 on channel 0 is the one-based number of the list being edited, which is why
    // storing the emptied list clears it to 0.
    Channel(0, "CH");
    cp().ChannelDadas[0].GroupID = 2;
    edit->Load(2);
    edit->SetNameText(QStringLiteral("Other"));
    // A name held by another list is refused before anything else is checked.
    EXPECT_EQ(Store(), GroupListEdit::StoreResult::Refused);
    EXPECT_EQ(messages().texts(), QStringList{L(99000)});
    edit->Pair().SetMemberCurrent(0);
    edit->Out();
    // Emptied under a name the user typed, the list would lose that name: refused with a word.
    EXPECT_EQ(Store(), GroupListEdit::StoreResult::Refused);
    EXPECT_EQ(messages().texts(), (QStringList{L(99000), L(99282)}));
    // Each refusal leaves the record in use.
    EXPECT_EQ(cp().GCall_List[1].Valid, 1);
    // Emptied under its own name, it leaves use.
    edit->SetNameText(QStringLiteral("Mine"));
    ASSERT_EQ(Store(), GroupListEdit::StoreResult::Stored);
    EXPECT_EQ(cp().GCall_List[1].Valid, 0);
    EXPECT_EQ(cp().GCall_List[1].G_Name.Text(), QString());
    EXPECT_EQ(cp().ChannelDadas[0].GroupID, 0);
}

TEST_F(GroupListEditTest, TwoGroupCallsOfOneIdCloseTheEditor) {
    // Contact 95 reuses 1004, the ID of contact 4. Loading any list, even one without them as
    // members, then reports both by one-based position (5 and 96) and asks for the editor to
    // close.
    Contact(95, "Twin", 1, 1004);
    edit->Load(1);
    EXPECT_TRUE(edit->CloseOnLoad());
    EXPECT_EQ(messages().texts(), QStringList{QStringLiteral("Show Contact List Error:1004\r\n") + L(12005) + u' ' +
                                              L(10500) + QStringLiteral("--5  ") + L(10500) + QStringLiteral("--96")});
    messages().clear();
    MakeGroupList(2, "Both", {4, 95});
    edit->Load(3);
    EXPECT_TRUE(edit->CloseOnLoad());
    EXPECT_EQ(messages().texts().value(0), QStringLiteral("Show Contact List Error:1004\r\n") + L(12005) + u' ' +
                                               L(10500) + QStringLiteral("5,") + L(10500) + QStringLiteral("96"));
}

}   // namespace
