#pragma once
// The font dialog: the faces the screen offers; a typed name selects the equal entry (any letter
// case). OK stores the selected face; with none selected nothing changes. Its texts are fixed English.
#include <QDialog>
#include <QStringList>

class QComboBox;
class QLabel;
class QPushButton;

class Frm_Font : public QDialog {
    Q_OBJECT
public:
    // faces: the list to offer; empty takes the faces installed on this system.
    explicit Frm_Font(QWidget* parent = nullptr, QStringList faces = {});
    int selectedEntry() const { return selected_; }

    QLabel* Label1;
    QComboBox* Combo1;
    QPushButton* CommandOK;
    QPushButton* CommandCancel;

private:
    QStringList faces_;
    int selected_ = -1;
};
