#pragma once
// The radio-ID editor: an ID number and a name per record of the radio-ID list (list 1). The rules
// live in RadioIdEdit; the dialog mirrors them.
#include "model/identity_edit.h"
#include "ui/editors/record_editor.h"

#include <array>
#include <functional>

struct Codeplug;
class GridRefresh;
class QLabel;
class Reporter;

class Frm_X_Person : public RecordEditor {
    Q_OBJECT
public:
    Frm_X_Person(Codeplug& set, Reporter& reporter, int32_t number, QWidget* parent = nullptr);

    // Told the grids that a store changed besides the record's own row (the channels).
    std::function<void(const GridRefresh&)> gridsChanged;

    std::array<QLineEdit*, 2> Text1{};   // ID, name
    std::array<QLabel*, 2> Label1{};

protected:
    void ShowRecord() override;
    bool StoreRecord() override;

private:
    void Sync();

    RadioIdEdit model_;
};
