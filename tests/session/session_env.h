#pragma once
// What every session test starts from: the table sets, English texts, the model's constants and
// the editors' flags.
void StartSessionTest();
