#pragma once
// The contact picker: the named contacts of the contact list in a grid, six to a row, sorted by
// name. A double-click or Enter on a filled cell picks its contact and closes; Esc or closing the
// window picks nothing. The current cell shows the contact's ID and call type besides its name.
#include "model/contact_pick.h"
#include "ui/common/form_window.h"

#include <vector>

struct Codeplug;
class QTableWidget;

class Frm_Contact_Sel : public FormWindow {
    Q_OBJECT
public:
    // Shows the entries of the set; the one equal to the selection (name, ID and call type) is
    // current. The choice is written back into `selection` (Selected false when none was made).
    Frm_Contact_Sel(const Codeplug& set, ContactSelection& selection, QWidget* parent = nullptr);

    static constexpr int Columns = 6;
    QTableWidget* MSHFlexGrid1 = nullptr;

    // Picks the current cell's entry as a double-click does.
    void PickCurrent();

private:
    void FillContactGrid();
    void SelChange();

    ContactSelection& selection_;
    std::vector<ContactPickEntry> entries_;
    int expandedCell_ = -1;
};
