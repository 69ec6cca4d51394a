#pragma once
// The texts that frame a list grid: the captions of its header row and the labels of its rows.
//
// The caption of column c of list k is language text base(k) + c, base(k) = 10000 + 100 * k;
// the contact database (17) shares the captions of the contacts (5), the encryption codes (20)
// those of the AES keys (16). The radius caption of the zone bars carries its unit, read from the
// optional-settings editor's copy of Option. The last column of every grid is a filler without
// caption. Row labels are those of GetRowNoText; only the contact database counts pages.
#include "app/row_labels.h"

#include <QString>
#include <QStringList>

#include <cstdint>

// Language key of the caption of column c of list `list`, without the radius unit.
int32_t GridHeadCaptionKey(int16_t list, int16_t column);
// Caption of column c of list `list` (c = 0 is the corner above the labels).
QString GetGridHeadCaption(int16_t list, int16_t column);
// Captions of a header row of `columnCount` columns: columns 0 .. columnCount - 2 captioned, the
// filler column "".
QStringList GetGridHeadTexts(int16_t list, int16_t columnCount);
// Label of grid row `row` (record number) of list `list` as the main window shows it: the contact
// database on the page given, every other list without a page.
QString GetGridRowLabel(int16_t list, int32_t row, int16_t page = 0);
