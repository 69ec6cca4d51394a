#pragma once
// The prefab-message editor: one message of up to 100 bytes per record (list 12), over several
// lines. The rules live in SmsEdit; the dialog mirrors them.
#include "model/identity_edit.h"
#include "ui/editors/record_editor.h"

struct Codeplug;
class QLabel;
class QPlainTextEdit;

class Frm_X_SMS : public RecordEditor {
    Q_OBJECT
public:
    Frm_X_SMS(Codeplug& set, int32_t number, QWidget* parent = nullptr);

    QPlainTextEdit* Text1 = nullptr;
    QLabel* Label1 = nullptr;

protected:
    void ShowRecord() override;
    bool StoreRecord() override;

private:
    void TextChanged();
    void Sync();

    SmsEdit model_;
};
