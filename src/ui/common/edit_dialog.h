#pragma once
// How to add a dialog: derive from EditDialog<Value>, where an EditModel<Value> of non-UI functions
// loads, checks and stores what the dialog edits. In the constructor lay the controls into body()
// (language texts may be given as a numeric "tag" property instead of a caption), then call
// Load(model) last: it adds the OK/Cancel row, runs the font and caption passes and shows the value.
// Implement Show (value -> controls) and Take (controls -> value); nothing is stored before OK.
#include "app/edit_model.h"
#include "ui/common/form_dialog.h"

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
