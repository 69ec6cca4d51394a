/*
 * A bulk-switch dialog whose Ok hides every zone of the working codeplug for All Checked and shows
 * them otherwise.
 */
#include "ui/main/Frm_ZoneHide.h"

#include "model/bulk_switches.h"
#include "model/table_sets.h"

Frm_ZoneHide::Frm_ZoneHide(QWidget* parent)
    : BulkSwitchDialog(parent, QStringLiteral("Zone Hide Operaiton"), QStringLiteral("Zone Hide Operation"),
                       [](bool hidden) { SetAllZonesHidden(Cur(), hidden); }) {
    setObjectName(QStringLiteral("Frm_ZoneHide"));
}
