#pragma once
// The encryption-code editor: the two four-digit hexadecimal codes of one of the 32 entries
// (list 20). The rules live in EncryptCodeEdit.
#include "model/key_edit.h"
#include "ui/editors/record_editor.h"

#include <array>

class QLabel;

class Frm_X_EMG_Code1 : public RecordEditor {
    Q_OBJECT
public:
    // Opens on entry `number`.
    Frm_X_EMG_Code1(Codeplug& set, int32_t number, QWidget* parent = nullptr);
    ~Frm_X_EMG_Code1() override;

    const EncryptCodeEdit& Model() const { return model_; }

    std::array<QLineEdit*, 2> Text1{};
    std::array<QLabel*, 2> Label1{};

protected:
    void ShowRecord() override;
    bool StoreRecord() override;

private:
    void Sync();

    EncryptCodeEdit model_;
};
