#pragma once
// The auto-repeater offset editor (list 18, entries 1..250). Its rules live in model/small_edits.h.
#include "model/small_edits.h"
#include "ui/editors/record_editor.h"

struct Codeplug;
class QLabel;
class Reporter;

class Frm_X_AutoRepFreq : public RecordEditor {
    Q_OBJECT
public:
    Frm_X_AutoRepFreq(Codeplug& set, Reporter& reporter, int32_t number, QWidget* parent = nullptr);

    QLineEdit* Text1 = nullptr;   // the offset in MHz
    QLabel* Label1 = nullptr;

protected:
    void ShowRecord() override;
    bool StoreRecord() override;

private:
    Codeplug& set_;
    Reporter& reporter_;
};
