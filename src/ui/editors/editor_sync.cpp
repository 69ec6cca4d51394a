/*
 * Implements the mirroring steps and the focus hook shared by the thin editors. Each Mirror
 * function writes into a widget under a QSignalBlocker, so showing model state does not fire the
 * handlers that feed the model. OnFocusIn attaches a filter object owned by the widget, which runs
 * the given call on each FocusIn.
 */
#include "ui/editors/editor_sync.h"

#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QSignalBlocker>

namespace {

class FocusInHook : public QObject {
public:
    FocusInHook(QObject* parent, std::function<void()> onFocus) : QObject(parent), onFocus_(std::move(onFocus)) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::FocusIn) onFocus_();
        // Returning false passes the event on, so the widget still handles its own focus.
        return false;
    }

private:
    std::function<void()> onFocus_;
};

}   // namespace

void MirrorText(QLineEdit* box, const QString& text) {
    if (box->text() == text) return;
    const QSignalBlocker block(box);
    box->setText(text);
}

void MirrorEntries(QComboBox* box, const ChoiceState& state) {
    const QSignalBlocker block(box);
    bool same = box->count() == state.entries.size();
    // Entries are compared one by one. The list is cleared and refilled only when the count or any
    // text differs.
    for (int i = 0; same && i < box->count(); ++i) same = box->itemText(i) == state.entries[i];
    if (!same) {
        box->clear();
        box->addItems(state.entries);
    }
    // The index is set even when the entries are unchanged, so the selection always follows the
    // state; an index of -1 leaves nothing selected.
    box->setCurrentIndex(state.index);
}

void MirrorChoice(QComboBox* box, const ChoiceState& state) {
    MirrorEntries(box, state);
    const QSignalBlocker block(box);
    box->setEnabled(state.enabled);
    box->setVisible(state.visible);
}

void OnFocusIn(QWidget* widget, std::function<void()> onFocus) {
    // The hook is parented to the widget, so it is deleted with it.
    widget->installEventFilter(new FocusInHook(widget, std::move(onFocus)));
}
