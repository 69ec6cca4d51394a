#include "files/change_detection.h"

#include "model/codeplug.h"
#include "model/record_fields.h"
#include "model/table_sets.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <string_view>
#include <type_traits>
#include <vector>

namespace {

using Names = std::initializer_list<std::string_view>;

bool In(Names names, std::string_view name) { return std::find(names.begin(), names.end(), name) != names.end(); }

// How one record compares: fields left out, texts compared exactly, and whether the reserved
// fields (bytes no layout names) count.
struct Rule {
    Names skip{};
    Names exact{};
    bool withReserved = false;
};

// Equal as their readers see them, trailing blanks removed and cut before the first NUL ("Ch1"
// padded with NULs equals "Ch1" padded with blanks). Judged from the first character that differs,
// without trimming either text: the contact tables hold 510000 records of six texts, and a table
// whose texts differ from the image's only in their padding is compared text by text.
//   - equal up to there: the same text;
//   - a NUL before it ends both texts at the same place;
//   - else each text must end there: at a NUL, or with nothing but blanks from there on. Then one
//     ends at its NUL and the other at its blanks, at the same place unless blanks stand just
//     before (those the blanks' text drops).
template <int N>
inline bool SameTrimmed(const FixedText<N>& a, const FixedText<N>& b) {
    const char16_t* x = a.chars.data();
    const char16_t* y = b.chars.data();
    int p = 0;
    for (; p < N && x[p] == y[p]; ++p)
        if (x[p] == u'\0') return true;
    if (p == N) return true;
    const auto endsHere = [p](const char16_t* c) {
        if (c[p] == u'\0') return true;
        for (int k = p; k < N; ++k)
            if (c[k] != u' ') return false;
        return true;
    };
    return endsHere(x) && endsHere(y) && (p == 0 || x[p - 1] != u' ');
}

template <class T>
bool SameBytes(const T& a, const T& b) {
    if constexpr (std::is_trivially_copyable_v<T>)
        return std::memcmp(&a, &b, sizeof(T)) == 0;
    else
        return false;
}

// What to do with each field of a record type, in the order of its field list.
enum class FieldUse : uint8_t { Skip, Compare, Exact };
using Plan = std::vector<FieldUse>;

template <class R>
Plan PlanOf(const Rule& rule) {
    static const R probe{};
    Plan plan;
    R::Fields(probe, [&](const char* fieldName, const auto&) {
        const std::string_view name(fieldName);
        if (In(rule.skip, name) || (!rule.withReserved && name.starts_with("Reserved_")))
            plan.push_back(FieldUse::Skip);
        else
            plan.push_back(In(rule.exact, name) ? FieldUse::Exact : FieldUse::Compare);
    });
    return plan;
}

// The plan of a record nested in another: every field but the reserved ones.
template <class R>
const Plan& DefaultPlan() {
    static const Plan plan = PlanOf<R>(Rule{});
    return plan;
}

template <class R>
bool SameRecord(const R& a, const R& b, const Plan& plan);

template <class V>
bool SameValue(const V& a, const V& b) {
    if constexpr (std::is_arithmetic_v<V>) {
        return a == b;
    } else if constexpr (IsFixedText<V>::value) {
        return SameTrimmed(a, b);
    } else if constexpr (IsStdArray<V>::value) {
        for (size_t k = 0; k < a.size(); ++k)
            if (!SameValue(a[k], b[k])) return false;
        return true;
    } else if constexpr (FieldRecord<V>) {
        return SameRecord(a, b, DefaultPlan<V>());
    } else {
        return a == b;
    }
}

// Field by field through the record's field list. The field of b that pairs with a field of a is
// the one at the same offset in the same record type.
template <class R>
bool SameRecord(const R& a, const R& b, const Plan& plan) {
    if (SameBytes(a, b)) return true;
    bool same = true;
    size_t k = 0;
    R::Fields(a, [&](const char*, const auto& fa) {
        const FieldUse use = plan[k++];
        if (!same || use == FieldUse::Skip) return;
        using V = std::remove_cvref_t<decltype(fa)>;
        const auto offset = reinterpret_cast<const char*>(&fa) - reinterpret_cast<const char*>(&a);
        const V& fb = *reinterpret_cast<const V*>(reinterpret_cast<const char*>(&b) + offset);
        if constexpr (IsFixedText<V>::value)
            same = use == FieldUse::Exact ? fa == fb : SameTrimmed(fa, fb);
        else
            same = SameValue(fa, fb);
    });
    return same;
}

template <class R>
bool SameRecord(const R& a, const R& b, const Rule& rule = {}) {
    return SameBytes(a, b) || SameRecord(a, b, PlanOf<R>(rule));
}

// Every entry of a table through same(working, image). Entries are compared in blocks of about
// 16 KiB: a block whose bytes are equal needs no walk, so a table that differs in one place costs
// one pass over its memory, not a compare and then a walk.
template <class Table, class Same>
bool SameTable(const Table& w, const Table& i, Same same) {
    using R = std::remove_cvref_t<decltype(*w.begin())>;
    const auto n = static_cast<size_t>(std::distance(w.begin(), w.end()));
    if (n == 0) return true;
    const R* a = &*w.begin();
    const R* b = &*i.begin();
    if constexpr (std::is_trivially_copyable_v<R>) {
        constexpr size_t Block = std::max<size_t>(1, 16384 / sizeof(R));
        for (size_t at = 0; at < n; at += Block) {
            const size_t end = std::min(n, at + Block);
            if (std::memcmp(a + at, b + at, (end - at) * sizeof(R)) == 0) continue;
            for (size_t k = at; k < end; ++k)
                if (!same(a[k], b[k])) return false;
        }
        return true;
    }
    for (size_t k = 0; k < n; ++k)
        if (!same(a[k], b[k])) return false;
    return true;
}

// The in-use field first; the rest only while the working entry is in use.
template <class Same>
auto InUseFirst(Same rest) {
    return [rest](const auto& w, const auto& i) { return w.Valid == i.Valid && (w.Valid <= 0 || rest(w, i)); };
}

// The whole record under a rule, its plan made once for the table.
template <class R>
auto Whole(const Rule& rule = {}) {
    return [plan = PlanOf<R>(rule)](const R& w, const R& i) { return SameRecord(w, i, plan); };
}

// The first count members, count taken from the working entry and kept inside the array.
template <class Members>
bool SameMembers(const Members& w, const Members& i, int count) {
    const auto n = static_cast<size_t>(std::clamp<int>(count, 0, static_cast<int>(w.size())));
    return std::equal(w.begin(), w.begin() + static_cast<std::ptrdiff_t>(n), i.begin());
}

// The plan of a record without its member list, made once.
template <class R>
const Plan& PlanWithout(const char* members) {
    static const Plan plan = PlanOf<R>({.skip = {members}});
    return plan;
}

bool SameZone(const Zone& w, const Zone& i) {
    return w.CH_Count == i.CH_Count && SameMembers(w.CH_Index, i.CH_Index, w.CH_Count) &&
           SameRecord(w, i, PlanWithout<Zone>("CH_Index"));
}

bool SameScan(const ScanList& w, const ScanList& i) {
    const ChannelList2& a = w.ChannelList2;
    const ChannelList2& b = i.ChannelList2;
    return a.CH_Count == b.CH_Count && SameMembers(a.CH_Index, b.CH_Index, a.CH_Count) &&
           SameMembers(a.Zone_Index, b.Zone_Index, a.CH_Count) &&
           SameRecord(w, i, PlanWithout<ScanList>("ChannelList2"));
}

bool SameGroupList(const GCall& w, const GCall& i) {
    return w.G_Count == i.G_Count && SameMembers(w.G_Call, i.G_Call, w.G_Count) &&
           SameRecord(w, i, PlanWithout<GCall>("G_Call"));
}

bool SameRoamingZone(const RomaZone& w, const RomaZone& i) {
    return w.RomaCH_Count == i.RomaCH_Count && SameMembers(w.RomaCH_Index, i.RomaCH_Index, w.RomaCH_Count) &&
           SameRecord(w, i, PlanWithout<RomaZone>("RomaCH_Index"));
}

// An entry of the older layouts' list 14 with its data record: the data count always, the data
// bytes up to the length the working entry names while the working count is above 0.
bool SameLegacyData(const LegacyArrayRecord& w, const LegacyArrayRecord& i, int32_t length) {
    if (w.Count != i.Count) return false;
    if (w.Count <= 0) return true;
    const auto n = static_cast<size_t>(std::max(length, 0));
    const size_t na = std::min(n, w.Data.size());
    const size_t nb = std::min(n, i.Data.size());
    return na == nb && std::equal(w.Data.begin(), w.Data.begin() + static_cast<std::ptrdiff_t>(na), i.Data.begin());
}

bool SameTone5(const Tone5Data& w, const Tone5Data& i) {
    // The start and end codes' and encode IDs' own numbers are not data; the encode IDs' in-use
    // marks are (the file holds the entries in use).
    return SameRecord(w, i, {.skip = {"UncodeTones_Reserved", "InfoStart", "InfoEnd", "Info"}}) &&
           SameRecord(w.InfoStart, i.InfoStart, {.skip = {"ID", "Valid"}}) &&
           SameRecord(w.InfoEnd, i.InfoEnd, {.skip = {"ID", "Valid"}}) &&
           SameTable(w.Info, i.Info, Whole<Tone5Info>({.skip = {"ID"}}));
}

bool SameAlert(const Alert& w, const Alert& i) {
    return SameRecord(w, i, {.skip = {"AlarmContact"}}) &&
           SameRecord(w.AlarmContact, i.AlarmContact,
                      {.skip = {"ID", "Valid", "CallSign", "Prov", "Country", "Remarks", "MyFriend"}});
}

bool SameOneKey(const OneKey& w, const OneKey& i) {
    return SameRecord(w, i, {.skip = {"OneKeys"}}) &&
           SameTable(w.OneKeys, i.OneKeys, Whole<OneKeys>({.skip = {"Call_ID_Index", "Content_Index"}}));
}

const Names SmsNotCompared = {"Type", "NextIndex", "NoteAdd", "Seq", "SectorNum", "Duration", "Size"};
const Names SmsNotComparedNorRead = {"Type", "Readed", "NextIndex", "NoteAdd", "Seq", "SectorNum", "Duration", "Size"};

}   // namespace

bool Compare_AllData1(const Codeplug& w, const Codeplug& i) {
    if (!SameTable(w.ChannelDadas, i.ChannelDadas,
                   InUseFirst(Whole<ChannelData>({.skip = {"Call_ID_Index", "GroupID_Index"}}))))
        return false;
    if (!SameTable(w.EMG_Codes, i.EMG_Codes, Whole<EMG_Code>())) return false;
    if (!SameTable(w.Persons, i.Persons, InUseFirst(Whole<Person>()))) return false;
    if (!SameTable(w.Zones, i.Zones, InUseFirst(SameZone))) return false;
    if (!SameTable(w.Scans, i.Scans, InUseFirst(SameScan))) return false;
    if (!SameTable(w.CBs, i.CBs, InUseFirst(Whole<CB>()))) return false;
    if (!SameTable(w.Contacts, i.Contacts, InUseFirst(Whole<ContactRecord>({.skip = {"MyFriend"}})))) return false;
    // Shared entries are equal: pages an open has not decoded yet stay so.
    if (w.RX_Contacts.size() != i.RX_Contacts.size() ||
        (!w.RX_Contacts.SharesEntries(i.RX_Contacts) &&
         !SameTable(w.RX_Contacts, i.RX_Contacts, InUseFirst(Whole<ContactRecord>()))))
        return false;
    for (auto list : {&Codeplug::LegacyList6, &Codeplug::LegacyList7, &Codeplug::LegacyList8})
        if (!SameTable(w.*list, i.*list, InUseFirst(Whole<LegacyListRecord>()))) return false;
    if (!SameTable(w.SMSTable9, i.SMSTable9, InUseFirst(Whole<SMSData>({.skip = SmsNotCompared})))) return false;
    if (!SameTable(w.SMSTable10, i.SMSTable10, InUseFirst(Whole<SMSData>({.skip = SmsNotCompared})))) return false;
    if (!SameTable(w.SMSTable11, i.SMSTable11, InUseFirst(Whole<SMSData>({.skip = SmsNotComparedNorRead}))))
        return false;
    if (!SameTable(w.PreSMSs, i.PreSMSs, InUseFirst(Whole<SMSData>({.skip = SmsNotComparedNorRead})))) return false;
    if (!SameTable(w.FMDadas, i.FMDadas, InUseFirst(Whole<Fmdata>()))) return false;
    if (!SameTable(w.LegacyList14, i.LegacyList14, InUseFirst(Whole<LegacyRefRecord>()))) return false;
    for (size_t k = 0; k < w.LegacyArrayList.size(); ++k)
        if (!SameLegacyData(w.LegacyArrayList[k], i.LegacyArrayList[k], w.LegacyList14[k].Values[2])) return false;

    const SettingsData& a = w.SettingsData;
    const SettingsData& b = i.SettingsData;
    if (!SameRecord(a.DTMFData, b.DTMFData)) return false;
    if (!SameRecord(a.Tone2Data, b.Tone2Data, {.skip = {"DecodeType"}})) return false;
    if (!SameTone5(a.Tone5Data, b.Tone5Data)) return false;
    if (!SameRecord(a.Option, b.Option,
                    {.skip = {"Reserved_DigiKillEn", "Scan_Pri_Current", "GroupCallS_Ext", "Contact_Compression",
                              "RX_Contact_Compression", "File_Optimization"},
                     .withReserved = true}))
        return false;
    if (!SameAlert(a.Alert, b.Alert)) return false;
    if (!SameOneKey(a.OneKey, b.OneKey)) return false;
    return SameTable(w.GCall_List, i.GCall_List, SameGroupList);
}

bool Compare_AllData2(const Codeplug& w, const Codeplug& i) {
    if (!SameRecord(w.MasterCodeData, i.MasterCodeData, {.exact = {"Name"}})) return false;
    if (!SameTable(w.AutoRepFreqs, i.AutoRepFreqs, [](double a, double b) { return a == b; })) return false;
    if (!SameRecord(w.Optional_Ex, i.Optional_Ex, Rule{.withReserved = true})) return false;
    if (!SameRecord(w.Talk_Alias, i.Talk_Alias)) return false;
    if (!SameTable(w.Tone2_Decodes, i.Tone2_Decodes, Whole<Tone2_Decode>())) return false;
    if (!SameRecord(w.Opt_ToneTip, i.Opt_ToneTip)) return false;
    if (!SameValue(w.GpsExampleText, i.GpsExampleText)) return false;
    if (!SameRecord(w.APRS_Information, i.APRS_Information,
                    {.exact = {"GpsTable", "GpsIcon", "GateAdd1"}, .withReserved = true}))
        return false;
    if (!SameTable(w.Wander_CHs, i.Wander_CHs, InUseFirst(Whole<Wander_CH>()))) return false;
    if (!SameTable(w.AesKeys, i.AesKeys, Whole<AesKey>({.skip = {"isshowdata"}, .exact = {"EMG_Key"}}))) return false;
    if (!SameTable(w.Arc4Keys, i.Arc4Keys, Whole<Arc4Key>({.skip = {"isshowdata"}, .exact = {"emg_key"}})))
        return false;
    if (!SameTable(w.RomaZones, i.RomaZones, InUseFirst(SameRoamingZone))) return false;
    return SameTable(w.ZONE_BARS, i.ZONE_BARS, Whole<STR_ZONE_BARS>());
}

bool CodeplugsDiffer(const Codeplug& working, const Codeplug& image) {
    return !Compare_AllData1(working, image) || !Compare_AllData2(working, image);
}

bool IsDataChanged() { return CodeplugsDiffer(Cur(), FileImage()); }
