/*
 * Installs event filters that give the 5-Tone dialogs' boxes and widgets their key, focus and
 * leave behaviour. Tone5BoxFilter handles a box's typed keys, its select-all on focus-in and its
 * focus-left callback. Tone5FocusLeftFilter gives any widget only the focus-left callback. Each
 * filter is parented to the widget it watches and goes with it. DetachTone5Boxes finds both kinds
 * among a window's descendants and clears their callbacks.
 */
#include "ui/editors/signalling/tone5_keys.h"

#include "ui/editors/record_editor.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>

namespace {

bool Tone5LeftForGood(QEvent* event) {
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    // Losing the focus to another window's activation or to a popup counts as temporary; any other
    // reason counts as leaving.
    return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
}

class Tone5FocusLeftFilter : public QObject {
public:
    Tone5FocusLeftFilter(QObject* parent, std::function<void()> left) : QObject(parent), left_(std::move(left)) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::FocusOut && left_ && Tone5LeftForGood(event)) left_();
        // The event is never consumed, so the widget still handles its own focus-out.
        return false;
    }

public:
    void DropLeft() { left_ = nullptr; }

private:
    std::function<void()> left_;
};

class Tone5BoxFilter : public QObject {
public:
    Tone5BoxFilter(QLineEdit* box, Tone5BoxKeys keys) : QObject(box), box_(box), keys_(std::move(keys)) {}
    void DropLeft() { keys_.left = nullptr; }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        switch (event->type()) {
        case QEvent::FocusIn:
            // After the focus event the box sets its own cursor; select once it has.
            QTimer::singleShot(0, box_, [box = box_] { box->selectAll(); });
            return false;
        case QEvent::FocusOut:
            if (keys_.left && Tone5LeftForGood(event)) keys_.left();
            return false;
        case QEvent::KeyPress:
            return KeyPress(static_cast<QKeyEvent*>(event));
        default:
            return false;
        }
    }

private:
    bool KeyPress(QKeyEvent* key) {
        if (key->matches(QKeySequence::Copy) || key->matches(QKeySequence::Paste) || key->matches(QKeySequence::Cut))
            return true;
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            if (keys_.enterMovesFocus) {
                QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
                // The Tab goes back through this filter; it carries no text, so it passes to the
                // box, which moves the focus.
                QApplication::sendEvent(box_, &tab);
            } else if (keys_.enter) {
                keys_.enter();
            }
            // Enter is always consumed, even when it neither moves the focus nor has an enter
            // callback.
            return true;
        }
        const QString text = key->text();
        if (text.isEmpty()) return false;   // arrows, Delete, Home...
        // Tone5KeyFilter returns a null char to refuse, the same char to pass, or another char to
        // insert instead.
        const QChar kept = Tone5KeyFilter(text.at(0), keys_.keys);
        if (kept.isNull()) return true;
        if (kept == text.at(0)) return false;
        box_->insert(QString(kept));   // a raised letter
        return true;
    }

    QLineEdit* box_;
    Tone5BoxKeys keys_;
};

}   // namespace

void InstallTone5Box(QLineEdit* box, Tone5BoxKeys keys) {
    // The key set is copied out before keys is moved into the filter.
    const Tone5Keys chars = keys.keys;
    box->installEventFilter(new Tone5BoxFilter(box, std::move(keys)));
    InstallCharMap(
        box, [chars](QChar c) { return Tone5KeyFilter(c, chars); }, Tone5KeysText(chars));
}

void OnFocusLeft(QWidget* widget, std::function<void()> left) {
    widget->installEventFilter(new Tone5FocusLeftFilter(widget, std::move(left)));
}

void DetachTone5Boxes(QWidget& window) {
    // findChildren searches recursively, so the filters of boxes inside group boxes and layouts
    // are reached too.
    for (QObject* o : window.findChildren<QObject*>()) {
        if (auto* box = dynamic_cast<Tone5BoxFilter*>(o))
            box->DropLeft();
        else if (auto* widget = dynamic_cast<Tone5FocusLeftFilter*>(o))
            widget->DropLeft();
    }
}
