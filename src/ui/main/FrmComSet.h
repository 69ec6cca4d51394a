#pragma once
// The COM-port dialog: the serial ports found, the saved one selected. While it is open the ports
// are scanned again every 3 seconds; when their number changed the list is rebuilt and the saved
// port selected again. OK stores the selected port (none selected: port 0); Cancel changes nothing.
#include "radio/link/serial_port.h"
#include "ui/common/edit_dialog.h"

class QLabel;
class QListWidget;
class QTimer;

// Edits the selected row of the port list (-1: none).
class FrmComSet : public EditDialog<int> {
    Q_OBJECT
public:
    explicit FrmComSet(QWidget* parent = nullptr);

    QLabel* Label2;
    QListWidget* List1;
    QTimer* ReShowComPortTimer;

    // One turn of the refresh timer.
    void ReShowComPort();

private:
    void Show(const int& row) override;
    int Take() const override;
    void Fill(const ComPortChoice& choice);

    QList<ComPortEntry> entries_;
};
