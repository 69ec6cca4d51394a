#pragma once
// Tool > Channel talker alias: switches the talker alias of every channel in use of the working
// codeplug, VFO A and B included, on or off at once.
#include "ui/main/bulk_switch_dialog.h"

class Frm_ChannelAlias : public BulkSwitchDialog {
    Q_OBJECT
public:
    explicit Frm_ChannelAlias(QWidget* parent = nullptr);
};
