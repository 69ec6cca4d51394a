#pragma once
// The talker-alias dialog: how received aliases are shown and their data format. The transmit side
// of the record is not shown and passes through as loaded (a value outside its list becomes 0).
#include "model/single_record_edit.h"
#include "ui/common/edit_dialog.h"

#include <array>

struct Codeplug;
class QComboBox;
class QLabel;
class QLineEdit;

class Frm_TxAlias : public EditDialog<Talk_Alias> {
    Q_OBJECT
public:
    explicit Frm_TxAlias(Codeplug& set, QWidget* parent = nullptr);

    std::array<QComboBox*, 4> ComboBox1{};   // 0 and 1 hidden
    std::array<QLabel*, 4> Label1{};
    QLineEdit* TextBox1 = nullptr;   // hidden: the transmitted name
    QLabel* Label2 = nullptr;

private:
    void Show(const Talk_Alias& value) override;
    Talk_Alias Take() const override;

    Talk_Alias shown_{};
};
