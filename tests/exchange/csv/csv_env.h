#pragma once
// One environment for the CSV exchange tests: a temporary program folder with the language files, the
// table sets, and one spare working set (full size) that the tests fill and reset.
#include <QString>

struct Codeplug;

// A working set of the tests' own; reset by each test that uses it.
Codeplug& TestWork();
// A second full set, for comparing what a round trip gives back.
Codeplug& TestOther();
// A fresh temporary file path inside the test folder.
QString TestPath(const QString& name);
