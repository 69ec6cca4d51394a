#pragma once
// The language dialog: a list of the languages; OK makes the chosen one current for this run and
// loads its help tips. The caller reloads the main window's texts when languageChanged().
#include <QDialog>
#include <functional>

class QComboBox;
class QLabel;
class QPushButton;

class FrmLanguage : public QDialog {
    Q_OBJECT
public:
    explicit FrmLanguage(QWidget* parent = nullptr);
    bool languageChanged() const { return changed_; }

    // Loads the help tips of the current language; its result becomes HelpTipLoaded.
    static std::function<bool()> LoadHelpTip;

    QLabel* Label1;
    QComboBox* Combo1;
    QPushButton* CommandOK;
    QPushButton* CommandCancel;

private:
    void onOk();
    bool changed_ = false;
};
