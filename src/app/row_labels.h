#pragma once
// Row labels of the list grids and record editors.
#include <QString>

#include <cstdint>

// Label of record number index (1-based) of list `list`: channels 4001 and 4002 are "VFO A" and
// "VFO B", FM channels from 101 on "VFO1"..., every other list page * 20000 + index.
QString GetRowNoText(int16_t list, int32_t index, int16_t page);
