#pragma once
// The satellite grid's cells: what each column shows of a row, which editor it opens and how an
// edit is stored. The window only places the editors.
#include "tools/satellites/satellite_table.h"

#include <QString>
#include <QStringList>

constexpr int kSatGridColumns = 15;

const QStringList& SatelliteGridCaptions();
// Widths of the columns in twips.
int SatelliteGridWidth(int column);

// Column 0 is the ID (row + 1).
QString SatelliteCellText(const SatelliteRecord& row, int rowIndex, int column);

enum class SatCellEditor { None, List, Frequency };
// The editor of a cell: none for the ID and name, a tone list only while the row's kind selects it.
SatCellEditor SatelliteCellEditorKind(const SatelliteRecord& row, int column);
// The entries of a list editor (empty for other cells) and the entry the field holds.
const QStringList& SatelliteCellList(int column);
int SatelliteCellIndex(const SatelliteRecord& row, int column);
void SetSatelliteCellIndex(SatelliteRecord& row, int column, int index);
// A frequency typed or pasted: only its digits, at most 8 of them; empty means no frequency.
QString FrequencyEditText(const QString& text);
void SetSatelliteCellText(SatelliteRecord& row, int column, const QString& text);

void SetAllWriteMarks(SatelliteTable& table, bool marked);
