#pragma once
// The FM channel editor: the frequency and scan flag of FM channels 1..100 and of the FM VFO
// (record 101) of list 13. The rules live in FmEdit; the dialog mirrors them.
#include "model/identity_edit.h"
#include "ui/editors/record_editor.h"

struct Codeplug;
class QComboBox;
class QLabel;
class Reporter;

class Frm_X_FM : public RecordEditor {
    Q_OBJECT
public:
    Frm_X_FM(Codeplug& set, Reporter& reporter, int32_t number, QWidget* parent = nullptr);

    QLineEdit* Text1 = nullptr;   // frequency
    QLabel* Label1 = nullptr;
    QComboBox* Combo1 = nullptr;   // scan
    QLabel* Label2 = nullptr;

protected:
    void ShowRecord() override;
    bool StoreRecord() override;

private:
    void FrequencyLeft();
    void Sync();

    FmEdit model_;
    bool applying_ = false;
};
