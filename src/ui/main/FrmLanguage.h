#pragma once
// The language dialog: a list of the languages; OK makes the chosen one current for this run and
// loads its help tips. The caller reloads the main window's texts when languageChanged().
#include "ui/common/edit_dialog.h"

#include <functional>

class QComboBox;
class QLabel;

// Edits the entry of the language list (-1: none chosen).
class FrmLanguage : public EditDialog<int> {
    Q_OBJECT
public:
    explicit FrmLanguage(QWidget* parent = nullptr);
    bool languageChanged() const { return changed_; }

    // Loads the help tips of the current language; its result becomes HelpTipLoaded.
    static std::function<bool()> LoadHelpTip;

    QLabel* Label1;
    QComboBox* Combo1;

private:
    void Show(const int& entry) override;
    int Take() const override;
    bool changed_ = false;
};
