/*
 * Converts RX group list records of the older layout into the current GCall, and tells newer CSV
 * headers from older ones by looking for a localized column title.
 */
#include "model/record_conversion.h"

#include "app/lang_text.h"
#include "app/text_helpers.h"
#include "model/text_keys.h"
#include "platform/tz_error.h"

GCall Convert_Old_Record(OldGCall& old) {
    // The count is checked before any member is read, so the copy loop below can never index past
    // the 14 old slots.
    if (old.G_Count < 0 || old.G_Count > static_cast<int16_t>(old.G_Call.size()))
        throw TzError(ErrorKind::BadData,
                      QStringLiteral("RX group list %1: %2 members in a record of 14").arg(old.ID).arg(old.G_Count));
    GCall g;
    g.ID = old.ID;
    g.Valid = old.Valid;
    const QString name = RTrimAtNul(old.G_Name.Raw());
    old.G_Name = name;
    g.G_Name = name;
    g.G_Count = old.G_Count;
    // Example: a count of 3 copies old slots 0..2, and every later slot of the new array becomes
    // -1.
    for (int k = 0; k < static_cast<int>(g.G_Call.size()); ++k) g.G_Call[k] = k < old.G_Count ? old.G_Call[k] : -1;
    return g;
}

bool IsNewHeaderVersion(const QString& headerLine) {
    const QString marker = GetLangText(ModelText::MemberColumn.Key());
    // An empty text would be found in every line.
    return !marker.isEmpty() && headerLine.contains(marker);
}
