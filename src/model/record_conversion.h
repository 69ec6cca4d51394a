#pragma once
// Older layouts of the RX group list: the record of the older own-model data files, and the
// header of CSV files of RX group lists written before the member column was added.
#include "model/channel_records.h"
#include "model/fixed_text.h"

#include <QString>

#include <array>
#include <cstdint>

// An RX group list of the older own-model data files: 14 members at most. Packed form: 82 bytes
// (ID, Valid, the name as 20 code-page bytes, the count, 14 x 32-bit contact indexes).
struct OldGCall {
    int16_t ID = 0;
    int16_t Valid = 0;
    FixedText<20> G_Name;
    int16_t G_Count = 0;                // members, 0..14
    std::array<int32_t, 14> G_Call{};   // indexes into Contacts

    bool operator==(const OldGCall&) const = default;

    template <class Self, class F>
    static void Fields(Self& r, F&& f) {
        f("ID", r.ID);
        f("Valid", r.Valid);
        f("G_Name", r.G_Name);
        f("G_Count", r.G_Count);
        f("G_Call", r.G_Call);
    }
};

// The current record of an old one: ID, Valid, the name (trimmed by RTrimAtNul, and written back
// trimmed into the old record), the count and its members; the other slots of the 64 hold -1.
// A count outside 0..14 does not fit the old layout: TzError (BadData), the caller's trap reports it.
GCall Convert_Old_Record(OldGCall& old);

// True when a CSV header line of RX group lists holds text 11515 of section "OTHER" (the newer,
// longer column layout).
bool IsNewHeaderVersion(const QString& headerLine);
