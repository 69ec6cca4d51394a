// The one-key call editor without its window: cell texts, the locking of one-touch cells, the cell
// editors and what they store (targets checked against what is in use), call kinds that follow
// their contact.
#include "model/one_key_edit.h"

#include "lang_key.h"
#include "list_fixture.h"

namespace {

class OneKeyEditTest : public ListFixture {
public:
    OneKey& working() { return cp().SettingsData.OneKey; }
    ::OneKeys& key(int row) { return working().OneKeys[static_cast<size_t>(row - 1)]; }
    // A one-touch row that calls a contact.
    void ContactRow(int row, int32_t callList, int16_t callKind) {
        key(row).Kind = 0;
        key(row).CallAttr = 2;
        key(row).CallList = callList;
        key(row).CallKind = callKind;
    }
    // Opens the cell, picks the entry with that text and stores it.
    void Pick(OneKeyEdit& edit, int grid, int row, int column, const QString& entry) {
        ASSERT_TRUE(edit.OpenCell(grid, row, column));
        const int at = static_cast<int>(edit.Editor().list.entries.indexOf(entry));
        ASSERT_GE(at, 0) << entry.toStdString();
        edit.ChooseInEditor(at);
        edit.SaveCell();
    }
};

TEST_F(OneKeyEditTest, CellsShowTheCopyWithHeadersAndLockedCells) {
    Contact(0, "Group", 1, 100);
    working().QiuckCall[1] = {1, 3};
    working().StatusInformation[4].Valid = 0;
    working().StatusInformation[4].Content = "hidden";
    working().StatusInformation[5].Valid = 1;
    working().StatusInformation[5].Content = "On my way";
    ContactRow(1, 1, 6);   // a state text
    key(1).Content_ID = 6;
    key(2) = {0, 0, 1, 2, 0, 0, -1, -1};   // a quick call that is defined
    key(3) = {0, 0, 1, 1, 0, 0, -1, -1};   // one that is not
    key(4) = {0, 0, 0, 0, 0, 0, -1, -1};
    OneKeyEdit edit(cp());

    EXPECT_EQ(edit.Cell(0, 0, 2), L(30312));
    EXPECT_EQ(edit.Cell(2, 0, 6), L(30336));
    EXPECT_EQ(edit.Cell(2, 17, 0), L(30304) + "*");
    EXPECT_EQ(edit.Cell(2, 18, 0), L(30304) + "#");
    EXPECT_EQ(edit.Cell(0, 2, 1), L(30351));
    EXPECT_EQ(edit.Cell(0, 2, 2), QStringLiteral("3"));
    EXPECT_EQ(edit.Cell(0, 1, 2), L(30350));
    EXPECT_EQ(edit.Cell(1, 5, 1), QString());
    EXPECT_EQ(edit.Cell(1, 6, 1), QStringLiteral("On my way"));
    EXPECT_EQ(edit.Cell(2, 1, 4), QStringLiteral("Group"));
    EXPECT_EQ(edit.Cell(2, 1, 6), QStringLiteral("On my way"));
    EXPECT_EQ(edit.Cell(2, 2, 4), QStringLiteral("QuickCall 2"));
    EXPECT_EQ(edit.Cell(2, 3, 4), L(30350));
    EXPECT_EQ(key(3).CallList, 1) << "shown as none, kept";

    // Which cells of a one-touch row apply, by Kind and CallAttr (the default rows are menu keys).
    struct Case {
        int row;
        std::array<bool, 6> enabled;
    };   // columns 1..6
    const Case cases[] = {
        {1, {true, false, true, true, true, true}},      // contact, content kind
        {2, {true, false, true, true, false, false}},    // quick call
        {4, {true, false, true, false, false, false}},   // nothing to call
        {5, {true, true, false, false, false, false}},   // menu entry
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        for (int col = 1; col <= 6; ++col) EXPECT_EQ(edit.CellEnabled(2, c.row, col), c.enabled[col - 1]) << col;
    }
    EXPECT_FALSE(edit.OpenCell(2, 5, 4)) << "locked";
    EXPECT_FALSE(edit.OpenCell(2, 0, 1)) << "header row";
    EXPECT_FALSE(edit.OpenCell(2, 1, 0)) << "header column";
    EXPECT_FALSE(edit.OpenCell(0, 1, 2)) << "quick call without a signalling";
    EXPECT_FALSE(edit.EditorOpen());
}

TEST_F(OneKeyEditTest, CallKindsFollowTheContact) {
    Contact(0, "Group", 1, 100);
    Contact(1, "Private", 0, 200);
    ContactRow(1, 1, 2);   // a private call to a group contact
    ContactRow(2, 2, 1);
    ContactRow(3, 3, 3);   // a contact not in use
    ContactRow(4, 3, 5);   // a kind without the contact's call type stays
    OneKeyEdit edit(cp());
    EXPECT_EQ(edit.Cell(2, 1, 5), L(30358));
    EXPECT_EQ(edit.Cell(2, 2, 5), L(30359));
    EXPECT_EQ(edit.Cell(2, 3, 4), QString());
    EXPECT_EQ(edit.Cell(2, 3, 5), L(30350));
    edit.Commit(cp());
    EXPECT_EQ(key(1).CallKind, 1);
    EXPECT_EQ(key(2).CallKind, 2);
    EXPECT_EQ(key(3).CallKind, 0);
    EXPECT_EQ(key(3).CallList, 3);
    EXPECT_EQ(key(4).CallKind, 5);

    // The call-kind editor offers what suits the contact; the content opens for messages.
    OneKeyEdit again(cp());
    ASSERT_TRUE(again.OpenCell(2, 2, 5));
    EXPECT_EQ(again.Editor().list.entries, (QStringList{L(30350), L(30359), L(30360), L(30361), L(30362)}));
    EXPECT_EQ(again.Editor().list.Text(), L(30359)) << "preselected: stored again unchanged";
    ASSERT_TRUE(again.OpenCell(2, 3, 5));
    EXPECT_EQ(again.Editor().list.entries, (QStringList{L(30350), L(30360), L(30361), L(30362)}));
    cp().PreSMSs[6].Valid = 1;
    cp().PreSMSs[6].ID = 7;
    cp().PreSMSs[6].Context = QStringLiteral("Line\r\nTwo") + QChar(0);
    Pick(again, 2, 2, 5, L(30360));
    EXPECT_TRUE(again.CellEnabled(2, 2, 6));
    ASSERT_TRUE(again.OpenCell(2, 2, 6));
    EXPECT_EQ(again.Editor().list.entries, (QStringList{L(30350), "7"}));
    again.ChooseInEditor(1);
    again.SaveCell();
    EXPECT_EQ(again.Edit().OneKeys[1].Content_ID, 7);
    EXPECT_EQ(again.Cell(2, 2, 6), QStringLiteral("Line|Two"));
}

TEST_F(OneKeyEditTest, TargetsAreCheckedWhenTheirKindChanges) {
    auto& dtmf = cp().SettingsData.DTMFData.EncInfo;
    dtmf[0].Length = 2;
    dtmf[2].Length = 2;
    cp().SettingsData.Tone2Data.Inf[2].Valid = 1;
    working().QiuckCall[0] = {1, 3};
    working().QiuckCall[1] = {1, 2};
    working().QiuckCall[2] = {3, 0};
    Contact(1, "Two", 0, 222);
    key(1) = {0, 0, 1, 2, 0, 0, -1, -1};
    key(2) = {0, 0, 1, 3, 0, 0, -1, -1};
    OneKeyEdit edit(cp());

    ASSERT_TRUE(edit.OpenCell(0, 1, 2));
    EXPECT_EQ(edit.Editor().list.entries, (QStringList{L(30350), "1", "3"}));
    EXPECT_EQ(edit.Editor().list.Text(), QStringLiteral("3"));
    edit.SaveCell();
    Pick(edit, 0, 1, 1, L(30352));   // DTMF 3 -> 2-Tone 3: in use, kept
    EXPECT_EQ(edit.Edit().QiuckCall[0].Call_ID, 3);
    Pick(edit, 0, 2, 1, L(30352));   // DTMF 2 -> 2-Tone 2: not in use
    EXPECT_EQ(edit.Edit().QiuckCall[1].Call_ID, 0);
    Pick(edit, 0, 1, 1, L(30350));
    EXPECT_EQ(edit.Edit().QiuckCall[0].Call_ID, 0);

    // The quick-call list names the defined quick calls; its first entry stores none.
    Pick(edit, 2, 2, 4, QStringLiteral("QuickCall 3"));
    EXPECT_EQ(edit.Edit().OneKeys[1].CallList, 3);
    Pick(edit, 2, 2, 4, L(30350));
    EXPECT_EQ(edit.Edit().OneKeys[1].CallList, 0);

    // Call attribute 1 -> 2: CallList 2 stays only as a contact in use.
    Pick(edit, 2, 1, 3, L(30357));
    EXPECT_EQ(edit.Edit().OneKeys[0].CallList, 2);
    EXPECT_EQ(edit.Cell(2, 1, 4), QStringLiteral("Two"));
    key(2).CallList = 3;
    OneKeyEdit other(cp());
    Pick(other, 2, 2, 3, L(30357));
    EXPECT_EQ(other.Edit().OneKeys[1].CallList, 0);
    Pick(other, 2, 2, 3, L(30350));
    EXPECT_EQ(other.Edit().OneKeys[1].CallList, 0);
}

TEST_F(OneKeyEditTest, ContactTargetIsCarriedByPosition) {
    // Two contacts with the same ID and call type: the text of ID and type cannot tell them apart.
    Contact(0, "First", 0, 500);
    Contact(1, "Second", 0, 500);
    ContactRow(1, 1, 2);
    OneKeyEdit edit(cp());
    ASSERT_TRUE(edit.OpenCell(2, 1, 4));
    EXPECT_EQ(edit.Editor().kind, OneKeyCellEditor::Kind::Contact);
    EXPECT_EQ(edit.Editor().caption, QStringLiteral("First"));
    EXPECT_EQ(edit.Editor().toolTip, QStringLiteral("500 ") + L(20550));
    edit.ContactPicked(1);
    EXPECT_EQ(edit.Editor().caption, QStringLiteral("Second"));
    edit.SaveCell();
    EXPECT_EQ(edit.Edit().OneKeys[0].CallList, 2);
    ASSERT_TRUE(edit.OpenCell(2, 1, 4));
    edit.ContactPicked(-1);   // the picker's "no contact"
    edit.SaveCell();
    EXPECT_EQ(edit.Edit().OneKeys[0].CallList, 0);
}

TEST_F(OneKeyEditTest, StateTextsAreCutToTheirBytesAndEmptiedTextsKeptAside) {
    working().StatusInformation[0].Valid = 1;
    working().StatusInformation[0].Content = "Old";
    OneKeyEdit edit(cp());
    ASSERT_TRUE(edit.OpenCell(1, 1, 1));
    EXPECT_EQ(edit.Editor().text, QStringLiteral("Old"));
    EXPECT_EQ(edit.SetEditorText(QString(40, QLatin1Char('y'))), QString(32, QLatin1Char('y')));
    const QString exact(32, QLatin1Char('x'));
    EXPECT_EQ(edit.SetEditorText(exact), exact);
    edit.SaveCell();
    EXPECT_EQ(edit.Edit().StatusInformation[0].Content.Raw(), exact);
    ASSERT_TRUE(edit.OpenCell(1, 1, 1));
    edit.SetEditorText(QString());
    edit.SaveCell();
    EXPECT_EQ(edit.Edit().StatusInformation[0].Valid, 0);
    EXPECT_EQ(edit.Edit().StatusInformation[0].Content.Raw(), exact);
    EXPECT_EQ(edit.Cell(1, 1, 1), QString());

    // OK stores an editor still open; the working record changes only then.
    ASSERT_TRUE(edit.OpenCell(1, 2, 1));
    edit.SetEditorText(QStringLiteral("New"));
    EXPECT_EQ(working().StatusInformation[1].Valid, 0);
    edit.Commit(cp());
    EXPECT_EQ(working().StatusInformation[1].Valid, 1);
    EXPECT_EQ(working().StatusInformation[1].Content.Raw(),
              QStringLiteral("New") + QChar(0) + QString(28, QLatin1Char(' ')));
}

}   // namespace
