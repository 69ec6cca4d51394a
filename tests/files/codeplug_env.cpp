/*
 * Prepares the program's shared table sets for the files tests and returns the one additional
 * full-size set kept for snapshots.
 */
#include "codeplug_env.h"

#include "app/bands.h"
#include "app/program_state.h"
#include "app/system_probes.h"
#include "model/table_sets.h"
#include "section_sets.h"
#include "support/host_state_guard.h"

void UseTableSets() {
    ResetProgramState();
    Program().SysLcidText = QStringLiteral("409");   // data-file texts in code page 1252
    AllocateTableSets();
}

Codeplug& Snapshot() { return SharedFullSet(); }
