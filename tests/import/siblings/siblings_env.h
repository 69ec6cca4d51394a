#pragma once
// The table sets of the sibling tests: the program's sets and one more for snapshots, made once
// per test executable.
#include "model/codeplug.h"

// Allocates the program's sets (once) and sets the model constants and the code page of the texts.
void UseTableSets();
// The one further full-size set of the executable, for the tests' own copies.
Codeplug& Snapshot();
