#pragma once
// The friend marks of the contact database. The only stored trace of the friend list is the byte
// MyFriend of each RX_Contacts record; only records in use with a private call (Call_Type 0) can be
// friends, and a mark on any other record is ignored and dropped when the list is stored again.
//
// The friend-list dialog edits the marks as a list of at most 1000 rows: the user searches the
// database by radio ID, name and callsign, adds the contact found and removes rows; OK writes the
// marks from the rows. Friends beyond the 1000 the list can show keep their marks.
#include "model/contact_records.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <unordered_set>
#include <vector>

struct Codeplug;
class Reporter;

// In use and a private call.
inline bool IsFriendEligible(const ContactRecord& r) { return r.Valid > 0 && r.Call_Type == 0; }
// Eligible and marked.
inline bool IsFriend(const ContactRecord& r) { return IsFriendEligible(r) && r.MyFriend != 0; }

// The friends of a set's contact database.
int32_t Friend_Count(const Codeplug& set);
// The friends of the file image's contact database: what the data-file writer stores.
int32_t Friend_Count();

// One friend: the record and what identifies it across a re-import.
struct FriendEntry {
    int32_t ContactIndex = 0;   // 0-based index in RX_Contacts
    QString Name;               // trimmed
    int32_t Code = 0;
    QString CallSign;   // trimmed
    bool operator==(const FriendEntry&) const = default;
};

// The friends of the working database in record order.
std::vector<FriendEntry> Friend_List_Fill(const Codeplug& set);
// After the database was replaced: every mark is cleared, then each eligible record whose name,
// ID and callsign (exactly, case-sensitively) are those of a friend is marked.
void Friend_List_Import(Codeplug& set, const std::vector<FriendEntry>& friends);

// Whether a record meets the search: an ID text of digits only must equal its Code (a number out of
// the 32-bit range matches nothing; any other text is no criterion); a name and a callsign, when
// given, must equal its trimmed Name and CallSign ignoring case, as whole texts.
bool Friend_Match(int32_t code, const QString& name, const QString& callSign, const QString& idText,
                  const QString& nameText, const QString& callSignText);

class FriendListEdit {
public:
    static constexpr int MaxRows = 1000;

    FriendListEdit(Codeplug& set, Reporter& reporter) : set_(set), reporter_(reporter) {}

    // The rows from the marks; with more friends than rows, one message (99129).
    void Load();
    // Finds the first eligible record in record order that meets the search and is not a row yet.
    // No criterion: 99126; nothing found: 99127. Either way nothing is found afterwards.
    bool Search(const QString& idText, const QString& nameText, const QString& callSignText);
    // The contact found, as four lines; empty when none.
    QStringList FoundLines() const;
    bool CanAdd() const { return found_.has_value(); }
    // Adds the contact found; a full list (99129) or a record already listed (99128) adds nothing.
    bool Add();
    // Removes row `row` (0-based); none selected (-1): 99026.
    bool Remove(int row);
    // OK: every mark of the database is written from the rows and the friends the rows could not
    // hold.
    void Commit();

    const std::vector<FriendEntry>& Rows() const { return rows_; }

private:
    Codeplug& set_;
    Reporter& reporter_;
    std::vector<FriendEntry> rows_;
    std::vector<FriendEntry> beyond_;      // friends the list could not show
    std::unordered_set<int32_t> listed_;   // ContactIndex of the rows
    std::optional<FriendEntry> found_;
};
