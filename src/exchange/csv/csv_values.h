#pragma once
// Conversions the column setters share. Numbers are read from numeric text only and rounded to whole
// numbers with halves to the even neighbour; a value outside its field is a CsvValueError.
#include "exchange/csv/csv_columns.h"

#include <QString>

#include <cstdint>

// The value of a numeric text; false for any other text, the empty one included.
bool CsvNumber(const QString& text, double& value);
int32_t CsvRoundInt32(double value);
uint8_t CsvRoundByte(double value);
// A text stored "with NUL": a shorter text ends inside the field, a full-length one loses the NUL.
inline QString WithNul(const QString& text) { return text + QChar(u'\0'); }
