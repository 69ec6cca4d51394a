#include "exchange/csv/csv_columns.h"

#include "app/feature_flags.h"
#include "app/lang_text.h"
#include "app/settings_file.h"
#include "app/text_helpers.h"
#include "exchange/csv/csv_kinds.h"
#include "exchange/csv/csv_values.h"

#include <cmath>
#include <limits>


CsvOptions CsvOptions::Current() {
    CsvOptions o;
    o.sameName = Settings().SameName > 0;
    for (int i = 0; i < 5; ++i) o.contactColumns[i] = ExtendedFlags[i] != 0;
    return o;
}

QString CsvHeader::Text() const {
    if (fixed) return QString::fromLatin1(fixed);
    QString text = GetLangText(key);
    if (key2) text += u' ' + GetLangText(key2);
    return text;
}

const CsvKind* FindCsvKind(int kind) {
    using Table = const CsvKind& (*)();
    static constexpr std::array<Table, CsvKindCount> kTables = {
        nullptr, RadioIdColumns, ZoneColumns, nullptr, nullptr, ContactColumns, nullptr, nullptr,
        nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, ContactDatabaseColumns,
    };
    if (kind < 0 || kind >= CsvKindCount || !kTables[kind]) return nullptr;
    return &kTables[kind]();
}

bool CsvNumber(const QString& text, double& value) {
    if (text.isEmpty() || text.front().isSpace() || text.back().isSpace()) return false;
    return TryParseNumber(text, value) && std::isfinite(value);
}

int32_t CsvRoundInt32(double value) {
    const double r = RoundHalfEven(value);
    if (!(r >= std::numeric_limits<int32_t>::min() && r <= std::numeric_limits<int32_t>::max()))
        throw CsvValueError("number outside the 32-bit range");
    return static_cast<int32_t>(r);
}

uint8_t CsvRoundByte(double value) {
    const double r = RoundHalfEven(value);
    if (!(r >= 0 && r <= 255)) throw CsvValueError("number outside 0 to 255");
    return static_cast<uint8_t>(r);
}
