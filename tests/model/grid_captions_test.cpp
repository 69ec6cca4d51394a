/*
 * Tests the shared edit state and the shape and captions of the list grids. InitEditFlags resets
 * the edit flags, RecordIndexOfRow maps a grid row and page to a record index, and each list kind
 * has its own row and column counts. DisUnitSet reads the distance unit from the working codeplug,
 * and the captions and row labels are built per list kind and column. The fixture resets the edit
 * flags, the options editor copy and Ext_Opt1 both before and after each test, because all three
 * live in state that tests share.
 */
#include "model/grid_captions.h"

#include "model/edit_state.h"
#include "model/codeplug.h"
#include "model/table_sets.h"
#include "lang_key.h"

#include <gtest/gtest.h>

namespace {

// Restores the shared edit state a test changes.
class EditStateGuard : public ::testing::Test {
protected:
    void SetUp() override {
        InitEditFlags();
        Editing().OptionEditCopy = Option{};
        Cur().SettingsData.Option.Ext_Opt1 = 0;
    }
    void TearDown() override {
        InitEditFlags();
        Editing().OptionEditCopy = Option{};
        Cur().SettingsData.Option.Ext_Opt1 = 0;
    }
};

using EditStateFlags = EditStateGuard;
using GridCaptions = EditStateGuard;

TEST_F(EditStateFlags, InitEditFlagsClearsEverything) {
    Editing().EditKind = 5;
    Editing().ContactPage = 3;
    InitEditFlags();
    EXPECT_EQ(Editing().EditKind, 0);
    EXPECT_EQ(Editing().ContactPage, 0);
}

TEST_F(EditStateFlags, RecordOfAGridRow) {
    // Contact database rows are paged at 20000 records: row r on page p is record p*20000 + r - 1.
    // So row 5 on page 2 gives 40004, and row 1 on page 1 gives 20000.
    EXPECT_EQ(RecordIndexOfRow(ListContactDatabase, 5, 2), 40004);
    EXPECT_EQ(RecordIndexOfRow(ListContactDatabase, 1, 1), 20000);
    EXPECT_EQ(RecordIndexOfRow(ListChannels, 4001, 2), 4000);   // VFO A; only kind 17 has pages
    EXPECT_EQ(RecordIndexOfRow(ListChannels, 4002, 0), 4001);
    // Other lists map row r to record r - 1, since grid row 0 is the header.
    EXPECT_EQ(RecordIndexOfRow(ListFmChannels, 101, 0), 100);
    // The page argument is ignored for lists without pages.
    EXPECT_EQ(RecordIndexOfRow(ListContacts, 1, 4), 0);
}

TEST_F(EditStateFlags, GridShapesOfTheLists) {
    struct Case {
        int16_t kind;
        int32_t rows;
        int16_t cols;
        bool validTest;
    };
    // Row counts include the header row: 4003 channel rows are the header, 4000 channels and VFO A
    // and B. validTest is set for the lists whose records have an in-use test.
    const Case cases[] = {{0, 4003, 13, true},   {1, 251, 5, true},    {2, 251, 8, true},  {3, 251, 11, true},
                          {4, 129, 4, true},     {5, 10001, 11, true}, {6, 65, 4, true},   {7, 33, 13, false},
                          {8, 256, 4, false},    {9, 101, 6, true},    {10, 101, 6, true}, {11, 101, 6, true},
                          {12, 101, 6, true},    {13, 102, 4, true},   {15, 251, 5, true}, {16, 256, 4, false},
                          {17, 20001, 11, true}, {18, 251, 3, false},  {19, 251, 7, true}, {20, 33, 4, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(GridRowCount(c.kind), c.rows) << c.kind;
        EXPECT_EQ(GridColumnCount(c.kind), c.cols) << c.kind;
        EXPECT_EQ(GetListKindInfo(c.kind).validTest, c.validTest) << c.kind;
    }
    // Kind 14 and kinds outside 0 to 20 get a placeholder grid of 1 row and 2 columns.
    for (int16_t kind : {int16_t(14), int16_t(-1), int16_t(21)}) {
        EXPECT_EQ(GridRowCount(kind), 1) << kind;
        EXPECT_EQ(GridColumnCount(kind), 2) << kind;
    }
}

TEST_F(EditStateFlags, DistanceUnitFromTheWorkingRecordNotTheEditorCopy) {
    EXPECT_EQ(DisUnitSet(), 0);
    Cur().SettingsData.Option.Ext_Opt1 = 0xFB;   // every bit but the unit
    Editing().OptionEditCopy.Ext_Opt1 = 4;       // an editor left open or cancelled
    EXPECT_EQ(DisUnitSet(), 0);
    Cur().SettingsData.Option.Ext_Opt1 = 4;
    // Only bit value 4 of Ext_Opt1 selects the unit, which is reported as 1.
    EXPECT_EQ(DisUnitSet(), 1);
}

TEST_F(GridCaptions, EveryListHasACaptionPerColumnAndAnEmptyFiller) {
    // Kind 14 is left out of this check.
    for (int16_t kind = 0; kind < ListKindCount; ++kind) {
        if (kind == ListUnused14) continue;
        const int16_t cols = GridColumnCount(kind);
        const QStringList captions = GetGridHeadTexts(kind, cols);
        ASSERT_EQ(captions.size(), cols) << kind;
        for (int16_t c = 0; c < cols - 1; ++c)
            EXPECT_FALSE(captions[c].isEmpty()) << "list " << kind << " column " << c;
        // The last column is a filler and has no caption.
        EXPECT_TRUE(captions.last().isEmpty()) << kind;
    }
}

TEST_F(GridCaptions, KeysAndSharedCaptions) {
    // Captions use key 10000 + 100*kind + column, so kind 19 column 5 gives 11905.
    EXPECT_EQ(GetGridHeadCaption(0, 8), L(10008));
    EXPECT_EQ(GetGridHeadCaption(19, 5), L(11905));
    // Kind 17 reuses kind 5's captions and kind 20 reuses kind 16's, so kind 20 column 1 reads key
    // 11601.
    EXPECT_EQ(GetGridHeadTexts(17, 11), GetGridHeadTexts(5, 11));
    EXPECT_EQ(GetGridHeadTexts(20, 4), GetGridHeadTexts(16, 4));
    EXPECT_EQ(GetGridHeadCaption(20, 1), L(11601));
}

TEST_F(GridCaptions, RadiusCaptionCarriesTheUnitOfTheWorkingRecord) {
    // Column 11 of kind 7 appends its unit text in parentheses, with the key chosen by Ext_Opt1 of
    // the working record.
    EXPECT_EQ(GetGridHeadCaption(7, 11), L(10711) + "(" + L(2999735) + ")");
    EXPECT_EQ(GetGridHeadCaption(7, 10), L(10710));   // no other caption gets a unit
    Cur().SettingsData.Option.Ext_Opt1 = 4;
    EXPECT_EQ(GetGridHeadCaption(7, 11), L(10711) + "(" + L(2999734) + ")");
    EXPECT_NE(L(2999734), L(2999735));
}

TEST_F(GridCaptions, RowLabels) {
    struct Case {
        int16_t list;
        int32_t row;
        const char* expected;
    };
    // Rows after the last channel are labelled VFO A and VFO B, and row 101 of list 13 is VFO1.
    // Other rows show their row number.
    const Case cases[] = {{0, 1, "1"},      {0, 4000, "4000"}, {0, 4001, "VFO A"}, {0, 4002, "VFO B"},
                          {13, 100, "100"}, {13, 101, "VFO1"}, {5, 7, "7"},        {17, 1, "1"}};
    for (const Case& c : cases) EXPECT_EQ(GetGridRowLabel(c.list, c.row), c.expected) << c.list << "/" << c.row;

    // The contact database adds page*20000 to the label, so row 1 on page 3 shows 60001 and row
    // 20000 shows 80000.
    EXPECT_EQ(GetGridRowLabel(17, 1, 3), "60001");
    EXPECT_EQ(GetGridRowLabel(17, 20000, 3), "80000");
    EXPECT_EQ(GetGridRowLabel(5, 1, 3), "1");   // only the contact database counts pages
    EXPECT_EQ(GetGridRowLabel(0, 4001), "VFO A");
}

}   // namespace
