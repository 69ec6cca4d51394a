#pragma once
// The channel editor: one channel, VFO A or VFO B at a time (record numbers 1..4002 of list 0), or
// the template of new channels kept in "Default.ini". Every rule lives in ChannelEdit; the dialog
// lays out its controls, mirrors the model into them and hands the user's actions back.
#include "model/channel_edit.h"
#include "ui/editors/record_editor.h"

#include <array>
#include <functional>

struct Codeplug;
struct ContactSelection;
class GridRefresh;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class Reporter;

class Frm_X_CH : public RecordEditor {
    Q_OBJECT
public:
    // Opens on channel `number`; in default-channel mode on the template, without stepping (the
    // number then only picks the fallback for a template never stored).
    Frm_X_CH(Codeplug& set, Reporter& reporter, bool defaultMode, int32_t number, QWidget* parent = nullptr);

    // Opens the contact picker on the selection; answers whether a contact was picked. By default
    // the picker dialog, modal over this one.
    std::function<bool(ContactSelection&)> pickContact;
    // Told the grids that a store changed besides the record's own row (zones, scan lists...).
    std::function<void(const GridRefresh&)> gridsChanged;

    const ChannelEdit& Model() const { return model_; }

    // The controls, numbered as the model numbers them.
    std::array<QComboBox*, ChCombo::Count> ComboBox1{};
    std::array<QLabel*, ChCombo::Count> Label5{};
    std::array<QComboBox*, ChTone::Count> ComboBox3{};
    std::array<QCheckBox*, ChCheck::Count> CheckBox1{};
    std::array<QLineEdit*, 3> Text1{};   // receive, transmit, correction
    std::array<QLabel*, 3> Label1{};
    QLineEdit* Text2 = nullptr;   // user-defined CTCSS tone
    QLabel* Label3 = nullptr;
    QLineEdit* Text3 = nullptr;   // name
    QLabel* Label4 = nullptr;
    QPushButton* Command_Contact = nullptr;
    QWidget* Frame1 = nullptr;
    std::array<QGroupBox*, 2> Frame2{};   // digital, analog

protected:
    void ShowRecord() override;
    bool StoreRecord() override;
    QString Title() const override;

private:
    void BuildControls();
    void SetChannelCaptions();
    // The model into the widgets, without their signals.
    void Sync();
    void FrequencyBoxLeft();
    void ContactClick();

    Codeplug& set_;
    ChannelEdit model_;
    bool defaultMode_;
    bool applying_ = false;
};
