// The grid's cells: texts of the value lists and what an edit stores.
#include "tools/satellites/satellite_grid.h"

#include <gtest/gtest.h>

namespace {

TEST(SatelliteGrid, ValueListsAndCellTexts) {
    EXPECT_EQ(SatCtcssTexts().size(), 51);
    EXPECT_EQ(SatCtcssTexts().front(), QStringLiteral("62.5"));
    EXPECT_EQ(SatCtcssTexts().back(), QStringLiteral("254.1"));
    const struct {
        int index;
        const char* text;
    } dcs[] = {{0, "D000N"}, {19, "D023N"}, {511, "D777N"}, {512, "D000I"}, {1023, "D777I"}};
    ASSERT_EQ(SatDcsTexts().size(), kDcsCodeCount);
    for (const auto& c : dcs) EXPECT_EQ(SatDcsTexts()[c.index], QLatin1String(c.text));

    SatelliteRecord r = ResetSatelliteRecord();
    r.TxCdt = 2;
    r.EnCtc = 50;   // kept, not shown: the kind selects DCS
    r.EnDcs = 700;
    r.ArmTxCdt = 7;   // no kind of the list: shown as its first entry, tones empty
    EXPECT_EQ(SatelliteCellText(r, 4, 0), QStringLiteral("5"));
    EXPECT_EQ(SatelliteCellText(r, 0, 8), QStringLiteral("Dcs"));
    EXPECT_EQ(SatelliteCellText(r, 0, 9), QString());
    EXPECT_EQ(SatelliteCellText(r, 0, 10), QStringLiteral("D274I"));
    EXPECT_EQ(SatelliteCellText(r, 0, 12), QStringLiteral("Off"));
    EXPECT_EQ(SatelliteCellText(r, 0, 13), QString());
    EXPECT_EQ(SatelliteCellEditorKind(r, 9), SatCellEditor::None);
    EXPECT_EQ(SatelliteCellEditorKind(r, 10), SatCellEditor::List);
    EXPECT_EQ(SatelliteCellEditorKind(r, 11), SatCellEditor::Frequency);
    EXPECT_EQ(SatelliteCellEditorKind(r, 2), SatCellEditor::None);
    SetSatelliteCellIndex(r, 10, 1024);   // past the list: unchanged
    EXPECT_EQ(r.EnDcs, 700);
    SetSatelliteCellIndex(r, 9, 3);
    EXPECT_EQ(r.EnCtc, 3);
    EXPECT_EQ(FrequencyEditText(QStringLiteral(" 14.599,000 MHz")), QStringLiteral("14599000"));
}

}   // namespace
