#pragma once
// The tool-mode dialog: duplicate names (SameName) and blind mode (blind). OK stores both;
// Cancel and the close box store nothing.
#include <QDialog>

class QCheckBox;
class QPushButton;

class Frm_ToolMode : public QDialog {
    Q_OBJECT
public:
    explicit Frm_ToolMode(QWidget* parent = nullptr);

    QCheckBox* Check1[2];
    QPushButton* CommandOK;
    QPushButton* CommandCancel;
};
