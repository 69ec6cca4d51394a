#include "ui/main/combo_helpers.h"

#include <QComboBox>

QString Get_ComboText(const QComboBox& combo, int16_t index) {
    if (combo.count() == 0) return QString();
    if (index >= 0 && index < combo.count()) return combo.itemText(index);
    return combo.itemText(0);
}
