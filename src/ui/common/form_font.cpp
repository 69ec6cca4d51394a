/*
 * Gives a window and most of its text-bearing controls the program's chosen font family, leaving
 * sizes and styles as they were. A window's font flows down to children that set none of their
 * own. Set_Form_Font therefore first pins menus, toolbars, tool buttons and scroll bars to their
 * current family, then sets the window's face, then sets the face on each child that TakesFace
 * accepts.
 */
#include "ui/common/form_font.h"

#include "app/fonts.h"
#include "app/program_state.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>

namespace {

// QToolButton derives from QAbstractButton, so it must be turned away before the wider test below
// accepts every button.
bool TakesFace(QWidget* w) {
    if (qobject_cast<QToolButton*>(w)) return false;   // toolbar buttons
    return qobject_cast<QLabel*>(w) || qobject_cast<QAbstractButton*>(w) || qobject_cast<QGroupBox*>(w) ||
           qobject_cast<QLineEdit*>(w) || qobject_cast<QTextEdit*>(w) || qobject_cast<QPlainTextEdit*>(w) ||
           qobject_cast<QAbstractSpinBox*>(w) || qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractItemView*>(w) ||
           qobject_cast<QTabWidget*>(w) || qobject_cast<QTabBar*>(w) || qobject_cast<QStatusBar*>(w);
}

bool KeepsFont(QWidget* w) {
    return qobject_cast<QMenuBar*>(w) || qobject_cast<QMenu*>(w) || qobject_cast<QToolBar*>(w) ||
           qobject_cast<QToolButton*>(w) || qobject_cast<QScrollBar*>(w);
}

// Starts from the widget's current font, so point size and weight carry over and only the family
// list changes.
void SetFace(QWidget* w, const QStringList& families) {
    QFont f = w->font();
    f.setFamilies(families);   // marks the face as the widget's own
    w->setFont(f);
}

}   // namespace

void Set_Form_Font(QWidget* form) {
    // A null window or an empty face name is a no-op.
    if (!form || Program().FontName.isEmpty()) return;
    const QList<QWidget*> children = form->findChildren<QWidget*>();
    // A window's font passes to its children; pin the ones that keep theirs first.
    for (QWidget* w : children)
        if (KeepsFont(w) && !w->testAttribute(Qt::WA_SetFont)) SetFace(w, {w->font().family()});
    // The window's face is set only after the pinning pass, so the pinned widgets no longer follow
    // it; widgets that already had WA_SetFont were skipped by that pass.
    SetFace(form, {Program().FontName});
    for (QWidget* w : children)
        if (TakesFace(w)) SetFace(w, {Program().FontName});
}
