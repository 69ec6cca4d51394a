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
template <class Field>
void AssignWithNul(Field& field, const QString& text) {
    field = text;
    if (text.size() < Field::Length) field.chars[static_cast<size_t>(text.size())] = u'\0';
}
// Blanks removed at both ends and cut before the first NUL; the text itself when there is nothing
// to remove (no copy).
QString CsvTrim(const QString& text);

// Language texts of the columns, looked up once per file instead of once per field: the drivers
// call CsvTextsReset when a file starts, so a language chosen between two files is followed.
const QString& CsvText(int32_t key);
void CsvTextsReset();
