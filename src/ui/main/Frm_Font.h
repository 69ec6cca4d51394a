#pragma once
// The font dialog: the faces the screen offers; a typed name selects the equal entry (any letter
// case). OK stores the selected face; with none selected nothing changes. Its texts are fixed English.
#include "ui/common/edit_dialog.h"

#include <QStringList>

class QComboBox;
class QLabel;

// Edits the selected entry of the face list (-1: none).
class Frm_Font : public EditDialog<int> {
    Q_OBJECT
public:
    // faces: the list to offer; empty takes the faces installed on this system.
    explicit Frm_Font(QWidget* parent = nullptr, QStringList faces = {});
    int selectedEntry() const { return selected_; }

    QLabel* Label1;
    QComboBox* Combo1;

private:
    void Show(const int& entry) override;
    int Take() const override { return selected_; }

    QStringList faces_;
    int selected_ = -1;
};
