/*
 * Builds the prefab-message editor: a label above a wrapping multi-line box, wired to SmsEdit.
 * Each change in the box is converted to CR LF line breaks and handed to the model. Sync writes
 * the model's text back with LF breaks, only when it differs and with the box's signals blocked.
 * ShowRecord loads the record and mirrors it, and StoreRecord passes the box text once more before
 * storing.
 */
#include "ui/editors/contacts/Frm_X_SMS.h"

#include "app/help_tips.h"
#include "app/lang_text.h"
#include "model/edit_state.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QTextCursor>
#include <QVBoxLayout>

namespace {

// The box breaks lines with LF; the record keeps CR LF, two bytes a break.
QString SmsBoxToRecord(const QString& boxText) {
    QString text = boxText;
    // Any CR LF is collapsed to LF first, so the next step does not double it. For example,
    // "a\r\nb\nc" becomes "a\nb\nc", then "a\r\nb\r\nc".
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\n', QStringLiteral("\r\n"));
    return text;
}

QString SmsRecordToBox(const QString& recordText) {
    QString text = recordText;
    return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

}   // namespace

Frm_X_SMS::Frm_X_SMS(Codeplug& set, int32_t number, QWidget* parent)
    : RecordEditor({ListPrefabMessages, SmsEdit::LastNumber, 20903, true}, number, parent), model_(set) {
    setObjectName(QStringLiteral("Frm_X_SMS"));
    Set_HelpTip_Form(QStringLiteral("FrmPrefabricatedSMS"));
    Label1 = new QLabel(GetLangText(20911), this);
    Text1 = new QPlainTextEdit(this);
    Text1->setObjectName(QStringLiteral("Text1_1"));
    Text1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // Tab moves to the next control instead of entering a tab character.
    Text1->setTabChangesFocus(true);
    Text1->setMinimumSize(320, 110);
    page()->addWidget(Label1);
    page()->addWidget(Text1);
    connect(Text1, &QPlainTextEdit::textChanged, this, &Frm_X_SMS::TextChanged);
    FinishFrame();
    LoadRecord();
}

void Frm_X_SMS::ShowRecord() {
    model_.Load(Number());
    Sync();
}

void Frm_X_SMS::TextChanged() {
    model_.SetText(SmsBoxToRecord(Text1->toPlainText()));
    Sync();
}

void Frm_X_SMS::Sync() {
    const QString text = SmsRecordToBox(model_.Text());
    // An unchanged text is left alone, so typing keeps its cursor. The box is rewritten only when
    // the model's text differs from what it shows.
    if (Text1->toPlainText() == text) return;
    // Blocking textChanged stops setPlainText from calling TextChanged again. The cursor is then
    // moved to the end rather than left where setPlainText puts it.
    const QSignalBlocker block(Text1);
    Text1->setPlainText(text);
    Text1->moveCursor(QTextCursor::End);
}

bool Frm_X_SMS::StoreRecord() {
    model_.SetText(SmsBoxToRecord(Text1->toPlainText()));
    const bool stored = model_.Store();
    Sync();
    return stored;
}
