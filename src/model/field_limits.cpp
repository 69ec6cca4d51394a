#include "model/field_limits.h"

#include "app/lang_text.h"
#include "app/text_helpers.h"

#include <array>

namespace {

// Data file / radio image widths behind each range:
//   radio ID       3 bytes / 8 BCD digits      1 to 16777215
//   master ID      3 bytes / 8 BCD digits      1 to 16776415 (the master range ends below the IDs')
//   contact ID     4 bytes / 8 BCD digits      1 to 16777215 (the all-call ID)
//   alarm contact  4 bytes / 8 BCD digits      0 to 16777215 (0: none)
//   APRS target ID 4 bytes / 8 BCD digits      0 to 16777215
//   APRS altitude  4 bytes / 2 bytes           0 to 65535 feet (19975 m)
//   zone-bar radius 2 bytes / 4 bytes          9 to 65535 metres
//   repeater offset 3 bytes of 10 Hz / 4 bytes 0.001 to 90 MHz
constexpr std::array kLimits{
    FieldLimit{NumberField::RadioId, "Radio ID", "Code", 1, 16777215},
    FieldLimit{NumberField::MasterId, "Master code", "Code", 1, 16776415},
    FieldLimit{NumberField::ContactId, "Contact", "Code", 1, 16777215},
    FieldLimit{NumberField::AlarmContactId, "Alert", "CallCode", 0, 16777215},
    FieldLimit{NumberField::AprsTargetId, "APRS digital report", "DigiUpId1", 0, 16777215},
    FieldLimit{NumberField::AprsAltitude, "APRS", "AprsHighData", 0, 65535},
    FieldLimit{NumberField::ZoneBarRadius, "GPS zone bar", "Radius", 9, 65535},
    FieldLimit{NumberField::AutoRepOffset, "Auto-repeater offset", "offset", 0.001, 90},
};

}   // namespace

std::span<const FieldLimit> FieldLimits() { return kLimits; }

const FieldLimit& LimitOf(NumberField field) {
    for (const FieldLimit& limit : kLimits)
        if (limit.field == field) return limit;
    return kLimits.front();   // every field has its row (the limits test walks them)
}

NumberCheck CheckNumber(const QString& text, double min, double max, double& value) {
    const QString t = TrimAtNul(text);
    if (t.isEmpty()) return NumberCheck::Empty;
    if (!TryParseNumber(t, value)) return NumberCheck::NotNumber;
    return value >= min && value <= max ? NumberCheck::Fits : NumberCheck::OutOfRange;
}

QString RangeMessage(const QString& text, double min, double max) {
    double value = 0;
    const QString t = TrimAtNul(text);
    const int key = TryParseNumber(t, value) ? 99468 : 99469;
    // Shortest form: 16777215, 0.001, 90 ('g' never uses "," whatever the locale).
    return GetLangText(key).arg(t, QString::number(min, 'g', 12), QString::number(max, 'g', 12));
}
