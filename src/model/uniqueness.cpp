/*
 * Tells whether a record the editors are about to store would clash with another record of the
 * same list. Names go to the shared list-name lookup. IDs become 32-bit integers compared with
 * Code fields, except in the call book, where the trimmed text itself is compared. Channels match
 * on CC, Call_ID, Slot, name and transmit frequency text, and each check skips the edited record
 * by its index.
 */
#include "model/uniqueness.h"

#include "app/text_helpers.h"
#include "model/codeplug.h"
#include "model/list_names.h"
#include "model/lookups.h"
#include "model/value_texts.h"

#include <limits>

namespace {

// The ID of a numeric text as a 32-bit integer (halves to even); false for any other text and for
// a number the 32 bits cannot hold.
bool ParseId(const QString& trimmed, int32_t& id) {
    // TryParseNumber leaves the number here; rounding half to even makes "7.5" and "8.5" both give
    // 8.
    double value = 0;
    if (!TryParseNumber(trimmed, value)) return false;
    value = RoundHalfEven(value);
    // The negated form fails a NaN too, and the range test keeps the cast below defined, so
    // "3000000000" is refused rather than wrapped.
    if (!(value >= std::numeric_limits<int32_t>::min() && value <= std::numeric_limits<int32_t>::max())) return false;
    id = static_cast<int32_t>(value);
    return true;
}

// Serves both contact tables; the position is counted beside the range loop so that the edited
// record can be skipped by index.
template <class Table>
bool NoOtherContact(const Table& table, int32_t index, int32_t id, int16_t callType) {
    int32_t i = 0;
    for (const ContactRecord& c : table) {
        if (i != index && c.Valid > 0 && c.Code == id && c.Call_Type == callType) return false;
        ++i;
    }
    return true;
}

}   // namespace

bool Check_Name_Unique(const Codeplug& set, int32_t index, int16_t list, const QString& name) {
    const QString wanted = RTrimAtNul(name);
    return IsListNameFree(set, list, /*withCallBook=*/true, TextView(wanted), index);
}

bool Check_ID_Unique(const Codeplug& set, int32_t index, int16_t list, const QString& idText, int16_t callType) {
    const QString text = TrimAtNul(idText);
    int32_t id = 0;
    const bool numeric = ParseId(text, id);
    // Only the call book compares text, so it alone accepts a text that is no number.
    if (!numeric && list != 4) return false;
    switch (list) {
    case 1:
        for (int32_t i = 0; i < static_cast<int32_t>(set.Persons.size()); ++i) {
            const Person& p = set.Persons[i];
            if (i != index && p.Valid > 0 && p.Code == id) return false;
        }
        return true;
    case 4:
        for (int32_t i = 0; i < static_cast<int32_t>(set.CBs.size()); ++i) {
            const CB& cb = set.CBs[i];
            // id plays no part here: the entry's stored number text is compared with the trimmed
            // input.
            if (i != index && cb.Valid > 0 && Get_LeftTrim(cb.CallID.Raw(), cb.Num) == text) return false;
        }
        return true;
    case 5:
        return NoOtherContact(set.Contacts, index, id, callType);
    case 17:
        return NoOtherContact(set.RX_Contacts, index, id, callType);
    default:
        return true;
    }
}

bool Check_CH_Unique(const Codeplug& set, int32_t index, const QString& name, const ChannelData& record) {
    const QString ownName = RTrimAtNul(name);
    const std::u16string_view ownView = TextView(ownName);
    QString ownTx;   // made when a channel first agrees in everything else
    for (int32_t i = 0; i < Codeplug::ChannelCount; ++i) {
        const ChannelData& ch = set.ChannelDadas[i];
        if (i == index || ch.Valid <= 0) continue;
        if (ch.CC != record.CC || ch.Call_ID != record.Call_ID || ch.Slot != record.Slot) continue;
        if (TrimmedName(ch.Name) != ownView) continue;
        // Formatted only once a channel agrees in everything else, so a table without such a
        // channel formats nothing.
        if (ownTx.isNull()) ownTx = GetTxFreqText(record.RX_Fre, record.Dup, record.Offset_Fre);
        // Comparing five-decimal texts rather than doubles makes 145.500001 and 145.5 the same
        // frequency.
        if (GetTxFreqText(ch.RX_Fre, ch.Dup, ch.Offset_Fre) == ownTx) return false;
    }
    return true;
}
