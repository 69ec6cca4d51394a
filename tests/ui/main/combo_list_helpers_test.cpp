/*
 * Tests the shared helpers for combo boxes that hold text and value pairs, for tree widgets used
 * as member lists, and for dialog layout and captions. Combo boxes are filled through
 * AddComboEntry, and each lookup or selection is checked for its fall-back on empty boxes,
 * out-of-range indexes and unmatched text or values. List items are built by AddListItem with a
 * key, texts and sub-item keys, then moved between lists, deleted, reordered and marked against a
 * count limit. The layout tests work in twips on plain widgets and read captions from the language
 * texts of a temporary app folder.
 */
#include "ui/main/combo_helpers.h"
#include "ui/common/layout_helpers.h"
#include "ui/main/listview_helpers.h"

#include "app/lang_text.h"

#include "support/temp_app_folder.h"

#include <QComboBox>
#include <QDialog>
#include <QPushButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

// A two-column combo box from (text, value) pairs.
void Fill(QComboBox& combo, std::initializer_list<std::pair<const char*, int32_t>> entries) {
    // The box is cleared first, so a refill replaces the old entries instead of adding to them.
    combo.clear();
    for (const auto& [text, value] : entries) AddComboEntry(combo, QString::fromLatin1(text), value);
}

// ---- Combo boxes -----------------------------------------------------------------------------

TEST(ComboHelpers, EntryByIndexWithFallBacks) {
    QComboBox combo;
    // An empty combo gives empty text for any index.
    EXPECT_EQ(GetComboListItem(combo, 0), "");
    EXPECT_EQ(GetComboListText(0, combo, 0), "");
    Fill(combo, {{"A", 10}, {"B", 20}, {"C", 30}});
    EXPECT_EQ(GetComboListItem(combo, 1), "B");
    // An index out of range, whether -1 or 3, falls back to entry 0.
    EXPECT_EQ(GetComboListItem(combo, -1), "A");
    EXPECT_EQ(GetComboListItem(combo, 3), "A");
    EXPECT_EQ(GetComboListText(2, combo, 1), "C");
    // With GetComboListText, index 7 is out of range and falls back to the given index 1 ("B"). In
    // the next line, both -1 and 9 are out of range, so the result is empty and there is no
    // further fall-back to entry 0.
    EXPECT_EQ(GetComboListText(7, combo, 1), "B");
    EXPECT_EQ(GetComboListText(-1, combo, 9), "");
}

TEST(ComboHelpers, TextByValueWithDefaultAndExclusion) {
    QComboBox combo;
    // An empty combo gives empty text even when a default is given.
    EXPECT_EQ(GetComboTextByValue(combo, "B", "X", ""), "");
    Fill(combo, {{"A", 1}, {"B", 2}, {"C", 3}});
    struct Case {
        const char* text;
        const char* defaultText;
        const char* excluded;
        const char* expected;
    };
    const Case cases[] = {
        {"B", "", "", "B"},
        {"b", "", "", "A"},     // case-sensitive; no match and no default: entry 0
        {"Z", "C", "", "C"},    // no match: the default
        {"Z", "Q", "", "Q"},    // even a default that is no entry
        {"A", "", "A", "B"},    // excluded: the first entry that differs
        {"B", "", "C", "B"},    // an exclusion of another text plays no part
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetComboTextByValue(combo, c.text, c.defaultText, c.excluded), c.expected)
            << c.text << "/" << c.defaultText << "/" << c.excluded;
}

TEST(ComboHelpers, SetComboTextSelectsTheEntry) {
    QComboBox combo;
    SetComboText(combo, "A", "");
    // On an empty combo nothing can be selected, so the index stays -1.
    EXPECT_EQ(combo.currentIndex(), -1);
    Fill(combo, {{"A", 1}, {"B", 2}});
    SetComboText(combo, "B", "");
    EXPECT_EQ(combo.currentIndex(), 1);
    SetComboText(combo, "Z", "");
    // Text that matches no entry selects entry 0.
    EXPECT_EQ(combo.currentIndex(), 0);
    Fill(combo, {{"", 1}, {"B", 2}});
    SetComboText(combo, "Z", "");   // an empty first entry: nothing selected
    // When entry 0 is empty, unmatched text leaves nothing selected instead.
    EXPECT_EQ(combo.currentIndex(), -1);
}

TEST(ComboHelpers, ValuesOfTheSelection) {
    QComboBox combo;
    EXPECT_EQ(GetComboValue(combo, 7), 7);
    // With nothing selected, the choice is empty text with value -1.
    EXPECT_EQ(GetComboIndexValue(combo), (ComboChoice{"", -1}));
    Fill(combo, {{"A", 10}, {"B", -20}});
    combo.setCurrentIndex(-1);
    EXPECT_EQ(GetComboValue(combo, 7), 7);
    EXPECT_EQ(GetComboIndexValue(combo), (ComboChoice{"", -1}));
    combo.setCurrentIndex(1);
    EXPECT_EQ(GetComboValue(combo, 7), -20);
    EXPECT_EQ(GetComboIndexValue(combo), (ComboChoice{"B", -20}));
    // The entry's value is given as decimal text.
    EXPECT_EQ(GetComboEntryValueText(combo, 0), "10");
}

TEST(ComboHelpers, SelectByTextAndValue) {
    QComboBox combo;
    SetComboByValue(combo, "A", 1);
    EXPECT_EQ(combo.currentIndex(), -1);
    Fill(combo, {{"A", 1}, {"B", 2}, {"B", 3}, {"C", 3}});
    // Both text and value must match: "B"/3 is entry 2, not entry 1 ("B"/2) or entry 3 ("C"/3).
    SetComboByValue(combo, "B", 3);
    EXPECT_EQ(combo.currentIndex(), 2);
    SetComboByValue(combo, "A", 3);   // the value alone matches entry 2: not enough
    EXPECT_EQ(combo.currentIndex(), 0);
    // Matching by value alone takes the first entry with that value: value 3 is found at entries 2
    // and 3, so entry 2 is selected.
    SetComboByValue2(combo, 3);
    EXPECT_EQ(combo.currentIndex(), 2);
    SetComboByValue2(combo, 99);
    EXPECT_EQ(combo.currentIndex(), 0);
}

TEST(ComboHelpers, IndexByText) {
    QComboBox combo;
    // On an empty combo the given default 5 is returned.
    EXPECT_EQ(GetComboIndexByText(combo, "A", 5), 5);
    Fill(combo, {{"A", 1}, {"B", 2}});
    combo.setCurrentIndex(0);
    EXPECT_EQ(GetComboIndexByText(combo, "B", 5), 1);
    // Unmatched text gives 0 while empty text gives the default 5, and neither call changes the
    // selection.
    EXPECT_EQ(GetComboIndexByText(combo, "Z", 5), 0);
    EXPECT_EQ(GetComboIndexByText(combo, "", 5), 5);
    EXPECT_EQ(combo.currentIndex(), 0);   // selects nothing
}

TEST(ComboHelpers, CopyKeepsBothColumns) {
    QComboBox source, target;
    Fill(source, {{"A", 1}, {"B", 2}});
    Fill(target, {{"old", 9}});
    // The target's old entry is replaced, and each copied entry keeps its value as well as its
    // text.
    CopyComboList(source, target);
    ASSERT_EQ(target.count(), 2);
    EXPECT_EQ(target.itemText(1), "B");
    EXPECT_EQ(GetComboEntryValue(target, 1), 2);
}

// The members of a zone: item text = channel number, sub-item 1 = channel name.
void FillMembers(QTreeWidget& list, std::initializer_list<int> channels) {
    list.clear();
    list.setColumnCount(3);
    for (int ch : channels)
        AddListItem(list, QStringLiteral("K%1").arg(ch), QString::number(ch), "", QStringLiteral("CH%1").arg(ch), "",
                    "");
}

TEST(ComboHelpers, TwoCurrentChannelListsArePulledApart) {
    QTreeWidget members;
    QComboBox a, b;
    FillMembers(members, {3, 5, 8});
    const ComboChoice five{"CH5", 5};

    // Here a's own choice and the other combo's choice are both CH5, so a takes CH3, the first
    // member that differs. b's own CH5 differs from a's CH3, so b keeps CH5.
    FillComboFromList(members, a, five, five);
    ASSERT_EQ(a.count(), 3);
    EXPECT_EQ(GetComboIndexValue(a), (ComboChoice{"CH3", 3}));
    FillComboFromList(members, b, five, GetComboIndexValue(a));
    EXPECT_EQ(GetComboIndexValue(b), five);

    // Only member 5 left: both show it.
    FillMembers(members, {5});
    // With no other member to pick, both combos show CH5 even though their choices are then the
    // same.
    FillComboFromList(members, a, five, five);
    FillComboFromList(members, b, five, GetComboIndexValue(a));
    EXPECT_EQ(GetComboIndexValue(a), five);
    EXPECT_EQ(GetComboIndexValue(b), five);

    // The own choice left the list: the first entry unlike the other combo's choice.
    FillMembers(members, {3, 8, 9});
    // a's own CH5 is no longer a member and CH3 is the other combo's choice, so a skips CH3 and
    // takes CH8.
    FillComboFromList(members, a, five, ComboChoice{"CH3", 3});
    EXPECT_EQ(GetComboIndexValue(a), (ComboChoice{"CH8", 8}));

    // No members: nothing selected.
    FillMembers(members, {});
    FillComboFromList(members, a, five, five);
    EXPECT_EQ(a.currentIndex(), -1);
}

TEST(ComboHelpers, SelectionStaysWhenNothingQualifies) {
    QComboBox combo;
    Fill(combo, {{"CH5", 5}, {"CH5", 5}});
    combo.setCurrentIndex(1);
    // The wanted CH7 is missing and every entry equals the other choice, so the current index 1 is
    // kept.
    SelectComboEntry(combo, ComboChoice{"CH7", 7}, ComboChoice{"CH5", 5});
    EXPECT_EQ(combo.currentIndex(), 1);
}

// ---- Member list views -----------------------------------------------------------------------

QStringList Texts(const QTreeWidget& list, int column = 0) {
    QStringList texts;
    for (int i = 0; i < list.topLevelItemCount(); ++i) texts << list.topLevelItem(i)->text(column);
    return texts;
}

void FillList(QTreeWidget& list, int count, int first = 1) {
    list.clear();
    list.setColumnCount(4);
    // ExtendedSelection lets several rows be selected at once, as the moves below need.
    list.setSelectionMode(QAbstractItemView::ExtendedSelection);
    for (int i = first; i < first + count; ++i)
        AddListItem(list, QStringLiteral("K%1").arg(i), QString::number(i), QStringLiteral("S%1").arg(i),
                    QStringLiteral("name %1").arg(i), "", "");
}

TEST(ListViewHelpers, MoveSelectionUpToTheLimit) {
    QTreeWidget available, members;
    FillList(available, 10);
    // 248 members under a limit of 250 leave room for exactly two more.
    FillList(members, 248, 100);
    // Items 2, 4, 5, 7 and 9 are selected, and item 2 is made current on the next line without
    // changing that selection.
    for (int n : {2, 4, 5, 7, 9}) available.topLevelItem(n - 1)->setSelected(true);
    available.setCurrentItem(available.topLevelItem(1), 0, QItemSelectionModel::NoUpdate);

    // Only the first two selected items, 2 and 4, fit. Items 5, 7 and 9 stay in the available
    // list.
    MoveListMember(available, members, -1, 250);
    EXPECT_EQ(members.topLevelItemCount(), 250);
    EXPECT_EQ(members.topLevelItem(248)->text(0), "2");
    EXPECT_EQ(members.topLevelItem(249)->text(0), "4");
    EXPECT_EQ(ListItemKey(*members.topLevelItem(249)), "K4");
    // The moved item keeps its key, its sub-item key and its name, and its tag is empty.
    EXPECT_EQ(ListSubItemKey(*members.topLevelItem(249), 1), "S4");
    EXPECT_EQ(members.topLevelItem(249)->text(1), "name 4");
    EXPECT_EQ(ListItemTag(*members.topLevelItem(249)), "");
    EXPECT_EQ(Texts(available), (QStringList{"1", "3", "5", "6", "7", "8", "9", "10"}));
    for (int i = 0; i < available.topLevelItemCount(); ++i) EXPECT_EQ(ListItemTag(*available.topLevelItem(i)), "");
    // The selection moved off the moved item to the next one that stayed.
    ASSERT_NE(available.currentItem(), nullptr);
    EXPECT_EQ(available.currentItem()->text(0), "3");

    // Full: nothing moves.
    available.topLevelItem(0)->setSelected(true);
    // Selecting item 1 does nothing now, because the member list is already at 250.
    MoveListMember(available, members, -1, 250);
    EXPECT_EQ(available.topLevelItemCount(), 8);
}

TEST(ListViewHelpers, MoveOneItemAndDelete) {
    QTreeWidget source, target;
    FillList(source, 3);
    FillList(target, 0);
    source.setCurrentItem(source.topLevelItem(2));
    // A limit of 0 does not stop the move: the current item "3" goes to the empty target.
    MoveListMember(source, target, 0, 0);
    EXPECT_EQ(Texts(target), QStringList{"3"});
    EXPECT_EQ(Texts(source), (QStringList{"1", "2"}));
    EXPECT_EQ(source.currentItem()->text(0), "1");   // the last one went: item 1

    FillList(source, 3);
    source.setCurrentItem(source.topLevelItem(0));
    DelListItem(source);
    // Deleting the first item makes the next one, "2", current.
    EXPECT_EQ(source.currentItem()->text(0), "2");

    FillList(source, 1);
    source.setCurrentItem(source.topLevelItem(0));
    DelListItem(source);
    EXPECT_EQ(source.topLevelItemCount(), 0);
    EXPECT_EQ(source.currentItem(), nullptr);
    // Deleting from an empty list changes nothing.
    DelListItem(source);   // nothing selected: nothing happens
}

TEST(ListViewHelpers, MoveUpAndDownRenumberTheOrderingColumn) {
    QTreeWidget list;
    FillList(list, 4);
    const QStringList gaps{"0007", "0007", "0002", "0040"};   // duplicates and gaps
    for (int i = 0; i < 4; ++i) list.topLevelItem(i)->setText(3, gaps[i]);

    // The item at position 3 ("3") moves up one place. Column 3 is then renumbered 0001 to 0004 in
    // the new order, which removes the duplicates and gaps.
    MoveListItemUp(list, 3, 3);
    EXPECT_EQ(Texts(list), (QStringList{"1", "3", "2", "4"}));
    EXPECT_EQ(Texts(list, 3), (QStringList{"0001", "0002", "0003", "0004"}));
    EXPECT_FALSE(list.isSortingEnabled());

    // The item at position 1 ("1") moves down below "3".
    MoveListItemDown(list, 3, 1);
    EXPECT_EQ(Texts(list), (QStringList{"3", "1", "2", "4"}));

    // Sorting stays off: an appended item stays last.
    AddListItem(list, "K0", "0", "", "", "", "");
    EXPECT_EQ(Texts(list).last(), "0");
}

TEST(ListViewHelpers, MarksOnlyAsManyAsFit) {
    QTreeWidget list;
    FillList(list, 5);
    // Every item except item 2 is selected.
    for (int i = 0; i < 5; ++i) list.topLevelItem(i)->setSelected(i != 1);
    // From 62 with a limit of 64, only two selected items are marked "In"; item 4 stays unmarked.
    EXPECT_EQ(SelListItemIn(list, 62, 64), 3);   // items 1 and 3
    EXPECT_EQ(ListItemTag(*list.topLevelItem(0)), "In");
    EXPECT_EQ(ListItemTag(*list.topLevelItem(2)), "In");
    EXPECT_EQ(ListItemTag(*list.topLevelItem(3)), "");
    // At 64 of 64 there is no room, and the call returns 0.
    EXPECT_EQ(SelListItemIn(list, 64, 64), 0);
}

// ---- Layout and captions ---------------------------------------------------------------------

TEST(LayoutHelpers, PlaceLeftOfInTwips) {
    QWidget form;
    QWidget a(&form), b(&form);
    a.setGeometry(0, 5, 100, 20);
    b.setGeometry(300, 5, 80, 20);
    PlaceLeftOf(a, b, 150);   // 150 twips = 10 pixels
    // The new x is 300 - 100 - 10 = 190, so a ends 10 pixels left of b; y does not change.
    EXPECT_EQ(a.x(), 190);
    EXPECT_EQ(a.y(), 5);
    PlaceLeftOf2(a, b, 0);
    // PlaceLeftOf2 with a gap of 0 puts a flush against b: 300 - 100 = 200.
    EXPECT_EQ(a.x(), 200);
}

TEST(LayoutHelpers, OkCancelCaptions) {
    TempAppFolder folder;
    QDialog dialog;
    auto* ok = new QPushButton("x", &dialog);
    ok->setObjectName("CommandOK");
    auto* cancel = new QPushButton("y", &dialog);
    cancel->setObjectName("CommandCancel");
    auto* other = new QPushButton("z", &dialog);
    // Buttons are found by their object names. The unnamed button keeps its own text.
    SetOKCancelCaption(dialog);
    EXPECT_EQ(ok->text(), GetLangText(90000));
    EXPECT_EQ(cancel->text(), GetLangText(90001));
    // A caption that is not empty shows that the language text was actually found in the temporary
    // folder.
    EXPECT_FALSE(ok->text().isEmpty());
    EXPECT_EQ(other->text(), "z");
}

}  // namespace
