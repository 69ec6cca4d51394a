/*
 * Builds the navigation tree and turns node keys back into actions. LoadShowTree places list nodes
 * under three groups through a fixed switch and adds the contact-database page nodes. It then adds
 * nodes 20 to 39 only where the language has text for them. Keys sit in TreeKeyRole: FindTreeNode
 * searches them breadth-first, and ParseTreeNodeKey decodes one into a list, a page or a command
 * number.
 */
#include "ui/main/list_tree.h"

#include "app/bands.h"
#include "app/lang_text.h"
#include "model/codeplug.h"
#include "model/edit_state.h"

#include <QTreeWidget>
#include <QTreeWidgetItem>

namespace {

// The caption of node n is language text 12000 + n.
constexpr int32_t kNodeTextBase = 12000;
// The number of page nodes listed under the contact database; ParseTreeNodeKey checks page numbers
// against the database size on its own.
constexpr int kContactPages = 25;

QTreeWidgetItem* AddNode(QTreeWidgetItem* parent, const QString& key, const QString& text) {
    auto* item = new QTreeWidgetItem(parent, QStringList{text});
    item->setData(0, TreeKeyRole, key);
    return item;
}

QTreeWidgetItem* AddListNode(QTreeWidgetItem* parent, int n) {
    return AddNode(parent, QStringLiteral("N%1").arg(n), GetLangText(kNodeTextBase + n));
}

// One-based record range of a page; with a page size of 1000, page 0 reads 1---1000 and page 2
// reads 2001---3000.
QString PageText(int page) {
    return QStringLiteral("%1---%2").arg(page * ContactPageSize + 1).arg((page + 1) * ContactPageSize);
}

}   // namespace

void LoadShowTree(QTreeWidget* tree) {
    tree->clear();
    // The root shows the model name rather than a language text.
    auto* root = new QTreeWidgetItem(tree, QStringList{Bands().ModelShowName});
    root->setData(0, TreeKeyRole, QStringLiteral("NR"));
    QTreeWidgetItem* np = AddNode(root, QStringLiteral("NP"), GetLangText(13000));
    QTreeWidgetItem* nd = AddNode(root, QStringLiteral("ND"), GetLangText(13001));
    QTreeWidgetItem* na = AddNode(root, QStringLiteral("NA"), GetLangText(13002));

    // The lists 0..19; 7, 9, 10, 11 and 14 have no node of their own here.
    for (int n = 0; n <= 19; ++n) {
        // Some lists are added inside another list's case so they sit beside it: 19 before 6, 34
        // before 1, 32 and 16 before 8. The order of the calls is the order of the children.
        switch (n) {
        case 0:
        case 2:
        case 3:
        case 13:
        case 18:
            AddListNode(np, n);
            break;
        case 6:
            AddListNode(np, 19);
            AddListNode(np, 6);
            break;
        case 4:
            AddListNode(na, n);
            break;
        case 1:
            AddListNode(nd, 34);
            AddListNode(nd, 1);
            break;
        case 16:
            AddListNode(nd, 32);
            AddListNode(nd, 16);
            AddListNode(nd, 8);
            break;
        case 5:
        case 12:
        case 15:
            AddListNode(nd, n);
            break;
        case 17: {
            QTreeWidgetItem* db = AddListNode(nd, n);
            // The key is C17 followed by the page, for example C173 for page 3; ParseTreeNodeKey
            // reads the two characters after the letter as the list.
            for (int p = 0; p < kContactPages; ++p) AddNode(db, QStringLiteral("C17%1").arg(p), PageText(p));
            db->setExpanded(true);
            break;
        }
        default:
            break;   // 7, 8, 9, 10, 11, 14, 19
        }
    }
    // Settings windows and the last lists, each only when the language names it.
    for (int n = 20; n <= 39; ++n) {
        // 25 gets no node, and 34 and 32 were already added in the first loop.
        if (n == 25 || n == 34 || n == 32) continue;
        const QString text = GetLangText(kNodeTextBase + n);
        // An empty text leaves the node out, so a language can omit a window.
        if (text.isEmpty()) continue;
        switch (n) {
        case 20:
        case 21:
        case 26:
        case 27:
        case 28:
        case 29:
        case 33:
            AddNode(np, QStringLiteral("N%1").arg(n), text);
            break;
        case 22:
        case 23:
        case 24:
            AddNode(na, QStringLiteral("N%1").arg(n), text);
            break;
        default:
            AddNode(nd, QStringLiteral("N%1").arg(n), text);
            break;
        }
    }
    root->setExpanded(true);
    np->setExpanded(true);
}

QTreeWidgetItem* FindTreeNode(QTreeWidget* tree, const QString& key) {
    // Breadth-first: if keys repeat, the first match in level order wins.
    QList<QTreeWidgetItem*> pending;
    for (int i = 0; i < tree->topLevelItemCount(); ++i) pending << tree->topLevelItem(i);
    while (!pending.isEmpty()) {
        QTreeWidgetItem* item = pending.takeFirst();
        if (item->data(0, TreeKeyRole).toString() == key) return item;
        for (int i = 0; i < item->childCount(); ++i) pending << item->child(i);
    }
    return nullptr;
}

TreeNodeAction ParseTreeNodeKey(const QString& key) {
    TreeNodeAction action;
    // Drops the leading letter; for NR and the group keys the rest is not numeric, so they yield
    // Nothing.
    const QString s = key.mid(1);
    bool numeric = false;
    // A rest longer than two characters is a page key: C173 gives list 17, page 3, while N20 has
    // the rest 20 of length 2 and takes the plain path.
    if (s.size() > 2) {   // a page node: the list in two characters, the page in the rest
        const int list = s.left(2).toInt(&numeric);
        if (!numeric) return action;
        const int page = s.mid(2).toInt(&numeric);
        // Only the contact database has pages, and a page must start inside its default size.
        if (!numeric || list != ListContactDatabase || page < 0 ||
            page * ContactPageSize >= ContactDatabase::DefaultSize)
            return action;
        action.kind = TreeNodeAction::ShowPage;
        action.list = static_cast<int16_t>(list);
        action.page = static_cast<int16_t>(page);
        return action;
    }
    const int n = s.toInt(&numeric);
    if (!numeric) return action;
    // 0 to 19 are lists as they stand; 32 and 33 map to named lists; 20 to 31 except 25, and 34,
    // are commands; anything else is Nothing.
    if (n >= 0 && n <= 19) {
        action.kind = TreeNodeAction::ShowList;
        action.list = static_cast<int16_t>(n);
    } else if (n == 32) {
        action.kind = TreeNodeAction::ShowList;
        action.list = ListEncryptionCodes;
    } else if (n == 33) {
        action.kind = TreeNodeAction::ShowList;
        action.list = ListGpsZoneBars;
    } else if ((n >= 20 && n <= 31 && n != 25) || n == 34) {
        action.kind = TreeNodeAction::Command;
        action.node = n;
    }
    return action;
}
