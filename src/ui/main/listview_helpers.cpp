/*
 * Helpers for flat QTreeWidget lists whose items carry a key per column in Qt::UserRole and a tag
 * in ListTagRole. Reordering numbers an order column by position, swaps two numbers and sorts.
 * Moving members copies items to the target and deletes them from the source; a bulk move first
 * tags selected items "In", up to a limit.
 */
#include "ui/main/listview_helpers.h"

#include <QTreeWidget>

namespace {

// Tag that marks an item chosen to move.
const QString kMarkIn = QStringLiteral("In");

void Select(QTreeWidget& list, QTreeWidgetItem* item) {
    // Makes the item current and its whole row the only selection.
    list.setCurrentItem(item, 0, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

// Appends a copy of item (key, text, both sub-items) to target.
void AppendCopy(QTreeWidget& target, const QTreeWidgetItem& item) {
    // The tag is not copied, so the new item starts untagged.
    AddListItem(target, ListItemKey(item), item.text(0), ListSubItemKey(item, 1), item.text(1),
                ListSubItemKey(item, 2), item.text(2));
}

void ExchangeWithItem(QTreeWidget& list, int16_t orderColumn, int16_t itemNo, int16_t otherNo) {
    const int count = list.topLevelItemCount();
    // Numbers every item by its current position first (0001, 0002, ...), whatever the column
    // held, so the swap and sort work from known values; zero-padded four digits keep text order
    // equal to numeric order up to 9999.
    for (int i = 0; i < count; ++i)
        list.topLevelItem(i)->setText(orderColumn, QStringLiteral("%1").arg(i + 1, 4, 10, QChar(u'0')));
    // itemNo is one-based; moving up from item 1 or down from the last finds no neighbour and
    // stops after the renumbering.
    QTreeWidgetItem* a = list.topLevelItem(itemNo - 1);
    QTreeWidgetItem* b = list.topLevelItem(otherNo - 1);
    if (!a || !b) return;
    const QString t = a->text(orderColumn);
    a->setText(orderColumn, b->text(orderColumn));
    b->setText(orderColumn, t);
    // After the swap, sorting by the column moves the two items into each other's places.
    SortListView(list, orderColumn);
}

}  // namespace

QTreeWidgetItem* AddListItem(QTreeWidget& list, const QString& key, const QString& text, const QString& key1,
                             const QString& text1, const QString& key2, const QString& text2) {
    auto* item = new QTreeWidgetItem(&list);
    item->setText(0, text);
    item->setData(0, Qt::UserRole, key);
    item->setText(1, text1);
    item->setData(1, Qt::UserRole, key1);
    item->setText(2, text2);
    item->setData(2, Qt::UserRole, key2);
    return item;
}

QString ListItemKey(const QTreeWidgetItem& item) { return item.data(0, Qt::UserRole).toString(); }
QString ListSubItemKey(const QTreeWidgetItem& item, int subItem) { return item.data(subItem, Qt::UserRole).toString(); }
QString ListItemTag(const QTreeWidgetItem& item) { return item.data(0, ListTagRole).toString(); }
void SetListItemTag(QTreeWidgetItem& item, const QString& tag) { item.setData(0, ListTagRole, tag); }

void SortListView(QTreeWidget& list, int16_t column) {
    list.sortItems(column, Qt::AscendingOrder);
    // Sorts once and turns automatic sorting off, so later additions stay where they are appended.
    list.setSortingEnabled(false);
}

void MoveListItemUp(QTreeWidget& list, int16_t orderColumn, int16_t itemNo) {
    ExchangeWithItem(list, orderColumn, itemNo, static_cast<int16_t>(itemNo - 1));
}

void MoveListItemDown(QTreeWidget& list, int16_t orderColumn, int16_t itemNo) {
    ExchangeWithItem(list, orderColumn, itemNo, static_cast<int16_t>(itemNo + 1));
}

void DelListItem(QTreeWidget& list) {
    QTreeWidgetItem* item = list.currentItem();
    if (!item) return;
    const int i = list.indexOfTopLevelItem(item);
    const int count = list.topLevelItemCount();
    // The selection moves to the next item, or to the first when the last is deleted, before the
    // item is removed; a single remaining item leaves nothing selected.
    if (i + 1 < count) Select(list, list.topLevelItem(i + 1));
    else if (count >= 2) Select(list, list.topLevelItem(0));
    delete list.takeTopLevelItem(i);
}

int16_t SelListItemIn(QTreeWidget& list, int16_t memberCount, int32_t limit) {
    // free is the room left in the target; for example, limit 16 with 14 members tags at most the
    // first two selected items. Returns the one-based position of the last tagged item, or 0 when
    // none was tagged.
    int32_t free = limit - memberCount;
    int16_t last = 0;
    for (int i = 0; free > 0 && i < list.topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = list.topLevelItem(i);
        if (!item->isSelected()) continue;
        SetListItemTag(*item, kMarkIn);
        last = static_cast<int16_t>(i + 1);
        --free;
    }
    return last;
}

void MoveListMember(QTreeWidget& source, QTreeWidget& target, int16_t mode, int32_t limit) {
    // Mode 0 moves only the current item and ignores the limit.
    if (mode == 0) {
        QTreeWidgetItem* item = source.currentItem();
        if (!item) return;
        AppendCopy(target, *item);
        DelListItem(source);
        return;
    }

    // A result of 0 means nothing was tagged, so there is nothing to move.
    if (SelListItemIn(source, static_cast<int16_t>(target.topLevelItemCount()), limit) == 0) return;

    // Keep a selection in the source on an item that stays there.
    if (QTreeWidgetItem* current = source.currentItem(); current && ListItemTag(*current) == kMarkIn) {
        const int at = source.indexOfTopLevelItem(current);
        QTreeWidgetItem* next = nullptr;
        for (int i = at; !next && i < source.topLevelItemCount(); ++i)
            if (ListItemTag(*source.topLevelItem(i)) != kMarkIn) next = source.topLevelItem(i);
        for (int i = 0; !next && i < at; ++i)
            if (ListItemTag(*source.topLevelItem(i)) != kMarkIn) next = source.topLevelItem(i);
        if (next) Select(source, next);
    }

    // Walks by index and does not advance after a removal, because the next item slides into
    // position i.
    for (int i = 0; i < source.topLevelItemCount();) {
        QTreeWidgetItem* item = source.topLevelItem(i);
        if (ListItemTag(*item) != kMarkIn) {
            ++i;
            continue;
        }
        SetListItemTag(*item, QString());
        AppendCopy(target, *item);
        delete source.takeTopLevelItem(i);
    }
}
