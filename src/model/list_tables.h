#pragma once
// The working table behind each list kind, typed, for code that handles the records of any list
// in one way: the grid rows, the list operations, the in-use tests of the list-kind table.
//
// VisitListTable hands the table of a kind to a generic callable together with the kind as a
// compile-time constant, so a caller writes one lambda instead of a case per kind; what really
// differs between kinds stays in overloads on the record type or in fields of ListKindInfo.
#include "model/codeplug.h"
#include "model/edit_state.h"

#include <cstddef>
#include <tuple>
#include <type_traits>
#include <utility>

// The member of Codeplug that holds the records of each list kind, by kind; kind 14 has none.
inline constexpr auto kListTables =
    std::make_tuple(&Codeplug::ChannelDadas, &Codeplug::Persons, &Codeplug::Zones, &Codeplug::Scans, &Codeplug::CBs,
                    &Codeplug::Contacts, &Codeplug::RomaZones, &Codeplug::ZONE_BARS, &Codeplug::Arc4Keys,
                    &Codeplug::SMSTable9, &Codeplug::SMSTable10, &Codeplug::SMSTable11, &Codeplug::PreSMSs,
                    &Codeplug::FMDadas, nullptr, &Codeplug::GCall_List, &Codeplug::AesKeys, &Codeplug::RX_Contacts,
                    &Codeplug::AutoRepFreqs, &Codeplug::Wander_CHs, &Codeplug::EMG_Codes);
static_assert(std::tuple_size_v<decltype(kListTables)> == ListKindCount);

template <int16_t Kind>
using ListKindConstant = std::integral_constant<int16_t, Kind>;

namespace list_tables_detail {

template <size_t K, class Set, class F>
bool VisitOne(Set& set, F& f) {
    constexpr auto member = std::get<K>(kListTables);
    if constexpr (std::is_null_pointer_v<decltype(member)>) {
        return false;
    } else {
        f(set.*member, ListKindConstant<static_cast<int16_t>(K)>{});
        return true;
    }
}

}   // namespace list_tables_detail

// Calls f(table, kind) with the working table of list `kind` of the set (const when the set is)
// and the kind as a ListKindConstant. Returns false, without calling f, for kind 14 and unknown kinds.
template <class Set, class F>
bool VisitListTable(Set& set, int16_t kind, F&& f) {
    return [&]<size_t... K>(std::index_sequence<K...>) {
        return ((kind == static_cast<int16_t>(K) && list_tables_detail::VisitOne<K>(set, f)) || ...);
    }
    (std::make_index_sequence<ListKindCount>{});
}

// Number of records in a table (std::array or the contact database).
template <class Table>
int32_t TableSize(const Table& table) {
    return static_cast<int32_t>(table.size());
}

// ---- In use ----------------------------------------------------------------------------------------

// A zone bar as a new codeplug has it.
inline void ClearZoneBar(STR_ZONE_BARS& bar) {
    bar.OnOff = 0;
    bar.Zone = 255;
    bar.LatiDegree = bar.LatiMinInt = bar.LatiMinMark = bar.LatiKind = 0;
    bar.LongtiDegree = bar.LongtiMinInt = bar.LongtiMinMark = bar.LongtiKind = 0;
    bar.Radius = 0;
}

inline bool IsClearedZoneBar(const STR_ZONE_BARS& bar) {
    STR_ZONE_BARS cleared = bar;
    ClearZoneBar(cleared);
    return cleared == bar;
}

// Whether a record counts as in use: Valid above 0; a zone bar that differs from a cleared one, a
// key with a key ID, an auto-repeater offset above 0, an encryption code that is not empty.
template <class Record>
requires requires(const Record& r) { r.Valid; }
bool RecordInUse(const Record& r) { return r.Valid > 0; }
inline bool RecordInUse(const STR_ZONE_BARS& bar) { return !IsClearedZoneBar(bar); }
inline bool RecordInUse(const Arc4Key& key) { return key.key_id != 0; }
inline bool RecordInUse(const AesKey& key) { return key.key_id != 0; }
inline bool RecordInUse(AutoRepFreq offset) { return offset > 0; }
inline bool RecordInUse(const EMG_Code& code) { return !(code.Code_N == 65535 && code.Code_E == 65535); }
