/*
 * Tests the editor for a single contact record against a fixture that holds one group call and one
 * private call. Load takes a table code, a row and a page: 5 selects the contact list (Contacts)
 * and 17 the database (RX_Contacts), the row is 1-based and each database page spans 20000
 * entries. A test sets box texts and a call type, then calls Store with a GridRefresh and the
 * duplicate-names setting. It then checks the stored record, the messages shown and what the boxes
 * still hold. Call type 0 is a private call, 1 a group call and 2 the all call.
 */
#include "model/contact_edit.h"

#include "app/feature_flags.h"
#include "app/program_state.h"
#include "app/settings_file.h"
#include "lang_key.h"
#include "list_fixture.h"
#include "support/host_state_guard.h"
#include "model/ref_upkeep.h"

namespace {

// Each test starts with every flag cleared and all 10000 list slots free except two. Slot 0 is the
// group call "Group" with ID 100, and slot 1 is the private call "Alice" with ID 2001, so
// duplicate and last-group checks see only these.
class ContactEditTest : public ListFixture {
public:
    void SetUp() override {
        ListFixture::SetUp();
        Program().ExtendedFlags.fill(0);
        for (int i = 0; i < 10000; ++i) cp().Contacts[static_cast<size_t>(i)].Valid = 0;
        Contact(0, "Group", 1, 100);
        Contact(1, "Alice", 0, 2001);
        edit = std::make_unique<ContactEdit>(cp(), messages());
    }
    void TearDown() override {
        edit.reset();
        Program().ExtendedFlags.fill(0);
        ListFixture::TearDown();
    }

    // The GridRefresh here is thrown away; only the test at the end of the file inspects one.
    bool Store() {
        GridRefresh refresh;
        return edit->Store(refresh, sameNames);
    }
    // Position is the 0-based database index, while Load takes the 1-based row, so Db(4, ...) is
    // loaded with row 5.
    void Db(int32_t position, const char* name, int16_t callType, int32_t code) {
        ContactRecord& r = cp().RX_Contacts[position];
        r.Valid = 1;
        r.Name = name;
        r.Call_Type = callType;
        r.Code = code;
    }

    std::unique_ptr<ContactEdit> edit;
    bool sameNames = false;   // the duplicate-names setting
};

// Leaving the ID box strips leading zeros ("007" becomes "7", "0" stays). Text it cannot take,
// whether out of range or not a number, is left as typed. Typing 16777215 switches the call type
// to the all call and disables the box.
TEST_F(ContactEditTest, IdBoxDropsZerosAndKeepsWhatItCannotTake) {
    struct Case {
        const char* typed;
        const char* shown;
        int callType;
    };
    const Case cases[] = {
        {"007", "7", 0}, {"0", "0", 0}, {"99999999", "99999999", 0}, {"abc", "abc", 0}, {"16777215", "16777215", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        edit->Load(5, 2, 0);
        edit->SetText(ContactBox::Id, QString::fromLatin1(c.typed));
        edit->IdLeft();
        EXPECT_EQ(edit->Text(ContactBox::Id), QString::fromLatin1(c.shown));
        EXPECT_EQ(edit->CallType().index, c.callType);
        EXPECT_EQ(edit->IdEnabled(), c.callType != 2);
    }
}

// On a free list the all call fills in 16777215 and disables both the ID box and the ring choice.
// Going back to a private call empties the ID again.
TEST_F(ContactEditTest, AllCallIsTakenOnlyWhileTheEditedTableHasItFree) {
    edit->Load(5, 2, 0);
    edit->ChooseCallType(2);
    EXPECT_EQ(edit->Text(ContactBox::Id), "16777215");
    EXPECT_FALSE(edit->IdEnabled());
    EXPECT_FALSE(edit->Ring().enabled);
    edit->ChooseCallType(0);
    EXPECT_EQ(edit->Text(ContactBox::Id), "");
    EXPECT_TRUE(edit->IdEnabled());

    Contact(5, "Everyone", 2, AllCallId);
    edit->Load(5, 2, 0);
    edit->ChooseCallType(2);
    // Slot 5, row 6, now holds the all call, so choosing it for row 2 falls back to a group call.
    EXPECT_EQ(edit->CallType().index, 1);   // back to group call
    EXPECT_TRUE(edit->IdEnabled());

    // The contact list's all call is no concern of the database, and the other way round.
    edit->Load(17, 1, 0);
    edit->ChooseCallType(2);
    EXPECT_EQ(edit->CallType().index, 2);
    EXPECT_EQ(edit->Text(ContactBox::Id), "16777215");
    edit->SetText(ContactBox::Name, "Db all");
    ASSERT_TRUE(Store());
    EXPECT_EQ(cp().RX_Contacts[0].Code, AllCallId);
    EXPECT_EQ(cp().RX_Contacts[0].Call_Type, 2);

    // The record that holds it is shown as stored and stored again unchanged.
    edit->Load(5, 6, 0);
    EXPECT_EQ(edit->CallType().index, 2);
    EXPECT_FALSE(edit->IdEnabled());
    const ContactRecord before = cp().Contacts[5];
    ASSERT_TRUE(Store());
    EXPECT_EQ(cp().Contacts[5].Code, before.Code);
    EXPECT_EQ(cp().Contacts[5].Call_Type, 2);
}

// A free database entry is all zero bytes: a record stored there takes its place's number, which
// the data file stores it by.
TEST_F(ContactEditTest, ARecordStoredInAFreeDatabaseEntryIsNumberedByItsPlace) {
    // Row 1234 is index 1233; its ID of 0 shows the entry was free before the store.
    ASSERT_EQ(cp().RX_Contacts[1233].ID, 0);
    edit->Load(17, 1234, 0);
    edit->SetText(ContactBox::Id, "4711");
    edit->SetText(ContactBox::Name, "Db new");
    ASSERT_TRUE(Store());
    const ContactRecord& r = cp().RX_Contacts[1233];
    EXPECT_EQ(r.Valid, 1);
    EXPECT_EQ(r.ID, 1234);
    EXPECT_EQ(r.Code, 4711);
    EXPECT_EQ(r.Name.Text(), "Db new");
}

// Each case is one refused store. Key 0 means the range message, filled with the typed ID and the
// bounds 1 and 16777215; any other key is the single message expected.
TEST_F(ContactEditTest, RefusedStoresKeepTheRecordAndTheInput) {
    struct Case {
        const char* what;
        int32_t row;
        const char* id;
        const char* name;
        int callType;
        bool otherAllCall;
        int32_t key;   // 0: the ID's range
    };
    const Case cases[] = {
        {"a number beyond the all-call ID", 2, "99999999", "Alice", 0, false, 0},
        {"one above the all-call ID", 2, "16777216", "Alice", 1, false, 0},
        {"ID 0", 2, "0", "Alice", 0, false, 0},
        {"the all-call ID another contact holds", 2, "16777215", "Alice", 0, true, 99001},
        {"the same ID and call type", 3, "2001", "Bob", 0, false, 99001},
        {"a name in use", 3, "2002", "Alice", 0, false, 99000},
        {"the last group call emptied", 1, "", "Group", 1, false, 99006},
        {"the last group call made private", 1, "100", "Group", 0, false, 99006},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // SetUp runs again so that every case starts from the same two records and a new editor.
        SetUp();
        if (c.otherAllCall) Contact(5, "Everyone", 2, AllCallId);
        const ContactRecord before = cp().Contacts[static_cast<size_t>(c.row - 1)];
        edit->Load(5, c.row, 0);
        edit->SetText(ContactBox::Id, QString::fromLatin1(c.id));
        edit->SetText(ContactBox::Name, QString::fromLatin1(c.name));
        edit->ChooseCallType(c.callType);
        EXPECT_FALSE(Store());
        EXPECT_EQ(messages().texts(), QStringList{c.key ? L(c.key) : L(99468).arg(c.id, "1", "16777215")});
        EXPECT_EQ(cp().Contacts[static_cast<size_t>(c.row - 1)], before);
        if (!c.key) {
            EXPECT_EQ(edit->Text(ContactBox::Id), QString::fromLatin1(c.id)) << "the box keeps what was typed";
        }
        // Whatever the outcome, a box that had text typed into it is never left empty.
        EXPECT_FALSE(edit->Text(ContactBox::Id).isEmpty() && *c.id != '\0');
        EXPECT_EQ(edit->Text(ContactBox::Name), QString::fromLatin1(c.name));
    }
}

// Row 3 reuses Alice's number 2001 as a group call and also her name. This is accepted because the
// call types differ and sameNames allows the name, and no message is shown.
TEST_F(ContactEditTest, SameNumberPerCallTypeAndDuplicateNamesWhenAllowed) {
    edit->Load(5, 3, 0);
    edit->SetText(ContactBox::Id, "2001");
    edit->SetText(ContactBox::Name, "Alice");
    edit->ChooseCallType(1);   // the same number as a group call
    sameNames = true;
    ASSERT_TRUE(Store());
    EXPECT_EQ(cp().Contacts[2].Code, 2001);
    EXPECT_EQ(cp().Contacts[2].Call_Type, 1);
    EXPECT_TRUE(messages().shown().isEmpty());
}

// An emptied name frees the list record but leaves its other fields, such as City, in the slot.
TEST_F(ContactEditTest, EmptyNameFreesARecordButNotTheLastGroupOfTheDatabase) {
    cp().Contacts[1].City = "Kyiv";
    edit->Load(5, 2, 0);
    edit->SetText(ContactBox::Name, "");
    ASSERT_TRUE(Store());
    EXPECT_EQ(cp().Contacts[1].Valid, 0);
    EXPECT_EQ(cp().Contacts[1].City.Text(), "Kyiv");

    // The database frees its only group call when the ID is emptied. The contact list refuses the
    // same with message 99006.
    Db(7, "Only group", 1, 9);
    edit->Load(17, 8, 0);
    edit->SetText(ContactBox::Id, "");
    ASSERT_TRUE(Store());
    EXPECT_EQ(cp().RX_Contacts[7].Valid, 0);
}

// A free slot shows empty boxes and a generated name, even when leftover field values remain in
// the slot.
TEST_F(ContactEditTest, AFreeSlotShowsNothingOfTheRecordBefore) {
    cp().Contacts[1].City = "Kyiv";
    cp().Contacts[1].Remarks = "Old";
    cp().Contacts[2].City = "Stored";   // a free slot's leftovers are not shown either
    edit->Load(5, 2, 0);
    EXPECT_EQ(edit->Text(ContactBox::City), "Kyiv");
    edit->Load(5, 3, 0);
    for (int box : {ContactBox::Id, ContactBox::City, ContactBox::CallSign, ContactBox::Prov, ContactBox::Country,
                    ContactBox::Remarks})
        EXPECT_EQ(edit->Text(box), "") << box;
    EXPECT_EQ(edit->Text(ContactBox::Name), "Contact 1");
    EXPECT_EQ(edit->CallType().index, 1);
    edit->Load(17, 3, 0);
    EXPECT_EQ(edit->CallType().index, 0);   // the database starts with a private call
}

// Row 1 is a group call with Ring 2, which is shown as text 20557 and stored unchanged. A group
// call with Ring 1 is shown at index 0 and stored as 0.
TEST_F(ContactEditTest, RingFollowsTheCallTypeAndFriendsLoseTheirMarkAsGroups) {
    cp().Contacts[0].Ring = 2;
    edit->Load(5, 1, 0);
    EXPECT_EQ(edit->Ring().Text(), L(20557));
    ASSERT_TRUE(Store());
    EXPECT_EQ(cp().Contacts[0].Ring, 2);

    Contact(3, "Ringer", 1, 300);
    cp().Contacts[3].Ring = 1;   // not offered for a group call
    edit->Load(5, 4, 0);
    EXPECT_EQ(edit->Ring().index, 0);
    ASSERT_TRUE(Store());
    EXPECT_EQ(cp().Contacts[3].Ring, 0);

    // A private database friend is offered three ring choices. Switching it to a group call shows
    // text 20557, and the store clears MyFriend while keeping Ring 2.
    Db(4, "Friend", 0, 77);
    cp().RX_Contacts[4].MyFriend = 1;
    cp().RX_Contacts[4].Ring = 2;
    edit->Load(17, 5, 0);
    EXPECT_EQ(edit->Ring().entries.size(), 3);
    EXPECT_EQ(edit->Ring().Text(), L(20558));
    edit->ChooseCallType(1);
    EXPECT_EQ(edit->Ring().Text(), L(20557));
    ASSERT_TRUE(Store());
    EXPECT_EQ(cp().RX_Contacts[4].MyFriend, 0);
    EXPECT_EQ(cp().RX_Contacts[4].Ring, 2);
}

// Page 2, row 3 gives position 2 * 20000 + 3 - 1 = 40002. LastNumber is 10000 for the list and
// 20000 for any database page, even page 24.
TEST_F(ContactEditTest, DatabasePagesAndBounds) {
    Db(40002, "Deep", 0, 123);
    edit->Load(17, 3, 2);
    EXPECT_EQ(edit->Position(), 40002);
    EXPECT_EQ(edit->Text(ContactBox::Name), "Deep");
    EXPECT_EQ(ContactEdit::LastNumber(cp(), 5, 0), 10000);
    EXPECT_EQ(ContactEdit::LastNumber(cp(), 17, 2), 20000);
    EXPECT_EQ(ContactEdit::LastNumber(cp(), 17, 24), 20000);
}

// The country flag hides City and shows Country in the list only; the database still shows City.
TEST_F(ContactEditTest, FieldsFollowTheFeatureFlagsInTheListOnlyAndCutInBytes) {
    Program().ExtendedFlags[FlagContactCountry] = 1;
    edit->Load(5, 2, 0);
    EXPECT_FALSE(edit->BoxVisible(ContactBox::City));
    EXPECT_TRUE(edit->BoxVisible(ContactBox::Country));
    edit->Load(17, 1, 0);
    EXPECT_TRUE(edit->BoxVisible(ContactBox::City));

    // Host 804 with major version 10 counts two bytes per Han character, so nine characters are
    // cut to eight.
    HostStateGuard host;
    HostStateGuard::SetHost("804", 10);   // two bytes a Han character
    const QString nine = QString::fromUtf8("中文名字测试一二三");
    edit->SetText(ContactBox::Name, nine);
    EXPECT_EQ(edit->Text(ContactBox::Name), nine.left(8));
}

// The channel's Call_ID of 1 refers to the freed contact. The store resets it to 0 and marks
// channel row 0 for refresh.
TEST_F(ContactEditTest, ChannelsFollowAContactThatIsFreed) {
    cp().ChannelDadas[0].Valid = 1;
    cp().ChannelDadas[0].Call_ID = 1;
    edit->Load(5, 2, 0);
    edit->SetText(ContactBox::Name, "");
    GridRefresh refresh;
    ASSERT_TRUE(edit->Store(refresh, false));
    EXPECT_EQ(cp().ChannelDadas[0].Call_ID, 0);
    EXPECT_TRUE(refresh.Has(0));
}

}   // namespace
