#pragma once
// The tree of lists and settings on the left of the main window.
//
// Every node carries its key in Qt::UserRole of column 0: "NR" the root (the model's name), the
// groups "NP", "ND", "NA", "N" followed by a number for a list or a settings window (text 12000 +
// number), and "C17" followed by a page number for the pages of the contact database.
#include <QString>

#include <cstdint>

class QTreeWidget;
class QTreeWidgetItem;

constexpr int TreeKeyRole = 0x0100;   // Qt::UserRole

// Clears the tree and builds it again in the language of the moment.
void LoadShowTree(QTreeWidget* tree);
// The node with the key, or nullptr.
QTreeWidgetItem* FindTreeNode(QTreeWidget* tree, const QString& key);

// What a click on a node does.
struct TreeNodeAction {
    enum Kind { Nothing, ShowList, ShowPage, Command };
    Kind kind = Nothing;
    int16_t list = -1;   // ShowList, ShowPage: the list kind
    int16_t page = 0;    // ShowPage: the contact-database page
    int32_t node = -1;   // Command: the node number (20 .. 31, 34)
};
TreeNodeAction ParseTreeNodeKey(const QString& key);
