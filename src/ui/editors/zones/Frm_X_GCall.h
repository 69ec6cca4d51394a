#pragma once
// The RX group list editor (list 15, lists 1..250): a name and up to 64 group-call contacts, chosen
// with the member list pair. Two group-call contacts of one radio ID make it close itself after
// loading (GroupListEdit says why).
#include "model/group_list_edit.h"
#include "ui/editors/record_editor.h"

#include <functional>

struct Codeplug;
class GridRefresh;
class MemberPairView;
class QLabel;
class QTimer;
class Reporter;

class Frm_X_GCall : public RecordEditor {
    Q_OBJECT
public:
    Frm_X_GCall(Codeplug& set, Reporter& reporter, int32_t number, QWidget* parent = nullptr);

    std::function<void(const GridRefresh&)> gridsChanged;
    const GroupListEdit& Model() const { return model_; }

    QLineEdit* Text1 = nullptr;
    QLabel* Label1 = nullptr;
    MemberPairView* Members = nullptr;
    QTimer* Timer_Unload = nullptr;

protected:
    void ShowRecord() override;
    bool StoreRecord() override;

private:
    GroupListEdit model_;
};
