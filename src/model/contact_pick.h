#pragma once
// What the contact picker offers and hands back. The picker shows the named contacts in use of the
// contact list (never the contact database), sorted by name; the caller passes the contact chosen
// so far and reads the choice back from the same record.
#include <QString>

#include <cstdint>
#include <vector>

struct Codeplug;

struct ContactSelection {
    bool ShowNone = false;   // in: offer "no contact" (ID -1, no call type) first
    bool Selected = false;   // out: the user picked an entry
    QString Name;            // in and out
    QString CallType;        // call-type text, in and out
    int32_t ID = -1;         // radio ID, in and out
    int32_t Index = -1;      // out: the picked contact's position in the contact list, -1 none
};

struct ContactPickEntry {
    QString name;
    int32_t id = -1;
    QString callType;
    int32_t index = -1;   // position in the contact list, -1 for the no-contact entry

    // "Name(ID)(call type)": the text of the entry the picker has current.
    QString LongText() const;
    bool operator==(const ContactPickEntry&) const = default;
};

// The no-contact entry when asked for, then every contact in use with a name, in table order,
// sorted by name by character codes (upper case before lower case; equal names keep table order).
std::vector<ContactPickEntry> CollectContacts(const Codeplug& set, bool showNone);
