#pragma once
// The one-key calls: quick calls, state texts and one-touch keys in three grids on three tabs. A
// double-click puts an editor over the cell (a list, a text box or the contact button); the value
// is stored when the focus comes back to a grid, the tabs, OK or Cancel. Whether a cell can be
// edited is the model's (item flags); locked cells are drawn in the button-face and grey-text
// colours. The rules live in OneKeyEdit.
#include "model/one_key_edit.h"
#include "ui/common/edit_dialog.h"

#include <QMetaObject>

#include <array>
#include <functional>
#include <memory>

struct ContactSelection;
class OneKeyGridModel;
class QTabWidget;
class QTableView;

class Frm_OneKey : public FormDialog {
    Q_OBJECT
public:
    explicit Frm_OneKey(Codeplug& set, QWidget* parent = nullptr);
    ~Frm_OneKey() override;

    // Opens the contact picker on the selection; answers whether a contact was picked. By default
    // the picker dialog, modal over this one.
    std::function<bool(ContactSelection&)> pickContact;

    const OneKeyEdit& Model() const { return *model_; }

    QTabWidget* SSTab1 = nullptr;
    std::array<QTableView*, 3> MSHFlexGrid1{};

    // A double-click on a cell (row 1.., column 1.., as the grids number them).
    void CellDoubleClicked(int grid, int row, int column);
    // The open editor's widget, or none.
    QWidget* CellEditor() const { return editorWidget_; }
    // Stores the open cell editor (Save_EditCell).
    void SaveEditCell();

protected:
    bool TryCommit() override;

private:
    void PickContact();

    Codeplug& set_;
    std::unique_ptr<OneKeyEdit> model_;
    std::array<OneKeyGridModel*, 3> grids_{};
    QWidget* editorWidget_ = nullptr;
    QMetaObject::Connection focusWatch_;
};
