/*
 * Checks that CheckNumber sorts a number box's text against one field's limits into empty,
 * fitting, out of range or not a number, that RangeMessage fills its message with the text and the
 * field's bounds, and that LimitOf returns the row of the field it is asked for.
 */
#include "model/field_limits.h"

#include "lang_key.h"
#include "list_fixture.h"

namespace {

using FieldLimitsText = ListFixture;

TEST_F(FieldLimitsText, ABoxIsEmptyAFitOrRefusedWithItsRange) {
    const FieldLimit& id = LimitOf(NumberField::RadioId);
    struct Case {
        const char* text;
        NumberCheck check;
    };
    // Text of blanks only counts as empty. 1 and 16777215 fit while 0 and 16777216 fail, so the
    // range includes both ends.
    const Case cases[] = {
        {"", NumberCheck::Empty},
        {"   ", NumberCheck::Empty},
        {"1", NumberCheck::Fits},
        {"16777215", NumberCheck::Fits},
        {"0", NumberCheck::OutOfRange},
        {"16777216", NumberCheck::OutOfRange},
        {"99999999", NumberCheck::OutOfRange},
        {".", NumberCheck::NotNumber},
        {"1.2.3", NumberCheck::NotNumber},
    };
    for (const Case& c : cases) {
        double value = 0;
        // The value the check writes back is not tested here, only the class it returns.
        EXPECT_EQ(CheckNumber(QString::fromLatin1(c.text), id, value), c.check) << c.text;
    }
    EXPECT_EQ(RangeMessage("16777216", id), L(99468).arg("16777216", "1", "16777215"));
    // This field has its own message key and bounds. Even a text that is not a number gets the
    // range message built from those bounds.
    EXPECT_EQ(RangeMessage("x", LimitOf(NumberField::AutoRepOffset)), L(99469).arg("x", "0.001", "90"));
    // Every field has its own row.
    for (NumberField f :
         {NumberField::RadioId, NumberField::MasterId, NumberField::ContactId, NumberField::AlarmContactId,
          NumberField::AprsTargetId, NumberField::AprsAltitude, NumberField::ZoneBarRadius, NumberField::AutoRepOffset})
        EXPECT_EQ(LimitOf(f).field, f);
}

}   // namespace
