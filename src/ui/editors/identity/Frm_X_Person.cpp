/*
 * Builds the radio-ID editor: an ID box and a name box for one record, wired to RadioIdEdit. Every
 * keystroke goes to the model, and Sync mirrors the model's texts back, so what the boxes show is
 * always the model's version. Leaving the ID box runs IdLeft, and entering the name box runs
 * NameFocused. StoreRecord hands over any box text the model does not yet hold, then stores. It
 * reports to gridsChanged when the store also touched other grids.
 */
#include "ui/editors/identity/Frm_X_Person.h"

#include "app/help_tips.h"
#include "app/lang_text.h"
#include "model/edit_state.h"
#include "model/ref_upkeep.h"
#include "ui/editors/editor_sync.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

Frm_X_Person::Frm_X_Person(Codeplug& set, Reporter& reporter, int32_t number, QWidget* parent)
    : RecordEditor({ListRadioIds, RadioIdEdit::LastNumber, 20100, true}, number, parent), model_(set, reporter) {
    setObjectName(QStringLiteral("Frm_X_Person"));
    Set_HelpTip_Form(QStringLiteral("FrmRadioID"));
    auto* grid = new QGridLayout;
    const int limits[2] = {RadioIdEdit::IdBytes, RadioIdEdit::NameBytes};
    for (int i = 0; i < 2; ++i) {
        Text1[i] = new QLineEdit(this);
        Text1[i]->setObjectName(QStringLiteral("Text1_%1").arg(i));
        Text1[i]->setMaxLength(limits[i]);
        InstallSelectOnFocus(Text1[i]);
        Label1[i] = new QLabel(GetLangText(20110 + i), this);
        grid->addWidget(Label1[i], i, 0, Qt::AlignRight);
        grid->addWidget(Text1[i], i, 1);
    }
    grid->setColumnMinimumWidth(1, 220);
    page()->addLayout(grid);
    InstallNumericKeys(Text1[0], QChar());
    connect(Text1[0], &QLineEdit::textEdited, this, [this](const QString& text) {
        model_.SetId(text);
        Sync();
    });
    connect(Text1[0], &QLineEdit::editingFinished, this, [this] {
        // The box text is handed over again before IdLeft, so the check works on what is shown.
        model_.SetId(Text1[0]->text());
        model_.IdLeft();
        Sync();
    });
    connect(Text1[1], &QLineEdit::textEdited, this, [this](const QString& text) {
        model_.SetName(text);
        Sync();
    });
    // Runs the model's focus rule each time the name box is entered. Sync then shows whatever text
    // the model now holds.
    OnFocusIn(Text1[1], [this] {
        model_.NameFocused();
        Sync();
    });
    FinishFrame();
    LoadRecord();
}

void Frm_X_Person::ShowRecord() {
    model_.Load(Number());
    Sync();
}

void Frm_X_Person::Sync() {
    MirrorText(Text1[0], model_.IdText());
    MirrorText(Text1[1], model_.NameText());
}

bool Frm_X_Person::StoreRecord() {
    // Only texts that differ from the model are passed, so an unchanged box does not call the
    // setters again before the store.
    if (Text1[0]->text() != model_.IdText()) model_.SetId(Text1[0]->text());
    if (Text1[1]->text() != model_.NameText()) model_.SetName(Text1[1]->text());
    // The store fills refresh with the other stores it touched. The callback runs only for a
    // successful store with something in refresh, and only if a listener is set.
    GridRefresh refresh;
    const bool stored = model_.Store(refresh);
    Sync();
    if (stored && gridsChanged && !refresh.Empty()) gridsChanged(refresh);
    return stored;
}
