#pragma once
// The roaming-zone editor (list 6, roaming zones 1..64): a name and the member list pair. Every rule
// lives in RoamZoneEdit; the dialog mirrors it.
#include "model/zone_edit.h"
#include "ui/editors/record_editor.h"

#include <functional>

struct Codeplug;
class GridRefresh;
class MemberPairView;
class QLabel;
class Reporter;

class Frm_X_RomaZone : public RecordEditor {
    Q_OBJECT
public:
    Frm_X_RomaZone(Codeplug& set, Reporter& reporter, int32_t number, QWidget* parent = nullptr);

    std::function<void(const GridRefresh&)> gridsChanged;
    const RoamZoneEdit& Model() const { return model_; }

    QLineEdit* TextBox1 = nullptr;
    QLabel* Label1 = nullptr;
    MemberPairView* Members = nullptr;

protected:
    void ShowRecord() override;
    bool StoreRecord() override;

private:
    RoamZoneEdit model_;
};
