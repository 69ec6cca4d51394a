#pragma once
// The table sets of the files tests: the three sets of the program (500000 contacts each) and one
// more for snapshots, made once per test executable and shared by every test that asks for them.
#include "model/codeplug.h"

// Allocates the program's sets (once) and sets the model constants and the code page of the texts.
void UseTableSets();
// The one further full-size set of the executable, for the tests' own copies.
Codeplug& Snapshot();
