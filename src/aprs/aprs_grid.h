#pragma once
// The cell texts of the received-APRS window's three grids, built from the decoded tables without
// any widget: grid 0 the messages (Kind 4), grid 1 every other report, grid 2 the weather reports.
// Row 0 is the header row; every grid keeps at least one data row, which then shows only its row
// number. The window shows these rows and the CSV export writes them.
#include "aprs/aprs_records.h"

#include <QString>
#include <QStringList>

#include <array>
#include <vector>

struct AprsGrid {
    std::vector<QStringList> Rows;   // each row has Columns cells
    int Columns = 0;
    std::vector<int> Widths;   // column widths in twips
};

// Name of a symbol: table character t ('/', '\\' or an overlay) and code character s; empty when
// t is 0 or s lies outside "!" to "~".
QString AprsSymbolName(uint8_t table, uint8_t code);
// Column 2 of a report.
QString AprsKindName(int kind);

std::array<AprsGrid, 3> BuildAprsGrids(const AprsReports& t);
