#include "siblings_env.h"

#include "app/bands.h"
#include "app/program_state.h"
#include "app/system_probes.h"
#include "model/table_sets.h"

#include <memory>

void UseTableSets() {
    InitModelConstants();
    Program().SysLcidText = QStringLiteral("409");   // data-file texts in code page 1252
    AllocateTableSets();
}

Codeplug& Snapshot() {
    static std::unique_ptr<Codeplug> set = Codeplug::Create();
    return *set;
}
