// Columns of the zones (kind 2), the scan lists (kind 3), the roaming channels (kind 17) and the
// roaming zones (kind 18). Members, the channels A and B and the priority channels travel by channel
// name; while duplicate names are allowed, also by receive and transmit frequency. The setter only
// keeps the names (ZoneRef, ScanRef); the completion binds them to channels once every list of the
// run is in place.
#include "app/text_helpers.h"
#include "exchange/csv/csv_table_kind.h"
#include "exchange/csv/csv_values.h"
#include "model/default_codeplug.h"
#include "model/lookups.h"
#include "model/text_keys.h"
#include "model/value_texts.h"

#include <QHash>

#include <string_view>

namespace {

// These are the capacities of a zone's member list and of a scan list's member list.
// ReadFrequencies uses the zone capacity unless it is given another limit.
constexpr int kMembers = 250;
constexpr int kScanMembers = 50;

template <size_t N>
QString MemberNames(const Codeplug& set, int16_t count, const std::array<int16_t, N>& members,
                    QString (*text)(const Codeplug&, int32_t)) {
    QString out;
    // The count is clamped to the array size, so a negative count writes nothing and a count above
    // N writes N names. For example, a count of 3 with members [4, 7, 9] writes the texts of
    // channels 4, 7 and 9 joined as "a|b|c".
    const int n = std::clamp<int>(count, 0, static_cast<int>(N));
    for (int i = 0; i < n; ++i) {
        if (i) out += u'|';
        out += text(set, members[i]);
    }
    return out;
}
QString MemberNames(const Codeplug& set, const Zone& z, QString (*text)(const Codeplug&, int32_t)) {
    return MemberNames(set, z.CH_Count, z.CH_Index, text);
}
// An empty QString is passed as the third argument of the name lookup.
QString ChannelName(const Codeplug& set, int32_t index) { return Get_CH_Name(set, index, QString()); }

// The pieces of a member field: split at "|", trimmed, empty pieces skipped; more than the list
// holds (`limit`) is a failure.
template <class F>
void ForEachPiece(const QString& text, int limit, F&& f) {
    // Only pieces that f accepts count toward the limit. With a limit of 50, the 51st accepted
    // piece throws; empty pieces and rejected pieces are not counted.
    int stored = 0;
    for (QStringView piece : QStringView(text).split(u'|')) {
        const QString p = TrimAtNul(piece.toString());
        if (p.isEmpty()) continue;
        // f returns false for a piece it does not keep, and that piece is skipped without
        // counting.
        if (!f(p)) continue;
        if (++stored > limit) throw CsvValueError("more members than the list holds");
    }
}

// The vector is cleared first, so a member field that is read again does not add to the names
// already there.
void ReadNames(std::vector<QString>& into, const QString& text, int limit) {
    into.clear();
    ForEachPiece(text, limit, [&](const QString& p) {
        into.push_back(p);
        return true;
    });
}

void ReadFrequencies(std::vector<double>& into, const QString& text, int limit = kMembers) {
    into.clear();
    ForEachPiece(text, limit, [&](const QString& p) {
        double v = 0;
        // A piece that is not a number is dropped without a note and is not counted toward the
        // limit.
        if (!CsvNumber(p, v)) return false;
        into.push_back(v);
        return true;
    });
}

void ReadFrequency(double& into, const QString& text) {
    double v = 0;
    // An unreadable text is noted and leaves the frequency as it was.
    if (CsvNumberNoted(text, v)) into = v;
}

using Col = CsvColumn<Zone, ZoneRef>;
// The name column carries CsvRole::Name; the member column and the channel columns A and B only
// fill ZoneRef for the completion to bind.
const Col kZoneColumns[] = {
    {1,
     {20211},
     {},
     CsvShown::Always,
     CsvRole::Name,
     [](const Codeplug&, const Zone& z) { return z.ZoneName.Text(); },
     [](Zone& z, ZoneRef&, const QString& t) {
         z.ZoneName = t;
         // An empty name marks the zone unused; the zone's in-use test reads only Valid.
         z.Valid = t.isEmpty() ? 0 : 1;
     }},
    {2,
     {20202},
     {},
     CsvShown::Always,
     CsvRole::None,
     [](const Codeplug& s, const Zone& z) { return MemberNames(s, z, ChannelName); },
     [](Zone& z, ZoneRef& ref, const QString& t) {
         ReadNames(ref.names, t, kMembers);
         // This count only reflects the names given. ResolveZones replaces it with the number of
         // names that found a channel.
         z.CH_Count = static_cast<int16_t>(ref.names.size());
     }},
    {5,
     {20202, 99014},
     {},
     CsvShown::SameName,
     CsvRole::None,
     [](const Codeplug& s, const Zone& z) { return MemberNames(s, z, Get_CH_RxFre_Text); },
     [](Zone&, ZoneRef& ref, const QString& t) { ReadFrequencies(ref.rx, t); }},
    {6,
     {20202, 99015},
     {},
     CsvShown::SameName,
     CsvRole::None,
     [](const Codeplug& s, const Zone& z) { return MemberNames(s, z, Get_CH_TxFre_Text); },
     [](Zone&, ZoneRef& ref, const QString& t) { ReadFrequencies(ref.tx, t); }},
    {3,
     {20221},
     {},
     CsvShown::Always,
     CsvRole::None,
     [](const Codeplug& s, const Zone& z) { return ChannelName(s, z.CurWorkCH); },
     [](Zone&, ZoneRef& ref, const QString& t) { ref.chA = t; }},
    {7,
     {20221, 99014},
     {},
     CsvShown::SameName,
     CsvRole::None,
     [](const Codeplug& s, const Zone& z) { return Get_CH_RxFre_Text(s, z.CurWorkCH); },
     [](Zone&, ZoneRef& ref, const QString& t) { ReadFrequency(ref.rxA, t); }},
    {8,
     {20221, 99015},
     {},
     CsvShown::SameName,
     CsvRole::None,
     [](const Codeplug& s, const Zone& z) { return Get_CH_TxFre_Text(s, z.CurWorkCH); },
     [](Zone&, ZoneRef& ref, const QString& t) { ReadFrequency(ref.txA, t); }},
    {4,
     {20222},
     {},
     CsvShown::Always,
     CsvRole::None,
     [](const Codeplug& s, const Zone& z) { return ChannelName(s, z.CurWorkCH_Sub); },
     [](Zone&, ZoneRef& ref, const QString& t) { ref.chB = t; }},
    {9,
     {20222, 99014},
     {},
     CsvShown::SameName,
     CsvRole::None,
     [](const Codeplug& s, const Zone& z) { return Get_CH_RxFre_Text(s, z.CurWorkCH_Sub); },
     [](Zone&, ZoneRef& ref, const QString& t) { ReadFrequency(ref.rxB, t); }},
    {10,
     {20222, 99015},
     {},
     CsvShown::SameName,
     CsvRole::None,
     [](const Codeplug& s, const Zone& z) { return Get_CH_TxFre_Text(s, z.CurWorkCH_Sub); },
     [](Zone&, ZoneRef& ref, const QString& t) { ReadFrequency(ref.txB, t); }},
    // The header keeps its trailing blank on export; the lookup trims it, so either form reads.
    {11,
     {0, 0, "Zone Hide "},
     {0, 0, "Zone Hide"},
     CsvShown::Always,
     CsvRole::None,
     [](const Codeplug&, const Zone& z) { return QString::number(z.hide); },
     [](Zone& z, ZoneRef&, const QString& t) {
         // An unreadable cell is noted and leaves hide unchanged; a value that rounds to anything
         // outside 0..1 throws.
         double v = 0;
         // One bit of the radio's hide bitmap.
         if (CsvNumberNoted(t, v))
             z.hide = static_cast<uint8_t>(CsvInRange(CsvRoundByte(v), 0, 1, "number outside 0 to 1"));
     }},
};

void ResetZone(Zone& z, ZoneRef& ref, int32_t n) {
    z = Zone{};
    z.ID = static_cast<int16_t>(n);
    // -1 marks an empty member slot; the binding refills the array the same way.
    z.CH_Index.fill(-1);
    // A fresh zone starts with channel B set to 1 and channel A set to 0.
    z.CurWorkCH_Sub = 1;
    z.ZoneName = "";
    ref = ZoneRef{};
}

// A name without the blanks before it.
std::u16string_view Bare(std::u16string_view name) {
    while (!name.empty() && name.front() == u' ') name.remove_prefix(1);
    return name;
}

}   // namespace

// The used channels by name, and by name with both frequency texts, first index winning. A name is
// found as the channel holds it, failing that without its leading blanks on either side: a member
// field loses those when it is read, while a channel may hold them (one the editor named).
struct CsvChannelIndex {
    // set is compared by ChannelsOf to decide whether a kept index still fits the current
    // codeplug.
    const Codeplug* set;   // the channels indexed, and whether with their frequencies
    bool sameName;
    NameIndex byName, byBareName;   // views of the set's name fields
    // The frequency hashes are filled only when duplicate names are allowed; otherwise only the
    // two name indexes are filled.
    QHash<QString, int16_t> byNameFreq, byBareNameFreq;

    // The 0x1F separator keeps the three parts from running together, so "CH1" with receive
    // "438.50000" and transmit "438.50000" has exactly one key.
    static QString Key(std::u16string_view name, const QString& rx, const QString& tx) {
        return QString::fromUtf16(name.data(), static_cast<qsizetype>(name.size())) + u'\x1f' + rx + u'\x1f' + tx;
    }
    // The frequency texts only where duplicate names make them part of the key.
    CsvChannelIndex(const Codeplug& set, bool sameName) : set(&set), sameName(sameName) {
        for (int16_t i = 0; i < Codeplug::Channels; ++i) {
            // Channels not in use are never indexed, so a member naming one finds nothing.
            if (!ChannelInUse(set, i)) continue;
            const std::u16string_view name = TrimmedName(set.ChannelDadas[i].Name);
            // Without duplicate names, the name alone is the key. Each name is indexed both as
            // stored and without its leading blanks.
            if (!sameName) {
                byName.Add(name, i);
                byBareName.Add(Bare(name), i);
                continue;
            }
            const QString rx = Get_CH_RxFre_Text(set, i), tx = Get_CH_TxFre_Text(set, i);
            // AddFirst keeps the lowest index when two channels share a key.
            AddFirst(byNameFreq, Key(name, rx, tx), i);
            AddFirst(byBareNameFreq, Key(Bare(name), rx, tx), i);
        }
    }
    // -1 when no channel matches.
    int16_t Find(const QString& name, double rx, double tx, bool sameName) const {
        // Both overloads use the same sameName flag the index was built with, as ChannelsOf
        // ensures.
        return Find(TextView(name), rx, tx, sameName);
    }
    int16_t Find(std::u16string_view view, double rx, double tx, bool sameName) const {
        if (!sameName) {
            const int32_t c = byName.Find(view);
            // An exact match is tried first, then a match without leading blanks.
            return static_cast<int16_t>(c >= 0 ? c : byBareName.Find(Bare(view)));
        }
        // With duplicate names allowed, a missing or zero frequency (captured as -1) never
        // matches.
        if (!(rx > 0 && tx > 0)) return -1;
        // Frequencies are formatted with five decimals so they can be compared with the indexed
        // frequency texts.
        const QString r = FormatFixed(rx, 5), t = FormatFixed(tx, 5);
        const int16_t c = byNameFreq.value(Key(view, r, t), -1);
        return c >= 0 ? c : byBareNameFreq.value(Key(Bare(view), r, t), -1);
    }

private:
    // The first channel inserted under a key wins; later duplicates are ignored.
    static void AddFirst(QHash<QString, int16_t>& hash, const QString& key, int16_t i) {
        if (!hash.contains(key)) hash.insert(key, i);
    }
};

namespace {

// The channel a captured member's former channel is found again as, looked for once per former
// channel (kUnbound: not yet).
constexpr int16_t kUnbound = -2;
// The index of the channels the zones and the scan lists bind to, built once for both in a completion.
const CsvChannelIndex& ChannelsOf(const Codeplug& work, const CsvStaging& staging, bool sameName) {
    // The kept index is reused while it was built for this same codeplug and the same sameName
    // choice. Otherwise a new index is built and stored in the staging, where the next completion
    // finds it.
    const std::shared_ptr<const CsvChannelIndex>& kept = staging.channelIndex;
    if (!kept || kept->set != &work || kept->sameName != sameName)
        staging.channelIndex = std::make_shared<const CsvChannelIndex>(work, sameName);
    return *staging.channelIndex;
}

// Turns a captured member index into its channel in the current codeplug, using the name and
// frequencies noted for it by ChannelCapture.
int16_t FoundAgain(const CsvChannelIndex& channels, const CsvStaging& staging, int16_t from, bool sameName) {
    if (from < 0 || static_cast<size_t>(from) >= staging.formerFound.size() ||
        static_cast<size_t>(from) >= staging.formerChannels.size()) {
        // An index outside the captured table is searched as an unused channel would be: with an
        // empty name and default frequencies.
        const CapturedChannel none;   // as a channel not in use is captured
        return channels.Find(std::u16string_view(), none.rx, none.tx, sameName);
    }
    int16_t& found = staging.formerFound[static_cast<size_t>(from)];
    // Each former channel is searched only once. The result, including -1, is cached in
    // formerFound for every later list that names the same channel.
    if (found == kUnbound) {
        const CapturedChannel& c = staging.formerChannels[static_cast<size_t>(from)];
        found =
            channels.Find(std::u16string_view(staging.formerNames).substr(c.nameAt, c.nameSize), c.rx, c.tx, sameName);
    }
    return found;
}

// The members a reference names, bound to channels in order; names that find no channel drop out
// and are counted in `missing`.
template <size_t N>
int16_t BindMembers(const CsvChannelIndex& channels, const ZoneRef& ref, const CsvStaging& staging,
                    std::array<int16_t, N>& members, bool sameName, size_t& missing) {
    // Bound channels are packed to the front of the array. For example, names A, B and C where B
    // finds nothing give [a, c, -1, ...], with a count of 2 and missing equal to 1.
    int16_t count = 0;
    missing = 0;
    members.fill(-1);
    const size_t named = ref.count();
    // Binding stops once N channels are bound; any names beyond that are neither bound nor counted
    // as missing.
    for (size_t m = 0; m < named && count < static_cast<int16_t>(N); ++m) {
        int16_t ch = -1;
        // A reference taken from the working codeplug holds from; one read from a file holds
        // names.
        if (!ref.from.empty()) {
            ch = FoundAgain(channels, staging, ref.from[m], sameName);
        } else {
            // A name without a frequency at its position searches with -1. When duplicate names
            // are allowed, that search finds nothing.
            const double rx = m < ref.rx.size() ? ref.rx[m] : -1;
            const double tx = m < ref.tx.size() ? ref.tx[m] : -1;
            ch = channels.Find(ref.names[m], rx, tx, sameName);
        }
        if (ch >= 0)
            members[count++] = ch;
        else
            ++missing;
    }
    return count;
}

void ResolveZones(Codeplug& work, const CsvStaging& staging, const CsvOptions& options) {
    const CsvChannelIndex& channels = ChannelsOf(work, staging, options.sameName);
    for (size_t zi = 0; zi < work.Zones.size(); ++zi) {
        Zone& z = work.Zones[zi];
        // Zones without a name are left as they are.
        if (z.Valid <= 0) continue;
        const ZoneRef& ref = staging.zoneRefs[zi];
        size_t missing = 0;
        const int16_t count = BindMembers(channels, ref, staging, z.CH_Index, options.sameName, missing);
        z.CH_Count = count;
        // A zone none of whose members finds a channel becomes unused.
        if (count == 0) z.Valid = 0;
        NoteMembers(staging, "zone", z.ZoneName.Text(), ref.count(), missing, count == 0);
        // Channels A and B must be among the bound members. A name that finds no channel, or a
        // channel outside the zone, gives 0.
        auto pick = [&](const QString& name, double rx, double tx) -> int16_t {
            const int16_t ch = channels.Find(name, rx, tx, options.sameName);
            for (int m = 0; m < count; ++m)
                if (z.CH_Index[m] == ch && ch >= 0) return ch;
            return 0;
        };
        z.CurWorkCH = pick(ref.chA, ref.rxA, ref.txA);
        z.CurWorkCH_Sub = pick(ref.chB, ref.rxB, ref.txB);
    }
}

// --- Scan lists --------------------------------------------------------------------------------

// Tenths of a second as "#0.0"; on import the number of seconds times ten, a byte.
QString TenthsText(uint8_t value) { return FormatFixed(value / 10.0, 1); }
void ReadTenths(uint8_t& into, const QString& t) {
    double v = 0;
    // "2.5" becomes 25. An unreadable text is noted and leaves the value unchanged.
    if (CsvNumberNoted(t, v)) into = CsvRoundByte(v * 10);
}

// The first value from 1 up whose text equals t, else 0.
uint8_t EnumValue(const QString& t, int count, QString (*text)(uint8_t)) {
    // Value 0 is not searched here: it is the fallback. An empty text, or the text of value 0,
    // gives 0 quietly.
    for (int v = 1; v < count; ++v)
        if (t == text(static_cast<uint8_t>(v))) return static_cast<uint8_t>(v);
    // Any other unmatched text is noted together with the list of all accepted texts.
    if (!t.isEmpty() && t != text(0)) {
        std::vector<QString> texts;
        for (int v = 0; v < count; ++v) texts.push_back(text(static_cast<uint8_t>(v)));
        CsvNoteChoices({}, texts);
    }
    return 0;
}

// Priority values are 0 for off, 1 for the selected channel, and 2 or more for channel value - 2.
QString PriorityChannelText(const Codeplug& s, int16_t value) { return Get_RevertCH_Text(s, value, QString()); }
QString PriorityFrequency(const Codeplug& s, int16_t value, QString (*text)(const Codeplug&, int32_t)) {
    // Only channel values have frequencies; off and selected give an empty cell.
    return value >= 2 ? text(s, value - 2) : QString();
}

using ScanCol = CsvColumn<ScanList, ZoneRef>;
const ScanCol kScanColumns[] = {
    {1,
     {20301},
     {},
     CsvShown::Always,
     CsvRole::Name,
     [](const Codeplug&, const ScanList& r) { return r.Name.Text(); },
     [](ScanList& r, ZoneRef&, const QString& t) {
         r.Name = t;
         // An empty name marks the scan list unused.
         r.Valid = t.isEmpty() ? 0 : 1;
     }},
    {2,
     {20303},
     {},
     CsvShown::Always,
     CsvRole::None,
     [](const Codeplug& s, const ScanList& r) {
         return MemberNames(s, r.ChannelList2.CH_Count, r.ChannelList2.CH_Index, ChannelName);
     },
     [](ScanList& r, ZoneRef& ref, const QString& t) {
         ReadNames(ref.names, t, kScanMembers);
         // This count only reflects the names given; ResolveScanLists replaces it with the number
         // that were bound.
         r.ChannelList2.CH_Count = static_cast<int16_t>(ref.names.size());
     }},
    {12,
     {20303, 99014},
     {},
     CsvShown::SameName,
     CsvRole::None,
     [](const Codeplug& s, const ScanList& r) {
         return MemberNames(s, r.ChannelList2.CH_Count, r.ChannelList2.CH_Index, Get_CH_RxFre_Text);
     },
     [](ScanList&, ZoneRef& ref, const QString& t) { ReadFrequencies(ref.rx, t, kScanMembers); }},
    {13,
     {20303, 99015},
     {},
     CsvShown::SameName,
     CsvRole::None,
     [](const Codeplug& s, const ScanList& r) {
         return MemberNames(s, r.ChannelList2.CH_Count, r.ChannelList2.CH_Index, Get_CH_TxFre_Text);
     },
     [](ScanList&, ZoneRef& ref, const QString& t) { ReadFrequencies(ref.tx, t, kScanMembers); }},
    {3,
     {2402},
     {},
     CsvShown::Always,
     CsvRole::None,
     [](const Codeplug&, const ScanList& r) { return CsvText(r.ScanSetting.Scn_Mode == 1 ? 2431 : 2430); },
     [](ScanList& r, ZoneRef&, const QString& t) {
         // Only the text of key 2431 gives mode 1; every other text gives 0.
         r.ScanSetting.Scn_Mode = t == CsvText(2431) ? 1 : 0;
         // The accepted texts are noted only for a text that is neither empty nor the mode-0 text.
         if (r.ScanSetting.Scn_Mode == 0 && !t.isEmpty() && t != CsvText(2430)) {
             static constexpr int32_t kKeys[] = {2430, 2431};
             CsvNoteChoices(kKeys);
         }
     }},
    {4,
     {2403},
     {},
     CsvShown::Always,
     CsvRole::None,
     [](const Codeplug&, const ScanList& r) { return ScanPriorityModeText(r.ScanSetting.Scn_PriorityCh); },
     [](ScanList& r, ZoneRef&, const QString& t) {
         // EnumValue gives 0 for an unmatched text and notes it unless it is empty.
         r.ScanSetting.Scn_PriorityCh = EnumValue(t, ScanPriorityModeCount, ScanPriorityModeText);
     }},
    {5,
     {2404},
     {},
     CsvShown::Always,
     CsvRole::None,
     [](const Codeplug& s, const ScanList& r) { return PriorityChannelText(s, r.ScanSetting.Scn_PriorityCH1); },
     [](ScanList&, ZoneRef& ref, const QString& t) { ref.chA = t; }},
    {14,
     {2404, 99014},
     {},
     CsvShown::SameName,
     CsvRole::None,
     [](const Codeplug& s, const ScanList& r) {
         return PriorityFrequency(s, r.ScanSetting.Scn_PriorityCH1, Get_CH_RxFre_Text);
     },
     [](ScanList&, ZoneRef& ref, const QString& t) { ReadFrequency(ref.rxA, t); }},
    {15,
     {2404, 99015},
     {},
     CsvShown::SameName,
     CsvRole::None,
     [](const Codeplug& s, const ScanList& r) {
         return PriorityFrequency(s, r.ScanSetting.Scn_PriorityCH1, Get_CH_TxFre_Text);
     },
     [](ScanList&, ZoneRef& ref, const QString& t) { ReadFrequency(ref.txA, t); }},
    {6,
     {2405},
     {},
     CsvShown::Always,
     CsvRole::None,
     [](const Codeplug& s, const ScanList& r) { return PriorityChannelText(s, r.ScanSetting.Scn_PriorityCH2); },
     [](ScanList&, ZoneRef& ref, const QString& t) { ref.chB = t; }},
    {16,
     {2405, 99014},
     {},
     CsvShown::SameName,
     CsvRole::None,
     [](const Codeplug& s, const ScanList& r) {
         return PriorityFrequency(s, r.ScanSetting.Scn_PriorityCH2, Get_CH_RxFre_Text);
     },
     [](ScanList&, ZoneRef& ref, const QString& t) { ReadFrequency(ref.rxB, t); }},
    {17,
     {2405, 99015},
     {},
     CsvShown::SameName,
     CsvRole::None,
     [](const Codeplug& s, const ScanList& r) {
         return PriorityFrequency(s, r.ScanSetting.Scn_PriorityCH2, Get_CH_TxFre_Text);
     },
     [](ScanList&, ZoneRef& ref, const QString& t) { ReadFrequency(ref.txB, t); }},
    {7,
     {2406},
     {},
     CsvShown::Always,
     CsvRole::None,
     [](const Codeplug&, const ScanList& r) { return ScanRevertText(r.ScanSetting.Scn_RevertCh); },
     [](ScanList& r, ZoneRef&, const QString& t) {
         r.ScanSetting.Scn_RevertCh = EnumValue(t, ScanRevertCount, ScanRevertText);
     }},
    {8,
     {2407},
     {},
     CsvShown::Always,
     CsvRole::None,
     [](const Codeplug&, const ScanList& r) { return TenthsText(r.ScanSetting.Scn_LookBackTimeA); },
     [](ScanList& r, ZoneRef&, const QString& t) { ReadTenths(r.ScanSetting.Scn_LookBackTimeA, t); }},
    {9,
     {2408},
     {},
     CsvShown::Always,
     CsvRole::None,
     [](const Codeplug&, const ScanList& r) { return TenthsText(r.ScanSetting.Scn_LookBackTimeB); },
     [](ScanList& r, ZoneRef&, const QString& t) { ReadTenths(r.ScanSetting.Scn_LookBackTimeB, t); }},
    {10,
     {2409},
     {},
     CsvShown::Always,
     CsvRole::None,
     [](const Codeplug&, const ScanList& r) { return TenthsText(r.ScanSetting.Scn_DropoutDelay); },
     [](ScanList& r, ZoneRef&, const QString& t) { ReadTenths(r.ScanSetting.Scn_DropoutDelay, t); }},
    {11,
     {2410},
     {},
     CsvShown::Always,
     CsvRole::None,
     [](const Codeplug&, const ScanList& r) { return TenthsText(r.ScanSetting.Scn_DwellTime); },
     [](ScanList& r, ZoneRef&, const QString& t) { ReadTenths(r.ScanSetting.Scn_DwellTime, t); }},
};

// Settings come from DefaultScanSetting. The channel and zone index arrays start at -1, which
// marks an empty slot.
void ResetScanList(ScanList& r, ZoneRef& ref, int32_t n) {
    r = ScanList{};
    r.ID = static_cast<int16_t>(n);
    r.Name = "";
    r.ScanSetting = DefaultScanSetting();
    r.ChannelList2.CH_Index.fill(-1);
    r.ChannelList2.Zone_Index.fill(-1);
    ref = ZoneRef{};
}

void ResolveScanLists(Codeplug& work, const CsvStaging& staging, const CsvOptions& options) {
    const CsvChannelIndex& channels = ChannelsOf(work, staging, options.sameName);
    // firstUsed is the lowest channel in use, or -1 when none is.
    int16_t firstUsed = -1;
    for (int16_t i = 0; i < Codeplug::Channels && firstUsed < 0; ++i)
        if (ChannelInUse(work, i)) firstUsed = i;
    // The two fixed choices by their texts; a channel by name (and frequencies), or without duplicate
    // names allowed the first used channel when the name is gone.
    auto priority = [&](const QString& name, double rx, double tx) -> int16_t {
        // The two fixed choices are matched by text before any channel search, so a channel with
        // the same name as one of them cannot be picked.
        if (name == CsvText(ModelText::RevertOff.Key())) return 0;
        if (name == CsvText(ModelText::RevertSelected.Key())) return 1;
        const int16_t ch = channels.Find(name, rx, tx, options.sameName);
        if (ch >= 0) return static_cast<int16_t>(ch + 2);
        // With duplicate names allowed, a name that finds no channel turns priority off. Otherwise
        // the first used channel is taken; for example, first used channel 5 gives 7, and no used
        // channel gives 2.
        return options.sameName ? 0 : static_cast<int16_t>(std::max<int16_t>(firstUsed, 0) + 2);
    };
    for (size_t i = 0; i < work.Scans.size(); ++i) {
        ScanList& r = work.Scans[i];
        if (r.Valid <= 0) continue;
        const ZoneRef& ref = staging.scanRefs[i];
        size_t missing = 0;
        r.ChannelList2.CH_Count =
            BindMembers(channels, ref, staging, r.ChannelList2.CH_Index, options.sameName, missing);
        // A scan list none of whose members finds a channel becomes unused.
        if (r.ChannelList2.CH_Count == 0) r.Valid = 0;
        NoteMembers(staging, "scan list", r.Name.Text(), ref.count(), missing, r.ChannelList2.CH_Count == 0);
        r.ScanSetting.Scn_PriorityCH1 = priority(ref.chA, ref.rxA, ref.txA);
        r.ScanSetting.Scn_PriorityCH2 = priority(ref.chB, ref.rxB, ref.txB);
    }
}

// --- Roaming channels --------------------------------------------------------------------------

void ReadRoamingFrequency(double& into, const QString& t, int16_t* valid) {
    double v = 0;
    if (!CsvNumberNoted(t, v)) return;
    // The radio keeps 8 digits of 10 Hz.
    into = CsvInRange(v, 0, 999.99999, "frequency outside 0 to 999.99999 MHz");
    // Only the receive frequency marks a roaming channel used. The transmit setter passes nullptr
    // here.
    if (valid) *valid = 1;
}

// Language text 11912 is the "off" of both the colour-code column (16 and above) and the slot column.
constexpr int32_t kOffOrThird = 11912;

using RoamCol = CsvColumn<Wander_CH, CsvNoRef>;
const RoamCol kRoamingColumns[] = {
    {1,
     {11901},
     {},
     CsvShown::Always,
     CsvRole::None,
     [](const Codeplug&, const Wander_CH& r) { return FormatFixed(r.RX_Freq, 5); },
     [](Wander_CH& r, CsvNoRef&, const QString& t) { ReadRoamingFrequency(r.RX_Freq, t, &r.Valid); }},
    {2,
     {11902},
     {},
     CsvShown::Always,
     CsvRole::None,
     [](const Codeplug&, const Wander_CH& r) { return FormatFixed(r.TX_Freq, 5); },
     [](Wander_CH& r, CsvNoRef&, const QString& t) { ReadRoamingFrequency(r.TX_Freq, t, nullptr); }},
    {3,
     {11903},
     {},
     CsvShown::Always,
     CsvRole::None,
     [](const Codeplug&, const Wander_CH& r) { return r.CC < 16 ? QString::number(r.CC) : CsvText(kOffOrThird); },
     [](Wander_CH& r, CsvNoRef&, const QString& t) {
         // An empty cell changes nothing; other unreadable text is noted, and a number is rounded
         // to a byte.
         double v = 0;
         if (t == CsvText(kOffOrThird))
             r.CC = 16;
         else if (CsvNumber(t, v))
             r.CC = CsvRoundByte(v);
         else if (!t.isEmpty())
             CsvNote(
                 QStringLiteral("not a colour code; the column takes a number or \"%1\"").arg(CsvText(kOffOrThird)));
     }},
    {4,
     {11904},
     {},
     CsvShown::Always,
     CsvRole::None,
     [](const Codeplug&, const Wander_CH& r) { return CsvText(11910 + std::min<int>(r.Slot, 2)); },
     [](Wander_CH& r, CsvNoRef&, const QString& t) {
         // Slots 0..2 are matched by the texts 11910..11912. The getter clamps larger slots to 2,
         // so every exported slot text reads back.
         for (uint8_t slot = 0; slot < 3; ++slot)
             if (t == CsvText(11910 + slot)) {
                 r.Slot = slot;
                 return;
             }
         // An empty cell leaves the slot as it was; any other unmatched text is noted.
         static constexpr int32_t kKeys[] = {11910, 11911, 11912};
         if (!t.isEmpty()) CsvNoteChoices(kKeys);
     }},
    {5,
     {11905},
     {},
     CsvShown::Always,
     CsvRole::None,
     [](const Codeplug&, const Wander_CH& r) { return r.WCName.Text(); },
     [](Wander_CH& r, CsvNoRef&, const QString& t) { r.WCName = t; }},
};

// --- Roaming zones -----------------------------------------------------------------------------

constexpr int kRoamMembers = 64;

using RoamZoneCol = CsvColumn<RomaZone, RoamZoneRef>;
const RoamZoneCol kRoamZoneColumns[] = {
    {1,
     {10601},
     {},
     CsvShown::Always,
     CsvRole::None,
     [](const Codeplug&, const RomaZone& z) { return z.Name.Text(); },
     [](RomaZone& z, RoamZoneRef&, const QString& t) { z.Name = t; }},
    {2,
     {10602},
     {},
     CsvShown::Always,
     CsvRole::None,
     [](const Codeplug& s, const RomaZone& z) {
         QString out;
         // At most 64 members are written, even if the stored count is higher.
         const int n = std::clamp<int>(z.RomaCH_Count, 0, kRoamMembers);
         for (int i = 0; i < n; ++i) {
             if (i) out += u'|';
             out += Get_WanderCH_Name(s, z.RomaCH_Index[i]);
         }
         return out;
     },
     [](RomaZone& z, RoamZoneRef& ref, const QString& t) {
         // Names are checked against the limit before they are added, so a 65th name throws.
         ref.names.clear();
         // An empty list leaves the zone's use as it was; any other text (a lone "|" too) uses it.
         if (!t.isEmpty()) {
             // Valid is only ever set here, never cleared. A list whose pieces are all empty
             // therefore marks the zone used with no members.
             z.Valid = 1;
             for (QStringView piece : QStringView(t).split(u'|')) {
                 const QString p = TrimAtNul(piece.toString());
                 if (p.isEmpty()) continue;
                 if (static_cast<int>(ref.names.size()) == kRoamMembers)
                     throw CsvValueError("more members than a roaming zone holds");
                 ref.names.push_back(p);
             }
         }
         // This count only reflects the names kept in ref.names.
         z.RomaCH_Count = static_cast<int16_t>(ref.names.size());
     }},
};

// Only roaming zones in use are bound, each from the names its row left in the staging.
void ResolveRoamZones(Codeplug& work, const CsvStaging& staging, const CsvOptions&) {
    for (size_t z = 0; z < work.RomaZones.size(); ++z)
        if (work.RomaZones[z].Valid > 0)
            BindRoamMembers(work, staging.roamZoneRefs[z].names, work.RomaZones[z], staging);
}

// The working channels by name and frequencies, as references capture them: each worked out once,
// however many lists name it, into the staging's former channels.
class ChannelCapture {
public:
    // Each construction clears the former channels of the staging and marks every one as not yet
    // searched.
    ChannelCapture(const Codeplug& work, CsvStaging& staging)
        : work_(work), staging_(staging), done_(Codeplug::ChannelCount, false) {
        staging.formerChannels.assign(Codeplug::ChannelCount, {});
        staging.formerNames.clear();
        staging.formerFound.assign(Codeplug::ChannelCount, kUnbound);
    }
    // The channel at a member's index noted once (one outside the table is as one not in use).
    void Note(int32_t index) {
        // Indexes outside the table, and indexes already noted, are skipped, so each channel is
        // recorded once however many lists name it.
        if (index < 0 || index >= Codeplug::ChannelCount || done_[static_cast<size_t>(index)]) return;
        done_[static_cast<size_t>(index)] = true;
        const std::u16string_view name = Get_CH_NameView(work_, index);
        // The offset is taken before the name is appended. For example, if formerNames holds
        // "CH1", noting "Rep" records offset 3 and length 3.
        staging_.formerChannels[static_cast<size_t>(index)] = {
            static_cast<uint32_t>(staging_.formerNames.size()), static_cast<uint32_t>(name.size()),
            Get_CH_RxFre(work_, index), CsvTxFrequency(work_, index)};
        staging_.formerNames.append(name);
    }
    // A channel A or B, or a priority channel, as its reference keeps it.
    void Get(int32_t index, QString& name, double& rx, double& tx) const {
        // Channels A and B and the priority channels keep their name and frequencies directly, not
        // a former index.
        name = Get_CH_Name(work_, index, QString());
        rx = Get_CH_RxFre(work_, index);
        tx = CsvTxFrequency(work_, index);
    }

private:
    const Codeplug& work_;
    CsvStaging& staging_;
    // done_ records which channel indexes Note has already stored.
    std::vector<bool> done_;
};

// A captured member names its former channel only; the channel is worked out once for all lists.
template <size_t N>
void CaptureMembers(ChannelCapture& channels, int16_t count, const std::array<int16_t, N>& members, ZoneRef& ref) {
    // Names and frequencies are cleared, so BindMembers goes by from. from keeps the first n
    // indexes exactly as the list holds them.
    const int n = std::clamp<int>(count, 0, static_cast<int>(N));
    ref.names.clear();
    ref.rx.clear();
    ref.tx.clear();
    ref.from.assign(members.begin(), members.begin() + n);
    for (int m = 0; m < n; ++m) channels.Note(members[m]);
}

}   // namespace

// Records the working codeplug's zones and/or scan lists as references, so the completion can bind
// them again once the channels have changed. A list not chosen keeps its earlier references.
void CaptureListRefs(const Codeplug& work, CsvStaging& staging, bool zones, bool scanLists) {
    // One capture for both: most channels are members of both kinds of list.
    ChannelCapture channels(work, staging);
    if (zones) {
        std::vector<ZoneRef>& refs = staging.zoneRefs;
        refs.assign(work.Zones.size(), {});
        for (size_t z = 0; z < work.Zones.size(); ++z) {
            const Zone& zone = work.Zones[z];
            // Unused zones keep an empty reference.
            if (zone.Valid <= 0) continue;
            CaptureMembers(channels, zone.CH_Count, zone.CH_Index, refs[z]);
            channels.Get(zone.CurWorkCH, refs[z].chA, refs[z].rxA, refs[z].txA);
            channels.Get(zone.CurWorkCH_Sub, refs[z].chB, refs[z].rxB, refs[z].txB);
        }
    }
    // Zone references are already complete at this point; scan lists are optional.
    if (!scanLists) return;
    std::vector<ZoneRef>& refs = staging.scanRefs;
    refs.assign(work.Scans.size(), {});
    // The texts of the two fixed choices, looked up once.
    const QString off = PriorityChannelText(work, 0), selected = PriorityChannelText(work, 1);
    for (size_t i = 0; i < work.Scans.size(); ++i) {
        const ScanList& scan = work.Scans[i];
        if (scan.Valid <= 0) continue;
        ZoneRef& ref = refs[i];
        CaptureMembers(channels, scan.ChannelList2.CH_Count, scan.ChannelList2.CH_Index, ref);
        auto priority = [&](int16_t value, QString& name, double& rx, double& tx) {
            if (value >= 2) return channels.Get(value - 2, name, rx, tx);
            // Off and selected keep -1 as frequencies. A negative value keeps an empty name, which
            // the resolve treats as a name that finds no channel.
            name = value == 0 ? off : value == 1 ? selected : QString();
            rx = tx = -1;
        };
        priority(scan.ScanSetting.Scn_PriorityCH1, ref.chA, ref.rxA, ref.txA);
        priority(scan.ScanSetting.Scn_PriorityCH2, ref.chB, ref.rxB, ref.txB);
    }
}

const CsvKind& RoamingZoneColumns() {
    // There are 64 roaming zones. The header line ends with a comma, and column 2, the member
    // column, is the key column.
    static const CsvTableKind<RomaZone, RoamZoneRef> kind({
        .kind = 18,
        .numberHeader = {10600},
        .columns = kRoamZoneColumns,
        .table = [](Codeplug& s) { return s.RomaZones.data(); },
        .count = 64,
        .refs = [](CsvStaging& st, int32_t i) { return &st.roamZoneRefs[static_cast<size_t>(i)]; },
        .inUse = [](const RomaZone& z) { return z.Valid > 0; },
        .reset =
            [](RomaZone& z, RoamZoneRef& ref, int32_t n) {
                z = RomaZone{};
                z.ID = static_cast<int16_t>(n);
                z.Name = "";
                z.RomaCH_Index.fill(-1);
                ref = RoamZoneRef{};
            },
        .nameOf = nullptr,
        .idKeyOf = nullptr,
        .conflicts = {},
        .resolve = ResolveRoamZones,
        .exchange = nullptr,
        .resetFromWork = false,
        .untrimmedColumn = -1,
        .headerEndsWithComma = true,
        .keyColumns = {2},
    });
    return kind;
}

const CsvKind& RoamingChannelColumns() {
    // There are 250 roaming channels, with no references. Column 5, the name column, is the one
    // read untrimmed.
    static const CsvTableKind<Wander_CH> kind({
        .kind = 17,
        .numberHeader = {11900},
        .columns = kRoamingColumns,
        .table = [](Codeplug& s) { return s.Wander_CHs.data(); },
        .count = 250,
        .refs = nullptr,
        .inUse = [](const Wander_CH& r) { return r.Valid > 0; },
        .reset = [](Wander_CH& r, CsvNoRef&, int32_t) { r = Wander_CH{}; },
        .nameOf = nullptr,
        .idKeyOf = nullptr,
        .conflicts = {},
        .resolve = nullptr,
        .exchange = nullptr,
        .resetFromWork = false,
        .untrimmedColumn = 5,
        .keyColumns = {1},
    });
    return kind;
}

const CsvKind& ScanListColumns() {
    // There are 250 scan lists. Names are checked for conflicts within 16 bytes, and
    // ResolveScanLists binds the members and priority channels.
    static const CsvTableKind<ScanList, ZoneRef> kind({
        .kind = 3,
        .numberHeader = {10300},
        .columns = kScanColumns,
        .table = [](Codeplug& s) { return s.Scans.data(); },
        .count = 250,
        .refs = [](CsvStaging& st, int32_t i) { return &st.scanRefs[static_cast<size_t>(i)]; },
        .inUse = [](const ScanList& r) { return r.Valid > 0; },
        .reset = ResetScanList,
        .nameOf = [](const ScanList& r) { return CsvFieldView(r.Name); },
        .idKeyOf = nullptr,
        .conflicts = {.names = true, .nameBytes = 16},
        .resolve = ResolveScanLists,
        .keyColumns = {1},
    });
    return kind;
}

const CsvKind& ZoneColumns() {
    // There are 250 zones. Names are checked for conflicts within 16 bytes, and ResolveZones binds
    // the members and channels A and B.
    static const CsvTableKind<Zone, ZoneRef> kind({
        .kind = 2,
        .numberHeader = {10200},
        .columns = kZoneColumns,
        .table = [](Codeplug& s) { return s.Zones.data(); },
        .count = 250,
        .refs = [](CsvStaging& st, int32_t i) { return &st.zoneRefs[static_cast<size_t>(i)]; },
        .inUse = [](const Zone& z) { return z.Valid > 0; },
        .reset = ResetZone,
        .nameOf = [](const Zone& z) { return CsvFieldView(z.ZoneName); },
        .idKeyOf = nullptr,
        .conflicts = {.names = true, .nameBytes = 16},
        .resolve = ResolveZones,
        .keyColumns = {1},
    });
    return kind;
}
