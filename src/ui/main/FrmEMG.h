#pragma once
// The radio-information window: the production and service data of the radio last read, with the
// model and band. Captions are English for English and Traditional Chinese, Chinese for every other
// language. Editing a box changes nothing; Close closes.
#include "ui/common/form_window.h"

#include <array>

struct RadioInfoRecord;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class FrmEMG : public FormWindow {
    Q_OBJECT
public:
    explicit FrmEMG(const RadioInfoRecord& info, QWidget* parent = nullptr);

    // Fills the window from the record.
    void ShowBydata();

    std::array<QLineEdit*, 13> TextBox1{};
    std::array<QLabel*, 13> Label3{};
    std::array<QComboBox*, 2> Combo1{};
    std::array<QLabel*, 2> Label4{};
    QGroupBox* Frame1;
    QLabel* Label2;
    QPlainTextEdit* Text2;
    QPushButton* CommandClose;

private:
    const RadioInfoRecord& info_;
};
