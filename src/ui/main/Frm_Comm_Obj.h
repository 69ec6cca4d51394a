#pragma once
// What a codeplug read or write covers: the digital-contact database, the other data, or both.
// OK stores the two boxes into the pair it edits; the close box leaves the pair as it was. Its
// captions are fixed texts (Chinese in the Chinese edition); there is no Cancel button.
#include "ui/common/edit_dialog.h"

#include "radio/image/codec_context.h"

#include <array>

class QCheckBox;

class Frm_Comm_Obj : public EditDialog<CommObjChoice> {
    Q_OBJECT
public:
    // `objects`: element 0 the contact database, element 1 the other data (1 = included).
    explicit Frm_Comm_Obj(CommObjChoice& objects, QWidget* parent = nullptr);

    std::array<QCheckBox*, 2> CheckBox1{};

private:
    void Show(const CommObjChoice& objects) override;
    CommObjChoice Take() const override;
};
