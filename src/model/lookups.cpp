/*
 * Turns record indexes, numbers and IDs of a codeplug into names, frequencies and texts, and
 * names, IDs and texts back into indexes or values. A record counts only while its Valid is above
 * 0; an index outside its table or on an unused record gives the caller's default instead. Name
 * lookups compare trimmed names. FindName and Find_Contact_Index walk the lists on each call.
 * ContactFinder builds a hashed chain index over the contacts once, so many lookups can run
 * against contacts that do not change after it is built. NameIndex is a growing open-addressing
 * table from names to indexes.
 */
#include "model/lookups.h"

#include "app/lang_text.h"
#include "app/text_helpers.h"
#include "model/codeplug.h"
#include "model/list_names.h"
#include "model/text_keys.h"
#include "model/value_texts.h"

#include <QLocale>

#include <algorithm>
#include <cmath>

namespace {

// The record at index when it lies in the table and is in use, else nullptr.
template <class Table>
auto UsedAt(const Table& table, int32_t index) -> decltype(&table[0]) {
    // Negative and past-the-end indexes both give nullptr, so callers that store -1 or another
    // out-of-range value for "none" fall back to their default text.
    if (index < 0 || index >= static_cast<int32_t>(table.size())) return nullptr;
    const auto& record = table[index];
    return record.Valid > 0 ? &record : nullptr;
}

// A stored name as Text() reads it, made from the trimmed view: one text, not a raw copy and its cut.
template <int N>
QString NameText(const FixedText<N>& field) {
    // QChar holds one UTF-16 unit, as char16_t does, so the view's units are read as QChars and
    // copied into a new QString.
    const std::u16string_view name = TrimmedName(field);
    return QString(reinterpret_cast<const QChar*>(name.data()), static_cast<qsizetype>(name.size()));
}

// Index of the first (or, with last, the last) record in use whose trimmed name equals the
// trimmed name; -1 when none.
int32_t FindName(const Codeplug& set, int16_t list, const QString& name, bool last = false) {
    const QString wanted = RTrimAtNul(name);
    const std::u16string_view view = TextView(wanted);
    int32_t found = -1;
    ForEachUsedName(set, list, false, [&](int32_t i, StoredName stored) {
        if (stored.Trimmed() == view) found = i;
        // The callback's answer is taken as "go on". Without last the walk stops at the first
        // match. With last it runs to the end, each later match overwriting found, so the last
        // match is returned.
        return last || found < 0;
    });
    return found;
}

}   // namespace

// --- index -> value -------------------------------------------------------------------------------

bool ChannelInUse(const Codeplug& set, int32_t index) {
    // The bound is Codeplug::Channels rather than the table's size.
    return index >= 0 && index < Codeplug::Channels && set.ChannelDadas[static_cast<size_t>(index)].Valid > 0;
}

QString Get_CH_Name(const Codeplug& set, int32_t index, const QString& defaultText) {
    const ChannelData* ch = UsedAt(set.ChannelDadas, index);
    return ch ? NameText(ch->Name) : defaultText;
}

std::u16string_view Get_CH_NameView(const Codeplug& set, int32_t index) {
    const ChannelData* ch = UsedAt(set.ChannelDadas, index);
    return ch ? TrimmedName(ch->Name) : std::u16string_view();
}

double Get_CH_RxFre(const Codeplug& set, int32_t index) {
    const ChannelData* ch = UsedAt(set.ChannelDadas, index);
    // -1.0 marks "no channel"; the text form below shows only frequencies above 0.
    return ch ? ch->RX_Fre : -1.0;
}

QString Get_CH_RxFre_Text(const Codeplug& set, int32_t index) {
    const double f = Get_CH_RxFre(set, index);
    return f > 0 ? FormatFreq5(f) : QString();
}

// The TX frequency is derived from RX frequency, duplex and offset through their display text,
// which is then parsed back into a number.
double Get_CH_TxFre(const Codeplug& set, int32_t index) {
    const ChannelData* ch = UsedAt(set.ChannelDadas, index);
    if (!ch) return -1.0;
    // The value starts at the same -1.0 that an unused channel gives.
    double value = -1.0;
    TryParseNumber(GetTxFreqText(ch->RX_Fre, ch->Dup, ch->Offset_Fre), value);
    return value;
}

QString Get_CH_TxFre_Text(const Codeplug& set, int32_t index) {
    const double f = Get_CH_TxFre(set, index);
    return f > 0 ? FormatFreq5(f) : QString();
}

// Value encoding: 0 is off, 1 is the selected channel, 2 and up name channel index value - 2
// (value 5 reads ChannelDadas[3]); a negative value gives defaultText.
QString Get_RevertCH_Text(const Codeplug& set, int32_t value, const QString& defaultText) {
    if (value == 0) return GetLangText(ModelText::RevertOff.Key());
    if (value == 1) return GetLangText(ModelText::RevertSelected.Key());
    if (value >= 2) return Get_CH_Name(set, value - 2, defaultText);
    return defaultText;
}

QString Get_Contact_Name(const Codeplug& set, int32_t index) {
    const ContactRecord* c = UsedAt(set.Contacts, index);
    return c ? NameText(c->Name) : QString();
}

int32_t Get_Contact_ID(const Codeplug& set, int32_t index) {
    const ContactRecord* c = UsedAt(set.Contacts, index);
    return c ? c->Code : -1;
}

int16_t Get_Contact_CallType(const Codeplug& set, int32_t index) {
    const ContactRecord* c = UsedAt(set.Contacts, index);
    // -1 is kept apart from the call types 0..2.
    return c ? c->Call_Type : int16_t(-1);
}

QString Get_Contact_CallType_Text(const Codeplug& set, int32_t index) {
    const ContactRecord* c = UsedAt(set.Contacts, index);
    return c ? Get_CallType_Text(c->Call_Type) : QString();
}

QString Get_CallType_Text(int16_t callType) {
    // Only call types 0..2 have a text; any other value gives an empty string.
    if (callType < 0 || callType > 2) return QString();
    return GetLangText(ModelText::CallType.Key(callType));
}

QString Get_Person_Name(const Codeplug& set, int32_t index) {
    const Person* p = UsedAt(set.Persons, index);
    return p ? NameText(p->Name) : QString();
}

QString Get_Zone_Name(const Codeplug& set, int32_t index) {
    const Zone* z = UsedAt(set.Zones, index);
    return z ? NameText(z->ZoneName) : QString();
}

QString Get_ScanList_Name(const Codeplug& set, int32_t index, const QString& noneText) {
    const ScanList* s = UsedAt(set.Scans, index);
    return s ? NameText(s->Name) : noneText;
}

QString Get_ScanList_Name(const Codeplug& set, int32_t index) {
    const ScanList* s = UsedAt(set.Scans, index);
    return s ? NameText(s->Name) : GetLangText(ModelText::None.Key());
}

QString Get_WanderCH_Name(const Codeplug& set, int32_t index) {
    const Wander_CH* w = UsedAt(set.Wander_CHs, index);
    return w ? NameText(w->WCName) : QString();
}

// number is 1-based: 3 reads GCall_List[2], and 0 lands on index -1 and gives noneText.
QString Get_GCall_Name(const Codeplug& set, int32_t number, const QString& noneText) {
    const GCall* g = UsedAt(set.GCall_List, number - 1);
    return g ? NameText(g->G_Name) : noneText;
}

QString Get_GCall_Name(const Codeplug& set, int32_t number) {
    const GCall* g = UsedAt(set.GCall_List, number - 1);
    return g ? NameText(g->G_Name) : GetLangText(ModelText::None.Key());
}

QString Get_RomaZone_Name(const Codeplug& set, int32_t value, const QString& defaultText) {
    // With an empty defaultText, value is the index itself. Otherwise it is 1-based: value 1 reads
    // RomaZones[0], and value 0 gives defaultText.
    const int32_t index = defaultText.isEmpty() ? value : value - 1;
    const RomaZone* r = UsedAt(set.RomaZones, index);
    return r ? NameText(r->Name) : defaultText;
}

// --- name -> index --------------------------------------------------------------------------------

int16_t Get_Zone_Index(const Codeplug& set, const QString& name, int16_t defaultIndex) {
    const int32_t i = FindName(set, 2, name);
    return i >= 0 ? static_cast<int16_t>(i) : defaultIndex;
}

int16_t Get_ScanList_Index(const Codeplug& set, const QString& name, int16_t defaultIndex) {
    const int32_t i = FindName(set, 3, name);
    return i >= 0 ? static_cast<int16_t>(i) : defaultIndex;
}

int16_t Get_GCall_Index(const Codeplug& set, const QString& name, int16_t defaultIndex) {
    const int32_t i = FindName(set, 15, name);
    // The found index plus one matches the 1-based number that Get_GCall_Name takes.
    return i >= 0 ? static_cast<int16_t>(i + 1) : defaultIndex;
}

int16_t Get_Person_Index(const Codeplug& set, const QString& name, int16_t defaultIndex) {
    const int32_t i = FindName(set, 1, name);
    if (i >= 0) return static_cast<int16_t>(i);
    // When no name matches, the first radio ID in use is returned; defaultIndex comes back only
    // when none is in use.
    for (int32_t k = 0; k < static_cast<int32_t>(set.Persons.size()); ++k)
        if (set.Persons[k].Valid > 0) return static_cast<int16_t>(k);
    return defaultIndex;
}

int16_t Get_RomaZone_Index(const Codeplug& set, const QString& name, int16_t offset) {
    // An empty name gives 0 without searching, the same answer as not found.
    if (RTrimAtNul(name).isEmpty()) return 0;
    const int32_t i = FindName(set, 6, name, /*last=*/true);
    // The last match wins. offset shifts the index, e.g. offset 1 turns index 0 into 1, matching
    // the 1-based reading in Get_RomaZone_Name.
    return i >= 0 ? static_cast<int16_t>(i + offset) : int16_t(0);
}

// A contact matches on trimmed name, on call type when callType is 0 or more, and on Code when id
// is 1 or more. Example: id 0 and callType -1 take the first contact in use with that name.
int32_t Find_Contact_Index(const Codeplug& set, const QString& name, int32_t defaultIndex, int16_t fallBack, int32_t id,
                           int16_t callType) {
    const QString wanted = RTrimAtNul(name);
    const std::u16string_view view = TextView(wanted);
    int32_t firstUsed = -1;
    for (int32_t i = 0; i < static_cast<int32_t>(set.Contacts.size()); ++i) {
        const ContactRecord& c = set.Contacts[i];
        if (c.Valid <= 0) continue;
        // This is recorded before the name test, so it holds the first contact in use overall,
        // which is returned when fallBack is not 0.
        if (firstUsed < 0) firstUsed = i;
        if (TrimmedName(c.Name) != view) continue;
        if (callType >= 0 && c.Call_Type != callType) continue;
        if (id < 1 || id == c.Code) return i;
    }
    if (fallBack == 0 || firstUsed < 0) return defaultIndex;
    return firstUsed;
}

namespace {

uint64_t NameHash(std::u16string_view name) {
    // FNV-1a over the characters, then a finaliser so that both halves of the hash vary.
    uint64_t h = 0xcbf29ce484222325ULL;
    for (const char16_t c : name) h = (h ^ c) * 0x100000001b3ULL;
    // The low bits of the hash choose the slot and the high 32 bits become its tag, so both halves
    // must vary.
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdULL;
    return h ^ (h >> 33);
}

}   // namespace

size_t ContactFinder::SlotOf(uint64_t hash) const {
    // The slot count is a power of two (16, doubled as needed), so the mask wraps probes around
    // the table.
    const size_t mask = slots_.size() - 1;
    const auto tag = static_cast<uint32_t>(hash >> 32);
    size_t at = hash & mask;
    while (slots_[at].first >= 0 && slots_[at].tag != tag) at = (at + 1) & mask;
    return at;
}

ContactFinder::ContactFinder(const Codeplug& set) : set_(set) {
    const auto count = static_cast<int32_t>(set.Contacts.size());
    int32_t used = 0;
    for (int32_t i = 0; i < count; ++i) used += set.Contacts[i].Valid > 0 ? 1 : 0;
    size_t size = 16;
    while (size < static_cast<size_t>(used) * 2) size *= 2;   // at most half full
    slots_.assign(size, Slot{});
    // Each contact has a next link; -1 ends a chain.
    next_.assign(static_cast<size_t>(count), -1);
    // From the last contact to the first, each put in front of its chain: the chains end up in
    // list order, and the first contact in use is the last one met.
    for (int32_t i = count - 1; i >= 0; --i) {
        const ContactRecord& c = set.Contacts[i];
        if (c.Valid <= 0) continue;
        // Each contact in use overwrites this, and the loop runs downward, so the lowest index in
        // use is what remains.
        firstUsed_ = i;
        const uint64_t hash = NameHash(TrimmedName(c.Name));
        Slot& s = slots_[SlotOf(hash)];
        s.tag = static_cast<uint32_t>(hash >> 32);
        next_[static_cast<size_t>(i)] = s.first;
        s.first = i;
    }
}

int32_t ContactFinder::Find(const QString& name, int32_t defaultIndex, int16_t fallBack, int32_t id,
                            int16_t callType) const {
    const std::u16string_view wanted =
        TrimmedName(reinterpret_cast<const char16_t*>(name.utf16()), static_cast<int>(name.size()));
    // The chain of the wanted name's slot is walked in list order, so the first matching contact
    // is returned.
    for (int32_t i = slots_[SlotOf(NameHash(wanted))].first; i >= 0; i = next_[static_cast<size_t>(i)]) {
        const ContactRecord& c = set_.Contacts[i];
        // A chain may hold other names with the same tag, so the name is compared again.
        if (TrimmedName(c.Name) != wanted) continue;
        if (callType >= 0 && c.Call_Type != callType) continue;
        if (id < 1 || id == c.Code) return i;
    }
    // Same fallback as Find_Contact_Index. The index reflects the contacts as they were at
    // construction.
    if (fallBack == 0 || firstUsed_ < 0) return defaultIndex;
    return firstUsed_;
}

size_t NameIndex::SlotOf(std::u16string_view name, uint64_t hash) const {
    const size_t mask = slots_.size() - 1;
    size_t at = hash & mask;
    while (slots_[at].index >= 0 && (slots_[at].hash != hash || slots_[at].name != name)) at = (at + 1) & mask;
    return at;
}

void NameIndex::Add(std::u16string_view name, int32_t index, bool last) {
    // The table grows before it would pass half full. The first Add grows an empty table to 64
    // slots; at 64 slots the 33rd name doubles it to 128.
    if ((count_ + 1) * 2 > slots_.size()) {
        // At most half full: twice the slots, every name placed again.
        std::vector<Slot> old(std::max<size_t>(slots_.size() * 2, 64));
        // After the swap, old holds the previous slots and slots_ the new empty ones, into which
        // every used slot is placed again.
        old.swap(slots_);
        for (const Slot& s : old)
            if (s.index >= 0) slots_[SlotOf(s.name, s.hash)] = s;
    }
    const uint64_t hash = NameHash(name);
    Slot& s = slots_[SlotOf(name, hash)];
    // A new name is stored. For a name already present the first index is kept, unless last asks
    // for the latest.
    if (s.index < 0) {
        s = {hash, name, index};
        ++count_;
    } else if (last) {
        s.index = index;
    }
}

int32_t NameIndex::Find(std::u16string_view name) const {
    // A table that was never added to has no slots to mask into, so the lookup is cut short.
    if (slots_.empty()) return -1;
    return slots_[SlotOf(name, NameHash(name))].index;
}

// --- ID -> index, ID texts ------------------------------------------------------------------------

int32_t Get_Contact_Index_ByGroupID(const Codeplug& set, int32_t id) {
    for (int32_t i = 0; i < static_cast<int32_t>(set.Contacts.size()); ++i) {
        const ContactRecord& c = set.Contacts[i];
        // Only a contact of call type 1 matches, so a contact with the same Code but another call
        // type is skipped.
        if (c.Valid > 0 && c.Code == id && c.Call_Type == 1) return i;
    }
    return -1;
}

// Examples: "1234 Name" gives id 1234 and rest "Name"; "1234" gives id 1234 and an empty rest;
// "Name" gives id -1 and rest "Name".
void Split_ID_Name(const QString& text, int32_t& id, QString& rest) {
    const QString t = TrimAtNul(text);
    const qsizetype blank = t.indexOf(u' ');
    if (blank >= 0) {
        id = StrToLongDef(t.left(blank), -1);
        rest = t.mid(blank + 1);
    } else if (IsNumericText(t)) {
        id = StrToLongDef(t, -1);
        rest = QString();
    } else {
        id = -1;
        rest = t;
    }
}

void Parse_ID_CallType(const QString& text, int32_t& id, int16_t& callType) {
    QString rest;
    Split_ID_Name(text, id, rest);
    // callType is -1 when the rest is not one of the three call-type texts.
    callType = Get_CallType_FromText(rest);
}

int16_t Get_CallType_FromText(const QString& text) {
    const QString t = TrimAtNul(text);
    for (int16_t k = 0; k <= 2; ++k)
        if (t == GetLangText(ModelText::CallType.Key(k))) return k;
    return -1;
}

// --- text helpers ---------------------------------------------------------------------------------

QString Get_LeftTrim(const QString& text, int32_t n) {
    if (n < 1) return QString();
    return TrimAtNul(text).left(n);
}

QString Get_Str_Long(int32_t value) { return QString::number(value); }

QString Format_ID_Text(const QString& text, int16_t digits) {
    const QString t = TrimAtNul(text);
    double value = 0;
    if (!TryParseNumber(t, value)) return QString();
    // -0.0 compares equal to 0, so this replaces it with +0.0.
    if (value == 0) value = 0;   // no "-0"
    if (digits < 1) {
        // Whole numbers below 1e15 print without decimals (1234.0 gives "1234"); anything else
        // prints in the shortest round-trip form.
        if (value == std::trunc(value) && std::fabs(value) < 1e15) return QString::number(value, 'f', 0);
        return QString::number(value, 'g', QLocale::FloatingPointShortest);
    }
    // A number format of n zeros: a whole number, halves away from zero, at least n digits.
    const double whole = std::round(value);
    QString number = QString::number(std::fabs(whole), 'f', 0);
    if (number.size() < digits) number.prepend(QString(digits - number.size(), u'0'));
    return whole < 0 ? u'-' + number : number;
}

QString Get_KeyName(int32_t keyCode) {
    if (keyCode >= 1 && keyCode <= 6) return GetLangText(ModelText::OneTouch.Key(keyCode - 1));
    // Codes 7..16 are the digit keys 0..9, e.g. code 9 gives the key word followed by "2".
    if (keyCode >= 7 && keyCode <= 16) return GetLangText(ModelText::KeyWord.Key()) + QString::number(keyCode - 7);
    if (keyCode == 17) return GetLangText(ModelText::KeyWord.Key()) + u'*';
    if (keyCode == 18) return GetLangText(ModelText::KeyWord.Key()) + u'#';
    return QString();
}

QString Get5ToneStandardName(int number) {
    static const char* const kNames[] = {"ZVEI1", "ZVEI2", "ZVEI3",       "PZVEI", "DZVEI", "PDZVEI", "CCIR1", "CCIR2",
                                         "PCCIR", "EEA",   "EURO SIGNAL", "NATEL", "MODAT", "CCITT",  "EIA"};
    // The last standard number has a language text instead of a fixed name.
    if (number == Tone5StandardCount - 1) return GetLangText(3102);
    if (number < 0 || number >= Tone5StandardCount - 1) return QString();
    return QString::fromLatin1(kNames[number]);
}

int Get5ToneStandardNo(const QString& name) {
    const QString wanted = RTrimAtNul(name);
    for (int n = 0; n < Tone5StandardCount; ++n)
        if (wanted == Get5ToneStandardName(n)) return n;
    return 0;
}
