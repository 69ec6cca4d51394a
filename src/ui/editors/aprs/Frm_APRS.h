#pragma once
// The APRS settings editor: the codeplug's APRS record, its receive list and receive filter, and
// the unit the altitude is shown in. Every rule lives in AprsEdit; the dialog lays out the controls,
// mirrors the model into them and hands the user's actions back. The record is shown once, when the
// dialog is built: coming back to the window later never replaces what the user has typed.
#include "model/aprs_edit.h"
#include "ui/common/edit_dialog.h"

#include <array>

struct Codeplug;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QTableWidget;
class QTabWidget;
class Reporter;

class Frm_APRS : public FormDialog {
    Q_OBJECT
public:
    Frm_APRS(Codeplug& set, Reporter& reporter, QWidget* parent = nullptr);

    const AprsEdit& Model() const { return model_; }

    // The controls, numbered as the model numbers them; members the dialog does not show stay null.
    std::array<QComboBox*, AprsCombo::Count> ComboBox1{};
    std::array<QComboBox*, kAprsDigitalRows> ComboBox2{};   // report channels
    std::array<QComboBox*, kAprsDigitalRows> ComboBox3{};   // time slots
    std::array<QLineEdit*, AprsBox::Count> TextBox1{};
    QLineEdit* Text1 = nullptr;   // altitude
    std::array<QCheckBox*, kAprsFilterBits> Check1{};
    QTableWidget* MSHFlexGrid1 = nullptr;   // receive list
    QTabWidget* SSTab1 = nullptr;           // fixed positions
    QGroupBox* Frame2 = nullptr;
    QGroupBox* Frame3 = nullptr;
    QGroupBox* Frame4 = nullptr;

protected:
    bool TryCommit() override;

private:
    void BuildControls();
    QComboBox* NewCombo(int k, const char* tag);
    QLineEdit* NewBox(int k, const char* tag);
    void BoxEdited(int k, const QString& text);
    void BoxLeft(int k);
    void CellEdited(int row, int column, const QString& text, int position);
    void CellEntered(int row, int column, const QString& text);
    // The model into the widgets, without their signals.
    void Sync();
    void SyncGrid();

    AprsEdit model_;
    bool applying_ = false;
};
