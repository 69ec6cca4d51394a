/*
 * Lists the nine table families in a fixed order, finds one by its descriptor's Family text, and
 * wires them all into FilesHooks. The legacy sibling slot always goes to Tz5130: its family name,
 * a model check against its tables, and its whole-record loader. The siblings list then gets one
 * importer per family, in the same order Families() returns.
 */
#include "import/siblings/sibling_registry.h"

#include "files/files_hooks.h"
#include "import/siblings/tl720/tl720_payload.h"
#include "import/siblings/tw27/tw27_import.h"
#include "import/siblings/tz1750/tz1750_import.h"
#include "import/siblings/tz3910/tz3910_import.h"
#include "import/siblings/tz5130/tz5130_import.h"
#include "import/siblings/tz5130/tz5130_whole_record.h"
#include "import/siblings/tz6240/tz6240_payload.h"
#include "import/siblings/tz7020/tz7020_import.h"
#include "import/siblings/versioned_import.h"
#include "import/siblings/zf_ln4/zf_ln4_import.h"
#include "import/siblings/zfln4x/zfln4x_import.h"

#include <array>

namespace Sibling {

std::span<const TableFamily* const> Families() {
    // A function-local static, built on the first call and shared by every later call. The 9 must
    // match the initializers given, and the order is the order the open command asks the families.
    static const std::array<const TableFamily*, 9> order{&Tz5130::Tables(), &ZfLn4::Tables(), &Tz1750::Tables(),
                                                         &Tz7020::Tables(), &Tw27::Tables(),  &Tz6240::Tables(),
                                                         &Zfln4x::Tables(), &Tl720::Tables(), &Tz3910::Tables()};
    return order;
}

const TableFamily* FamilyNamed(const QString& name) {
    // A linear, case-sensitive search; when two families share a Family text, the earlier one in
    // Families() wins.
    for (const TableFamily* f : Families())
        if (name == QLatin1String(f->family().Family)) return f;
    return nullptr;
}

void RegisterSiblingImporters(FilesHooks& hooks) {
    hooks.legacySibling.family = QString::fromLatin1(Tz5130::Tables().family().Family);
    // Captures nothing and defers to ModelCheck with the Tz5130 tables.
    hooks.legacySibling.IsFileModel = [](const QString& model, const QString& version) {
        return ModelCheck(Tz5130::Tables(), model, version);
    };
    hooks.legacySibling.Load = Tz5130::LoadTz5130WholeRecordFile;
    // Cleared first so that a repeated registration replaces the list instead of appending the
    // families a second time.
    hooks.siblings.clear();
    for (const TableFamily* f : Families()) hooks.siblings.push_back(ImporterOf(*f));
}

}   // namespace Sibling
