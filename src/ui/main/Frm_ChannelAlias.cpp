#include "ui/main/Frm_ChannelAlias.h"

#include "model/bulk_switches.h"
#include "model/table_sets.h"

// These captions carry a trailing line break, which a window title or a frame cannot show: it is
// left out rather than drawn as a stray glyph.
Frm_ChannelAlias::Frm_ChannelAlias(QWidget* parent)
    : BulkSwitchDialog(parent, QStringLiteral("Channel Talker Alias Operation"),
                       QStringLiteral("Channel Talker Alias Operation"),
                       [](bool on) { SetAllChannelsTalkerAlias(Cur(), on); }) {
    setObjectName(QStringLiteral("Frm_ChannelAlias"));
}
