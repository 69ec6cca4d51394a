/*
 * Builds the contact picker's entries from the contact list. An optional no-contact entry comes
 * first, then each record in use with a non-empty name, carrying its ID, call-type text and table
 * position, all sorted by name.
 */
#include "model/contact_pick.h"

#include "app/lang_text.h"
#include "model/codeplug.h"
#include "model/lookups.h"

#include <algorithm>

QString ContactPickEntry::LongText() const {
    return name + QLatin1Char('(') + QString::number(id) + QStringLiteral(")(") + callType + QLatin1Char(')');
}

std::vector<ContactPickEntry> CollectContacts(const Codeplug& set, bool showNone) {
    std::vector<ContactPickEntry> entries;
    if (showNone) entries.push_back({GetLangText(30350), -1, QString()});
    // The sort starts past the no-contact entry, so that entry stays first whatever its text.
    const size_t firstSorted = entries.size();
    for (size_t i = 0; i < set.Contacts.size(); ++i) {
        const ContactRecord& c = set.Contacts[i];
        if (c.Valid <= 0) continue;
        const QString name = c.Name.Text();
        // A record in use but without a name is left out of the picker.
        if (name.isEmpty()) continue;
        entries.push_back({name, c.Code, Get_CallType_Text(c.Call_Type), static_cast<int32_t>(i)});
    }
    // QString compares UTF-16 code units: the character codes, whatever the locale.
    std::stable_sort(entries.begin() + static_cast<std::ptrdiff_t>(firstSorted), entries.end(),
                     [](const ContactPickEntry& a, const ContactPickEntry& b) { return a.name < b.name; });
    return entries;
}
