#pragma once
// The CSV export dialog: a file per list kind, or all lists at once beside a list file. Exporting
// reads the working tables only; every run ends with "Export Complete!" and closes the dialog.
#include "ui/common/form_window.h"
#include "ui/main/csv_dialog_rows.h"

class QLabel;
class QPushButton;
class Reporter;

class Frm_Export : public FormWindow {
    Q_OBJECT
public:
    explicit Frm_Export(Reporter& reporter, QWidget* parent = nullptr);

    CsvDialogRows rows;
    QPushButton* Command_Export;
    QPushButton* Command_List;
    QPushButton* Command_Close;
    QLabel* lblExcludingKey;

    void Command1_Click(int kind);
    void Command_Export_Click();
    void Command_List_Click();

private:
    Reporter& reporter_;
};
