#pragma once
// The two dialogs of the feature flags in "Init.EXT": Frm_Extended (the optional contact columns,
// flags 0-4) and Frm_Annex (the optional radio features, flags 5-11). OK writes the whole file;
// Cancel stores nothing. After Frm_Annex's OK (AnnexApplied) the main window shows its satellite
// menu command by SatelliteMenuVisible() and rebuilds its tree.
#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;

class Frm_Extended : public QDialog {
    Q_OBJECT
public:
    explicit Frm_Extended(QWidget* parent = nullptr);

    QLabel* Label1;
    QCheckBox* CheckBox1[5];
    QPushButton* CommandOK;
    QPushButton* CommandCancel;
};

class Frm_Annex : public QDialog {
    Q_OBJECT
public:
    explicit Frm_Annex(QWidget* parent = nullptr);

    QCheckBox* Check1[7];
    QPushButton* CommandOK;
    QPushButton* CommandCancel;
};
