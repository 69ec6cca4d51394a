// The scan lists: the list itself, its scan settings, its member count and its two member lists,
// each row after the first table beginning with the number of the scan list it belongs to. All 50
// entries of both member lists travel, empty ones (-1) too, so the lists come back exactly; a
// member line finds its entry by counting within the scan list its line names.
#include "exchange/json/table_desc.h"

namespace {

// A table of the scan lists' parts: ScanList_id first, then the columns over the part.
TableDesc PartTable(const char* table) {
    TableDesc t;
    t.table = QString::fromLatin1(table);
    t.file = t.table + QStringLiteral(".json");
    t.selectTail = QStringLiteral(" where ScanList_id in (select id from ScanList where Valid>0)");
    t.recordCount = 250;
    t.counter = QStringLiteral("A");
    ColumnDesc owner;
    owner.name = QStringLiteral("ScanList_id");
    owner.declType = QStringLiteral("int");
    owner.imported = false;   // locates only
    t.columns = {owner};
    return t;
}

template <std::array<int16_t, 50> ChannelList2::*List>
TableDesc EntryTable(const char* table, const char* column) {
    TableDesc t = PartTable(table);
    t.locate = LocateRule::Entries;
    t.locateKey = QStringLiteral("SCANLIST_ID");
    t.entriesPerRecord = 50;
    t.record = [](Codeplug& cp, int index) -> void* {
        return &(cp.Scans[static_cast<size_t>(index / 50)].ChannelList2.*List)[static_cast<size_t>(index % 50)];
    };
    ColumnDesc entry;
    entry.name = QString::fromLatin1(column);
    entry.declType = QStringLiteral("int");
    entry.kind = FieldKind::Int16;
    entry.set = [](void* record, const QString& text) { *static_cast<int16_t*>(record) = ToInt16(text); };
    t.columns.push_back(entry);
    t.rows = [](const TableDesc&, const Codeplug& cp, int index) {
        const ScanList& list = cp.Scans[static_cast<size_t>(index)];
        QList<QVariantList> rows;
        for (int16_t value : list.ChannelList2.*List) rows << QVariantList{qlonglong(list.ID), qlonglong(value)};
        return rows;
    };
    return t;
}

// The owner's number, then the part's columns.
QList<QVariantList> PartRow(const TableDesc& t, const Codeplug& cp, int index) {
    QVariantList values{qlonglong(cp.Scans[static_cast<size_t>(index)].ID)};
    const void* part = t.record(const_cast<Codeplug&>(cp), index);
    for (size_t c = 1; c < t.columns.size(); ++c) values << t.columns[c].get(part);
    return {values};
}

}   // namespace

std::vector<TableDesc> ScanListTables() {
    TableDesc list;
    list.table = QStringLiteral("ScanList");
    list.file = QStringLiteral("ScanList.json");
    list.selectTail = QStringLiteral(" where Valid>0 order by ID");
    list.recordCount = 250;
    list.record = TableRecord<&Codeplug::Scans>();
    list.locate = LocateRule::ByIdKey;
    list.locateKey = QStringLiteral("ID");
    list.idSubtract = 1;
    list.counter = QStringLiteral("A");
    list.columns = {Col("ID", "int", &ScanList::ID), Col("Valid", "int", &ScanList::Valid),
                    Col("Name", "varcahr(50)", &ScanList::Name),
                    Col("Reserved_Name", "varchar(1)", &ScanList::Reserved_Name, false)};

    using S = ScanSetting;
    TableDesc setting = PartTable("ScanList_ScanSetting");
    setting.locate = LocateRule::ByIdKey;
    setting.locateKey = QStringLiteral("SCANLIST_ID");
    setting.idSubtract = 1;
    setting.record = [](Codeplug& cp, int i) -> void* { return &cp.Scans[static_cast<size_t>(i)].ScanSetting; };
    setting.rows = PartRow;
    for (ColumnDesc c :
         {Col("Scn_Mode", "int", &S::Scn_Mode), Col("Scn_PriorityCh", "int", &S::Scn_PriorityCh),
          Col("Scn_PriorityCH1", "int", &S::Scn_PriorityCH1), Col("Scn_PriorityCH2", "int", &S::Scn_PriorityCH2),
          Col("Scn_RevertCh", "int", &S::Scn_RevertCh), Col("Scn_LookBackTimeA", "int", &S::Scn_LookBackTimeA),
          Col("Scn_LookBackTimeB", "int", &S::Scn_LookBackTimeB), Col("Scn_DropoutDelay", "int", &S::Scn_DropoutDelay),
          Col("Scn_DwellTime", "int", &S::Scn_DwellTime)})
        setting.columns.push_back(c);

    TableDesc count = PartTable("ScanList_ChannelList2");
    count.locate = LocateRule::ByIdKey;
    count.locateKey = QStringLiteral("SCANLIST_ID");
    count.idSubtract = 1;
    count.record = [](Codeplug& cp, int i) -> void* { return &cp.Scans[static_cast<size_t>(i)].ChannelList2; };
    count.rows = PartRow;
    count.columns.push_back(Col("CH_Count", "int", &ChannelList2::CH_Count));

    return {list, setting, count,
            EntryTable<&ChannelList2::Zone_Index>("ScanList_ChannelList2_Zone_Index", "Zone_Index"),
            EntryTable<&ChannelList2::CH_Index>("ScanList_ChannelList2_CH_Index", "CH_Index")};
}
