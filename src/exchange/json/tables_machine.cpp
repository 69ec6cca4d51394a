// The machine table: one row that the staging database holds from its creation, the band code and
// the model word. On import only the band code is taken; the model word is not checked, so a set
// exported under another model word imports the same way.
#include "exchange/json/table_desc.h"
#include "platform/tz_error.h"

std::vector<TableDesc> MachineTables() {
    TableDesc t;
    t.table = QStringLiteral("machine");
    t.file = QStringLiteral("machine.json");
    t.insertsRecords = false;
    t.record = [](Codeplug& cp, int) -> void* { return &cp.SettingsData; };
    t.progressAfterLine = 100;
    ColumnDesc type;
    type.name = QStringLiteral("type");
    type.declType = QStringLiteral("varchar(50)");
    type.kind = FieldKind::Text;
    type.textLength = 50;
    type.imported = false;
    ColumnDesc id = Col("id", "int", &SettingsData::Band);
    // The band code picks one of the band variants: a code outside them is refused.
    id.set = [](void* record, const QString& text) {
        const int16_t code = ToInt16(text);
        if (code < 0 || code > 17) ThrowBadData(QStringLiteral("band code %1 is unknown").arg(code));
        static_cast<SettingsData*>(record)->Band = code;
    };
    t.columns = {id, type};
    return {t};
}
