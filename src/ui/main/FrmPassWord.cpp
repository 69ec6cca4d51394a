/*
 * Builds the masked password box on the EditDialog<QString> frame. Load is given a getter of the
 * stored RadioPassWord(), which Show puts into the box, and a setter that on OK stores Take()'s
 * text cut by RTrimAtNul. Ask runs the dialog modally and reports whether Show ran.
 */
#include "ui/main/FrmPassWord.h"

#include "app/lang_text.h"
#include "app/text_helpers.h"
#include "radio/link/radio_password.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

FrmPassWord::FrmPassWord(QWidget* parent) : EditDialog(parent) {
    setObjectName(QStringLiteral("FrmPassWord"));
    setWindowTitle(GetLangText(3100));
    Label1 = new QLabel(GetLangText(3101), this);
    Text1 = new QLineEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setEchoMode(QLineEdit::Password);
    Text1->setMinimumWidth(160);
    Label1->setBuddy(Text1);
    auto* row = new QHBoxLayout;
    row->addWidget(Label1);
    row->addSpacing(3);   // the label ends 50 twips before the box
    row->addWidget(Text1, 1);
    body()->addLayout(row);
    Load({[] { return RadioPassWord(); }, {}, [](const QString& entry) { RadioPassWord() = RTrimAtNul(entry); }});
}

void FrmPassWord::Show(const QString& password) {
    Text1->setText(password);
    // Selecting the whole text lets the first keystroke replace the old password instead of adding
    // to it.
    Text1->selectAll();
    shown_ = true;
}

QString FrmPassWord::Take() const { return Text1->text(); }

bool FrmPassWord::Ask(QWidget* parent) {
    FrmPassWord dialog(parent);
    dialog.exec();
    // The exec() result is dropped, so OK and Cancel give the same answer here.
    return dialog.passWordShown();
}
