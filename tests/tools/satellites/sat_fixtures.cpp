/*
 * Reads one named file of the tests' data folder, or returns empty bytes.
 */
#include "sat_fixtures.h"

#include <QFile>
#include <QString>

QByteArray SatTestData(const char* name) {
    QFile f(QStringLiteral(SAT_TEST_DATA "/") + QLatin1String(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
