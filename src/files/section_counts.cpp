/*
 * Counts the entries in use in the codeplug's tables, and packs four tables into lists of only the
 * entries that differ from their defaults. Each packer has a matching Default_ function that
 * writes back exactly the values its packer leaves out. The two sides must keep the same default,
 * or a left-out entry would come back different. Count_GCall_List and Pack_Tone5_InfoCode change
 * the set as they go.
 */
#include "files/section_counts.h"

#include <algorithm>

namespace {

// A record counts when its Valid is above 0; a zero or negative Valid both count as unused.
template <class Table>
int CountValid(const Table& table) {
    return static_cast<int>(std::count_if(table.begin(), table.end(), [](const auto& r) { return r.Valid > 0; }));
}

bool IsBlankText(const QString& text) { return text.isEmpty(); }

}   // namespace

// Trims each group's member count first, so a group whose first member slot is empty is marked
// unused before the count.
int Count_GCall_List(Codeplug& cp) {
    for (GCall& g : cp.GCall_List) Trim_Member_Count(g);
    return CountValid(cp.GCall_List);
}
int Count_Wander_CHs(const Codeplug& cp) { return CountValid(cp.Wander_CHs); }
int Count_RomaZones(const Codeplug& cp) { return CountValid(cp.RomaZones); }
int Count_FMDadas(const Codeplug& cp) { return CountValid(cp.FMDadas); }
int Count_PreSMSs(const Codeplug& cp) { return CountValid(cp.PreSMSs); }
int Count_CBs(const Codeplug& cp) { return CountValid(cp.CBs); }
int Count_Contacts(const Codeplug& cp) { return CountValid(cp.Contacts); }
int Count_Scans(const Codeplug& cp) { return CountValid(cp.Scans); }
int Count_Zones(const Codeplug& cp) { return CountValid(cp.Zones); }
int Count_Persons(const Codeplug& cp) { return CountValid(cp.Persons); }
int Count_ChannelDadas(const Codeplug& cp) { return CountValid(cp.ChannelDadas); }
int Count_Tone5_Info(const Codeplug& cp) { return CountValid(cp.SettingsData.Tone5Data.Info); }
int Count_Tone2_Decodes(const Codeplug& cp) { return CountValid(cp.Tone2_Decodes); }
int Count_Tone2_Inf(const Codeplug& cp) { return CountValid(cp.SettingsData.Tone2Data.Inf); }
// DTMF encode entries have no Valid field; an entry counts when its Length is above 0.
int Count_DTMF_EncInfo(const Codeplug& cp) {
    const auto& enc = cp.SettingsData.DTMFData.EncInfo;
    return static_cast<int>(std::count_if(enc.begin(), enc.end(), [](const DTMFEncInfo& e) { return e.Length > 0; }));
}
int Count_StatusInformation(const Codeplug& cp) { return CountValid(cp.SettingsData.OneKey.StatusInformation); }

// Cuts G_Count to the run of members from slot 0 up to the first negative one, never past the old
// G_Count or the slot table. For example, G_Count 5 with members 3, 7, -1, 9, 2 becomes 2. A
// result below 1 sets Valid to 0.
void Trim_Member_Count(GCall& record) {
    if (record.G_Count < 1) {
        record.Valid = 0;
        return;
    }
    const int memberSlots = std::min<int>(record.G_Count, static_cast<int>(record.G_Call.size()));
    int n = 0;
    while (n < memberSlots && record.G_Call[static_cast<size_t>(n)] >= 0) ++n;
    record.G_Count = static_cast<int16_t>(n);
    if (record.G_Count < 1) record.Valid = 0;
}

// MenuType cycles 1 to 13 with the key's index: key 0 gets 1, key 12 gets 13, key 13 gets 1 again.
// Pack_OneKeys and Default_Q_Call both use this one definition.
OneKeys DefaultOneKey(int e) {
    OneKeys k;
    k.Kind = 1;
    k.MenuType = static_cast<int16_t>(e % 13 + 1);
    k.CallAttr = 1;
    k.CallList = 0;
    k.CallKind = 0;
    k.Content_ID = 0;
    return k;
}

std::vector<PackedOneKey> Pack_OneKeys(const Codeplug& cp) {
    std::vector<PackedOneKey> packed;
    const auto& keys = cp.SettingsData.OneKey.OneKeys;
    for (int e = 0; e < static_cast<int>(keys.size()); ++e) {
        const OneKeys& k = keys[static_cast<size_t>(e)];
        const OneKeys d = DefaultOneKey(e);
        if (k.Kind == d.Kind && k.MenuType == d.MenuType && k.CallAttr == d.CallAttr && k.CallList == d.CallList &&
            k.CallKind == d.CallKind && k.Content_ID == d.Content_ID)
            continue;
        // The stored number is the key's 0-based index as a byte.
        packed.push_back(
            {static_cast<uint8_t>(e), k.Kind, k.MenuType, k.CallAttr, k.CallList, k.CallKind, k.Content_ID});
    }
    return packed;
}

std::vector<PackedTone5InfoCode> Pack_Tone5_InfoCode(Codeplug& cp) {
    std::vector<PackedTone5InfoCode> packed;
    auto& codes = cp.SettingsData.Tone5Data.InfoCode;
    for (int i = 0; i < static_cast<int>(codes.size()); ++i) {
        Tone5Infomation2& c = codes[static_cast<size_t>(i)];
        // The texts are assigned back from their Text() before the test, so the set holds the same
        // texts as the packed copy.
        const QString tones = c.Tones.Text();
        const QString show = c.ToneShow.Text();
        c.Tones = tones;
        c.ToneShow = show;
        // Zero type, ack and count with empty texts is what Default_5Tone_Info sets; such an entry
        // is left out.
        if (c.CodeType == 0 && c.UncodeAck == 0 && c.ToneCount == 0 && IsBlankText(tones) && IsBlankText(show))
            continue;
        PackedTone5InfoCode p;
        // Unlike the other packers, the number is the index plus 1, so slot 0 is stored as 1.
        p.Number = static_cast<uint8_t>(i + 1);
        p.CodeType = c.CodeType;
        p.UncodeAck = c.UncodeAck;
        p.ToneCount = c.ToneCount;
        p.Tones = c.Tones;
        p.ToneShow = c.ToneShow;
        packed.push_back(p);
    }
    return packed;
}

std::vector<PackedEmgCode> Pack_EMG_Codes(const Codeplug& cp) {
    std::vector<PackedEmgCode> packed;
    for (int i = 0; i < static_cast<int>(cp.EMG_Codes.size()); ++i) {
        const EMG_Code& c = cp.EMG_Codes[static_cast<size_t>(i)];
        // 65535 in both codes is the value Default_EMG_Code gives; an entry is kept when either
        // code differs from it.
        if (c.Code_N != 65535 || c.Code_E != 65535) packed.push_back({static_cast<uint8_t>(i), c.Code_N, c.Code_E});
    }
    return packed;
}

std::vector<PackedAutoRepFreq> Pack_AutoRepFreqs(const Codeplug& cp) {
    std::vector<PackedAutoRepFreq> packed;
    for (int i = 0; i < static_cast<int>(cp.AutoRepFreqs.size()); ++i) {
        const double f = cp.AutoRepFreqs[static_cast<size_t>(i)];
        // Offsets below 0.001 are left out, including 0 from Default_AutoRepFreqs; for example,
        // 0.0005 is dropped.
        if (f >= 0.001) packed.push_back({static_cast<uint8_t>(i), f});
    }
    return packed;
}

// Only the six fields that Pack_OneKeys compares are reset; any other field of a key keeps its
// value.
void Default_Q_Call(Codeplug& cp) {
    auto& keys = cp.SettingsData.OneKey.OneKeys;
    for (int e = 0; e < static_cast<int>(keys.size()); ++e) {
        OneKeys& k = keys[static_cast<size_t>(e)];
        const OneKeys d = DefaultOneKey(e);
        k.Kind = d.Kind;
        k.MenuType = d.MenuType;
        k.CallAttr = d.CallAttr;
        k.CallList = d.CallList;
        k.CallKind = d.CallKind;
        k.Content_ID = d.Content_ID;
    }
}

void Default_5Tone_Info(Codeplug& cp) {
    for (Tone5Infomation2& c : cp.SettingsData.Tone5Data.InfoCode) {
        c.CodeType = 0;
        c.UncodeAck = 0;
        c.ToneCount = 0;
        c.Tones = "";
        c.ToneShow = "";
    }
}

void Default_EMG_Code(Codeplug& cp) {
    for (EMG_Code& c : cp.EMG_Codes) {
        c.Code_N = 65535;
        c.Code_E = 65535;
    }
}

// Every offset becomes 0, below the 0.001 threshold that Pack_AutoRepFreqs keeps.
void Default_AutoRepFreqs(Codeplug& cp) { cp.AutoRepFreqs.fill(0.0); }
