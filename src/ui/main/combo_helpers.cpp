/*
 * Reads and sets combo boxes whose entries pair a display text with a decimal value kept as text
 * in Qt::UserRole. Index lookups check the range first (Inside), so -1 or out-of-range indexes
 * give a fallback instead of failing, and numeric values go through GetComboEntryValue. The
 * setters scan the entries in order and select the first match.
 */
#include "ui/main/combo_helpers.h"

#include <QComboBox>
#include <QTreeWidget>

#include <limits>

namespace {

bool Inside(const QComboBox& combo, int i) { return i >= 0 && i < combo.count(); }

bool EntryIs(const QComboBox& combo, int i, const QString& text, int32_t value) {
    // Both columns must match; an entry whose value text is not a number compares as 0.
    return combo.itemText(i) == text && GetComboEntryValue(combo, i) == value;
}

}  // namespace

QString Get_ComboText(const QComboBox& combo, int16_t index) {
    if (combo.count() == 0) return QString();
    if (index >= 0 && index < combo.count()) return combo.itemText(index);
    return combo.itemText(0);
}

void AddComboEntry(QComboBox& combo, const QString& text, const QString& value) { combo.addItem(text, value); }

void AddComboEntry(QComboBox& combo, const QString& text, int32_t value) {
    // Stores the number as decimal text, so GetComboEntryValue parses it back; e.g. 42 becomes
    // "42".
    combo.addItem(text, QString::number(value));
}

QString GetComboEntryValueText(const QComboBox& combo, int i) {
    return Inside(combo, i) ? combo.itemData(i, Qt::UserRole).toString() : QString();
}

int32_t GetComboEntryValue(const QComboBox& combo, int i) {
    bool ok = false;
    // Trims spaces and parses as 64-bit first, so " 12 " gives 12, while "abc", "" or 3000000000
    // (beyond int32) give 0.
    const qlonglong v = GetComboEntryValueText(combo, i).trimmed().toLongLong(&ok);
    if (!ok || v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) return 0;
    return static_cast<int32_t>(v);
}

QString GetComboListItem(const QComboBox& combo, int16_t index) { return Get_ComboText(combo, index); }

QString GetComboListText(int16_t index, const QComboBox& combo, int16_t fallbackIndex) {
    if (Inside(combo, index)) return combo.itemText(index);
    return Inside(combo, fallbackIndex) ? combo.itemText(fallbackIndex) : QString();
}

QString GetComboTextByValue(const QComboBox& combo, const QString& text, const QString& defaultText,
                            const QString& excludedText) {
    if (combo.count() == 0) return QString();
    // Exclusion applies only when the excluded text is non-empty and equals the searched text;
    // then the loop takes the first entry that differs from it.
    const bool exclude = !excludedText.isEmpty() && excludedText == text;
    for (int i = 0; i < combo.count(); ++i) {
        const QString entry = combo.itemText(i);
        if (exclude ? entry != text : entry == text) return entry;
    }
    return defaultText.isEmpty() ? combo.itemText(0) : defaultText;
}

void SetComboText(QComboBox& combo, const QString& text, const QString& defaultText) {
    // An empty excluded text switches exclusion off, so this is a plain search for text with the
    // default as fallback.
    const QString shown = GetComboTextByValue(combo, text, defaultText, QString());
    if (shown.isEmpty()) {
        combo.setCurrentIndex(-1);
        return;
    }
    for (int i = 0; i < combo.count(); ++i) {
        if (combo.itemText(i) == shown) {
            combo.setCurrentIndex(i);
            return;
        }
    }
    // A default text that is no entry: an editable combo shows it, a fixed list shows nothing.
    if (combo.isEditable()) combo.setEditText(shown);
    else combo.setCurrentIndex(-1);
}

int16_t GetComboValue(const QComboBox& combo, int16_t defaultValue) {
    if (!Inside(combo, combo.currentIndex())) return defaultValue;
    return static_cast<int16_t>(GetComboEntryValue(combo, combo.currentIndex()));
}

ComboChoice GetComboIndexValue(const QComboBox& combo) {
    const int i = combo.currentIndex();
    if (!Inside(combo, i)) return {};
    return {combo.itemText(i), GetComboEntryValue(combo, i)};
}

void SetComboByValue(QComboBox& combo, const QString& text, int32_t value) {
    if (combo.count() == 0) {
        combo.setCurrentIndex(-1);
        return;
    }
    for (int i = 0; i < combo.count(); ++i) {
        if (EntryIs(combo, i, text, value)) {
            combo.setCurrentIndex(i);
            return;
        }
    }
    // No entry has both text and value: falls back to entry 0 rather than leaving nothing
    // selected.
    combo.setCurrentIndex(0);
}

void SetComboByValue2(QComboBox& combo, int32_t value) {
    if (combo.count() == 0) {
        combo.setCurrentIndex(-1);
        return;
    }
    for (int i = 0; i < combo.count(); ++i) {
        if (GetComboEntryValue(combo, i) == value) {
            combo.setCurrentIndex(i);
            return;
        }
    }
    combo.setCurrentIndex(0);
}

int16_t GetComboIndexByText(const QComboBox& combo, const QString& text, int16_t defaultValue) {
    if (combo.count() == 0 || text.isEmpty()) return defaultValue;
    for (int i = 0; i < combo.count(); ++i)
        if (combo.itemText(i) == text) return static_cast<int16_t>(i);
    return 0;
}

void CopyComboList(const QComboBox& source, QComboBox& target) {
    target.clear();
    for (int i = 0; i < source.count(); ++i)
        target.addItem(source.itemText(i), source.itemData(i, Qt::UserRole));
}

void FillComboFromList(const QTreeWidget& list, QComboBox& combo, const ComboChoice& own, const ComboChoice& other) {
    combo.clear();
    for (int i = 0; i < list.topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = list.topLevelItem(i);
        // Tree column 1 becomes the display text and column 0 the value text.
        combo.addItem(item->text(1), item->text(0));
    }
    // A refilled list starts without a selection (QComboBox selects its first entry on its own).
    combo.setCurrentIndex(-1);
    if (combo.count() > 0) SelectComboEntry(combo, own, other);
}

void SelectComboEntry(QComboBox& combo, const ComboChoice& own, const ComboChoice& other) {
    if (combo.count() == 0) {
        combo.setCurrentIndex(-1);
        return;
    }
    // The other combo's choice only counts when it has a text and a value other than -1, the
    // ComboChoice form of nothing selected.
    const bool otherIsChoice = !other.Text.isEmpty() && other.Value != -1;
    // When both combos hold the same choice, this one moves to the first entry differing from it
    // in text and in value; e.g. own = other = ("A",1) over ("A",1),("B",2) selects ("B",2).
    if (otherIsChoice && own == other) {
        for (int i = 0; i < combo.count(); ++i) {
            if (combo.itemText(i) != other.Text && GetComboEntryValue(combo, i) != other.Value) {
                combo.setCurrentIndex(i);
                return;
            }
        }
    }
    for (int i = 0; i < combo.count(); ++i) {
        if (EntryIs(combo, i, own.Text, own.Value)) {
            combo.setCurrentIndex(i);
            return;
        }
    }
    // A single entry is taken even when it matches the other combo's choice.
    if (combo.count() == 1) {
        combo.setCurrentIndex(0);
        return;
    }
    // Otherwise the first entry differing from the other choice in both columns; when none does,
    // the selection stays as it was (after a refill, none).
    for (int i = 0; i < combo.count(); ++i) {
        if (combo.itemText(i) != other.Text && GetComboEntryValue(combo, i) != other.Value) {
            combo.setCurrentIndex(i);
            return;
        }
    }
}
