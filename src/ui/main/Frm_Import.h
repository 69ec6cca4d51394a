#pragma once
// The CSV import dialog: a file per list kind, or a list file naming them; a run reads every chosen
// file into the staging set and, unless a row was refused, replaces the lists read. A completed run
// closes the dialog; a refused row leaves it open with its boxes, so a file can be mended and read
// again. After a run with duplicates it offers the conflict list.
#include "ui/common/form_window.h"
#include "ui/main/csv_dialog_rows.h"

#include <functional>

class QLabel;
class QPushButton;
class Reporter;
struct ImportOutcome;

class Frm_Import : public FormWindow {
    Q_OBJECT
public:
    explicit Frm_Import(Reporter& reporter, QWidget* parent = nullptr);

    CsvDialogRows rows;
    QPushButton* Command_Import;
    QPushButton* Command_List;
    QPushButton* Command_Close;
    QLabel* lblExcludingKey;
    // True once a run completed into the files' scratch set (FilesScratchSet), for the document
    // to take; with a contact database when DatabaseImported.
    bool ListImportDone = false;
    bool DatabaseImported = false;

    void CommandButton1_Click(int kind);
    void Command_Import_Click();
    void Command_List_Click();

private:
    void AfterRun(const ImportOutcome& outcome);

    Reporter& reporter_;
};
