#pragma once
// The zone editor (list 2, zones 1..250): a name, the member list pair, the hide flag and the current
// channels A and B. Every rule lives in ZoneEdit; the dialog mirrors it.
#include "model/zone_edit.h"
#include "ui/editors/record_editor.h"

#include <array>
#include <functional>

struct Codeplug;
class GridRefresh;
class MemberPairView;
class QCheckBox;
class QComboBox;
class QLabel;
class Reporter;

class Frm_X_Zone : public RecordEditor {
    Q_OBJECT
public:
    Frm_X_Zone(Codeplug& set, Reporter& reporter, int32_t number, QWidget* parent = nullptr);

    // Told the grids that a store changed besides the zone's own row.
    std::function<void(const GridRefresh&)> gridsChanged;
    const ZoneEdit& Model() const { return model_; }

    QLineEdit* TextBox1 = nullptr;   // name
    QLabel* Label1 = nullptr;
    QCheckBox* Check1 = nullptr;   // hide
    MemberPairView* Members = nullptr;
    std::array<QComboBox*, 2> ComboBox1{};   // current channels A, B
    std::array<QLabel*, 2> Label2{};

protected:
    void ShowRecord() override;
    bool StoreRecord() override;

private:
    void Sync();

    ZoneEdit model_;
};
