#pragma once
// Small helpers on combo boxes.
//
// Two-column combo boxes: each entry has a display text (its item text, "column 0") and a value
// text (its Qt::UserRole data, "column 1": a decimal number as text). Entries are numbered from 0;
// the selected entry is currentIndex(), -1 for none.
#include <QString>

#include <cstdint>

class QComboBox;
class QTreeWidget;

// The text of entry index; of entry 0 when index is out of range; "" for an empty combo box.
QString Get_ComboText(const QComboBox& combo, int16_t index);

// The selection of a two-column combo box: ("", -1) means nothing selected.
struct ComboChoice {
    QString Text;
    int32_t Value = -1;
    bool operator==(const ComboChoice&) const = default;
};

// Appends an entry with its display text and its value.
void AddComboEntry(QComboBox& combo, const QString& text, const QString& value);
void AddComboEntry(QComboBox& combo, const QString& text, int32_t value);
// The value text of entry i ("" outside the list) and its number (0 when it is not one).
QString GetComboEntryValueText(const QComboBox& combo, int i);
int32_t GetComboEntryValue(const QComboBox& combo, int i);

// "" for an empty list; the text of entry 0 for an index outside the list; else entry index.
QString GetComboListItem(const QComboBox& combo, int16_t index);
// The text of entry index when it lies in the list, else that of entry fallbackIndex ("" when that
// lies outside too).
QString GetComboListText(int16_t index, const QComboBox& combo, int16_t fallbackIndex);
// "" for an empty list. With a non-empty excluded text equal to text: the first entry whose text
// differs. Otherwise the first entry whose text equals text. No such entry: the default text when
// not empty, else entry 0's text.
QString GetComboTextByValue(const QComboBox& combo, const QString& text, const QString& defaultText,
                            const QString& excludedText);
// Shows GetComboTextByValue(text, default, ""); nothing selected when that is "".
void SetComboText(QComboBox& combo, const QString& text, const QString& defaultText);
// The value of the selected entry as a 16-bit number; the default when nothing is selected.
int16_t GetComboValue(const QComboBox& combo, int16_t defaultValue);
// (text, value) of the selected entry; ("", -1) when nothing is selected.
ComboChoice GetComboIndexValue(const QComboBox& combo);
// Selects the first entry with this text and this value; entry 0 when none has both; none for an
// empty list.
void SetComboByValue(QComboBox& combo, const QString& text, int32_t value);
// Selects the first entry with this value; entry 0 when none has it; none for an empty list.
void SetComboByValue2(QComboBox& combo, int32_t value);
// The number of the first entry with this text, 0 when none has it; the default for an empty list
// or an empty text. Selects nothing.
int16_t GetComboIndexByText(const QComboBox& combo, const QString& text, int16_t defaultValue);
// Replaces the target's entries by the source's, both columns, in order.
void CopyComboList(const QComboBox& source, QComboBox& target);
// Refills the combo from a member list view, one entry per item in item order: display text =
// sub-item 1 (column 1), value = the item's text. Then selects as SelectComboEntry does.
void FillComboFromList(const QTreeWidget& list, QComboBox& combo, const ComboChoice& own, const ComboChoice& other);
// After a refill: keeps the combo's own choice when it is still there, and pulls it away from the
// other combo's choice when both name the same entry and another one exists.
void SelectComboEntry(QComboBox& combo, const ComboChoice& own, const ComboChoice& other);
