#include "exchange/csv/csv_staging.h"

#include "app/lang_text.h"
#include "exchange/csv/csv_columns.h"
#include "exchange/csv/csv_kinds.h"
#include "model/codeplug.h"
#include "model/friends.h"
#include "model/list_checks.h"
#include "model/list_names.h"
#include "model/lookups.h"
#include "model/ref_upkeep.h"
#include "model/table_sets.h"
#include "model/value_texts.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <memory>
#include <tuple>
#include <unordered_set>

CsvStaging::CsvStaging(Codeplug& s)
    : set(s),
      zoneRefs(250),
      scanRefs(250),
      roamZoneRefs(64),
      groupListRefs(250),
      oneTouchRefs(18),
      channelRefs(Codeplug::ChannelCount) {}

namespace {
std::unique_ptr<CsvStaging> gStaging;
}   // namespace

CsvStaging& ImportStaging() {
    if (!gStaging) gStaging = std::make_unique<CsvStaging>(Staging());
    return *gStaging;
}

void ReleaseImportStaging() {
    if (!gStaging) return;
    // The tables stay for the next import until a save gives them back (ReleaseStaging): a fresh set
    // would be megabytes of new pages to clear again. Every kind resets its records when a file of
    // it is read, so what a run left in them is never read. The contact database (100 MB once
    // written) goes now; the run gave up its references.
    Codeplug& set = gStaging->set;
    set.RX_Contacts = ContactDatabase(set.RX_Contacts.size());
    gStaging.reset();
}

void ReleaseRunReferences(CsvStaging& staging) {
    // Fresh tables of the same counts: clear() would keep every vector's capacity.
    staging.zoneRefs = std::vector<ZoneRef>(staging.zoneRefs.size());
    staging.scanRefs = std::vector<ZoneRef>(staging.scanRefs.size());
    staging.roamZoneRefs = std::vector<RoamZoneRef>(staging.roamZoneRefs.size());
    staging.groupListRefs = std::vector<GroupListRef>(staging.groupListRefs.size());
    staging.oneTouchRefs = std::vector<OneKeyRef>(staging.oneTouchRefs.size());
    staging.channelRefs = std::vector<ChannelRef>(staging.channelRefs.size());
    staging.formerChannels = {};
    staging.formerNames = {};
    staging.formerFound = {};
}

void ClearListData(CsvStaging& staging, const Codeplug& work, int kind) {
    if (const CsvKind* k = FindCsvKind(kind)) k->Reset(staging, work);
}

void ClearImportFlags(CsvStaging& staging, const Codeplug& work) {
    (void)work;
    // Each kind's records are reset when a file's header of that kind is read; kinds not read in the
    // run are not copied, so their staging records need no reset here.
    staging.imported.fill(false);
    staging.notes.clear();
}

void NoteMembers(const CsvStaging& staging, const char* list, const QString& name, size_t named, size_t missing,
                 bool dropped) {
    const QString head = QStringLiteral("%1 \"%2\": ").arg(QLatin1String(list), name);
    const QString gone = QStringLiteral("; the %1 was not kept").arg(QLatin1String(list));
    if (named == 0) {
        if (dropped) staging.notes.append(head + QStringLiteral("it names no member") + gone);
    } else if (missing == named) {
        staging.notes.append(head + QStringLiteral("none of its members exists") +
                             (dropped ? gone : QStringLiteral("; it is kept without members")));
    } else if (missing > 0) {
        staging.notes.append(
            head +
            (missing == 1
                 ? QStringLiteral("1 of its %1 members does not exist and was left out").arg(named)
                 : QStringLiteral("%1 of its %2 members do not exist and were left out").arg(missing).arg(named)));
    }
}

namespace {

// References from other lists into one list kind, held by name while the kind's table is replaced.
// Captured from the working tables before any copy, bound again after the copies, and only for a
// kind that was imported: lists that were not imported keep their references as they are.
struct InboundRefs {
    // channels -> contacts, radio IDs, scan lists, RX group lists, roaming zones, encode IDs
    std::vector<ChannelRef> channels;
    ChannelTargets channelTargets;
    // RX group lists -> contacts: member names and radio IDs
    std::vector<std::vector<std::pair<QString, int32_t>>> groupMembers;
    // settings -> zones (Work_Zone1, Work_Zone2)
    QString workZone1, workZone2;
    // the friend list of the contact database: radio ID and name
    QMultiHash<int32_t, QString> friends;
    // settings -> auto-repeater offsets (UhfAutoRep, VhfAutoRep): the offset values selected
    double uhfOffset = 0, vhfOffset = 0;
    // roaming zones -> roaming channels: member names
    std::vector<std::vector<QString>> roamMembers;
    // the alarm channels, by name and frequencies
    QString anaName, digiName;
    double anaRx = -1, anaTx = -1, digiRx = -1, digiTx = -1;
    // one-touch keys -> contacts and quick calls
    std::vector<OneKeyRef> oneTouch;
};

constexpr int kChannelsKind = 0;
constexpr int kZonesKind = 2;
constexpr int kScanListsKind = 3;
constexpr int kGroupListsKind = 8;
constexpr int kRoamChannelsKind = 17;
constexpr int kRoamZonesKind = 18;

constexpr int kOffsetsKind = 16;
constexpr int kQuickCallsKind = 12;
constexpr int kOneTouchKind = 14;

// The offset a selection names; 0 for "off" and for a selection outside the table.
double SelectedOffset(const Codeplug& work, uint8_t selection) {
    if (selection == 0 || selection > work.AutoRepFreqs.size()) return 0;
    return work.AutoRepFreqs[selection - 1];
}

// A selection that named an offset is moved to the first equal offset of the new table, or to off.
void FindOffsetAgain(const Codeplug& work, double saved, uint8_t& selection) {
    if (!(saved >= 0.001)) return;
    selection = 0;
    for (size_t i = 0; i < work.AutoRepFreqs.size(); ++i)
        if (work.AutoRepFreqs[i] > 0 && work.AutoRepFreqs[i] == saved) {
            selection = static_cast<uint8_t>(i + 1);
            return;
        }
}

void Capture(const Codeplug& work, CsvStaging& staging, const std::array<bool, 25>& imported, InboundRefs& in) {
    if (!imported[kChannelsKind]) {
        // Only references into replaced lists are bound again.
        in.channelTargets = {imported[CsvContactsKind], imported[1],
                             imported[kScanListsKind],  imported[kGroupListsKind],
                             imported[kRoamZonesKind],  imported[9] || imported[10] || imported[11]};
        if (in.channelTargets.any()) CaptureChannelTargets(work, in.channels, in.channelTargets);
    } else {
        // Zones and scan lists that were not imported find their channels again by name.
        CaptureListRefs(work, staging, !imported[kZonesKind], !imported[kScanListsKind]);
        const Alert& alert = work.SettingsData.Alert;
        in.anaName = Get_CH_Name(work, alert.AnaChan, QString());
        in.anaRx = Get_CH_RxFre(work, alert.AnaChan);
        in.anaTx = Get_CH_TxFre(work, alert.AnaChan);
        in.digiName = Get_CH_Name(work, alert.DigiChan, QString());
        in.digiRx = Get_CH_RxFre(work, alert.DigiChan);
        in.digiTx = Get_CH_TxFre(work, alert.DigiChan);
    }
    if (imported[CsvContactsKind] && !imported[kGroupListsKind]) {
        in.groupMembers.assign(work.GCall_List.size(), {});
        for (size_t g = 0; g < work.GCall_List.size(); ++g) {
            const GCall& list = work.GCall_List[g];
            if (list.Valid <= 0) continue;
            const int n = std::clamp<int>(list.G_Count, 0, static_cast<int>(list.G_Call.size()));
            for (int m = 0; m < n; ++m)
                in.groupMembers[g].emplace_back(Get_Contact_Name(work, list.G_Call[m]),
                                                Get_Contact_ID(work, list.G_Call[m]));
        }
    }
    if (imported[2]) {
        in.workZone1 = Get_Zone_Name(work, work.SettingsData.Option.Work_Zone1);
        in.workZone2 = Get_Zone_Name(work, work.SettingsData.Option.Work_Zone2);
    }
    if (imported[kRoamChannelsKind] && !imported[kRoamZonesKind]) {
        in.roamMembers.assign(work.RomaZones.size(), {});
        for (size_t z = 0; z < work.RomaZones.size(); ++z) {
            const RomaZone& zone = work.RomaZones[z];
            if (zone.Valid <= 0) continue;
            const int n = std::clamp<int>(zone.RomaCH_Count, 0, static_cast<int>(zone.RomaCH_Index.size()));
            for (int m = 0; m < n; ++m) in.roamMembers[z].push_back(Get_WanderCH_Name(work, zone.RomaCH_Index[m]));
        }
    }
    if (!imported[kOneTouchKind] && (imported[CsvContactsKind] || imported[kQuickCallsKind]))
        CaptureOneTouchTargets(work, in.oneTouch);
    if (imported[kOffsetsKind]) {
        in.uhfOffset = SelectedOffset(work, work.SettingsData.Option.UhfAutoRep);
        in.vhfOffset = SelectedOffset(work, work.SettingsData.Option.VhfAutoRep);
    }
    if (imported[CsvContactDatabaseKind]) {
        for (const ContactRecord& r : work.RX_Contacts)
            if (IsFriend(r)) in.friends.insert(r.Code, r.Name.Text());
    }
}

// An alarm channel found again in a new channel list: the first used channel (of an odd type for the
// digital alarm) with the name (and frequencies while names may repeat), else the first such channel
// at all, else 0.
int16_t FindAlarmChannel(const Codeplug& work, const QString& name, double rx, double tx, bool odd, bool sameName) {
    int16_t first = -1;
    for (int16_t i = 0; i < Codeplug::ChannelCount; ++i) {
        const ChannelData& ch = work.ChannelDadas[i];
        if (ch.Valid <= 0 || (odd && ch.Type % 2 != 1)) continue;
        if (first < 0) first = i;
        if (ch.Name.Text() != name) continue;
        if (sameName &&
            (Get_CH_RxFre_Text(work, i) != FormatFreq5(rx) || Get_CH_TxFre_Text(work, i) != FormatFreq5(tx)))
            continue;
        return i;
    }
    return std::max<int16_t>(first, 0);
}

}   // namespace

void BindRoamMembers(const Codeplug& work, const std::vector<QString>& names, RomaZone& zone,
                     const CsvStaging& staging) {
    // A member by the channel's name as it stands (trailing blanks dropped); failing that, by the name
    // without its leading blanks as well: a member list loses those when it is read, while a roaming
    // channel's name keeps them, so a channel named "  Hilltop" comes back as the member "Hilltop".
    QHash<QString, int16_t> exact, loose;
    for (int16_t i = 0; i < static_cast<int16_t>(work.Wander_CHs.size()); ++i) {
        if (work.Wander_CHs[i].Valid <= 0) continue;
        const QString name = work.Wander_CHs[i].WCName.Text();
        if (!exact.contains(name)) exact.insert(name, i);
        qsizetype lead = 0;
        while (lead < name.size() && name[lead] == u' ') ++lead;
        const QString bare = name.mid(lead);
        if (!loose.contains(bare)) loose.insert(bare, i);
    }
    int16_t count = 0;
    size_t named = 0, missing = 0;
    zone.RomaCH_Index.fill(-1);
    const auto members = zone.RomaCH_Index.begin();
    for (const QString& name : names) {
        if (name.isEmpty()) continue;
        ++named;
        int16_t c = exact.value(name, -1);
        if (c < 0) c = loose.value(name, -1);
        if (c < 0) ++missing;
        if (c < 0 || count >= static_cast<int16_t>(zone.RomaCH_Index.size())) continue;
        if (std::find(members, members + count, c) == members + count) zone.RomaCH_Index[count++] = c;
    }
    zone.RomaCH_Count = count;
    if (count == 0) zone.Valid = 0;
    NoteMembers(staging, "roaming zone", zone.Name.Text(), named, missing, count == 0);
}

namespace {

void Rebind(Codeplug& work, const CsvStaging& staging, const InboundRefs& in, const CsvOptions& o) {
    const std::array<bool, 25>& imported = staging.imported;
    if (!in.channels.empty()) BindChannelTargets(work, in.channels, in.channelTargets, o.sameName);
    if (imported[kChannelsKind]) {
        Alert& alert = work.SettingsData.Alert;
        alert.AnaChan = FindAlarmChannel(work, in.anaName, in.anaRx, in.anaTx, false, o.sameName);
        alert.DigiChan = FindAlarmChannel(work, in.digiName, in.digiRx, in.digiTx, true, o.sameName);
    }
    if (imported[CsvContactsKind]) {
        // Group calls by name (and radio ID while names may repeat), the first of each.
        NameIndex groups;   // views of the contacts' name fields
        QHash<QString, int32_t> groupsById;
        for (int32_t i = 0; i < static_cast<int32_t>(work.Contacts.size()); ++i) {
            const ContactRecord& r = work.Contacts[i];
            if (r.Valid <= 0 || r.Call_Type != 1) continue;
            if (!o.sameName) {
                groups.Add(TrimmedName(r.Name), i);
                continue;
            }
            const QString key = r.Name.Text() + u'\x1f' + QString::number(r.Code);
            if (!groupsById.contains(key)) groupsById.insert(key, i);
        }
        for (size_t g = 0; g < in.groupMembers.size(); ++g) {
            GCall& list = work.GCall_List[g];
            if (list.Valid <= 0) continue;
            int16_t count = 0;
            size_t named = 0, missing = 0;
            list.G_Call.fill(-1);
            for (const auto& [name, id] : in.groupMembers[g]) {
                if (name.isEmpty()) continue;
                ++named;
                const int32_t c = o.sameName ? groupsById.value(name + u'\x1f' + QString::number(id), -1)
                                             : groups.Find(TextView(name));
                if (c < 0) ++missing;
                if (c < 0 ||
                    std::find(list.G_Call.begin(), list.G_Call.begin() + count, c) != list.G_Call.begin() + count)
                    continue;
                list.G_Call[count++] = c;
            }
            list.G_Count = count;
            NoteMembers(staging, "RX group list", list.G_Name.Text(), named, missing, false);
        }
    }
    if (imported[2]) {
        work.SettingsData.Option.Work_Zone1 = Get_Zone_Index(work, in.workZone1, 0);
        work.SettingsData.Option.Work_Zone2 = Get_Zone_Index(work, in.workZone2, 0);
    }
    if (!in.roamMembers.empty()) {
        bool emptied = false;
        for (size_t z = 0; z < work.RomaZones.size(); ++z) {
            if (work.RomaZones[z].Valid <= 0) continue;
            BindRoamMembers(work, in.roamMembers[z], work.RomaZones[z], staging);
            emptied = emptied || work.RomaZones[z].Valid <= 0;
        }
        // Channels no longer point at a roaming zone that went out of use.
        GridRefresh refresh;
        if (emptied) Update_RomaZone(work, refresh);
    }
    if (!in.oneTouch.empty()) BindOneTouchTargets(work, in.oneTouch, o.sameName);
    // A changed signalling list or quick-call list: quick calls name only encode IDs in use.
    if (std::any_of(imported.begin() + 9, imported.begin() + kQuickCallsKind + 1, [](bool b) { return b; }))
        DropUnusedQuickCallIds(work);
    if (imported[kOffsetsKind]) {
        FindOffsetAgain(work, in.uhfOffset, work.SettingsData.Option.UhfAutoRep);
        FindOffsetAgain(work, in.vhfOffset, work.SettingsData.Option.VhfAutoRep);
    }
    if (imported[CsvContactDatabaseKind] && !in.friends.isEmpty()) {
        for (ContactRecord& r : work.RX_Contacts)
            if (IsFriendEligible(r) && in.friends.contains(r.Code) && in.friends.contains(r.Code, r.Name.Text()))
                r.MyFriend = 1;
    }
}

}   // namespace

void AfterImportFixLists(CsvStaging& staging, const Codeplug& work, Codeplug& into, const CsvOptions& options) {
    staging.channelIndex.reset();
    struct IndexDropped {
        CsvStaging& staging;
        ~IndexDropped() { staging.channelIndex.reset(); }
    } const dropped{staging};
    if (&into != &work) into.AssignExceptContactDatabase(work);
    if (std::none_of(staging.imported.begin(), staging.imported.end(), [](bool b) { return b; })) return;
    // Captured from the working codeplug: `into` may lack its contact database.
    InboundRefs inbound;
    Capture(work, staging, staging.imported, inbound);
    for (int kind = 0; kind < CsvKindCount; ++kind)
        if (staging.imported[kind])
            if (const CsvKind* k = FindCsvKind(kind)) k->Copy(into, staging);
    for (int kind = 0; kind < CsvKindCount; ++kind)
        if (staging.imported[kind])
            if (const CsvKind* k = FindCsvKind(kind)) k->ResolveOwn(into, staging, options);
    if (staging.imported[kChannelsKind]) {
        // Zones and scan lists of the former channels, captured by name.
        if (!staging.imported[kZonesKind]) ZoneColumns().ResolveOwn(into, staging, options);
        if (!staging.imported[kScanListsKind]) ScanListColumns().ResolveOwn(into, staging, options);
    }
    Rebind(into, staging, inbound, options);
    // Members are bound by name to records that exist: none lies past its table.
    (void)Check_List_Member(into);
}
