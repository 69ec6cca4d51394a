#pragma once
// The name fields of the named lists, read in place.
//
// Uniqueness checks and the name generator walk whole tables, the contact database's 500000
// records among them. They read each stored name as a view into its field, cut as RTrimAtNul cuts
// it, so that a walk makes no texts and allocates nothing.
#include "model/codeplug.h"
#include "model/list_tables.h"

#include <QString>

#include <cstdint>
#include <string_view>

// A stored name as its readers see it: trailing blanks dropped, then cut before the first NUL
// (blanks that stand before a NUL stay), exactly as RTrimAtNul.
inline std::u16string_view TrimmedName(const char16_t* chars, int n) {
    int end = n;
    while (end > 0 && chars[end - 1] == u' ') --end;
    for (int i = 0; i < end; ++i)
        if (chars[i] == u'\0') return {chars, static_cast<size_t>(i)};
    return {chars, static_cast<size_t>(end)};
}

template <int N>
std::u16string_view TrimmedName(const FixedText<N>& text) {
    return TrimmedName(text.chars.data(), N);
}

// The characters of a text, without a copy; valid while the text lives unchanged.
inline std::u16string_view TextView(const QString& text) {
    return {reinterpret_cast<const char16_t*>(text.utf16()), static_cast<size_t>(text.size())};
}

// A name field as stored. Trimmed() is what readers see; a walk that looks for one name can refuse
// most fields by their first character alone, without trimming them.
struct StoredName {
    const char16_t* chars;
    int length;   // of the field

    std::u16string_view Trimmed() const { return TrimmedName(chars, length); }
    // True when the field cannot read as the (non-empty) name: its first character differs.
    bool FirstDiffers(std::u16string_view name) const { return !name.empty() && chars[0] != name[0]; }
};

// The name field of a record of a named list.
inline const auto& NameField(const ChannelData& r) { return r.Name; }
inline const auto& NameField(const Person& r) { return r.Name; }
inline const auto& NameField(const Zone& r) { return r.ZoneName; }
inline const auto& NameField(const ScanList& r) { return r.Name; }
inline const auto& NameField(const CB& r) { return r.CBName; }
inline const auto& NameField(const ContactRecord& r) { return r.Name; }
inline const auto& NameField(const RomaZone& r) { return r.Name; }
inline const auto& NameField(const GCall& r) { return r.G_Name; }
inline const auto& NameField(const Wander_CH& r) { return r.WCName; }

// Calls visit(index, StoredName) for every record in use (Valid > 0) of the named list, in table
// order, until visit returns false. Lists and fields:
//   0 ChannelDadas.Name (all 4002, VFO records included)   1 Persons.Name      2 Zones.ZoneName
//   3 Scans.Name    4 CBs.CBName (only when withCallBook)    5 Contacts.Name     6 RomaZones.Name
//   15 GCall_List.G_Name    17 RX_Contacts.Name (its current bounds)    19 Wander_CHs.WCName
// Returns false for a list without names (nothing is visited).
template <class Visit>
bool ForEachUsedName(const Codeplug& set, int16_t list, bool withCallBook, Visit&& visit) {
    if (list == ListCallBook && !withCallBook) return false;
    bool named = false;
    VisitListTable(set, list, [&](const auto& table, auto) {
        if constexpr (requires { NameField(table[0]); }) {
            named = true;
            int32_t index = 0;
            for (const auto& record : table) {
                if (record.Valid > 0) {
                    const auto& field = NameField(record);
                    if (!visit(index, StoredName{field.chars.data(), field.Length})) return;
                }
                ++index;
            }
        }
    });
    return named;
}

// True when no record in use of the list other than the one at `index` carries the name (already
// trimmed by the caller). Lists without names always answer true.
bool IsListNameFree(const Codeplug& set, int16_t list, bool withCallBook, std::u16string_view name, int32_t index);
