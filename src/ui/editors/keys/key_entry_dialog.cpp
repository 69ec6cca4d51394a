/*
 * Builds the key-number list and the hexadecimal key box shared by the key editors, and mirrors a
 * KeyEntryEdit model into them. A user pick in the list goes to the derived editor's
 * ChooseKeyNumber and then Sync. A typed edit goes straight to SetKeyText without a Sync. Sync
 * writes the model back under signal blockers, so its own writes never reach these handlers.
 */
#include "ui/editors/keys/key_entry_dialog.h"

#include "app/lang_text.h"
#include "ui/editors/keys/key_boxes.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>

KeyEntryDialog::KeyEntryDialog(const RecordEditorKind& kind, int digits, int32_t labelKey, int32_t number,
                               QWidget* parent)
    : RecordEditor(kind, number, parent) {
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->addItems(KeyEntryEdit::KeyNumberEntries());
    ComboBox1->setMaxVisibleItems(20);
    InstallPickOnly(ComboBox1);
    // activated fires only on a user pick, not on Sync's setCurrentIndex.
    connect(ComboBox1, &QComboBox::activated, this, [this](int position) {
        ChooseKeyNumber(position);
        Sync();
    });
    txtText1 = new QLineEdit(this);
    txtText1->setObjectName(QStringLiteral("txtText1"));
    txtText1->setMaxLength(digits);
    // Room for every digit of the longest key.
    txtText1->setMinimumWidth(txtText1->fontMetrics().horizontalAdvance(QString(digits, QLatin1Char('D'))) + 16);
    InstallHexKeys(txtText1);
    // textEdited ignores setText, so Sync's writes are not sent back to the model.
    connect(txtText1, &QLineEdit::textEdited, this, [this](const QString& text) { KeyModel().SetKeyText(text); });

    auto* grid = new QGridLayout;
    for (int i = 0; i < 2; ++i) {
        Label1[i] = new QLabel(GetLangText(labelKey + i), this);
        grid->addWidget(Label1[i], i, 0, Qt::AlignRight);
    }
    grid->addWidget(ComboBox1, 0, 1, Qt::AlignLeft);
    grid->addWidget(txtText1, 1, 1);
    grid->setColumnStretch(1, 1);
    page()->addLayout(grid);
    page()->addStretch();
}

void KeyEntryDialog::Sync() {
    const KeyEntryEdit& model = KeyModel();
    {
        const QSignalBlocker block(ComboBox1);
        ComboBox1->setCurrentIndex(model.KeyNumber());
    }
    // Comparing first leaves the text and cursor alone while the user types the same value the
    // model holds.
    if (txtText1->text() != model.KeyText()) {
        const QSignalBlocker block(txtText1);
        txtText1->setText(model.KeyText());
    }
    // A mask, never the key: the box itself stays empty.
    txtText1->setPlaceholderText(model.KeyHidden() ? HiddenKeyMask() : QString());
}
