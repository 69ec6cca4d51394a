#pragma once
// The call-book editor: a number of up to 14 digits and a name per call-book entry (list 4). The
// rules live in CallBookEdit; the dialog mirrors them.
#include "model/identity_edit.h"
#include "ui/editors/record_editor.h"

#include <array>

struct Codeplug;
class QLabel;
class Reporter;

class Frm_X_CB : public RecordEditor {
    Q_OBJECT
public:
    Frm_X_CB(Codeplug& set, Reporter& reporter, int32_t number, QWidget* parent = nullptr);

    std::array<QLineEdit*, 2> Text1{};   // number, name
    std::array<QLabel*, 2> Label1{};

protected:
    void ShowRecord() override;
    bool StoreRecord() override;

private:
    void Sync();

    CallBookEdit model_;
};
