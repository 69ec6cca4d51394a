#pragma once
// The list of the duplicates an import run found, one line each, in the order they were found.
#include "ui/common/form_window.h"
#include <QStringList>

class QPushButton;
class QTableWidget;

class Frm_Conflict : public FormWindow {
    Q_OBJECT
public:
    explicit Frm_Conflict(const QStringList& lines, QWidget* parent = nullptr);

    QTableWidget* MSHFlexGrid1;
    QPushButton* CommandClose;
};
