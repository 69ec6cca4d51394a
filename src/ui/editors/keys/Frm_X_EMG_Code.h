#pragma once
// The AES-key editor: key number and key of one of the 255 AES entries (list 16). A key number that
// another entry uses is refused when it is picked.
#include "ui/editors/keys/key_entry_dialog.h"

class Frm_X_EMG_Code : public KeyEntryDialog {
    Q_OBJECT
public:
    // Opens on entry `number`; asks through the reporter.
    Frm_X_EMG_Code(Codeplug& set, Reporter& reporter, int32_t number, QWidget* parent = nullptr);

    const AesKeyEdit& Model() const { return model_; }

protected:
    void ShowRecord() override;
    bool StoreRecord() override;
    KeyEntryEdit& KeyModel() override { return model_; }
    void ChooseKeyNumber(int position) override { model_.ChooseKeyNumber(position); }

private:
    AesKeyEdit model_;
};
