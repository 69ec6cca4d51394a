#pragma once
// Tool > Zone hide: hides or shows every zone in use of the working codeplug at once.
#include "ui/main/bulk_switch_dialog.h"

class Frm_ZoneHide : public BulkSwitchDialog {
    Q_OBJECT
public:
    explicit Frm_ZoneHide(QWidget* parent = nullptr);
};
