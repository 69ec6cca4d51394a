// Columns of the radio IDs (kind 1), the digital contacts (kind 5) and the contact database (kind 15).
// Contacts and the database share one set of columns; the database always writes all of them, the
// contacts write the optional text columns only while their feature switch is on. The import takes
// every column it recognises, by its fixed English header or by the current language's text.
#include "app/lang_text.h"
#include "exchange/csv/csv_kinds.h"
#include "exchange/csv/csv_table_kind.h"
#include "exchange/csv/csv_values.h"

namespace {

// --- Radio IDs ---------------------------------------------------------------------------------

void ReadRadioId(int32_t& code, int16_t& valid, const QString& text) {
    double v = 0;
    if (CsvNumber(text, v)) {
        code = CsvRoundInt32(v);
        valid = 1;
    } else {
        code = 0;
        valid = 0;
    }
}

const CsvColumn<Person, CsvNoRef> kPersonColumns[] = {
    {1, {10101}, {}, CsvShown::Always, CsvRole::None,
     [](const Codeplug&, const Person& r) { return QString::number(r.Code); },
     [](Person& r, CsvNoRef&, const QString& t) { ReadRadioId(r.Code, r.Valid, t); }},
    {2, {10103}, {}, CsvShown::Always, CsvRole::Name,
     [](const Codeplug&, const Person& r) { return r.Name.Text(); },
     [](Person& r, CsvNoRef&, const QString& t) { r.Name = t; }},
};

// --- Contacts ----------------------------------------------------------------------------------

QString CallTypeText(const Codeplug&, const ContactRecord& r) {
    return CsvText(r.Call_Type == 1 ? 20551 : r.Call_Type == 2 ? 20552 : 20550);
}
void ReadCallType(ContactRecord& r, CsvNoRef&, const QString& t) {
    r.Call_Type = t == CsvText(20551) ? 1 : t == CsvText(20552) ? 2 : 0;
}
QString RingText(const Codeplug&, const ContactRecord& r) {
    if (r.Ring == 1) return CsvText(20554);
    if (r.Ring == 2) return CsvText(r.MyFriend != 0 ? 20558 : 20557);
    return CsvText(20553);
}
void ReadRing(ContactRecord& r, CsvNoRef&, const QString& t) {
    if (t == CsvText(20554))
        r.Ring = 1;
    else if (t == CsvText(20557) || t == CsvText(20558) || t == u"Online Tips")
        r.Ring = 2;
    else
        r.Ring = 0;
}

#define CONTACT_TEXT(field) \
    [](const Codeplug&, const ContactRecord& r) { return r.field.Text(); }, \
    [](ContactRecord& r, CsvNoRef&, const QString& t) { AssignWithNul(r.field, t); }

#define CONTACT_COLUMNS(city, callSign, state, country, remarks)                                      \
    {1, {0, 0, "Radio ID"}, {10501}, CsvShown::Always, CsvRole::Id,                                   \
     [](const Codeplug&, const ContactRecord& r) { return QString::number(r.Code); },                 \
     [](ContactRecord& r, CsvNoRef&, const QString& t) { ReadRadioId(r.Code, r.Valid, t); }},         \
    {2, {0, 0, "Callsign"}, {10506}, callSign, CsvRole::None, CONTACT_TEXT(CallSign)},               \
    {3, {0, 0, "Name"}, {10503}, CsvShown::Always, CsvRole::Name, CONTACT_TEXT(Name)},               \
    {4, {0, 0, "City"}, {10504}, city, CsvRole::None, CONTACT_TEXT(City)},                           \
    {5, {0, 0, "State"}, {10507}, state, CsvRole::None, CONTACT_TEXT(Prov)},                         \
    {6, {0, 0, "Country"}, {10508}, country, CsvRole::None, CONTACT_TEXT(Country)},                  \
    {7, {0, 0, "Remarks"}, {10509}, remarks, CsvRole::None, CONTACT_TEXT(Remarks)},                  \
    {8, {10505}, {}, CsvShown::Always, CsvRole::CallType, CallTypeText, ReadCallType},               \
    {9, {10502}, {}, CsvShown::Always, CsvRole::None, RingText, ReadRing}

const CsvColumn<ContactRecord, CsvNoRef> kContactColumns[] = {CONTACT_COLUMNS(
    CsvShown::City, CsvShown::CallSign, CsvShown::State, CsvShown::Country, CsvShown::Remarks)};
const CsvColumn<ContactRecord, CsvNoRef> kDatabaseColumns[] = {CONTACT_COLUMNS(
    CsvShown::Always, CsvShown::Always, CsvShown::Always, CsvShown::Always, CsvShown::Always)};

#undef CONTACT_COLUMNS
#undef CONTACT_TEXT

// The staging reset of a contact: numbered, not in use, every text a NUL followed by blanks.
void ResetContact(ContactRecord& r, CsvNoRef&, int32_t n) {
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
    r = blank;
    r.ID = n;
    r.Code = n;
}

}  // namespace

const CsvKind& RadioIdColumns() {
    static const CsvTableKind<Person> kind({
        .kind = 1,
        .numberHeader = {10100},
        .columns = kPersonColumns,
        .table = [](Codeplug& s) { return s.Persons.data(); },
        .count = 250,
        .refs = nullptr,
        .inUse = [](const Person& r) { return r.Valid > 0; },
        .reset = [](Person& r, CsvNoRef&, int32_t n) { r = Person{}; r.ID = static_cast<int16_t>(n); },
        .nameOf = [](const Person& r) { return r.Name.Text(); },
        .idKeyOf = nullptr,
        .conflicts = {.names = true, .nameBytes = 16},
        .resolve = nullptr,
    });
    return kind;
}

namespace {

CsvTableLayout<ContactRecord> ContactLayout(int kindNumber) {
    const bool database = kindNumber == CsvContactDatabaseKind;
    CsvTableLayout<ContactRecord> s{};
    s.kind = kindNumber;
    s.numberHeader = {10500};
    s.columns = database ? std::span<const CsvColumn<ContactRecord, CsvNoRef>>(kDatabaseColumns)
                         : std::span<const CsvColumn<ContactRecord, CsvNoRef>>(kContactColumns);
    s.table = database ? +[](Codeplug& set) { return set.RX_Contacts.begin(); }
                       : +[](Codeplug& set) { return set.Contacts.data(); };
    s.count = GetListMaxCount(kindNumber);
    s.inUse = [](const ContactRecord& r) { return r.Valid > 0; };
    s.reset = ResetContact;
    s.nameOf = [](const ContactRecord& r) { return r.Name.Text(); };
    s.idKeyOf = [](const ContactRecord& r) { return ContactIdKey(r.Code, r.Call_Type); };
    if (database) s.exchange = [](Codeplug& work, Codeplug& staged) { std::swap(work.RX_Contacts, staged.RX_Contacts); };
    if (!database) s.conflicts = {.names = true, .namesFreeWithSameName = true, .ids = true, .nameBytes = 16};
    return s;
}

}  // namespace

const CsvKind& ContactColumns() {
    static const CsvTableKind<ContactRecord> kind(ContactLayout(CsvContactsKind));
    return kind;
}

const CsvKind& ContactDatabaseColumns() {
    static const CsvTableKind<ContactRecord> kind(ContactLayout(CsvContactDatabaseKind));
    return kind;
}
