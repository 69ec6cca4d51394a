/*
 * Offers font faces in an editable combo and matches typed text against the list with
 * FontDialogMatch. selected_ follows the matched or picked entry, and OK passes it with the list
 * to ApplyFontDialogChoice. The combo never inserts typed text, so the list stays as it was built.
 */
#include "ui/main/frm_font.h"

#include "app/fonts.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

Frm_Font::Frm_Font(QWidget* parent, QStringList faces) : QDialog(parent), faces_(std::move(faces)) {
    FontChanged = false;
    // An empty list falls back to every family the font database reports.
    if (faces_.isEmpty()) faces_ = QFontDatabase::families();

    setWindowTitle(QStringLiteral("Font Select"));
    Label1 = new QLabel(QStringLiteral("Please Select Font"), this);
    Combo1 = new QComboBox(this);
    Combo1->setEditable(true);
    Combo1->setInsertPolicy(QComboBox::NoInsert);
    Combo1->setCompleter(nullptr);
    CommandOK = new QPushButton(QStringLiteral("&OK"), this);
    CommandCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(CommandOK);
    buttons->addWidget(CommandCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(Combo1);
    layout->addLayout(buttons);

    Combo1->addItems(faces_);
    // With no current entry, the edit field shows the stored FontName instead of the first face;
    // the starting selection comes from matching that name, with -1 as the previous value.
    Combo1->setCurrentIndex(-1);
    Combo1->setEditText(FontName);
    selected_ = FontDialogMatch(faces_, FontName, -1);

    connect(Combo1->lineEdit(), &QLineEdit::textEdited, this,
            [this](const QString& text) { selected_ = FontDialogMatch(faces_, text, selected_); });
    // Picking from the drop-down sets the index directly, without going through the name match.
    connect(Combo1, &QComboBox::activated, this, [this](int index) { selected_ = index; });
    connect(CommandOK, &QPushButton::clicked, this, [this] {
        ApplyFontDialogChoice(faces_, selected_);
        accept();
    });
    connect(CommandCancel, &QPushButton::clicked, this, &QDialog::reject);
}
