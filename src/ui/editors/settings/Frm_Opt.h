#pragma once
// The optional-settings dialog: some 170 radio settings on 17 pages, the power-on text and password,
// the frequency limits of the VFO scan and the auto repeaters, five alert melodies and the GPS
// template text. Every rule lives in OptSettingsForm; the dialog lays out the controls, mirrors the
// model into them and hands the user's actions back. OK writes the settings into the working set;
// Cancel leaves it as it was.
#include "model/opt_form.h"
#include "ui/common/edit_dialog.h"

#include <array>
#include <functional>
#include <vector>

struct Codeplug;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

class Frm_Opt : public FormDialog {
    Q_OBJECT
public:
    explicit Frm_Opt(Codeplug& set, QWidget* parent = nullptr);

    // Plays a melody preview; without it the Play buttons do nothing.
    std::function<void(const std::vector<ToneTip>&)> playMelody;
    // Shows the help of a chosen key function; by default in the main window's quick-help pane.
    std::function<void(const QString&)> showHelp;

    const OptSettingsForm& Model() const { return model_; }
    // Sizes the dialog to show every tab and the largest page, within `available`. The dialog
    // opens so on its screen.
    void SizeToPages(const QSize& available);

    static constexpr int kPages = 17;
    QTabWidget* SSTab1 = nullptr;
    std::array<QWidget*, kPages> Frame3{};
    // The lists and their labels; none for the lists below the pages, which the model keeps alone.
    std::array<QComboBox*, kOptListCount> ComboBox1{};
    std::array<QLabel*, kOptListCount> Label8{};
    QGroupBox* FraBT = nullptr;
    std::array<QGroupBox*, 5> Frame1{};      // melodies S, E, O, A, B
    std::array<QLineEdit*, 28> TextBox1{};   // power-on characters, two lines of 14
    QLineEdit* TextBox2 = nullptr;           // power-on password
    std::array<QLineEdit*, 12> TextBox4{};   // frequency limits
    std::array<QLineEdit*, 25> TextBox5{};   // melody step tones
    std::array<QLineEdit*, 25> TextBox6{};   // melody step durations
    QLineEdit* TextBox7 = nullptr;           // GPS template text
    std::array<QPushButton*, 5> Command_Play{};

protected:
    bool TryCommit() override;

private:
    void BuildPages();
    QWidget* BuildListGrid(int page, const std::vector<int16_t>& lists, size_t rightFrom);
    QWidget* BuildPowerOnText();
    QGroupBox* BuildMelody(int m);
    void ListChosen(int index, int entry);
    // The model into the widgets, without their signals.
    void Sync();
    void ShowTexts();
    void LimitLeft(int box);
    void ToneLeft(QLineEdit* box, bool frequency);
    std::array<QString, 25> Typed(const std::array<QLineEdit*, 25>& boxes) const;
    void Play(int melody);

    OptSettingsForm model_;
    std::array<int, kOptListCount> shownGeneration_{};
};
