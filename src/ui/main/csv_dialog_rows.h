#pragma once
// The 25 rows that the CSV import and export dialogs share: per list kind a button captioned with the
// list's name that chooses a file, and a box holding the file name. The rows scroll when the screen
// is too small for them.
#include <QString>

#include <array>

class QDialog;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;
class QWidget;

struct CsvDialogRows {
    std::array<QPushButton*, 25> buttons{};
    std::array<QLineEdit*, 25> boxes{};

    // Adds the rows (inside a scroll area) to `layout`.
    void Build(QWidget* owner, QVBoxLayout* layout);
    // The whole dialog: the rows, the key-function note and the command row (run, list, close; close
    // rejects), captioned by the language keys given, with the form font.
    struct Commands {
        QLabel* excludingKey;
        QPushButton* run;
        QPushButton* list;
        QPushButton* close;
    };
    Commands BuildDialog(QDialog* owner, int runKey, int listKey);
    std::array<QString, 25> Paths() const;
    // The row's caption without "&", as file-dialog filters name the list.
    QString FilterName(int kind) const;
};
