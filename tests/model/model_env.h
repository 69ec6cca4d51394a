#pragma once
// One environment for the whole model test executable: a temporary program folder and the three
// full-size table sets (500000 contacts each), made once and shared by every test.
#include <QString>

// The path of "Default.ini" in the temporary folder; RemoveDefaultFile deletes it.
QString TestDefaultFile();
void RemoveDefaultFile();
// Bytes as the tests write them into "Default.ini".
void WriteDefaultFile(const QByteArray& bytes);
