#pragma once
// The basic-information page: the model, band and version of the codeplug in their display forms,
// shown only (nothing typed into the boxes is kept).
#include "ui/common/form_window.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;

class Frm_Normal : public FormWindow {
    Q_OBJECT
public:
    explicit Frm_Normal(QWidget* parent = nullptr);

    QLabel* Label2[3];
    QPlainTextEdit* TextBox1[3];   // the band text runs over lines
    QPushButton* CommandClose;
};
