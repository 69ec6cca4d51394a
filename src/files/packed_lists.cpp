/*
 * Counts the records in use of each packed list of a set, and turns packed lists read from a file
 * back into tables indexed by record number. File_Optimization_Count fills the counts table that
 * precedes the lists. File_Optimization_Expand takes counts read from a file and, list by list,
 * checks and then moves each packed record to index ID - 1. LegacyArrayList entries are carried
 * along with the LegacyList14 records they belong to.
 */
#include "files/packed_lists.h"

#include "model/codeplug.h"
#include "platform/tz_error.h"

#include <span>

namespace {

// Counts the entries with Valid > 0 among the first `limit` entries of the table. With limit
// INT32_MAX the whole table is looked at; with RxContactsCounted (200000) counting stops after
// index 199999.
template <class Table>
int32_t CountInUse(const Table& table, int32_t limit) {
    int32_t n = 0;
    int32_t i = 0;
    for (const auto& r : table) {
        if (i++ >= limit) break;
        if (r.Valid > 0) ++n;
    }
    return n;
}

// Checks the packed records first, so that a damaged list fails before anything moved.
template <class Record>
void Expand(std::span<Record> table, int32_t count, const char* list, auto&& moveBeside) {
    // A count of 0 passes the check and leaves every entry not in use, renumbered 1 to size.
    const auto size = static_cast<int64_t>(table.size());
    if (count < 0 || count > size)
        throw TzError(
            ErrorKind::BadData,
            QStringLiteral("%1: %2 packed records in a table of %3").arg(QLatin1String(list)).arg(count).arg(size));
    // Entries not in use among the packed ones (a compressed block that ran out early) stay where
    // they are.
    int64_t previous = 0;
    // Only entries in use are checked: their IDs must rise strictly and stay within 1 to size. For
    // example, IDs 3 then 7 in a table of 10 pass, while 7 then 3, or an ID of 11, throw.
    for (int32_t i = 0; i < count; ++i) {
        if (table[i].Valid <= 0) continue;
        const int64_t id = table[i].ID;
        if (id <= previous || id > size)
            throw TzError(ErrorKind::BadData, QStringLiteral("%1: packed record %2 carries number %3 after %4")
                                                  .arg(QLatin1String(list))
                                                  .arg(i)
                                                  .arg(id)
                                                  .arg(previous));
        previous = id;
    }
    // Entries past the count hold no packed record, so they are cleared and become free targets
    // for the moves below.
    for (int64_t k = count; k < size; ++k) table[k].Valid = 0;
    // A record already at its own index (ID - 1 == i) stays in use. Otherwise it is copied to its
    // target, its side entry follows through moveBeside, and its old place is marked not in use.
    // For example, packed IDs 2 and 5 at indexes 0 and 1: index 1 goes to 4 first, then index 0
    // goes to 1.
    for (int32_t i = count - 1; i >= 0; --i) {
        const int64_t to = table[i].ID - 1;
        if (table[i].Valid <= 0 || to == i) continue;
        table[to] = table[i];
        moveBeside(i, to);
        table[i].Valid = 0;
    }
    // Every entry, in use or not, gets ID index + 1, so index 4 carries ID 5.
    for (int64_t k = 0; k < size; ++k) table[k].ID = static_cast<decltype(table[k].ID)>(k + 1);
}

// For plain arrays that have no side table, so the mover does nothing.
template <class Record, size_t N>
void Expand(std::array<Record, N>& table, int32_t count, const char* list) {
    Expand(std::span<Record>(table), count, list, [](int64_t, int64_t) {});
}

}   // namespace

// Slot 17 (Tone2Decodes) is counted here but never expanded. Slots 18 to 99 stay 0 from the
// value-initialised array.
FileListCounts File_Optimization_Count(const Codeplug& set) {
    using namespace PackedList;
    constexpr int32_t all = INT32_MAX;
    FileListCounts c{};
    c[Channels] = CountInUse(set.ChannelDadas, all);
    c[Persons] = CountInUse(set.Persons, all);
    c[Zones] = CountInUse(set.Zones, all);
    c[Scans] = CountInUse(set.Scans, all);
    c[CBs] = CountInUse(set.CBs, all);
    c[Contacts] = CountInUse(set.Contacts, all);
    c[RxContacts] = CountInUse(set.RX_Contacts, RxContactsCounted);
    c[Legacy6] = CountInUse(set.LegacyList6, all);
    c[Legacy7] = CountInUse(set.LegacyList7, all);
    c[Legacy8] = CountInUse(set.LegacyList8, all);
    c[Sms9] = CountInUse(set.SMSTable9, all);
    c[Sms10] = CountInUse(set.SMSTable10, all);
    c[Sms11] = CountInUse(set.SMSTable11, all);
    c[PreSMSs] = CountInUse(set.PreSMSs, all);
    c[FMDadas] = CountInUse(set.FMDadas, all);
    c[Legacy14] = CountInUse(set.LegacyList14, all);
    c[GCalls] = CountInUse(set.GCall_List, all);
    c[Tone2Decodes] = CountInUse(set.Tone2_Decodes, all);
    return c;
}

// Lists are expanded in slot order. A throw leaves the lists before it already expanded. The
// Tone2Decodes count is not used here.
void File_Optimization_Expand(Codeplug& set, const FileListCounts& c) {
    using namespace PackedList;
    Expand(set.ChannelDadas, c[Channels], "Channels");
    Expand(set.Persons, c[Persons], "Radio IDs");
    Expand(set.Zones, c[Zones], "Zones");
    Expand(set.Scans, c[Scans], "Scan lists");
    Expand(set.CBs, c[CBs], "Call book");
    Expand(set.Contacts, c[Contacts], "Contacts");
    // The contact database is passed as a span over its own begin and end, with nothing beside it
    // to move.
    Expand(std::span<ContactRecord>(set.RX_Contacts.begin(), set.RX_Contacts.end()), c[RxContacts], "Contact database",
           [](int64_t, int64_t) {});
    Expand(set.LegacyList6, c[Legacy6], "List 7");
    Expand(set.LegacyList7, c[Legacy7], "List 8");
    Expand(set.LegacyList8, c[Legacy8], "List 9");
    Expand(set.SMSTable9, c[Sms9], "Messages 9");
    Expand(set.SMSTable10, c[Sms10], "Messages 10");
    Expand(set.SMSTable11, c[Sms11], "Messages 11");
    Expand(set.PreSMSs, c[PreSMSs], "Prefab messages");
    Expand(set.FMDadas, c[FMDadas], "FM channels");
    // Each LegacyList14 move copies the LegacyArrayList entry at the same index to the same
    // target. The old LegacyArrayList entry is left as it was.
    Expand(std::span<LegacyRefRecord>(set.LegacyList14), c[Legacy14], "List 15",
           [&set](int64_t from, int64_t to) { set.LegacyArrayList[to] = set.LegacyArrayList[from]; });
    Expand(set.GCall_List, c[GCalls], "RX group lists");
}
