#pragma once
// How to add a dialog: derive from EditDialog<Value>, where an EditModel<Value> of non-UI functions
// loads, checks and stores what the dialog edits. In the constructor lay the controls into body()
// (language texts may be given as a numeric "tag" property instead of a caption), then call
// Load(model) last: it adds the OK/Cancel row, runs the font and caption passes and shows the value.
// Implement Show (value -> controls) and Take (controls -> value); nothing is stored before OK.
#include "app/edit_model.h"

#include <QDialog>
#include <QString>

class QPushButton;
class QVBoxLayout;
class Reporter;

struct FormLoad {
    bool languageButtons = true;   // OK/Cancel captions from texts 90000/90001, else "&OK"/"&Cancel"
    bool fontPass = true;          // Set_Form_Font at load
    Reporter* reporter = nullptr;  // where a refused OK is explained; none: a message box of the dialog's own
    const char* helpForm = nullptr; // the window's help tag: its node becomes the current one for tips
};

class FormDialog : public QDialog {
    Q_OBJECT
public:
    // Made by the load step, after the controls, so that focus and tab order start at the controls.
    QPushButton* CommandOK = nullptr;
    QPushButton* CommandCancel = nullptr;

protected:
    explicit FormDialog(QWidget* parent = nullptr, FormLoad load = {});
    QVBoxLayout* body() const { return body_; }
    // The OK/Cancel row, the font pass, the captions of tagged controls and of the buttons.
    void FinishLoad();
    // OK: stores and answers true, or refuses (the dialog stays open) and answers false.
    virtual bool TryCommit() = 0;
    // Shows why OK was refused.
    void Refuse(const QString& reason);

private:
    FormLoad load_;
    QVBoxLayout* body_;
};

template <typename Value>
class EditDialog : public FormDialog {
protected:
    using FormDialog::FormDialog;

    void Load(EditModel<Value> model) {
        model_ = std::move(model);
        FinishLoad();
        Show(model_.load());
    }
    virtual void Show(const Value& value) = 0;
    virtual Value Take() const = 0;

private:
    bool TryCommit() final {
        const Value value = Take();
        if (model_.validate) {
            const QString reason = model_.validate(value);
            if (!reason.isEmpty()) {
                Refuse(reason);
                return false;
            }
        }
        if (model_.commit) model_.commit(value);
        return true;
    }

    EditModel<Value> model_;
};
