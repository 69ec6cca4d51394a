#pragma once
// The range the editors take for each number they store: the narrower of what the data file and
// the radio image hold for the field, and of what the number means there (a radio ID has 24 bits,
// the all-call ID ends the contact range). An editor refuses a value outside it where it is typed,
// with the range in the message, so that no later save or write meets a value its field cannot
// hold. One row per stored field, named as the data file names it; a test walks every row through
// both codecs.
#include <QString>

#include <cstdint>
#include <span>

enum class NumberField {
    RadioId,
    MasterId,
    ContactId,
    AlarmContactId,
    AprsTargetId,
    AprsAltitude,
    ZoneBarRadius,
    AutoRepOffset
};

struct FieldLimit {
    NumberField field;
    const char* record;   // the record and field as the data file's messages name them
    const char* name;
    double min;
    double max;
};

std::span<const FieldLimit> FieldLimits();
const FieldLimit& LimitOf(NumberField field);

enum class NumberCheck { Empty, Fits, NotNumber, OutOfRange };
// The box's text against a range: Empty for a box holding nothing but blanks, NotNumber for a text
// that is no number, OutOfRange for one outside min to max; `value` is set whenever it is a number.
NumberCheck CheckNumber(const QString& text, double min, double max, double& value);
inline NumberCheck CheckNumber(const QString& text, const FieldLimit& limit, double& value) {
    return CheckNumber(text, limit.min, limit.max, value);
}
// What the user is told about a text that CheckNumber refused: the text and the range.
QString RangeMessage(const QString& text, double min, double max);
inline QString RangeMessage(const QString& text, const FieldLimit& limit) {
    return RangeMessage(text, limit.min, limit.max);
}
