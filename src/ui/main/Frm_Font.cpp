/*
 * Offers the font faces in an editable combo that never adds typed text to its list and has no
 * completer. selected_ tracks the chosen entry: typing maps the text through FontDialogMatch,
 * while picking from the list sets the index directly. Load clears Program().FontChanged and
 * starts from the match of the current font name; OK passes the entry to ApplyFontDialogChoice.
 */
#include "ui/main/Frm_Font.h"

#include "app/fonts.h"
#include "app/program_state.h"
#include "ui/common/help_tip_control.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

Frm_Font::Frm_Font(QWidget* parent, QStringList faces)
    : EditDialog(parent, {.languageButtons = false, .fontPass = false, .helpForm = "FrmFont"}),
      faces_(std::move(faces)) {
    // An empty list, whether passed in or defaulted, is replaced by the installed families.
    if (faces_.isEmpty()) faces_ = QFontDatabase::families();

    setWindowTitle(QStringLiteral("Font Select"));
    Label1 = new QLabel(QStringLiteral("Please Select Font"), this);
    Combo1 = new QComboBox(this);
    Combo1->setEditable(true);
    Combo1->setInsertPolicy(QComboBox::NoInsert);
    Combo1->setCompleter(nullptr);
    Combo1->addItems(faces_);
    SetHelpTag(Combo1, QStringLiteral("Font"));
    body()->addWidget(Label1);
    body()->addWidget(Combo1);

    connect(Combo1->lineEdit(), &QLineEdit::textEdited, this,
            [this](const QString& text) { selected_ = FontDialogMatch(faces_, text, selected_); });
    connect(Combo1, &QComboBox::activated, this, [this](int index) { selected_ = index; });
    Load({[this] {
              Program().FontChanged = false;
              return FontDialogMatch(faces_, Program().FontName, -1);
          },
          {},
          [this](const int& entry) { ApplyFontDialogChoice(faces_, entry); }});
}

// The combo shows the current face's name as typed, whether or not the list holds it.
void Frm_Font::Show(const int& entry) {
    // The index is cleared before the text is set, so no earlier list entry stays current beside
    // the stored name.
    Combo1->setCurrentIndex(-1);
    Combo1->setEditText(Program().FontName);
    selected_ = entry;
}
