#pragma once
// Small helpers on combo boxes.
#include <QString>

#include <cstdint>

class QComboBox;

// The text of entry index; of entry 0 when index is out of range; "" for an empty combo box.
QString Get_ComboText(const QComboBox& combo, int16_t index);
