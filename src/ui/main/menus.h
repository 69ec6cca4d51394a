#pragma once
// The main window's menu bar: every item with its name, caption key (section "OTHER"), shortcut and
// design-time state. Captions are keys until the caption pass gives them their texts; the pass runs
// again after a change of language.
#include <QHash>
#include <QKeySequence>
#include <QString>

#include <cstdint>
#include <vector>

class QAction;
class QMenu;
class QMenuBar;
class QWidget;

struct MenuItemInfo {
    const char* name;
    const char* parent;     // the top-level menu; nullptr for a top-level menu
    int32_t key;            // caption key; 0 for a separator
    const char* shortcut;   // "" for none
    bool visible;           // as laid out
    bool enabled;           // as laid out
    bool changesCodeplug;   // disabled while a long job runs
};

// The tree in order, top-level menus first in their order of appearance.
const std::vector<MenuItemInfo>& MainMenuItems();

struct MainMenus {
    QHash<QString, QAction*> items;   // by item name; a top-level menu by its menu action
    QHash<QString, QMenu*> menus;     // top-level menus by name
    QAction* Item(const QString& name) const { return items.value(name); }
};

// Builds the menu bar's menus. "MnuListEdit" is built as a menu of its own that is not on the bar:
// it opens only as the grids' context menu, and its shortcuts act only while it is open.
MainMenus BuildMainMenus(QMenuBar* bar, QWidget* owner);
// The caption pass over every item (menu items keep their key in the "tag" property); then each
// menu level gets its access keys, shown items first.
void ApplyMenuLanguage(const MainMenus& menus);

// Captions of one menu level with access keys ("&File"), so that Alt and a letter reach them. A
// caption that marks its own key keeps it; the others take the first free letter that begins a
// word, else the first free letter or digit of an alphabet a keyboard types (none for a caption
// without one). A "&" that marks no key is doubled so that it shows as itself.
QStringList WithAccessKeys(const QStringList& captions);
