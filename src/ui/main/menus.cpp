/*
 * Builds the main window's menus from one fixed table and gives them translated captions with
 * access keys. BuildMainMenus walks the table in order, so each item's parent menu must already be
 * built; every non-separator action starts with its numeric caption key as text and an empty "tag"
 * property. ApplyMenuLanguage must run after the build. It passes each action's tag and text
 * through the form-language lookup and keeps what comes back. It then groups the actions into
 * levels (the bar, then each menu's items) so that WithAccessKeys gives distinct letters within
 * each level.
 */
#include "ui/main/menus.h"

#include "app/form_language.h"

#include <QAction>
#include <QSet>
#include <QMenu>
#include <QMenuBar>

#include <algorithm>

namespace {

// Shorthand for the table's three flag columns, so that each row stays on one line.
constexpr bool Y = true;
constexpr bool N = false;

// Order matters: each top-level menu comes before its items, because the build and the level
// grouping both look up the parent among rows already handled. A key of 0 makes a separator. Rows
// marked not visible are still built, only hidden.
const std::vector<MenuItemInfo> kItems = {
    // name, parent, key, shortcut, visible, enabled, changes the codeplug
    {"mnuFile", nullptr, 1000, "", Y, Y, N},
    {"mnuFileNew", "mnuFile", 1001, "Ctrl+N", Y, Y, Y},
    {"mnuFileOpen", "mnuFile", 1002, "Ctrl+O", Y, Y, Y},
    {"mnuFileSave", "mnuFile", 1003, "Ctrl+S", Y, Y, Y},
    {"mnuFileSaveAs", "mnuFile", 1004, "", Y, Y, Y},
    {"mnuFileBar0", "mnuFile", 0, "", N, Y, N},
    {"mnuFilePrint", "mnuFile", 1005, "", N, Y, N},
    {"mnuFileBar1", "mnuFile", 0, "", Y, Y, N},
    {"mnuFileExit", "mnuFile", 1006, "", Y, Y, Y},
    {"MnuModel", nullptr, 1060, "", Y, Y, N},
    {"MnuModelInfo", "MnuModel", 1061, "", Y, Y, Y},
    {"mnuEdit", nullptr, 1010, "", N, Y, N},
    {"mnuEditCH", "mnuEdit", 1011, "", Y, Y, Y},
    {"MnuViewSetMode", "mnuEdit", 1021, "", Y, Y, Y},
    {"MnuViewRadio", "mnuEdit", 1022, "", N, Y, Y},
    {"MnuViewDTMF", "mnuEdit", 1023, "", Y, Y, Y},
    {"MnuView2Tone", "mnuEdit", 1024, "", Y, Y, Y},
    {"MnuView5Tone", "mnuEdit", 1025, "", Y, Y, Y},
    {"MnuViewScan", "mnuEdit", 2401, "", N, Y, Y},
    {"MnuViewKey", "mnuEdit", 5002, "", Y, Y, Y},
    {"MnuViewAlert", "mnuEdit", 2601, "", N, Y, Y},
    {"MnuViewToneTip", "mnuEdit", 10221, "", N, Y, Y},
    {"MnuCommBook", "mnuEdit", 1804, "", N, Y, Y},
    {"MnuEMg", "mnuEdit", 1028, "", N, Y, Y},
    {"mnuTestData", "mnuEdit", 8001, "", Y, Y, Y},
    {"MnuSet", nullptr, 1030, "", Y, Y, N},
    {"MnuSetCom", "MnuSet", 1031, "", Y, Y, Y},
    {"MnuSetLanguage", "MnuSet", 1032, "", Y, Y, Y},
    {"MnuSetInit", "MnuSet", 1033, "", Y, Y, Y},
    {"mnuPro", nullptr, 1040, "", Y, Y, N},
    {"mnuProRead", "mnuPro", 1041, "", Y, Y, Y},
    {"MnuProWrite", "mnuPro", 1042, "", Y, Y, Y},
    {"mnuProReadReset", "mnuPro", 1043, "", N, Y, Y},
    {"mnuProWriteReset", "mnuPro", 1044, "", N, Y, Y},
    {"MnuTool", nullptr, 29000, "", Y, Y, N},
    {"MnuToolRec", "MnuTool", 29001, "", N, N, Y},
    {"MnuToolAprx", "MnuTool", 29014, "", Y, Y, Y},
    {"MnuToolIn", "MnuTool", 29002, "", Y, Y, Y},
    {"MnuToolOut", "MnuTool", 29003, "", Y, Y, Y},
    {"MnuToolMode", "MnuTool", 29004, "", Y, Y, Y},
    {"MnuToolExtended", "MnuTool", 29005, "", Y, Y, Y},
    {"MnuToolUpdate", "MnuTool", 29006, "", Y, Y, Y},
    {"MnuToolBootImage", "MnuTool", 29007, "", Y, Y, Y},
    {"MnuToolDefaultCH", "MnuTool", 29008, "", Y, Y, Y},
    {"MnuToolAnnex", "MnuTool", 29009, "", Y, Y, Y},
    {"MnuToolCHPic", "MnuTool", 29010, "", Y, Y, Y},
    {"MnuToolCHPic1", "MnuTool", 29013, "", Y, Y, Y},
    {"MnuToolFont", "MnuTool", 29011, "", Y, Y, Y},
    {"MnuToolZoneHide", "MnuTool", 29015, "", Y, Y, Y},
    {"MnuToolChannelAlias", "MnuTool", 29016, "", Y, Y, Y},
    {"MnuToolExport", "MnuTool", 29012, "", Y, Y, Y},
    {"MnuToolGps", "MnuTool", 29017, "", Y, Y, Y},
    {"menjsondata", "MnuTool", 29018, "", Y, Y, Y},
    {"MnuListEdit", nullptr, 29400, "", Y, Y, N},
    {"MnuLECopy", "MnuListEdit", 29401, "Ctrl+C", Y, Y, Y},
    {"MnuLECut", "MnuListEdit", 29402, "Ctrl+X", Y, Y, Y},
    {"MnuLEPaste", "MnuListEdit", 29403, "Ctrl+V", Y, Y, Y},
    {"MnuLEInsert", "MnuListEdit", 29405, "Ctrl+I", Y, Y, Y},
    {"MnuLEDelete", "MnuListEdit", 29404, "Del", Y, Y, Y},
    {"MnuLEup", "MnuListEdit", 29406, "Ctrl+U", Y, Y, Y},
    {"MnuLEdown", "MnuListEdit", 29407, "Ctrl+D", Y, Y, Y},
    {"MnuView", nullptr, 1020, "", Y, Y, N},
    {"MnuViewToolBar", "MnuView", 1026, "", Y, Y, N},
    {"MnuViewStatusBar", "MnuView", 1027, "", Y, Y, N},
    {"MnuViewQuickHelp", "MnuView", 1029, "", Y, Y, N},
    {"MnuHelp", nullptr, 1050, "", Y, Y, N},
    {"MnuHelpContent", "MnuHelp", 1051, "", N, Y, N},
    {"MnuHelpAbout", "MnuHelp", 1052, "", Y, Y, N},
    {"MnuHelpAutoTest", "MnuHelp", 1053, "", Y, Y, Y},
};

// A character an access key can be: a digit, or a letter of an alphabet with keyboard letters.
bool KeyCandidate(QChar c) {
    // Within ASCII any letter or digit qualifies; beyond it only letters of the Latin, Greek or
    // Cyrillic scripts do, so an accented Latin letter can be a key and a CJK character cannot.
    if (c.unicode() < 128) return c.isLetterOrNumber();
    const QChar::Script s = c.script();
    return c.isLetter() && (s == QChar::Script_Latin || s == QChar::Script_Greek || s == QChar::Script_Cyrillic);
}

// Case folding makes 'F' and 'f' one key, so two captions of a level never get keys that differ
// only in case.
QChar KeyOf(QChar c) { return c.toCaseFolded(); }

// The position of the character after the caption's own "&", -1 when it marks none.
qsizetype OwnKeyAt(const QString& caption) {
    // A trailing "&" is never examined as a mark, because the loop needs a following character.
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != u'&') continue;
        // "&&" is an escaped ampersand and is skipped whole, so "A&&B" marks no key.
        if (caption[i + 1] == u'&') {
            ++i;
            continue;
        }
        // Only a letter or digit after "&" counts as a mark; for example "Save &As" returns 6.
        if (caption[i + 1].isLetterOrNumber()) return i + 1;
    }
    return -1;
}

// Doubles each "&" that is neither part of "&&" nor the mark of a key.
QString EscapeLoneAmpersands(const QString& caption) {
    // Each character is copied. After a "&" the next "&" is copied too when the two form "&&". A
    // second "&" is added when the "&" is last or comes before a character that is not a letter or
    // digit. For example, "R & D" becomes "R && D".
    QString out;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        out += caption[i];
        if (caption[i] != u'&') continue;
        if (i + 1 < caption.size() && caption[i + 1] == u'&') {
            out += caption[++i];
        } else if (i + 1 >= caption.size() || !caption[i + 1].isLetterOrNumber()) {
            out += u'&';
        }
    }
    return out;
}

// Shows the caption key number until the caption pass replaces it, and starts the tag empty; the
// caption pass reads both.
void SetKeyCaption(QAction* action, int32_t key) {
    action->setText(QString::number(key));
    action->setProperty("tag", QString());
}

}   // namespace

const std::vector<MenuItemInfo>& MainMenuItems() { return kItems; }

// A top-level row makes a menu and records both the menu and its menuAction under the row's name.
// Any other row adds a separator or an action to its parent menu, which must already be in
// m.menus.
MainMenus BuildMainMenus(QMenuBar* bar, QWidget* owner) {
    MainMenus m;
    for (const MenuItemInfo& info : kItems) {
        const QString name = QString::fromLatin1(info.name);
        if (!info.parent) {
            // Only MnuListEdit stays off the bar; as a child of owner it is deleted with that
            // widget.
            const bool onBar = name != QLatin1String("MnuListEdit");
            QMenu* menu = onBar ? bar->addMenu(QString()) : new QMenu(owner);
            menu->setObjectName(name);
            QAction* action = menu->menuAction();
            action->setObjectName(name);
            SetKeyCaption(action, info.key);
            action->setVisible(info.visible);
            action->setEnabled(info.enabled);
            m.menus.insert(name, menu);
            m.items.insert(name, action);
            continue;
        }
        QMenu* menu = m.menus.value(QString::fromLatin1(info.parent));
        // Separators get no caption and no tag, and ApplyMenuLanguage skips them.
        QAction* action = info.key == 0 ? menu->addSeparator() : menu->addAction(QString());
        action->setObjectName(name);
        if (info.key != 0) SetKeyCaption(action, info.key);
        // An empty shortcut string leaves the action without a shortcut.
        if (*info.shortcut) {
            action->setShortcut(QKeySequence(QString::fromLatin1(info.shortcut)));
            // The list-edit keys are the grid's (its menu is never on the bar); the menu only shows them.
            if (QLatin1String(info.parent) == QLatin1String("MnuListEdit"))
                action->setShortcutContext(Qt::WidgetShortcut);
        }
        action->setVisible(info.visible);
        action->setEnabled(info.enabled);
        // Kept as a dynamic property, so the flag can be read back from the action alone.
        action->setProperty("changesCodeplug", info.changesCodeplug);
        m.items.insert(name, action);
    }
    return m;
}

// Captions are handled in list order, so earlier captions get first choice of the free letters.
QStringList WithAccessKeys(const QStringList& captions) {
    QStringList out = captions;
    QSet<QChar> used;
    // Keys that any caption of the level already marks are collected first, so no caption that
    // needs a key can take one of them, even when it comes earlier in the list.
    for (const QString& c : captions)
        if (const qsizetype at = OwnKeyAt(c); at >= 0) used.insert(KeyOf(c[at]));
    for (QString& caption : out) {
        if (OwnKeyAt(caption) >= 0) continue;
        // Escaping comes before the search, so an ampersand in the text cannot be read as a key
        // mark once the chosen "&" is inserted.
        caption = EscapeLoneAmpersands(caption);
        qsizetype chosen = -1;
        // Pass 0 accepts only free characters that begin a word; pass 1 accepts any free
        // candidate. For example, with "&File" in the level, "Format" finds its F used and no
        // other word start, so pass 1 takes 'o', giving "F&ormat".
        for (int pass = 0; pass < 2 && chosen < 0; ++pass) {
            for (qsizetype i = 0; i < caption.size(); ++i) {
                const QChar c = caption[i];
                if (c == u'&' || !KeyCandidate(c) || used.contains(KeyOf(c))) continue;
                // A word begins at the start of the caption or after any character that is not a
                // letter or digit, such as a space or "(".
                const bool beginsWord = i == 0 || !caption[i - 1].isLetterOrNumber();
                if (pass == 0 && !beginsWord) continue;
                chosen = i;
                break;
            }
        }
        // With no free candidate (all letters used, or only symbols), the caption keeps its
        // escaping but gets no key.
        if (chosen < 0) continue;
        used.insert(KeyOf(caption[chosen]));
        // The key is recorded before the mark is inserted, so later captions of the level avoid
        // it.
        caption.insert(chosen, u'&');
    }
    return out;
}

void ApplyMenuLanguage(const MainMenus& menus) {
    // In the caption pass, each action is handled on its own, so the hash's order does not matter.
    // The tag and current text go to SetFormLanguageItem as a Menu item, and the tag and caption
    // it leaves in the item are written back.
    for (QAction* action : menus.items) {
        if (action->isSeparator()) continue;
        CaptionItem item;
        item.kind = CaptionKind::Menu;
        item.tag = action->property("tag").toString();
        item.caption = action->text();
        SetFormLanguageItem(item);
        action->setProperty("tag", item.tag);
        action->setText(item.caption);
    }

    // The levels: the bar's menus and the items of each menu (the list-edit menu opens on its own
    // and shows no caption of its own). Shown items choose their letters first.
    std::vector<std::vector<QAction*>> levels(1);
    // Levels are built by walking kItems, not the hash, so each level keeps the table's order.
    QHash<QString, size_t> levelOfMenu;
    for (const MenuItemInfo& info : kItems) {
        QAction* action = menus.Item(QString::fromLatin1(info.name));
        if (!action || action->isSeparator()) continue;
        if (!info.parent) {
            if (QLatin1String(info.name) != QLatin1String("MnuListEdit")) levels[0].push_back(action);
            // levels.size() before emplace_back is the index of the level about to be added;
            // mnuFile, the first menu, gets level 1. MnuListEdit gets a level too, although it is
            // not in level 0.
            levelOfMenu.insert(QString::fromLatin1(info.name), levels.size());
            levels.emplace_back();
        } else {
            // An item joins its parent menu's level, which exists already because the parent row
            // comes earlier in kItems.
            levels[levelOfMenu.value(QString::fromLatin1(info.parent))].push_back(action);
        }
    }
    for (std::vector<QAction*>& level : levels) {
        // stable_partition moves shown actions to the front and keeps table order within both
        // groups, so shown items pick their letters before hidden ones, which take what is left.
        std::stable_partition(level.begin(), level.end(), [](QAction* a) { return a->isVisible(); });
        QStringList captions;
        for (QAction* a : level) captions << a->text();
        const QStringList keyed = WithAccessKeys(captions);
        // keyed holds one caption per action in the same order, so index i maps back to level[i];
        // only the texts change, not the menus' layout.
        for (size_t i = 0; i < level.size(); ++i) level[i]->setText(keyed[static_cast<qsizetype>(i)]);
    }
}
