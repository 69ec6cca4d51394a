// Columns of the radio IDs (kind 1), the digital contacts (kind 5), the contact database (kind 15)
// and the RX group lists of contacts (kind 8).
// Contacts and the database share one set of columns; the database always writes all of them, the
// contacts write the optional text columns only while their feature switch is on. The import takes
// every column it recognises, by its fixed English header or by the current language's text.
#include "app/lang_text.h"
#include "exchange/csv/csv_kinds.h"
#include "exchange/csv/csv_table_kind.h"
#include "exchange/csv/csv_values.h"
#include "app/text_helpers.h"
#include "model/lookups.h"

#include <QHash>

namespace {

// --- Radio IDs ---------------------------------------------------------------------------------

// The widest radio ID each table keeps: three bytes in the data file for radio IDs and the contact
// database, eight decimal digits in the radio for contacts.
constexpr int32_t kIdMax3Bytes = 16777215;
constexpr int32_t kIdMax8Digits = 99999999;
// Gives the error text that CsvInRange reports. Any limit other than kIdMax3Bytes gets the
// eight-digit text, so a new limit needs its own branch here.
constexpr const char* IdRange(int32_t max) {
    return max == kIdMax3Bytes ? "radio ID outside 0 to 16777215" : "radio ID outside 0 to 99999999";
}

// Parses the text as a number, rounds it to int32 and checks it against 0 to max, with the message
// from IdRange. Text that does not parse does not fail the row: it clears both the code and the
// valid flag. An empty cell therefore leaves Code 0 and Valid 0, and the record counts as unused.
void ReadRadioId(int32_t& code, int16_t& valid, const QString& text, int32_t max) {
    double v = 0;
    if (CsvNumberNoted(text, v)) {
        code = static_cast<int32_t>(CsvInRange(CsvRoundInt32(v), 0, max, IdRange(max)));
        valid = 1;
    } else {
        code = 0;
        valid = 0;
    }
}

// The radio ID column also sets Valid through ReadRadioId, and Valid is what the kind's in-use
// test reads. The name column only stores text.
const CsvColumn<Person, CsvNoRef> kPersonColumns[] = {
    {1,
     {10101},
     {},
     CsvShown::Always,
     CsvRole::None,
     [](const Codeplug&, const Person& r) { return QString::number(r.Code); },
     [](Person& r, CsvNoRef&, const QString& t) { ReadRadioId(r.Code, r.Valid, t, kIdMax3Bytes); }},
    {2,
     {10103},
     {},
     CsvShown::Always,
     CsvRole::Name,
     [](const Codeplug&, const Person& r) { return r.Name.Text(); },
     [](Person& r, CsvNoRef&, const QString& t) { r.Name = t; }},
};

// --- Contacts ----------------------------------------------------------------------------------

QString CallTypeText(const Codeplug&, const ContactRecord& r) {
    // Call types 1 and 2 have their own texts. Every other value, including out-of-range ones, is
    // written with the text of key 20550, the same as 0.
    return CsvText(r.Call_Type == 1 ? 20551 : r.Call_Type == 2 ? 20552 : 20550);
}
void ReadCallType(ContactRecord& r, CsvNoRef&, const QString& t) {
    // Matches only the current language's texts. Anything unmatched becomes 0.
    r.Call_Type = t == CsvText(20551) ? 1 : t == CsvText(20552) ? 2 : 0;
    // The valid choices are noted only when a non-empty cell matches none of the three texts. An
    // empty cell, or the type-0 text, becomes 0 without a note.
    if (r.Call_Type == 0 && !t.isEmpty() && t != CsvText(20550)) {
        static constexpr int32_t kKeys[] = {20550, 20551, 20552};
        CsvNoteChoices(kKeys);
    }
}
QString RingText(const Codeplug&, const ContactRecord& r) {
    if (r.Ring == 1) return CsvText(20554);
    // Ring 2 has two texts, chosen by MyFriend. Ring values other than 1 and 2 write the key-20553
    // text, like 0.
    if (r.Ring == 2) return CsvText(r.MyFriend != 0 ? 20558 : 20557);
    return CsvText(20553);
}
void ReadRing(ContactRecord& r, CsvNoRef&, const QString& t) {
    // Both ring-2 texts, and the fixed text "Online Tips" in any language, read back as 2.
    // MyFriend itself is never changed by the import.
    if (t == CsvText(20554))
        r.Ring = 1;
    else if (t == CsvText(20557) || t == CsvText(20558) || t == u"Online Tips")
        r.Ring = 2;
    else
        r.Ring = 0;
    // As with the call type, only an unmatched non-empty cell notes the choices.
    if (r.Ring == 0 && !t.isEmpty() && t != CsvText(20553)) {
        static constexpr int32_t kKeys[] = {20553, 20554, 20557, 20558};
        CsvNoteChoices(kKeys);
    }
}

// Expands to the write and read pair of a contact text column. The read stores through
// AssignWithNul, unlike the radio ID and group list names, which assign plainly.
#define CONTACT_TEXT(field)                                                 \
    [](const Codeplug&, const ContactRecord& r) { return r.field.Text(); }, \
        [](ContactRecord& r, CsvNoRef&, const QString& t) { AssignWithNul(r.field, t); }

// Builds the nine contact columns. The parameters choose only the ID limit and the shown condition
// of the five optional text columns. Columns 1 to 7 carry a fixed English header besides their
// language key; call type and ring are matched by the language text only.
#define CONTACT_COLUMNS(maxId, city, callSign, state, country, remarks)                              \
    {1,                                                                                              \
     {0, 0, "Radio ID"},                                                                             \
     {10501},                                                                                        \
     CsvShown::Always,                                                                               \
     CsvRole::Id,                                                                                    \
     [](const Codeplug&, const ContactRecord& r) { return QString::number(r.Code); },                \
     [](ContactRecord& r, CsvNoRef&, const QString& t) { ReadRadioId(r.Code, r.Valid, t, maxId); }}, \
        {2, {0, 0, "Callsign"}, {10506}, callSign, CsvRole::None, CONTACT_TEXT(CallSign)},           \
        {3, {0, 0, "Name"}, {10503}, CsvShown::Always, CsvRole::Name, CONTACT_TEXT(Name)},           \
        {4, {0, 0, "City"}, {10504}, city, CsvRole::None, CONTACT_TEXT(City)},                       \
        {5, {0, 0, "State"}, {10507}, state, CsvRole::None, CONTACT_TEXT(Prov)},                     \
        {6, {0, 0, "Country"}, {10508}, country, CsvRole::None, CONTACT_TEXT(Country)},              \
        {7, {0, 0, "Remarks"}, {10509}, remarks, CsvRole::None, CONTACT_TEXT(Remarks)},              \
        {8, {10505}, {}, CsvShown::Always, CsvRole::CallType, CallTypeText, ReadCallType}, {         \
        9, {10502}, {}, CsvShown::Always, CsvRole::None, RingText, ReadRing                          \
    }

// Contacts: eight-digit IDs, and each optional text column is written only under its own CsvShown
// switch.
const CsvColumn<ContactRecord, CsvNoRef> kContactColumns[] = {CONTACT_COLUMNS(
    kIdMax8Digits, CsvShown::City, CsvShown::CallSign, CsvShown::State, CsvShown::Country, CsvShown::Remarks)};
// Database: three-byte IDs, with every column written.
const CsvColumn<ContactRecord, CsvNoRef> kDatabaseColumns[] = {CONTACT_COLUMNS(
    kIdMax3Bytes, CsvShown::Always, CsvShown::Always, CsvShown::Always, CsvShown::Always, CsvShown::Always)};

#undef CONTACT_COLUMNS
#undef CONTACT_TEXT

// The staging reset of a contact: numbered, not in use, every text a NUL followed by blanks.
void ResetContact(ContactRecord& r, CsvNoRef&, int32_t n) {
    // Built once, on the first reset, and then copied into every reset record.
    static const ContactRecord blank = [] {
        ContactRecord b{};
        b.Name = QString(QChar(u'\0'));
        b.City = QString(QChar(u'\0'));
        b.CallSign = QString(QChar(u'\0'));
        b.Prov = QString(QChar(u'\0'));
        b.Country = QString(QChar(u'\0'));
        b.Remarks = QString(QChar(u'\0'));
        return b;
    }();
    // Assigning the whole blank clears Valid and every other field before the number goes in.
    r = blank;
    r.ID = n;
    // Code takes the record number too, so an unused record n carries n as its radio ID until a
    // file sets one.
    r.Code = n;
}

}   // namespace

const CsvKind& RadioIdColumns() {
    static const CsvTableKind<Person> kind({
        .kind = 1,
        .numberHeader = {10100},
        .columns = kPersonColumns,
        .table = [](Codeplug& s) { return s.Persons.data(); },
        .count = 250,
        .refs = nullptr,
        .inUse = [](const Person& r) { return r.Valid > 0; },
        .reset =
            [](Person& r, CsvNoRef&, int32_t n) {
                // A default Person leaves the row unused until its ID column parses.
                r = Person{};
                r.ID = static_cast<int16_t>(n);
            },
        .nameOf = [](const Person& r) { return CsvFieldView(r.Name); },
        .idKeyOf = nullptr,
        .conflicts = {.names = true, .nameBytes = 16},
        .resolve = nullptr,
        .keyColumns = {1},
    });
    return kind;
}

namespace {

CsvTableLayout<ContactRecord> ContactLayout(int kindNumber) {
    // Only the columns, the table, the exchange step and the conflict rules depend on which of the
    // two kinds is built.
    const bool database = kindNumber == CsvContactDatabaseKind;
    CsvTableLayout<ContactRecord> s{};
    s.kind = kindNumber;
    s.numberHeader = {10500};
    s.columns = database ? std::span<const CsvColumn<ContactRecord, CsvNoRef>>(kDatabaseColumns)
                         : std::span<const CsvColumn<ContactRecord, CsvNoRef>>(kContactColumns);
    // The unary plus turns both capture-less lambdas into the same function-pointer type, so the
    // conditional operator can choose between them.
    s.table = database ? +[](Codeplug& set) { return set.RX_Contacts.begin(); }
                       : +[](Codeplug& set) { return set.Contacts.data(); };
    // The record count comes from GetListMaxCount for the kind number, not from a fixed figure as
    // in the other tables.
    s.count = GetListMaxCount(kindNumber);
    s.inUse = [](const ContactRecord& r) { return r.Valid > 0; };
    s.reset = ResetContact;
    s.nameOf = [](const ContactRecord& r) { return CsvFieldView(r.Name); };
    // A contact's identity key combines its radio ID with its call type, so the same ID under two
    // call types gives two keys.
    s.idKeyOf = [](const ContactRecord& r) { return ContactIdKey(r.Code, r.Call_Type); };
    if (database)
        s.exchange = [](Codeplug& work, Codeplug& staged) { std::swap(work.RX_Contacts, staged.RX_Contacts); };
    // Only contacts get name and ID conflict checks. The database keeps the value-initialised
    // rules of s.
    if (!database) s.conflicts = {.names = true, .namesFreeWithSameName = true, .ids = true, .nameBytes = 16};
    s.keyColumns = {1};
    return s;
}

}   // namespace

const CsvKind& ContactColumns() {
    // Each kind is a function-local static, built on first use and shared afterwards.
    static const CsvTableKind<ContactRecord> kind(ContactLayout(CsvContactsKind));
    return kind;
}

const CsvKind& ContactDatabaseColumns() {
    static const CsvTableKind<ContactRecord> kind(ContactLayout(CsvContactDatabaseKind));
    return kind;
}

// --- RX group lists ----------------------------------------------------------------------------

namespace {

// Caps the members per list: the read throws above it, and the writers clamp G_Count to it.
constexpr int kGroupMembers = 64;

// Splits the cell on '|', passes each piece through TrimAtNul and skips pieces left empty, so
// "A||B|" stores two members. The 65th stored member throws.
template <class F>
void ForEachMember(const QString& text, F&& store) {
    int stored = 0;
    for (QStringView piece : QStringView(text).split(u'|')) {
        const QString p = TrimAtNul(piece.toString());
        if (p.isEmpty()) continue;
        if (++stored > kGroupMembers) throw CsvValueError("more members than an RX group list holds");
        store(p);
    }
}

// Column 3 holds the members' radio IDs and is written only under CsvShown::SameName. Its n-th ID
// pairs with the n-th name of column 2.
const CsvColumn<GCall, GroupListRef> kGroupListColumns[] = {
    {1,
     {11501},
     {},
     CsvShown::Always,
     CsvRole::None,
     [](const Codeplug&, const GCall& g) { return g.G_Name.Text(); },
     [](GCall& g, GroupListRef&, const QString& t) { g.G_Name = t; }},
    {2,
     {11503},
     {},
     CsvShown::Always,
     CsvRole::None,
     [](const Codeplug& s, const GCall& g) {
         QString out;
         // The clamp keeps an out-of-range count from indexing past 64 members. Each index becomes
         // a name through Get_Contact_Name.
         const int n = std::clamp<int>(g.G_Count, 0, kGroupMembers);
         for (int i = 0; i < n; ++i) {
             if (i) out += u'|';
             out += Get_Contact_Name(s, g.G_Call[i]);
         }
         return out;
     },
     [](GCall& g, GroupListRef& ref, const QString& t) {
         // Names are only staged in ref. The contact indexes are found later in ResolveGroupLists,
         // once all contacts are in place.
         ref.names.clear();
         // Any non-empty cell marks the list used, even one holding only separators. The resolve
         // step then sets Valid from the members that bind.
         if (!t.isEmpty()) g.Valid = 1;
         ForEachMember(t, [&](const QString& p) { ref.names.push_back(p); });
         // For now G_Count is the staged name count; the resolve step replaces it with the bound
         // count.
         g.G_Count = static_cast<int16_t>(ref.names.size());
     }},
    {3,
     {11503, 20510},
     {},
     CsvShown::SameName,
     CsvRole::None,
     [](const Codeplug& s, const GCall& g) {
         QString out;
         const int n = std::clamp<int>(g.G_Count, 0, kGroupMembers);
         for (int i = 0; i < n; ++i) {
             if (i) out += u'|';
             out += QString::number(Get_Contact_ID(s, g.G_Call[i]));
         }
         return out;
     },
     [](GCall& g, GroupListRef& ref, const QString& t) {
         ref.ids.clear();
         ForEachMember(t, [&](const QString& p) {
             double v = 0;
             // Unlike the radio ID column, a member ID that does not parse fails the file instead
             // of being skipped.
             if (!CsvNumber(p, v)) throw CsvValueError("radio ID of a member not a number");
             ref.ids.push_back(CsvRoundInt32(v));
         });
         // Only a list with at least one parsed ID becomes used through this column.
         if (!ref.ids.empty()) g.Valid = 1;
     }},
};

// Members bind to used group-call contacts by name (and radio ID while names may repeat); unknown
// and repeated members are dropped, and a list left without members is no longer used. A name is
// found as the contact holds it, failing that without leading blanks: the member field loses them.
void ResolveGroupLists(Codeplug& work, const CsvStaging& staging, const CsvOptions& options) {
    // Both maps lead from a name key to a contact index: one keyed by the name as held, one by the
    // name without leading blanks.
    QHash<QString, int32_t> groups, bareGroups;
    const auto bare = [](const QString& name) {
        qsizetype lead = 0;
        while (lead < name.size() && name[lead] == u' ') ++lead;
        return name.mid(lead);
    };
    for (int32_t i = 0; i < static_cast<int32_t>(work.Contacts.size()); ++i) {
        const ContactRecord& r = work.Contacts[i];
        if (r.Valid <= 0 || r.Call_Type != 1) continue;
        // While names may repeat, the key gets a unit separator and the radio ID. For example,
        // "Net" with 9 becomes "Net\x1f9", so two contacts named Net stay apart.
        const QString id = options.sameName ? u'\x1f' + QString::number(r.Code) : QString();
        const QString name = r.Name.Text();
        // The first contact holding a key wins; later duplicates are not entered.
        if (!groups.contains(name + id)) groups.insert(name + id, i);
        if (!bareGroups.contains(bare(name) + id)) bareGroups.insert(bare(name) + id, i);
    }
    for (size_t g = 0; g < work.GCall_List.size(); ++g) {
        GCall& list = work.GCall_List[g];
        const GroupListRef& ref = staging.groupListRefs[g];
        int16_t count = 0;
        size_t named = 0, missing = 0;
        // Every slot is set to -1 before members are placed, so no index from earlier work remains
        // past the count.
        list.G_Call.fill(-1);
        for (size_t m = 0; m < ref.names.size(); ++m) {
            if (ref.names[m].isEmpty()) continue;   // a member column left empty
            ++named;
            QString id;
            if (options.sameName) {
                // Without an ID for this member, the name alone cannot pick a contact, so the
                // member counts as missing.
                if (m >= ref.ids.size()) {
                    ++missing;
                    continue;
                }
                id = u'\x1f' + QString::number(ref.ids[m]);
            }
            int32_t c = groups.value(ref.names[m] + id, -1);
            // The blank-stripped map is used only when the exact name misses.
            if (c < 0) c = bareGroups.value(bare(ref.names[m]) + id, -1);
            if (c < 0) ++missing;
            // A member already placed is skipped without counting as missing, so missing covers
            // only names that found no contact.
            if (c < 0 || std::find(list.G_Call.begin(), list.G_Call.begin() + count, c) != list.G_Call.begin() + count)
                continue;
            list.G_Call[count++] = c;
        }
        list.G_Count = count;
        // A list the file named, with or without members, that is left without any.
        const bool dropped = count == 0 && (named > 0 || !list.G_Name.Text().isEmpty());
        NoteMembers(staging, "RX group list", list.G_Name.Text(), named, missing, dropped);
        // A list is used exactly when at least one member bound, whatever Valid the column readers
        // set.
        list.Valid = count > 0 ? 1 : 0;
    }
}

}   // namespace

const CsvKind& GroupListColumns() {
    static const CsvTableKind<GCall, GroupListRef> kind({
        .kind = 8,
        .numberHeader = {11500},
        .columns = kGroupListColumns,
        .table = [](Codeplug& s) { return s.GCall_List.data(); },
        .count = 250,
        .refs = [](CsvStaging& st, int32_t i) { return &st.groupListRefs[static_cast<size_t>(i)]; },
        .inUse = [](const GCall& g) { return g.Valid > 0; },
        .reset =
            [](GCall& g, GroupListRef& ref, int32_t n) {
                g = GCall{};
                g.ID = static_cast<int16_t>(n);
                g.G_Name = "";
                g.G_Call.fill(-1);
                // Clearing ref drops names and IDs staged by an earlier file. Filling G_Call with
                // -1 matches what the resolve step expects.
                ref = GroupListRef{};
            },
        .nameOf = nullptr,
        .idKeyOf = nullptr,
        .conflicts = {},
        .resolve = ResolveGroupLists,
        .keyColumns = {2, 3},
    });
    return kind;
}

namespace {

// The per-member layout of RX group list files, read only: one column per member (1 to 14) and, while
// duplicate names are allowed, one per member's radio ID. Members stay in their column's place.
class GroupListMemberKind final : public CsvKind {
public:
    // Column numbers run 0 for the list number, 1 for the name, 2 to 15 for member names and 16 to
    // 29 for member IDs.
    static constexpr int kMemberColumns = 14;

    // Everything but header matching and field storage goes to GroupListColumns. Writing, staging,
    // copying and resolving are therefore shared with the plain layout.
    int Kind() const override { return base().Kind(); }
    int32_t RecordCount() const override { return base().RecordCount(); }
    const CsvConflictRules& Conflicts() const override { return base().Conflicts(); }
    QString HeaderLine(const CsvOptions& options) const override { return base().HeaderLine(options); }
    QString DataLine(const Codeplug& set, int32_t number, const CsvOptions& options) const override {
        return base().DataLine(set, number, options);
    }
    CsvRole RoleOf(int) const override { return CsvRole::None; }
    void Reset(CsvStaging& staging, const Codeplug& work) const override { base().Reset(staging, work); }
    bool StagedInUse(const CsvStaging& staging, int32_t index) const override {
        return base().StagedInUse(staging, index);
    }
    void Copy(Codeplug& work, CsvStaging& staging) const override { base().Copy(work, staging); }
    void ResolveOwn(Codeplug& work, const CsvStaging& staging, const CsvOptions& options) const override {
        base().ResolveOwn(work, staging, options);
    }

    // "Contact3" or "Contact 3" is member 3; with " Radio ID" after it, member 3's radio ID.
    int ColumnOf(const QString& header) const override {
        if (header == CsvText(11500)) return 0;
        if (header == CsvText(11501)) return 1;
        const QString& member = CsvText(11516);
        if (!header.startsWith(member)) return -1;
        QStringView rest = QStringView(header).mid(member.size());
        // One optional space may separate the member text from the number.
        if (rest.startsWith(u' ')) rest = rest.mid(1);
        qsizetype digits = 0;
        while (digits < rest.size() && rest[digits].isDigit() && digits < 2) ++digits;
        bool ok = false;
        const int i = rest.left(digits).toInt(&ok);
        // A header without digits fails toInt, and it returns -1 like numbers outside 1 to 14.
        if (!ok || i < 1 || i > kMemberColumns) return -1;
        rest = rest.mid(digits);
        if (rest.isEmpty()) return i + 1;
        if (rest == QString(u' ' + CsvText(20510))) return i + 1 + kMemberColumns;
        return -1;
    }

    void SetField(CsvStaging& staging, int32_t number, int column, const QString& text) const override {
        // The record number is checked here because this layout writes straight into staging, not
        // through the base kind.
        if (number < 1 || number > RecordCount()) throw CsvRecordNoError();
        GCall& list = staging.set.GCall_List[static_cast<size_t>(number - 1)];
        GroupListRef& ref = staging.groupListRefs[static_cast<size_t>(number - 1)];
        // A name alone does not mark the list used.
        if (column == 1) {
            list.G_Name = text;
            return;
        }
        if (column >= 2 && column <= 1 + kMemberColumns) {
            // An empty member cell leaves its slot alone. A slot skipped this way stays an empty
            // name, which the resolve step ignores.
            if (text.isEmpty()) return;
            list.Valid = 1;
            Place(ref.names, column - 2) = text;
        } else if (column > 1 + kMemberColumns && column <= 1 + 2 * kMemberColumns) {
            double v = 0;
            // An ID that does not parse is skipped, not failed, unlike the '|' ID column. Member
            // 3's ID lands at index 18 - 2 - 14 = 2, beside name 3 at index 4 - 2 = 2.
            if (!CsvNumberNoted(text, v)) return;
            list.Valid = 1;
            Place(ref.ids, column - 2 - kMemberColumns) = CsvRoundInt32(v);
        }
    }

private:
    // Reaches the static group list kind, which is built on its first call.
    static const CsvKind& base() { return GroupListColumns(); }
    template <class T>
    static T& Place(std::vector<T>& list, int at) {
        // Grows the vector with default values up to index at, so members may arrive in any column
        // order. For example, at 5 on an empty vector gives size 6.
        if (list.size() <= static_cast<size_t>(at)) list.resize(static_cast<size_t>(at) + 1);
        return list[static_cast<size_t>(at)];
    }
};

}   // namespace

const CsvKind& GroupListMemberColumns() {
    // The kind number comes from the base kind, so both layouts stage into the same group lists.
    static const GroupListMemberKind kind;
    return kind;
}
