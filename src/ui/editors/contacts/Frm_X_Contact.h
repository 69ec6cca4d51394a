#pragma once
// The digital contact editor: one contact of the contact list (list 5) or of the current page of the
// contact database (list 17) at a time. Every rule lives in ContactEdit; the dialog lays out the
// boxes and lists, mirrors the model into them and hands the user's actions back.
#include "model/contact_edit.h"
#include "ui/editors/record_editor.h"

#include <array>
#include <functional>

struct Codeplug;
class GridRefresh;
class QComboBox;
class QLabel;
class Reporter;

class Frm_X_Contact : public RecordEditor {
    Q_OBJECT
public:
    // Opens on record `number` of `list` (5 or 17; the database on Editing().ContactPage).
    Frm_X_Contact(Codeplug& set, Reporter& reporter, int16_t list, int32_t number, QWidget* parent = nullptr);

    // Told the grids that a store changed besides the record's own row (channels, RX group lists).
    std::function<void(const GridRefresh&)> gridsChanged;

    const ContactEdit& Model() const { return model_; }

    std::array<QLineEdit*, ContactBox::Count> TextBox1{};
    std::array<QLabel*, ContactBox::Count> Label3{};
    std::array<QComboBox*, 2> ComboBox1{};   // 0 ring, 1 call type
    std::array<QLabel*, 2> Label2{};

protected:
    void ShowRecord() override;
    bool StoreRecord() override;
    QString Title() const override;

private:
    void Sync();
    void TakeBoxes();

    ContactEdit model_;
    int16_t page_ = 0;
};
