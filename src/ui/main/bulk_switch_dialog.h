#pragma once
// The frame of the two Tool dialogs that switch one flag on every record of a list: two option
// buttons ("All Checked", "All UNChecked", the second chosen at the start) and "&Ok". Their texts
// are built in and stay English in every language; they take no font change. There is no cancel
// button: closing the window by its frame changes nothing.
#include "ui/common/edit_dialog.h"

#include <functional>

class QGroupBox;
class QPushButton;
class QRadioButton;

class BulkSwitchDialog : public EditDialog<bool> {
    Q_OBJECT
public:
    QGroupBox* Frame1;
    QRadioButton* OptAllChecked;
    QRadioButton* OptAllUNChecked;
    QPushButton* cmdOk;   // the frame's OK

protected:
    // `apply` gets true for "All Checked"; it runs on Ok, before the dialog closes.
    BulkSwitchDialog(QWidget* parent, const QString& caption, const QString& frameCaption,
                     std::function<void(bool)> apply);

private:
    void Show(const bool& allChecked) override;
    bool Take() const override;
};
