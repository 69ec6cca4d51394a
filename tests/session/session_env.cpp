/*
 * Allocates the table sets, drops cached texts before loading English, then sets up the model
 * constants and the editing flags.
 */
#include "session_env.h"

#include "app/bands.h"
#include "app/lang_text.h"
#include "model/edit_state.h"
#include "model/table_sets.h"

#include <QString>

void StartSessionTest() {
    AllocateTableSets();
    ResetLangTextCache();
    SetCurrentLanguage(1, QStringLiteral("english.ini"));
    InitModelConstants();
    InitEditFlags();
}
