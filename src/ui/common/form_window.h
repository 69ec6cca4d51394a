#pragma once
// The base of every window of the program that is not the main window. It carries the passes all
// of them share (font, help tag, language texts of tagged controls); a window that only shows or
// runs something (a viewer, a progress window, a job window) derives from it directly, a window
// that edits something derives from FormDialog.
#include <QDialog>

class Reporter;

struct FormLoad {
    bool languageButtons = true;      // OK/Cancel captions from texts 90000/90001, else "&OK"/"&Cancel"
    bool fontPass = true;             // Set_Form_Font at load
    Reporter* reporter = nullptr;     // where a refused OK is explained; none: a message box of the dialog's own
    const char* helpForm = nullptr;   // the window's help tag: its node becomes the current one for tips
    bool cancelButton = true;         // without one, only closing by the frame leaves without storing
    const char* okCaption = "&OK";    // the OK caption when it is not a language text
};

class FormWindow : public QDialog {
    Q_OBJECT
protected:
    explicit FormWindow(QWidget* parent = nullptr, Qt::WindowFlags flags = {});
    // The font pass, the help tag and the captions of tagged controls, as `load` asks. Once, after
    // the controls.
    void FinishWindow(const FormLoad& load = {});
};
