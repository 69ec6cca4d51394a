/*
 * Checks that Convert_Old_Record copies an old receive-group record's ID, Valid and count, cuts
 * the name at its first NUL and pads it to 35 characters, keeps the first count calls and sets the
 * rest of the 64 slots to -1, and throws TzError for counts outside 0 to 14; also checks
 * IsNewHeaderVersion against a language-text header.
 */
#include "model/record_conversion.h"

#include "app/lang_text.h"
#include "platform/tz_error.h"
#include "model_env.h"

#include <gtest/gtest.h>

namespace {

OldGCall OldRecord(int16_t count) {
    OldGCall old;
    old.ID = 12;
    old.Valid = 1;
    // The NUL followed by junk shows that only the text before the first NUL survives.
    old.G_Name = QStringLiteral("Old group") + QChar(0) + QStringLiteral("junk");
    old.G_Count = count;
    for (int k = 0; k < 14; ++k) old.G_Call[k] = 100 + k;
    return old;
}

TEST(RecordConversion, OldRxGroupLists) {
    for (int16_t count : {0, 3, 14}) {
        SCOPED_TRACE(count);
        OldGCall old = OldRecord(count);
        const GCall g = Convert_Old_Record(old);
        EXPECT_EQ(g.ID, 12);
        EXPECT_EQ(g.Valid, 1);
        EXPECT_EQ(g.G_Count, count);
        EXPECT_EQ(g.G_Name.Text(), "Old group");
        EXPECT_EQ(g.G_Name.Raw(), QStringLiteral("Old group").leftJustified(35, u' '));
        EXPECT_EQ(old.G_Name.Raw(), QStringLiteral("Old group").leftJustified(20, u' '));   // trimmed in place
        for (int k = 0; k < 64; ++k) EXPECT_EQ(g.G_Call[k], k < count ? 100 + k : -1) << "slot " << k;
    }
    for (int16_t count : {15, 300, -1}) {
        OldGCall old = OldRecord(count);
        EXPECT_THROW(Convert_Old_Record(old), TzError) << count;
    }
}

TEST(RecordConversion, CsvHeaderVersion) {
    const QString member = GetLangText(11515);
    ASSERT_FALSE(member.isEmpty());
    EXPECT_TRUE(IsNewHeaderVersion("No.,Name," + member + ",Count"));
    EXPECT_TRUE(IsNewHeaderVersion(member));
    EXPECT_FALSE(IsNewHeaderVersion("No.,Name,Count"));
    EXPECT_FALSE(IsNewHeaderVersion(""));
    // If upper-casing changes nothing, an empty string is tested instead.
    EXPECT_FALSE(IsNewHeaderVersion(member.toUpper() == member ? QString() : member.toUpper()));
}

}   // namespace
