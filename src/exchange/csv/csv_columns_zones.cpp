// Columns of the zones (kind 2), the roaming channels (kind 17) and the roaming zones (kind 18). Members and the channels A and B travel by channel name; while
// duplicate names are allowed, also by receive and transmit frequency. The setter only keeps the
// names (ZoneRef); the completion binds them to channels once every list of the run is in place.
#include "app/text_helpers.h"
#include "exchange/csv/csv_table_kind.h"
#include "exchange/csv/csv_values.h"
#include "model/lookups.h"

#include <QHash>

namespace {

constexpr int kMembers = 250;

QString MemberNames(const Codeplug& set, const Zone& z, QString (*text)(const Codeplug&, int32_t)) {
    QString out;
    const int n = std::clamp<int>(z.CH_Count, 0, kMembers);
    for (int i = 0; i < n; ++i) {
        if (i) out += u'|';
        out += text(set, z.CH_Index[i]);
    }
    return out;
}
QString ChannelName(const Codeplug& set, int32_t index) { return Get_CH_Name(set, index, QString()); }

// The pieces of a member field: split at "|", trimmed, empty pieces skipped; more than the list
// holds is a failure.
template <class F>
void ForEachPiece(const QString& text, F&& f) {
    int stored = 0;
    for (QStringView piece : QStringView(text).split(u'|')) {
        const QString p = TrimAtNul(piece.toString());
        if (p.isEmpty()) continue;
        if (!f(p)) continue;
        if (++stored > kMembers) throw CsvValueError("more members than a zone holds");
    }
}

void ReadFrequencies(std::vector<double>& into, const QString& text) {
    into.clear();
    ForEachPiece(text, [&](const QString& p) {
        double v = 0;
        if (!CsvNumber(p, v)) return false;
        into.push_back(v);
        return true;
    });
}

void ReadFrequency(double& into, const QString& text) {
    double v = 0;
    if (CsvNumber(text, v)) into = v;
}

using Col = CsvColumn<Zone, ZoneRef>;
const Col kZoneColumns[] = {
    {1, {20211}, {}, CsvShown::Always, CsvRole::Name,
     [](const Codeplug&, const Zone& z) { return z.ZoneName.Text(); },
     [](Zone& z, ZoneRef&, const QString& t) {
         z.ZoneName = t;
         z.Valid = t.isEmpty() ? 0 : 1;
     }},
    {2, {20202}, {}, CsvShown::Always, CsvRole::None,
     [](const Codeplug& s, const Zone& z) { return MemberNames(s, z, ChannelName); },
     [](Zone& z, ZoneRef& ref, const QString& t) {
         ref.names.clear();
         ForEachPiece(t, [&](const QString& p) {
             ref.names.push_back(p);
             return true;
         });
         z.CH_Count = static_cast<int16_t>(ref.names.size());
     }},
    {5, {20202, 99014}, {}, CsvShown::SameName, CsvRole::None,
     [](const Codeplug& s, const Zone& z) { return MemberNames(s, z, Get_CH_RxFre_Text); },
     [](Zone&, ZoneRef& ref, const QString& t) { ReadFrequencies(ref.rx, t); }},
    {6, {20202, 99015}, {}, CsvShown::SameName, CsvRole::None,
     [](const Codeplug& s, const Zone& z) { return MemberNames(s, z, Get_CH_TxFre_Text); },
     [](Zone&, ZoneRef& ref, const QString& t) { ReadFrequencies(ref.tx, t); }},
    {3, {20221}, {}, CsvShown::Always, CsvRole::None,
     [](const Codeplug& s, const Zone& z) { return ChannelName(s, z.CurWorkCH); },
     [](Zone&, ZoneRef& ref, const QString& t) { ref.chA = t; }},
    {7, {20221, 99014}, {}, CsvShown::SameName, CsvRole::None,
     [](const Codeplug& s, const Zone& z) { return Get_CH_RxFre_Text(s, z.CurWorkCH); },
     [](Zone&, ZoneRef& ref, const QString& t) { ReadFrequency(ref.rxA, t); }},
    {8, {20221, 99015}, {}, CsvShown::SameName, CsvRole::None,
     [](const Codeplug& s, const Zone& z) { return Get_CH_TxFre_Text(s, z.CurWorkCH); },
     [](Zone&, ZoneRef& ref, const QString& t) { ReadFrequency(ref.txA, t); }},
    {4, {20222}, {}, CsvShown::Always, CsvRole::None,
     [](const Codeplug& s, const Zone& z) { return ChannelName(s, z.CurWorkCH_Sub); },
     [](Zone&, ZoneRef& ref, const QString& t) { ref.chB = t; }},
    {9, {20222, 99014}, {}, CsvShown::SameName, CsvRole::None,
     [](const Codeplug& s, const Zone& z) { return Get_CH_RxFre_Text(s, z.CurWorkCH_Sub); },
     [](Zone&, ZoneRef& ref, const QString& t) { ReadFrequency(ref.rxB, t); }},
    {10, {20222, 99015}, {}, CsvShown::SameName, CsvRole::None,
     [](const Codeplug& s, const Zone& z) { return Get_CH_TxFre_Text(s, z.CurWorkCH_Sub); },
     [](Zone&, ZoneRef& ref, const QString& t) { ReadFrequency(ref.txB, t); }},
    // The header keeps its trailing blank on export; the lookup trims it, so either form reads.
    {11, {0, 0, "Zone Hide "}, {0, 0, "Zone Hide"}, CsvShown::Always, CsvRole::None,
     [](const Codeplug&, const Zone& z) { return QString::number(z.hide); },
     [](Zone& z, ZoneRef&, const QString& t) {
         double v = 0;
         if (CsvNumber(t, v)) z.hide = CsvRoundByte(v);
     }},
};

void ResetZone(Zone& z, ZoneRef& ref, int32_t n) {
    z = Zone{};
    z.ID = static_cast<int16_t>(n);
    z.CH_Index.fill(-1);
    z.CurWorkCH_Sub = 1;
    z.ZoneName = "";
    ref = ZoneRef{};
}

// The used channels by name, and by name with both frequency texts, first index winning.
struct ChannelIndex {
    QHash<QString, int16_t> byName;
    QHash<QString, int16_t> byNameFreq;

    static QString Key(const QString& name, const QString& rx, const QString& tx) {
        return name + u'\x1f' + rx + u'\x1f' + tx;
    }
    explicit ChannelIndex(const Codeplug& set) {
        for (int16_t i = 0; i < Codeplug::Channels; ++i) {
            if (!ChannelInUse(set, i)) continue;
            const QString name = set.ChannelDadas[i].Name.Text();
            if (!byName.contains(name)) byName.insert(name, i);
            const QString key = Key(name, Get_CH_RxFre_Text(set, i), Get_CH_TxFre_Text(set, i));
            if (!byNameFreq.contains(key)) byNameFreq.insert(key, i);
        }
    }
    // -1 when no channel matches.
    int16_t Find(const QString& name, double rx, double tx, bool sameName) const {
        if (!sameName) return byName.value(name, -1);
        if (!(rx > 0 && tx > 0)) return -1;
        return byNameFreq.value(Key(name, FormatFixed(rx, 5), FormatFixed(tx, 5)), -1);
    }
};

void ResolveZones(Codeplug& work, const CsvStaging& staging, const CsvOptions& options) {
    ChannelIndex channels(work);
    for (size_t zi = 0; zi < work.Zones.size(); ++zi) {
        Zone& z = work.Zones[zi];
        if (z.Valid <= 0) continue;
        const ZoneRef& ref = staging.zoneRefs[zi];
        int16_t count = 0;
        z.CH_Index.fill(-1);
        for (size_t m = 0; m < ref.names.size() && count < kMembers; ++m) {
            const double rx = m < ref.rx.size() ? ref.rx[m] : -1;
            const double tx = m < ref.tx.size() ? ref.tx[m] : -1;
            const int16_t ch = channels.Find(ref.names[m], rx, tx, options.sameName);
            if (ch >= 0) z.CH_Index[count++] = ch;
        }
        z.CH_Count = count;
        if (count == 0) z.Valid = 0;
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

// --- Roaming channels --------------------------------------------------------------------------

void ReadRoamingFrequency(double& into, const QString& t, int16_t* valid) {
    double v = 0;
    if (!CsvNumber(t, v)) return;
    into = v;
    if (valid) *valid = 1;
}

// Language text 11912 is the "off" of both the colour-code column (16 and above) and the slot column.
constexpr int32_t kOffOrThird = 11912;

using RoamCol = CsvColumn<Wander_CH, CsvNoRef>;
const RoamCol kRoamingColumns[] = {
    {1, {11901}, {}, CsvShown::Always, CsvRole::None,
     [](const Codeplug&, const Wander_CH& r) { return FormatFixed(r.RX_Freq, 5); },
     [](Wander_CH& r, CsvNoRef&, const QString& t) { ReadRoamingFrequency(r.RX_Freq, t, &r.Valid); }},
    {2, {11902}, {}, CsvShown::Always, CsvRole::None,
     [](const Codeplug&, const Wander_CH& r) { return FormatFixed(r.TX_Freq, 5); },
     [](Wander_CH& r, CsvNoRef&, const QString& t) { ReadRoamingFrequency(r.TX_Freq, t, nullptr); }},
    {3, {11903}, {}, CsvShown::Always, CsvRole::None,
     [](const Codeplug&, const Wander_CH& r) { return r.CC < 16 ? QString::number(r.CC) : CsvText(kOffOrThird); },
     [](Wander_CH& r, CsvNoRef&, const QString& t) {
         double v = 0;
         if (t == CsvText(kOffOrThird))
             r.CC = 16;
         else if (CsvNumber(t, v))
             r.CC = CsvRoundByte(v);
     }},
    {4, {11904}, {}, CsvShown::Always, CsvRole::None,
     [](const Codeplug&, const Wander_CH& r) { return CsvText(11910 + std::min<int>(r.Slot, 2)); },
     [](Wander_CH& r, CsvNoRef&, const QString& t) {
         for (uint8_t slot = 0; slot < 3; ++slot)
             if (t == CsvText(11910 + slot)) {
                 r.Slot = slot;
                 return;
             }
     }},
    {5, {11905}, {}, CsvShown::Always, CsvRole::None,
     [](const Codeplug&, const Wander_CH& r) { return r.WCName.Text(); },
     [](Wander_CH& r, CsvNoRef&, const QString& t) { r.WCName = t; }},
};

// --- Roaming zones -----------------------------------------------------------------------------

constexpr int kRoamMembers = 64;

using RoamZoneCol = CsvColumn<RomaZone, RoamZoneRef>;
const RoamZoneCol kRoamZoneColumns[] = {
    {1, {10601}, {}, CsvShown::Always, CsvRole::None,
     [](const Codeplug&, const RomaZone& z) { return z.Name.Text(); },
     [](RomaZone& z, RoamZoneRef&, const QString& t) { z.Name = t; }},
    {2, {10602}, {}, CsvShown::Always, CsvRole::None,
     [](const Codeplug& s, const RomaZone& z) {
         QString out;
         const int n = std::clamp<int>(z.RomaCH_Count, 0, kRoamMembers);
         for (int i = 0; i < n; ++i) {
             if (i) out += u'|';
             out += Get_WanderCH_Name(s, z.RomaCH_Index[i]);
         }
         return out;
     },
     [](RomaZone& z, RoamZoneRef& ref, const QString& t) {
         ref.names.clear();
         // An empty list leaves the zone's use as it was; any other text (a lone "|" too) uses it.
         if (!t.isEmpty()) {
             z.Valid = 1;
             for (QStringView piece : QStringView(t).split(u'|')) {
                 const QString p = TrimAtNul(piece.toString());
                 if (p.isEmpty()) continue;
                 if (static_cast<int>(ref.names.size()) == kRoamMembers)
                     throw CsvValueError("more members than a roaming zone holds");
                 ref.names.push_back(p);
             }
         }
         z.RomaCH_Count = static_cast<int16_t>(ref.names.size());
     }},
};

void ResolveRoamZones(Codeplug& work, const CsvStaging& staging, const CsvOptions&) {
    for (size_t z = 0; z < work.RomaZones.size(); ++z)
        if (work.RomaZones[z].Valid > 0) BindRoamMembers(work, staging.roamZoneRefs[z].names, work.RomaZones[z]);
}

}  // namespace

const CsvKind& RoamingZoneColumns() {
    static const CsvTableKind<RomaZone, RoamZoneRef> kind({
        .kind = 18,
        .numberHeader = {10600},
        .columns = kRoamZoneColumns,
        .table = [](Codeplug& s) { return s.RomaZones.data(); },
        .count = 64,
        .refs = [](CsvStaging& st, int32_t i) { return &st.roamZoneRefs[static_cast<size_t>(i)]; },
        .inUse = [](const RomaZone& z) { return z.Valid > 0; },
        .reset = [](RomaZone& z, RoamZoneRef& ref, int32_t n) {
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
    });
    return kind;
}

const CsvKind& RoamingChannelColumns() {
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
    });
    return kind;
}

const CsvKind& ZoneColumns() {
    static const CsvTableKind<Zone, ZoneRef> kind({
        .kind = 2,
        .numberHeader = {10200},
        .columns = kZoneColumns,
        .table = [](Codeplug& s) { return s.Zones.data(); },
        .count = 250,
        .refs = [](CsvStaging& st, int32_t i) { return &st.zoneRefs[static_cast<size_t>(i)]; },
        .inUse = [](const Zone& z) { return z.Valid > 0; },
        .reset = ResetZone,
        .nameOf = [](const Zone& z) { return z.ZoneName.Text(); },
        .idKeyOf = nullptr,
        .conflicts = {.names = true, .nameBytes = 16},
        .resolve = ResolveZones,
    });
    return kind;
}
