#pragma once
// The frame of every window that edits something: controls in body(), then a row with OK and
// Cancel. OK asks TryCommit, which stores and closes or refuses and keeps the window open; Cancel,
// Escape and the frame's close box store nothing. EditDialog binds the frame to an EditModel; the
// record editors add stepping to it.
#include "ui/common/form_window.h"

#include <QString>

class QHBoxLayout;
class QPushButton;
class QVBoxLayout;

class FormDialog : public FormWindow {
    Q_OBJECT
public:
    // Made by the load step, after the controls, so that focus and tab order start at the controls.
    QPushButton* CommandOK = nullptr;
    QPushButton* CommandCancel = nullptr;   // none when the load asked for no cancel button

protected:
    explicit FormDialog(QWidget* parent = nullptr, FormLoad load = {});
    QVBoxLayout* body() const { return body_; }
    // The OK/Cancel row, the font pass, the captions of tagged controls and of the buttons.
    void FinishLoad();
    // Buttons that go before OK and Cancel, at the left of the row.
    virtual void AddLeadingButtons(QHBoxLayout* row) { (void)row; }
    // OK: stores and answers true, or refuses (the dialog stays open) and answers false.
    virtual bool TryCommit() = 0;
    // Shows why OK was refused.
    void Refuse(const QString& reason);

private:
    FormLoad load_;
    QVBoxLayout* body_;
};
