// The RX group lists and the roaming channels and zones. Lists and zones find their record by number;
// their member lines fill the list they name from its first slot. Roaming channels carry no number:
// the channels in use fill the table from its first place, so a roaming zone's members are written
// as the places their channels take there, and a set read back points at the same channels.
#include "exchange/json/table_desc.h"

namespace {

constexpr int kSlots = 64;

// A member table: the owner's number (locates only), then one entry per line.
template <class Entry>
TableDesc MemberTable(const char* table, const char* ownerColumn, const char* entryColumn, int owners,
                      const char* counter) {
    TableDesc t;
    t.table = QString::fromLatin1(table);
    t.file = t.table + QStringLiteral(".json");
    t.recordCount = owners;
    t.locate = LocateRule::Entries;
    t.locateKey = QString::fromLatin1(ownerColumn).toUpper();
    t.entriesPerRecord = kSlots;
    t.counter = QString::fromLatin1(counter);
    ColumnDesc owner;
    owner.name = QString::fromLatin1(ownerColumn);
    owner.declType = QStringLiteral("int");
    owner.imported = false;
    ColumnDesc entry;
    entry.name = QString::fromLatin1(entryColumn);
    entry.declType = QStringLiteral("int");
    if constexpr (std::is_same_v<Entry, int32_t>) {
        entry.kind = FieldKind::Int32;
        entry.set = [](void* record, const QString& text) { *static_cast<int32_t*>(record) = ToInt32(text); };
    } else {
        entry.kind = FieldKind::Int16;
        entry.set = [](void* record, const QString& text) { *static_cast<int16_t*>(record) = ToInt16(text); };
    }
    t.columns = {owner, entry};
    return t;
}

// The place each roaming channel in use takes when the channels in use are read back in order; -1
// for a channel not in use.
std::array<int16_t, 250> PackedPlaces(const Codeplug& cp) {
    std::array<int16_t, 250> places{};
    int16_t next = 0;
    for (size_t i = 0; i < places.size(); ++i) places[i] = cp.Wander_CHs[i].Valid > 0 ? next++ : int16_t(-1);
    return places;
}

}   // namespace

std::vector<TableDesc> GroupListAndRoamingTables() {
    TableDesc lists;
    lists.table = QStringLiteral("GCall_List");
    lists.file = QStringLiteral("GCall_List.json");
    lists.selectTail = QStringLiteral(" where  Valid>0");
    lists.recordCount = 250;
    lists.record = TableRecord<&Codeplug::GCall_List>();
    lists.locate = LocateRule::ByIdKey;
    lists.locateKey = QStringLiteral("ID");
    lists.idSubtract = 1;
    lists.counter = QStringLiteral("A");
    lists.columns = {Col("ID", "int", &GCall::ID), Col("Valid", "int", &GCall::Valid),
                     Col("G_Name", "varchar(35)", &GCall::G_Name), Col("G_Count", "int", &GCall::G_Count)};

    TableDesc calls = MemberTable<int32_t>("GCall_List_G_Call", "id", "G_Call", 250, "A");
    calls.selectTail = QStringLiteral(" where G_Call>=0");
    calls.record = [](Codeplug& cp, int index) -> void* {
        return &cp.GCall_List[static_cast<size_t>(index / kSlots)].G_Call[static_cast<size_t>(index % kSlots)];
    };
    calls.rows = [](const TableDesc&, const Codeplug& cp, int index) {
        const GCall& g = cp.GCall_List[static_cast<size_t>(index)];
        QList<QVariantList> rows;
        for (int32_t c : g.G_Call) rows << QVariantList{qlonglong(g.ID), qlonglong(c)};
        return rows;
    };

    using W = Wander_CH;
    TableDesc channels;
    channels.table = QStringLiteral("Wander_Channel");
    channels.file = QStringLiteral("Wander_Channel.json");
    channels.selectTail = QStringLiteral(" where valid>0");
    channels.recordCount = 250;
    channels.record = TableRecord<&Codeplug::Wander_CHs>();
    channels.locate = LocateRule::Stepping;
    channels.locateKey = QStringLiteral("VALID");
    channels.counter = QStringLiteral("B");
    channels.counterStart = -1;
    channels.columns = {Col("Valid", "int", &W::Valid),        Col("RX_Freq", "Double", &W::RX_Freq),
                        Col("TX_Freq", "Double", &W::TX_Freq), Col("CC", "int", &W::CC),
                        Col("Slot", "int", &W::Slot),          Col("WCName", "varchar(50)", &W::WCName)};

    TableDesc zones;
    zones.table = QStringLiteral("Cur_RomaZones");
    zones.file = QStringLiteral("Cur_RomaZones.json");
    zones.selectTail = QStringLiteral(" where valid>0");
    zones.recordCount = 64;
    zones.record = TableRecord<&Codeplug::RomaZones>();
    zones.locate = LocateRule::ByIdKey;
    zones.locateKey = QStringLiteral("ID");
    zones.idSubtract = 1;
    zones.counter = QStringLiteral("B");
    zones.counterStart = -1;
    zones.columns = {Col("ID", "int", &RomaZone::ID), Col("Valid", "int", &RomaZone::Valid),
                     Col("Name", "varchar(50)", &RomaZone::Name), Col("RomaCH_Count", "int", &RomaZone::RomaCH_Count)};

    TableDesc members = MemberTable<int16_t>("Cur_RomaZonesList", "ID", "RomaCH_Index", 64, "B");
    members.selectTail = QStringLiteral(" ");
    members.record = [](Codeplug& cp, int index) -> void* {
        return &cp.RomaZones[static_cast<size_t>(index / kSlots)].RomaCH_Index[static_cast<size_t>(index % kSlots)];
    };
    members.rows = [](const TableDesc&, const Codeplug& cp, int index) {
        const RomaZone& z = cp.RomaZones[static_cast<size_t>(index)];
        const auto places = PackedPlaces(cp);
        QList<QVariantList> rows;
        for (int16_t c : z.RomaCH_Index) {
            const int16_t at = c >= 0 && c < static_cast<int16_t>(places.size()) && places[static_cast<size_t>(c)] >= 0
                                   ? places[static_cast<size_t>(c)]
                                   : c;
            rows << QVariantList{qlonglong(z.ID), qlonglong(at)};
        }
        return rows;
    };
    return {lists, calls, channels, zones, members};
}
