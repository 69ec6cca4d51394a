// The zones, their members and the GPS zone bars. A zone line finds its zone by number; member lines
// fill the list of the zone they name from its first place, and the zone's member count becomes the
// number of its lines. Zone-bar lines fill the bars in file order: only bars switched on travel.
#include "exchange/json/table_desc.h"

namespace {

// Each zone has this many member places. The value sets entriesPerRecord and also splits the flat
// member index into a zone and a place.
constexpr int kMembers = 250;

}   // namespace

std::vector<TableDesc> ZoneTables() {
    TableDesc zones;
    zones.table = QStringLiteral("zones");
    zones.file = QStringLiteral("zones.json");
    // Only valid zones are exported, in ID order.
    zones.selectTail = QStringLiteral(" where valid=1 order by id");
    zones.recordCount = 250;
    zones.record = TableRecord<&Codeplug::Zones>();
    zones.locate = LocateRule::ByIdKey;
    zones.locateKey = QStringLiteral("ID");
    // The stored ID less one gives the zone's index in Zones.
    zones.idSubtract = 1;
    zones.columns = {Col("ID", "Integer", &Zone::ID), Col("Valid", "Integer", &Zone::Valid),
                     Col("CurWorkCH", "Integer", &Zone::CurWorkCH),
                     Col("CurWorkCH_Sub", "Integer", &Zone::CurWorkCH_Sub),
                     // The count comes from the member lines.
                     Col("CH_Count", "Integer", &Zone::CH_Count, false),
                     Col("ZoneName", "varchar(16)", &Zone::ZoneName), Col("hide", "int", &Zone::hide)};

    TableDesc members;
    members.table = QStringLiteral("zoness");
    members.file = QStringLiteral("zoness.json");
    // Member rows with a negative CH_Index are left out, and the rest come grouped by zone.
    members.selectTail = QStringLiteral(" where CH_Index>=0 order by zoneId");
    members.recordCount = 250;
    // Each line is placed by its ZONEID: lines of the same zone fill its places in turn, starting
    // from the first.
    members.locate = LocateRule::Entries;
    members.locateKey = QStringLiteral("ZONEID");
    members.entriesPerRecord = kMembers;
    members.counter = QStringLiteral("zoness");
    members.counterStart = 0;
    // The flat index is zone times 250 plus place. For example, index 502 is Zones[2].CH_Index[2].
    members.record = [](Codeplug& cp, int index) -> void* {
        return &cp.Zones[static_cast<size_t>(index / kMembers)].CH_Index[static_cast<size_t>(index % kMembers)];
    };
    // The owner column only finds the zone. It has no set function and writes nothing.
    ColumnDesc owner;
    owner.name = QStringLiteral("zoneId");
    owner.declType = QStringLiteral("integer");
    owner.imported = false;   // locates only
    // The member column has only a set function, because export builds its rows through the rows
    // function below.
    ColumnDesc entry;
    entry.name = QStringLiteral("CH_Index");
    entry.declType = QStringLiteral("Integer");
    entry.kind = FieldKind::Int16;
    entry.set = [](void* record, const QString& text) { *static_cast<int16_t*>(record) = ToInt16(text); };
    members.columns = {owner, entry};
    // Export writes one row per member, pairing the zone's ID with the member. The count is
    // clamped to between 0 and 250, so a negative CH_Count gives no rows and 300 gives 250.
    members.rows = [](const TableDesc&, const Codeplug& cp, int index) {
        const Zone& z = cp.Zones[static_cast<size_t>(index)];
        QList<QVariantList> rows;
        const int n = std::clamp<int>(z.CH_Count, 0, kMembers);
        for (int p = 0; p < n; ++p)
            rows << QVariantList{qlonglong(z.ID), qlonglong(z.CH_Index[static_cast<size_t>(p)])};
        return rows;
    };
    // After an import, the zone's CH_Count is set to the number of member lines that named it.
    // Because of this, the zones table does not import CH_Count.
    members.entryCount = [](Codeplug& cp, int zone, int count) {
        cp.Zones[static_cast<size_t>(zone)].CH_Count = static_cast<int16_t>(count);
    };

    using B = STR_ZONE_BARS;
    TableDesc bars;
    bars.table = QStringLiteral("STR_ZONE_BARS");
    bars.file = QStringLiteral("STR_ZONE_BARS.json");
    // Only bars switched on are exported, so their positions after an import follow file order,
    // not the image's places.
    bars.selectTail = QStringLiteral(" where OnOff>0");
    bars.recordCount = 32;
    bars.record = TableRecord<&Codeplug::ZONE_BARS>();
    bars.locate = LocateRule::Stepping;
    bars.locateKey = QStringLiteral("ONOFF");
    bars.counter = QStringLiteral("STR_ZONE_BARS");
    // Each ONOFF line steps the counter, so starting at -1 the first line fills ZONE_BARS[0] and
    // the thirty-second fills ZONE_BARS[31].
    bars.counterStart = -1;
    bars.columns = {Col("OnOff", "int", &B::OnOff),
                    Col("Zone", "int", &B::Zone),
                    Col("LatiDegree", "int", &B::LatiDegree),
                    Col("LatiMinInt", "int", &B::LatiMinInt),
                    Col("LatiMinMark", "int", &B::LatiMinMark),
                    Col("LatiKind", "int", &B::LatiKind),
                    Col("LongtiDegree", "int", &B::LongtiDegree),
                    Col("LongtiMinInt", "int", &B::LongtiMinInt),
                    Col("LongtiMinMark", "int", &B::LongtiMinMark),
                    Col("LongtiKind", "int", &B::LongtiKind),
                    Col("Radius", "int", &B::Radius)};
    // Zones come before their members, and the bars come last.
    return {zones, members, bars};
}
