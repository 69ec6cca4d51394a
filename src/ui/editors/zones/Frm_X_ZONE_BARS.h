#pragma once
// The GPS zone-bar editor (list 7, entries 1..32). Its rules live in model/small_edits.h; the dialog
// lays out the boxes and hands the user's actions back.
#include "model/small_edits.h"
#include "ui/editors/record_editor.h"

#include <array>
#include <utility>
#include <vector>

struct Codeplug;
class Reporter;
class QComboBox;
class QLabel;
class QTabWidget;

class Frm_X_ZONE_BARS : public RecordEditor {
    Q_OBJECT
public:
    Frm_X_ZONE_BARS(Codeplug& set, Reporter& reporter, int32_t number, QWidget* parent = nullptr);
    ~Frm_X_ZONE_BARS() override;

    const ZoneBarEdit& Model() const { return model_; }

    QComboBox* OnOff = nullptr;
    QComboBox* ZoneBox = nullptr;
    QTabWidget* SSTab1 = nullptr;
    QComboBox* LatDegree = nullptr;
    QComboBox* LonDegree = nullptr;
    std::array<QComboBox*, 2> LatKind{};   // first page, second page
    std::array<QComboBox*, 2> LonKind{};
    QLineEdit* LatMinutes = nullptr;
    QLineEdit* LonMinutes = nullptr;
    QLineEdit* LatDecimal = nullptr;
    QLineEdit* LonDecimal = nullptr;
    QLineEdit* Radius = nullptr;
    QLabel* RadiusLabel = nullptr;

protected:
    void ShowRecord() override;
    bool StoreRecord() override;

private:
    void Sync();
    void Take();

    ZoneBarEdit model_;
    bool syncing_ = false;
    bool checkingRadius_ = false;
    std::vector<std::pair<QLineEdit*, void (ZoneBarEdit::*)()>> leaveChecks_;   // each box's check
};
