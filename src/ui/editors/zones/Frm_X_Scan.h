#pragma once
// The scan-list editor (list 3, scan lists 1..250): a name, the member list pair (up to 50
// channels), the priority mode with its priority and revert channels, and the scan times. Every
// rule lives in ScanEdit; the dialog mirrors it.
#include "model/scan_edit.h"
#include "ui/editors/record_editor.h"

#include <array>
#include <functional>

struct Codeplug;
class GridRefresh;
class MemberPairView;
class QComboBox;
class QLabel;
class Reporter;

class Frm_X_Scan : public RecordEditor {
    Q_OBJECT
public:
    Frm_X_Scan(Codeplug& set, Reporter& reporter, int32_t number, QWidget* parent = nullptr);

    std::function<void(const GridRefresh&)> gridsChanged;
    const ScanEdit& Model() const { return model_; }

    QLineEdit* Text1 = nullptr;
    QLabel* Label2 = nullptr;
    QWidget* Frame1 = nullptr;
    MemberPairView* Members = nullptr;
    std::array<QComboBox*, ScanCombo::Count> ComboBox1{};   // 1..8; 0 is not made
    std::array<QLabel*, ScanCombo::Count> Label1{};

protected:
    void ShowRecord() override;
    bool StoreRecord() override;

private:
    void Sync();
    // The setting lists only: the member lists keep the user's selection.
    void SyncSettings();

    ScanEdit model_;
};
