#pragma once
// The ARC4-key editor: key number and ten-digit key of one of the 255 ARC4 entries (list 8).
// Several entries may share a key number.
#include "ui/editors/keys/key_entry_dialog.h"

class Frm_x_ARC4 : public KeyEntryDialog {
    Q_OBJECT
public:
    // Opens on entry `number`; asks through the reporter.
    Frm_x_ARC4(Codeplug& set, Reporter& reporter, int32_t number, QWidget* parent = nullptr);

    const Arc4KeyEdit& Model() const { return model_; }

protected:
    void ShowRecord() override;
    bool StoreRecord() override;
    KeyEntryEdit& KeyModel() override { return model_; }
    void ChooseKeyNumber(int position) override { model_.ChooseKeyNumber(position); }

private:
    Arc4KeyEdit model_;
};
