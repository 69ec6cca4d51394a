#pragma once
// The 5-Tone editor: decoder and encoder settings, the sixteen information codes, the list of 100
// encode IDs and the transmit-start and transmit-end codes. Every rule lives in Tone5Edit; the dialog
// lays out its controls, mirrors the model into them and hands the user's actions back. OK stores
// the working copy into the codeplug only when the information codes pass their check; the
// references of channels, alarm and quick calls then follow the edited lists.
#include "ui/common/edit_dialog.h"

#include <array>
#include <functional>
#include <memory>

struct Codeplug;
class GridRefresh;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QTableWidget;
class Reporter;
class Tone5Edit;

class Frm5Tone : public FormDialog {
    Q_OBJECT
public:
    Frm5Tone(Codeplug& set, Reporter& reporter, QWidget* parent = nullptr);
    ~Frm5Tone() override;

    Tone5Edit& Model() { return *model_; }

    // Opens the special-call dialog (target 0 list, 1 start, 2 end) or the tone-set dialog, modal
    // over this one by default; the dialog mirrors the model again afterwards.
    std::function<void(int target)> openSpecialCall;
    std::function<void()> openToneSet;
    // Told which grids to redraw after OK stored.
    std::function<void(const GridRefresh&)> gridsChanged;

    QLineEdit* Text2 = nullptr;               // self code
    std::array<QComboBox*, 13> ComboBox1{};   // 1..12
    std::array<QLabel*, 14> Label5{};         // 0..13
    std::array<QCheckBox*, 7> CheckBox1{};
    QCheckBox* Check1 = nullptr;      // beep
    QCheckBox* Check2 = nullptr;      // any ID
    QComboBox* ComboBox6 = nullptr;   // information code number
    QLabel* Label3 = nullptr;
    QGroupBox* Frame3 = nullptr;
    std::array<QComboBox*, 2> ComboBox7{};   // function, response
    std::array<QLabel*, 4> Label4{};
    QLineEdit* Text5 = nullptr;             // information code
    QLineEdit* Text7 = nullptr;             // its name
    QTableWidget* MSHFlexGrid1 = nullptr;   // grid row r shows ID r at table row r - 1
    QLineEdit* Text3 = nullptr;             // cell editors: code, standard, period, name
    QComboBox* ComboBox2 = nullptr;
    QComboBox* ComboBox3 = nullptr;
    QLineEdit* Text6 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;
    QPushButton* Command3 = nullptr;
    QPushButton* Command4 = nullptr;
    std::array<QGroupBox*, 2> Frame1{};
    std::array<QLabel*, 2> Label2{};
    std::array<QLineEdit*, 2> Text4{};
    std::array<QComboBox*, 2> ComboBox4{};
    std::array<QComboBox*, 2> ComboBox5{};
    QPlainTextEdit* Text1 = nullptr;   // tone table

protected:
    bool TryCommit() override;

private:
    void BuildControls();
    void SetCaptions();
    void Sync();
    void SyncGrid();
    void SyncEditor();
    void CellDoubleClicked(int tableRow, int col);
    void MoveCurrentCell(int row, int col);

    Codeplug& set_;
    Reporter& reporter_;
    std::unique_ptr<Tone5Edit> model_;
    bool syncing_ = false;   // hiding an editor while mirroring is no user leaving it
};
