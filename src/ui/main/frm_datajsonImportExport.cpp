/*
 * Runs the JSON export and import from a small window with three encryption-key checkboxes, an
 * export button, an import button and a progress bar. Export asks for a file and a confirmation,
 * then passes the checked options to ExportJson. Import first offers a save of a changed codeplug
 * and asks for a file. It then copies the working tables into the scratch set, runs ImportJson on
 * that copy and hands it to the document through JsonImported. Both workers report through
 * Progress, which rations repaints, and both commands block the buttons while they run and close
 * the window when they finish.
 */
#include "ui/main/frm_datajsonImportExport.h"

#include "app/bands.h"
#include "app/lang_text.h"
#include "exchange/json/export_worker.h"
#include "exchange/json/import_worker.h"
#include "files/change_detection.h"
#include "files/scratch_set.h"
#include "model/codeplug.h"
#include "model/table_sets.h"
#include "platform/reporter.h"
#include "session/document.h"
#include "ui/main/file_commands.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Runs the event loop the given number of times so that repaints and the disabled buttons show
// before long synchronous work starts; clicks may also be handled here, which is why SetRunning
// blocks the buttons first.
void LetEventsRun(int times) {
    for (int i = 0; i < times; ++i) QCoreApplication::processEvents();
}

}   // namespace

frm_datajsonImportExport::frm_datajsonImportExport(Reporter& reporter, Hooks hooks, QWidget* parent)
    : FormWindow(parent), reporter_(reporter), hooks_(std::move(hooks)) {
    setObjectName(QStringLiteral("frm_datajsonImportExport"));
    setWindowTitle(GetLangText(29021));

    FraOptionEnctrying = new QGroupBox(QStringLiteral("Option Encryption Export "), this);
    FraOptionEnctrying->setObjectName(QStringLiteral("FraOptionEnctrying"));
    // chkARC4, Check1 and Check2 become the export's arc4Keys, aesKeys and commonKeys options.
    chkARC4 = new QCheckBox(QStringLiteral("ARC4 Encryption"), FraOptionEnctrying);
    chkARC4->setObjectName(QStringLiteral("chkARC4"));
    Check1 = new QCheckBox(QStringLiteral("Aes Encryption"), FraOptionEnctrying);
    Check1->setObjectName(QStringLiteral("Check1"));
    Check2 = new QCheckBox(QStringLiteral("Common Encryption"), FraOptionEnctrying);
    Check2->setObjectName(QStringLiteral("Check2"));
    auto* boxes = new QVBoxLayout(FraOptionEnctrying);
    boxes->addWidget(chkARC4);
    boxes->addWidget(Check1);
    boxes->addWidget(Check2);

    cmdCommand1 = new QPushButton(GetLangText(3201), this);
    cmdCommand1->setObjectName(QStringLiteral("cmdCommand1"));
    Command1 = new QPushButton(QStringLiteral("import"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    // This range holds only until the first Progress call, which sets the worker's maximum.
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    ProgressBar1->setTextVisible(false);

    auto* frameRow = new QHBoxLayout;
    frameRow->addStretch();
    frameRow->addWidget(FraOptionEnctrying, 4);
    frameRow->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdCommand1);
    buttons->addSpacing(60);
    buttons->addWidget(Command1);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addSpacing(20);
    layout->addLayout(frameRow);
    layout->addSpacing(10);
    layout->addLayout(buttons);
    layout->addWidget(ProgressBar1);
    setMinimumWidth(320);
    FinishWindow();

    connect(cmdCommand1, &QPushButton::clicked, this, &frm_datajsonImportExport::cmdCommand1_Click);
    connect(Command1, &QPushButton::clicked, this, &frm_datajsonImportExport::Command1_Click);
}

QString frm_datajsonImportExport::ChooseFile(bool save) {
    const QString filter = GetLangText(29104) + QStringLiteral(" (*.LSTJ)");
    // Both dialogs take a filter of the form "description (*.LSTJ)|*.LSTJ".
    const QString chosen = save ? CurrentFileDialogs().GetSaveFileName(this, {}, filter + QStringLiteral("|*.LSTJ"))
                                : CurrentFileDialogs().GetOpenFileName(this, {}, filter + QStringLiteral("|*.LSTJ"));
    // A cancelled dialog returns an empty string and keeps fileName_, so the call gives back the
    // last path chosen, or an empty one if none was chosen yet.
    if (!chosen.isEmpty()) fileName_ = chosen;
    return fileName_;
}

void frm_datajsonImportExport::Progress(int value, int maximum) {
    // The contact tables step once per record: the bar is drawn and events run a few times a second
    // there, not 500000 times.
    const bool ends = value <= 0 || value >= maximum || maximum != ProgressBar1->maximum();
    // shown_ is invalid until its first start, so the first call always draws.
    if (!ends && shown_.isValid() && shown_.elapsed() < 40) return;
    shown_.start();
    ProgressBar1->setMaximum(maximum);
    // A value above the maximum shows a full bar.
    ProgressBar1->setValue(std::min(value, maximum));
    ProgressBar1->repaint();
    LetEventsRun(1);
}

void frm_datajsonImportExport::SetRunning(bool running) {
    cmdCommand1->setEnabled(!running);
    Command1->setEnabled(!running);
}

void frm_datajsonImportExport::cmdCommand1_Click() {
    const QString path = ChooseFile(true);
    // The file is chosen before the question; No returns without accept, so the window stays open.
    if (reporter_.Ask(GetLangText(29133), MsgButtons::YesNo) != MsgResult::Yes) return;
    SetRunning(true);
    LetEventsRun(3);
    ExportOptions options;
    options.arc4Keys = chkARC4->isChecked();
    options.aesKeys = Check1->isChecked();
    options.commonKeys = Check2->isChecked();
    ExportHooks hooks;
    hooks.progress = [this](int value, int maximum) { Progress(value, maximum); };
    const ExportResult result = ExportJson(Cur(), Cur().SettingsData.Band, path, options, hooks);
    // The warning about lost characters comes only on success, before the success message.
    if (result.ok && result.lostTexts > 0) reporter_.Message(LostCharactersText(result), MsgIcon::Exclamation);
    if (result.ok)
        reporter_.Message(QStringLiteral("Export Data to App is Ok"));
    else
        reporter_.Message(QStringLiteral("export data error") + u'\n' + result.error);
    SetRunning(false);
    if (result.ok) reporter_.Message(QStringLiteral("Export Complete!"));
    // The window closes on success and on failure alike.
    accept();
}

void frm_datajsonImportExport::Command1_Click() {
    // The save is offered only for a codeplug with changes, as the file commands offer it.
    if (IsDataChanged()) {
        const MsgResult save = reporter_.Ask(GetLangTextDirect(9001, QStringLiteral("MSG"), 512),
                                             MsgButtons::YesNoCancel, MsgIcon::Exclamation);
        // Only Yes saves, through the main window's hook; No and Cancel both go on to the import.
        if (save == MsgResult::Yes && hooks_.saveCodeplug) hooks_.saveCodeplug();
    }
    const QString path = ChooseFile(false);
    if (reporter_.Ask(GetLangText(29134), MsgButtons::YesNo) != MsgResult::Yes) return;
    SetRunning(true);
    LetEventsRun(3);
    ImportHooks hooks;
    hooks.progress = [this](int value, int maximum) { Progress(value, maximum); };
    // The import fills a copy; the document takes it, with whatever the files named.
    Codeplug& scratch = *FilesScratchSet();
    // The scratch set starts as a copy of the working tables, and ImportJson then writes into that
    // copy.
    Document::CopyWorkingInto(scratch);
    const ImportResult result = ImportJson(scratch, path, hooks);
    // JsonImported returns a text about what it left out; the text is empty when there is nothing
    // to report, and it is shown last.
    const QString dropped = OpenDocument().JsonImported(scratch);

    LetEventsRun(3);
    SetRunning(false);
    // The window closes and the grids refresh before the messages appear, so they show over the
    // updated main window.
    accept();
    if (hooks_.refreshLists) hooks_.refreshLists();
    if (result.clean())
        reporter_.Message(QStringLiteral("Import Complete!"));
    else
        reporter_.Show({GetLangText(29135) + QStringLiteral("\n\n") + ProblemLines(result, 20),
                        QStringLiteral("Parsing Error(s) "), MsgButtons::Ok, MsgIcon::Information});
    if (!dropped.isEmpty()) reporter_.Message(dropped, MsgIcon::Exclamation);
}
