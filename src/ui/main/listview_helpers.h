#pragma once
// Member list views: the two lists of a member editor (available entries, members), each a
// QTreeWidget used as a flat report list. Item number n (from 1) is top-level item n - 1. An item's
// key (the record it stands for) is the Qt::UserRole data of its column 0, a sub-item's key the
// Qt::UserRole data of its column (1 or 2), and its tag the ListTagRole data of column 0; the tag
// "In" marks an item chosen for a move. A hidden ordering column, whose number the caller gives,
// holds each item's position as four digits and is the list's sort key.
// The selected item is the list's current item.
#include <QString>
#include <Qt>

#include <cstdint>

class QTreeWidget;
class QTreeWidgetItem;

constexpr int ListTagRole = Qt::UserRole + 1;

// Appends an item with its key and text and the keys and texts of sub-items 1 and 2.
QTreeWidgetItem* AddListItem(QTreeWidget& list, const QString& key, const QString& text, const QString& key1,
                             const QString& text1, const QString& key2, const QString& text2);
QString ListItemKey(const QTreeWidgetItem& item);
QString ListSubItemKey(const QTreeWidgetItem& item, int subItem);
QString ListItemTag(const QTreeWidgetItem& item);
void SetListItemTag(QTreeWidgetItem& item, const QString& tag);

// Sorts once, ascending by the texts of the column, and leaves sorting off so that items added
// later stay where they are appended.
void SortListView(QTreeWidget& list, int16_t column);
// Numbers the ordering column 0001, 0002, ... then exchanges it with the item before (Up) or after
// (Down) item itemNo and sorts: the item moves one place. The caller passes a valid item number
// (2 or more for Up, below the count for Down).
void MoveListItemUp(QTreeWidget& list, int16_t orderColumn, int16_t itemNo);
void MoveListItemDown(QTreeWidget& list, int16_t orderColumn, int16_t itemNo);
// Removes the selected item; the selection first moves to the item after it, or to item 1 when it
// is the last of two or more. Nothing happens without a selected item.
void DelListItem(QTreeWidget& list);
// Marks selected items "In", in item order, while places are free (limit - memberCount). Returns
// the number of the last item marked, 0 when none.
int16_t SelListItemIn(QTreeWidget& list, int16_t memberCount, int32_t limit);
// Mode 0: moves the selected item of source to the end of target. Any other mode: moves the
// selected items, up to the limit of target, keeping their order.
void MoveListMember(QTreeWidget& source, QTreeWidget& target, int16_t mode, int32_t limit);
