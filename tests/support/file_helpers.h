#pragma once
// Whole-file reads and writes for test fixtures.
#include <QByteArray>
#include <QString>

// Writes the bytes as the whole file, making its folder first; fails the test when it cannot.
void WriteFile(const QString& path, const QByteArray& bytes);
// The whole file; empty when it cannot be read.
QByteArray ReadFile(const QString& path);
