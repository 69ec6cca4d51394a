/*
 * Implements the key editors' typing rules as event filters parented to the widget they watch, so
 * each filter is deleted with its widget. HexKeys passes each typed character through
 * HexKeyFilter, drops clipboard shortcuts and turns Enter into Tab. PickOnly lets through only the
 * keys that move the focus or open a combo box's list. FocusCalls runs optional calls on focus in
 * and out, and carries a fixed object name so RemoveFocusCalls can find and delete every one under
 * a window.
 */
#include "ui/editors/keys/key_boxes.h"

#include "model/key_edit.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>

namespace {

class HexKeys : public QObject {
public:
    explicit HexKeys(QLineEdit* box) : QObject(box), box_(box) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        auto* key = static_cast<QKeyEvent*>(event);
        // Returning true swallows the key, so copy, paste and cut shortcuts never reach the box.
        if (key->matches(QKeySequence::Copy) || key->matches(QKeySequence::Paste) || key->matches(QKeySequence::Cut))
            return true;
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            // A Tab press sent to the box moves the focus to the next widget, as a real Tab would.
            QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
            QApplication::sendEvent(box_, &tab);
            return true;
        }
        const QString text = key->text();
        if (text.isEmpty()) return false;   // arrows, Delete, Home...
        const TypedHexKey typed = HexKeyFilter(text.at(0).unicode());
        // A key that HexKeyFilter does not pass is eaten. A passed key whose character was
        // changed, such as a lower-case hex letter made upper case, is inserted as the new
        // character, and the original key is eaten.
        if (typed.action != TypedHexKey::Pass) return true;
        if (typed.ch != text.at(0).unicode()) {
            box_->insert(QString(QChar(typed.ch)));
            return true;
        }
        // An unchanged hex digit goes on to the box's normal handling.
        return false;
    }

private:
    QLineEdit* box_;
};

class PickOnly : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        // Tab moves on; F4, Alt+Down and Space open the list to pick from. Nothing else.
        switch (key->key()) {
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
        case Qt::Key_F4:
        case Qt::Key_Space:
        case Qt::Key_Escape:
            return false;
        case Qt::Key_Down:
        case Qt::Key_Up:
            // Up and Down without Alt would step the selection, so they are eaten; with Alt they
            // are let through to open the list.
            return !(key->modifiers() & Qt::AltModifier);
        default:
            // Every other key, letters included, is swallowed, so typing cannot pick an entry by
            // its first letter.
            return true;
        }
    }
};

class FocusCalls : public QObject {
public:
    FocusCalls(QObject* parent, std::function<void()> in, std::function<void()> out)
        : QObject(parent), in_(std::move(in)), out_(std::move(out)) {
        // The fixed name is what RemoveFocusCalls searches for.
        setObjectName(Name());
    }
    static QString Name() { return QStringLiteral("focusCalls"); }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        // The filter runs before the widget's own focus handling, and returning false lets that
        // handling still happen.
        if (event->type() == QEvent::FocusIn && in_) in_();
        if (event->type() == QEvent::FocusOut && out_) out_();
        return false;
    }

private:
    std::function<void()> in_, out_;
};

}   // namespace

void InstallHexKeys(QLineEdit* box) {
    // No context menu and no drops, so neither can put text into the box around the key filter.
    box->setContextMenuPolicy(Qt::NoContextMenu);
    box->setAcceptDrops(false);
    box->installEventFilter(new HexKeys(box));
}

void InstallPickOnly(QComboBox* box) { box->installEventFilter(new PickOnly(box)); }

void InstallFocusCalls(QWidget* widget, std::function<void()> focusIn, std::function<void()> focusOut) {
    widget->installEventFilter(new FocusCalls(widget, std::move(focusIn), std::move(focusOut)));
}

void RemoveFocusCalls(QWidget* root) {
    // findChildren searches recursively, so filters on boxes nested anywhere under the window are
    // found. Deleting a filter also takes it off its widget.
    for (QObject* calls : root->findChildren<QObject*>(FocusCalls::Name())) delete calls;
}
