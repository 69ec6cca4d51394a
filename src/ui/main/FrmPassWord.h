#pragma once
// The radio-password dialog: a masked box pre-filled with the password entered last. OK keeps the
// entry (right-trimmed) for the rest of the run; Cancel keeps the one before.
#include "ui/common/edit_dialog.h"

class QLabel;
class QLineEdit;

class FrmPassWord : public EditDialog<QString> {
    Q_OBJECT
public:
    explicit FrmPassWord(QWidget* parent = nullptr);
    // Whether the dialog showed the stored password (it always does once loaded).
    bool passWordShown() const { return shown_; }

    // The password step's question: shows the dialog modally and answers passWordShown().
    static bool Ask(QWidget* parent);

    QLabel* Label1;
    QLineEdit* Text1;

private:
    void Show(const QString& password) override;
    QString Take() const override;
    bool shown_ = false;
};
