#pragma once
// Tables for the satellite tests (on the heap: a table is 200 records).
#include "tools/satellites/satellite_table.h"

#include <memory>

inline std::unique_ptr<SatelliteTable> FreshTable() {
    auto t = std::make_unique<SatelliteTable>();
    ResetSatellites(*t);
    return t;
}

#include <QByteArray>

// A file of the tests' data folder, empty when it cannot be read.
QByteArray SatTestData(const char* name);
