#pragma once
// The record editors without member lists: auto-repeater offsets (list 18, entries 1..250), GPS
// zone bars (list 7, entries 1..32) and roaming channels (list 19, 1..250). Their rules live in
// model/small_edits.h; the dialogs lay out the boxes and hand the user's actions back.
#include "model/small_edits.h"
#include "ui/editors/record_editor.h"

#include <array>
#include <functional>

struct Codeplug;
class GridRefresh;
class QComboBox;
class QLabel;
class QTabWidget;
class Reporter;

class Frm_X_AutoRepFreq : public RecordEditor {
    Q_OBJECT
public:
    Frm_X_AutoRepFreq(Codeplug& set, Reporter& reporter, QWidget* parent = nullptr);

    QLineEdit* Text1 = nullptr;   // the offset in MHz
    QLabel* Label1 = nullptr;

protected:
    void ShowRecord() override;
    bool StoreRecord() override;

private:
    Codeplug& set_;
    Reporter& reporter_;
};

class Frm_X_ZONE_BARS : public RecordEditor {
    Q_OBJECT
public:
    explicit Frm_X_ZONE_BARS(Codeplug& set, QWidget* parent = nullptr);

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
};

class Frm_X_WanderCH : public RecordEditor {
    Q_OBJECT
public:
    Frm_X_WanderCH(Codeplug& set, Reporter& reporter, QWidget* parent = nullptr);

    const RoamChannelEdit& Model() const { return model_; }

    QComboBox* Quick = nullptr;
    std::array<QLineEdit*, 3> TextBox1{};   // receive, transmit, name
    QComboBox* ColourCode = nullptr;
    QComboBox* Slot = nullptr;

protected:
    void ShowRecord() override;
    bool StoreRecord() override;

private:
    void Sync();

    RoamChannelEdit model_;
};
