// Columns of the signalling lists inside the settings record: 5-Tone IDs (kind 9), 2-Tone IDs
// (kind 10), DTMF IDs (kind 11), quick calls (kind 12), state texts (kind 13) and one-touch keys
// (kind 14). Choices travel as their texts; a one-touch key names the contact it calls, which the
// completion finds again after the lists are in place.
#include "app/lang_text.h"
#include "app/text_helpers.h"
#include "exchange/csv/csv_table_kind.h"
#include "exchange/csv/csv_values.h"
#include "model/lookups.h"
#include "model/used_ids.h"

#include <algorithm>
#include <limits>

namespace {

constexpr int32_t kNone = 30350;

// --- 5-Tone IDs --------------------------------------------------------------------------------

const CsvColumn<Tone5Info, CsvNoRef> kTone5Columns[] = {
    {1,
     {60079, 0, nullptr, nullptr, ' ', true},
     {},
     CsvShown::Always,
     CsvRole::None,
     [](const Codeplug&, const Tone5Info& r) { return r.Tones.Text(); },
     [](Tone5Info& r, CsvNoRef&, const QString& t) {
         // ToneCount is a byte, so a text of 256 or more tones is refused rather than stored with
         // a count that has wrapped.
         if (t.size() > 255) throw CsvValueError("more tones than a count holds");
         // Tones and ToneCount are set from the same text, so the count always equals the stored
         // length.
         r.Tones = t;
         r.ToneCount = static_cast<uint8_t>(t.size());
         // An empty tone text marks the entry unused; the kind's in-use test reads only Valid.
         r.Valid = t.isEmpty() ? 0 : 1;
     }},
    {2,
     {60061, 0, nullptr, nullptr, ' ', true},
     {},
     CsvShown::Always,
     CsvRole::None,
     [](const Codeplug&, const Tone5Info& r) { return Get5ToneStandardName(r.ToneSet); },
     [](Tone5Info& r, CsvNoRef&, const QString& t) {
         // The text is turned into a standard number and then back into a name. A mismatch is only
         // noted, and the number is still stored.
         r.ToneSet = static_cast<uint8_t>(Get5ToneStandardNo(t));
         if (!t.isEmpty() && Get5ToneStandardName(r.ToneSet) != t)
             CsvNote(QStringLiteral("not a 5-Tone standard of the list"));
     }},
    {3,
     {60080, 0, nullptr, nullptr, ' ', true},
     {},
     CsvShown::Always,
     CsvRole::None,
     [](const Codeplug&, const Tone5Info& r) { return QString::number(r.ToneLong); },
     [](Tone5Info& r, CsvNoRef&, const QString& t) {
         // An unreadable text gives 70, the same value the reset gives. A number is clamped to
         // 30..100 and then rounded half-even; for example 25 gives 30 and 72.5 gives 72.
         double v = 0;
         r.ToneLong = CsvNumberNoted(t, v) ? static_cast<uint8_t>(RoundHalfEven(std::clamp(v, 30.0, 100.0))) : 70;
     }},
    {4,
     {60305, 0, nullptr, nullptr, ' ', true},
     {},
     CsvShown::Always,
     CsvRole::None,
     [](const Codeplug&, const Tone5Info& r) { return r.ToneShow.Text(); },
     [](Tone5Info& r, CsvNoRef&, const QString& t) { r.ToneShow = t; }},
};

// --- 2-Tone IDs --------------------------------------------------------------------------------

double ToneHz(double v) { return std::clamp(v, 288.0, 3106.0); }

// Only the first tone decides whether a 2-Tone entry is in use; the second tone and the shown text
// never touch Valid.
const CsvColumn<tone2inf, CsvNoRef> kTone2Columns[] = {
    {1,
     {60054, 0, nullptr, nullptr, ' ', true},
     {},
     CsvShown::Always,
     CsvRole::None,
     [](const Codeplug&, const tone2inf& r) { return FormatFixed(r.FirstTone, 1); },
     [](tone2inf& r, CsvNoRef&, const QString& t) {
         // A readable first tone is clamped by ToneHz, so 100 is stored as 288 and 4000 as 3106,
         // and the entry is marked used.
         double v = 0;
         if (CsvNumberNoted(t, v)) {
             r.FirstTone = ToneHz(v);
             r.Valid = 1;
         } else {
             // An unreadable first tone marks the entry unused but leaves FirstTone as it was.
             r.Valid = 0;
         }
     }},
    {2,
     {60055, 0, nullptr, nullptr, ' ', true},
     {},
     CsvShown::Always,
     CsvRole::None,
     [](const Codeplug&, const tone2inf& r) { return FormatFixed(r.SecondTone, 1); },
     [](tone2inf& r, CsvNoRef&, const QString& t) {
         double v = 0;
         // An unreadable second tone is stored as 0 and does not change the entry's use.
         r.SecondTone = CsvNumberNoted(t, v) ? ToneHz(v) : 0;
     }},
    {3,
     {60304, 0, nullptr, nullptr, ' ', true},
     {},
     CsvShown::Always,
     CsvRole::None,
     [](const Codeplug&, const tone2inf& r) { return r.ToneShow.Text(); },
     [](tone2inf& r, CsvNoRef&, const QString& t) { r.ToneShow = t; }},
};

// --- DTMF IDs ----------------------------------------------------------------------------------

const CsvColumn<DTMFEncInfo, CsvNoRef> kDtmfColumns[] = {
    {1,
     {1602},
     {},
     CsvShown::Always,
     CsvRole::None,
     [](const Codeplug&, const DTMFEncInfo& r) { return r.Code.Raw().left(r.Length); },
     [](DTMFEncInfo& r, CsvNoRef&, const QString& t) {
         // The count keeps the digits the text had, as the radio's files always have.
         if (t.size() > std::numeric_limits<int16_t>::max()) throw CsvValueError("code too long");
         // Length decides use (the in-use test is Length >= 1) and limits what the getter writes,
         // so an empty text makes the entry unused.
         r.Length = static_cast<int16_t>(t.size());
         r.Code = t;
     }},
};

// --- Quick calls -------------------------------------------------------------------------------

const CsvEnumText kQuickCallKinds[] = {{1, 30351}, {2, 30352}, {3, 30353}};

// A quick call's kind selects the list that Call_ID counts in: 1 for DTMF, 2 for 2-Tone and 3 for
// 5-Tone, as DropUnusedQuickCallIds reads it.
const CsvColumn<QiuckCall, CsvNoRef> kQuickCallColumns[] = {
    {1,
     {30311},
     {},
     CsvShown::Always,
     CsvRole::None,
     [](const Codeplug&, const QiuckCall& r) { return CsvTextOf(kQuickCallKinds, r.Kind, kNone); },
     [](QiuckCall& r, CsvNoRef&, const QString& t) { r.Kind = CsvValueOf(kQuickCallKinds, t, 0, {kNone}); }},
    {2,
     {30312},
     {},
     CsvShown::Always,
     CsvRole::None,
     [](const Codeplug&, const QiuckCall& r) { return r.Call_ID != 0 ? QString::number(r.Call_ID) : CsvText(kNone); },
     [](QiuckCall& r, CsvNoRef&, const QString& t) {
         // The none text and 0 stand for each other in both directions, so an exported 0 reads
         // back as 0. An unreadable number also becomes 0; one outside 0..32767 throws.
         r.Call_ID = t == CsvText(kNone)
                         ? 0
                         : static_cast<int16_t>(CsvInRange(CsvInt16Or(t, 0), 0, 32767, "number outside 0 to 32767"));
     }},
};

// --- State texts -------------------------------------------------------------------------------

const CsvColumn<StatusInformation, CsvNoRef> kStateTextColumns[] = {
    {1,
     {30321},
     {},
     CsvShown::Always,
     CsvRole::None,
     [](const Codeplug&, const StatusInformation& r) { return r.Content.Text(); },
     [](StatusInformation& r, CsvNoRef&, const QString& t) {
         r.Content = t;
         r.Valid = t.isEmpty() ? 0 : 1;
     }},
};

// --- One-touch keys ----------------------------------------------------------------------------

const CsvEnumText kKeyKinds[] = {{0, 30354}};
// Choice tables map stored values to language text keys. A text that matches none of them falls
// back to the value given at each CsvValueOf call.
const CsvEnumText kCallAttrs[] = {{1, 30356}, {2, 30357}};
const CsvEnumText kCallKinds[] = {{1, 30358}, {2, 30359}, {3, 30383}, {4, 30360}, {5, 30361}, {6, 30362}};
// Menu types run from 1 to 14, matching the range that MenuTypeOf searches.
constexpr int kMenuTypes = 14;   // 1..13 texts 30370..30382, 14 text 30384

// "QuickCall " is ten characters long, which is why BindOneTouchTargets reads the number from
// position 10.
QString QuickCallName(int32_t number) { return QStringLiteral("QuickCall ") + QString::number(number); }

// Values 1..13 map to text keys 30370..30382 and 14 maps to 30384, so 30383 is skipped. Zero and
// negative values give the none text.
QString MenuTypeText(int16_t v) {
    if (v <= 0) return CsvText(kNone);
    return CsvText(v <= 13 ? 30369 + v : 30370 + v);
}
// A linear search over every menu type. The none text, or any text that matches no type, gives 0.
int16_t MenuTypeOf(const QString& t) {
    for (int16_t v = 1; v <= kMenuTypes; ++v)
        if (t == MenuTypeText(v)) return v;
    return 0;
}

// The target column only stores the text in OneKeyRef. CallList is set later by
// BindOneTouchTargets, once contacts and quick calls are in place.
const CsvColumn<OneKeys, OneKeyRef> kOneTouchColumns[] = {
    {1,
     {30331},
     {},
     CsvShown::Always,
     CsvRole::None,
     [](const Codeplug&, const OneKeys& r) { return CsvTextOf(kKeyKinds, r.Kind, 30355); },
     [](OneKeys& r, OneKeyRef&, const QString& t) { r.Kind = CsvValueOf(kKeyKinds, t, 1, {30355}); }},
    {2,
     {30332},
     {},
     CsvShown::Always,
     CsvRole::None,
     [](const Codeplug&, const OneKeys& r) { return MenuTypeText(r.MenuType); },
     [](OneKeys& r, OneKeyRef&, const QString& t) { r.MenuType = MenuTypeOf(t); }},
    {3,
     {30333},
     {},
     CsvShown::Always,
     CsvRole::None,
     [](const Codeplug&, const OneKeys& r) { return CsvTextOf(kCallAttrs, r.CallAttr, kNone); },
     [](OneKeys& r, OneKeyRef&, const QString& t) { r.CallAttr = CsvValueOf(kCallAttrs, t, 0, {kNone}); }},
    {4,
     {30334},
     {},
     CsvShown::Always,
     CsvRole::None,
     [](const Codeplug& s, const OneKeys& r) {
         // CallList is 1-based. For CallAttr 1 it is the quick call number; for CallAttr 2 it is
         // contact index plus one. Any other combination, or a CallList of 0 or less, is written
         // as the none text.
         if (r.CallList > 0 && r.CallAttr == 1) return QuickCallName(r.CallList);
         if (r.CallList > 0 && r.CallAttr == 2) return Get_Contact_Name(s, r.CallList - 1);
         return CsvText(kNone);
     },
     [](OneKeys&, OneKeyRef& ref, const QString& t) { ref.name = t; }},
    {8,
     {30334, 20521},
     {},
     CsvShown::Always,
     CsvRole::None,
     [](const Codeplug& s, const OneKeys& r) {
         // The call type is written only for a contact target and is empty otherwise.
         return r.CallList > 0 && r.CallAttr == 2 ? Get_Contact_CallType_Text(s, r.CallList - 1) : QString();
     },
     [](OneKeys&, OneKeyRef& ref, const QString& t) { ref.callType = CsvCallTypeOf(t); }},
    {7,
     {30334, 20510},
     {},
     CsvShown::SameName,
     CsvRole::None,
     [](const Codeplug& s, const OneKeys& r) {
         // A contact key with no target (CallList 0) exports -1 as its ID. Non-contact keys leave
         // the cell empty.
         return r.CallAttr == 2 ? QString::number(r.CallList > 0 ? Get_Contact_ID(s, r.CallList - 1) : -1) : QString();
     },
     [](OneKeys&, OneKeyRef& ref, const QString& t) {
         double v = 0;
         // A cell that is not a number leaves ref.id as the reset left it. The ID is only used
         // when duplicate names are allowed.
         if (CsvNumberNoted(t, v)) ref.id = CsvRoundInt32(v);
     }},
    {5,
     {30335},
     {},
     CsvShown::Always,
     CsvRole::None,
     [](const Codeplug&, const OneKeys& r) { return CsvTextOf(kCallKinds, r.CallKind, kNone); },
     [](OneKeys& r, OneKeyRef&, const QString& t) { r.CallKind = CsvValueOf(kCallKinds, t, 0, {kNone}); }},
    {6,
     {30336},
     {},
     CsvShown::Always,
     CsvRole::None,
     [](const Codeplug&, const OneKeys& r) { return QString::number(r.Content_ID); },
     [](OneKeys& r, OneKeyRef&, const QString& t) {
         // An unreadable number becomes 0; one outside 0..255 throws.
         r.Content_ID = static_cast<int16_t>(CsvInRange(CsvInt16Or(t, 0), 0, 255, "number outside 0 to 255"));
     }},
};

// The key a number-column text names; exported numbers name none, so such lines go by position.
int32_t KeyNumberOf(const QString& text) {
    // Keys 1..18 match the count of 18 that OneTouchColumns uses.
    for (int32_t key = 1; key <= 18; ++key)
        if (text == Get_KeyName(key)) return key;
    return -1;
}

// Fills a layout for a settings list that has no references, names or completion. Fields not named
// here keep their defaults, and a caller may still change the layout before building its kind.
template <class Record>
CsvTableLayout<Record> SettingsListLayout(int kind, CsvHeader number,
                                          std::span<const CsvColumn<Record, CsvNoRef>> columns,
                                          Record* (*table)(Codeplug&), int32_t count, bool (*inUse)(const Record&),
                                          void (*reset)(Record&, CsvNoRef&, int32_t),
                                          std::array<int, 2> keyColumns = {}) {
    return {
        .kind = kind,
        .numberHeader = number,
        .columns = columns,
        .table = table,
        .count = count,
        .refs = nullptr,
        .inUse = inUse,
        .reset = reset,
        .nameOf = nullptr,
        .idKeyOf = nullptr,
        .conflicts = {},
        .resolve = nullptr,
        .keyColumns = keyColumns,
    };
}

}   // namespace

// The rewrite depends on Kind, so each Call_ID is passed to the used-index lookup of its own list.
// A quick call of kind 0 keeps its number.
void DropUnusedQuickCallIds(Codeplug& work) {
    for (QiuckCall& q : work.SettingsData.OneKey.QiuckCall) {
        if (q.Kind == 1) q.Call_ID = GetUsedIndex_DTMFID(work, q.Call_ID);
        if (q.Kind == 2) q.Call_ID = GetUsedIndex_2ToneID(work, q.Call_ID);
        if (q.Kind == 3) q.Call_ID = GetUsedIndex_5ToneID(work, q.Call_ID);
    }
}

// Fills one OneKeyRef per key from the working codeplug, in the same form the column setters leave
// them. BindOneTouchTargets can then find the same target again after the lists have changed.
void CaptureOneTouchTargets(const Codeplug& work, std::vector<OneKeyRef>& refs) {
    const OneKey& keys = work.SettingsData.OneKey;
    // assign resets every reference, so no name, call type or ID is left over from an earlier run.
    refs.assign(keys.OneKeys.size(), {});
    const QString none = GetLangText(kNone);   // a language-file lookup is slow: once, not per key
    for (size_t k = 0; k < keys.OneKeys.size(); ++k) {
        const OneKeys& key = keys.OneKeys[k];
        OneKeyRef& ref = refs[k];
        ref.name = none;
        // A key without a target keeps the none text, which binds to no target.
        if (key.CallList <= 0) continue;
        // Quick call n is entry n - 1.
        if (key.CallAttr == 1 && key.CallList <= static_cast<int32_t>(keys.QiuckCall.size()) &&
            keys.QiuckCall[static_cast<size_t>(key.CallList - 1)].Kind > 0)
            ref.name = QuickCallName(key.CallList);
        // For a contact, the call type and ID are kept as well as the name, so that duplicate
        // names can still be told apart when binding.
        if (key.CallAttr == 2) {
            ref.name = Get_Contact_Name(work, key.CallList - 1);
            ref.callType = Get_Contact_CallType(work, key.CallList - 1);
            ref.id = Get_Contact_ID(work, key.CallList - 1);
        }
    }
}

// Turns each key's captured target text back into a CallList. It runs as the completion of kind
// 14, after the other lists of the run are in place.
void BindOneTouchTargets(Codeplug& work, const std::vector<OneKeyRef>& refs, bool sameName) {
    auto& keys = work.SettingsData.OneKey.OneKeys;
    // The loop stops at the shorter of the two vectors.
    for (size_t k = 0; k < keys.size() && k < refs.size(); ++k) {
        OneKeys& key = keys[k];
        const OneKeyRef& ref = refs[k];
        const QString name = RTrimAtNul(ref.name);
        // CallList is cleared first, so a name that finds no target leaves the key with none.
        key.CallList = 0;
        if (key.CallAttr == 2) {
            // The ID narrows the search only when duplicate names are allowed. A result of -1
            // gives a CallList of 0.
            const int32_t c = Find_Contact_Index(work, name, -1, 0, sameName ? ref.id : -1, ref.callType);
            key.CallList = c + 1;
        } else if (key.CallAttr == 1 && name.size() > 10 && name.startsWith(u"QuickCall")) {
            double v = 0;
            if (CsvNumber(name.mid(10), v) && v <= 4) key.CallList = static_cast<int32_t>(RoundHalfEven(v));
        }
    }
}

// The kind is built once, on the first call, and every later call returns the same object. The
// list has 100 entries, and an entry is in use when Valid is at least 1.
const CsvKind& Tone5IdColumns() {
    static const CsvTableKind<Tone5Info> kind(SettingsListLayout<Tone5Info>(
        9, {60053, 0, nullptr, nullptr, ' ', true}, kTone5Columns,
        [](Codeplug& s) { return s.SettingsData.Tone5Data.Info.data(); }, 100,
        [](const Tone5Info& r) { return r.Valid >= 1; },
        [](Tone5Info& r, CsvNoRef&, int32_t n) {
            r = Tone5Info{};
            r.ID = static_cast<int16_t>(n);
            // 70 is also what column 3 stores when its text is unreadable.
            r.ToneLong = 70;
            r.Tones = "";
            r.ToneShow = "";
        },
        {1}));
    return kind;
}

// The list has 24 entries; use follows Valid, which only the first-tone column sets.
const CsvKind& Tone2IdColumns() {
    static const CsvTableKind<tone2inf> kind(SettingsListLayout<tone2inf>(
        10, {60053, 0, nullptr, nullptr, ' ', true}, kTone2Columns,
        [](Codeplug& s) { return s.SettingsData.Tone2Data.Inf.data(); }, 24,
        [](const tone2inf& r) { return r.Valid >= 1; },
        [](tone2inf& r, CsvNoRef&, int32_t n) {
            r = tone2inf{};
            r.ID = static_cast<int16_t>(n);
            r.ToneShow = "";
        },
        {1}));
    return kind;
}

// A layout is built on every call, but the static kind is constructed from it only on the first
// call, so the flag below must be set before that line.
const CsvKind& DtmfIdColumns() {
    auto layout = SettingsListLayout<DTMFEncInfo>(
        11, {20030}, kDtmfColumns, [](Codeplug& s) { return s.SettingsData.DTMFData.EncInfo.data(); }, 16,
        [](const DTMFEncInfo& r) { return r.Length >= 1; },
        [](DTMFEncInfo& r, CsvNoRef&, int32_t) {
            r.Code = "";
            r.Length = 0;
        },
        {1});
    layout.dataEndsWithComma = true;   // files of this kind have always been written so
    static const CsvTableKind<DTMFEncInfo> kind(layout);
    return kind;
}

// There are four quick calls, each always counted as in use. No key columns are given.
const CsvKind& QuickCallColumns() {
    auto layout = SettingsListLayout<QiuckCall>(
        12, {30310}, kQuickCallColumns, [](Codeplug& s) { return s.SettingsData.OneKey.QiuckCall.data(); }, 4,
        [](const QiuckCall&) { return true; }, [](QiuckCall& r, CsvNoRef&, int32_t) { r = QiuckCall{}; });
    static const CsvTableKind<QiuckCall> kind(layout);
    return kind;
}

// The list has 32 state texts; use follows Valid, which the text column sets.
const CsvKind& StateTextColumns() {
    static const CsvTableKind<StatusInformation> kind(SettingsListLayout<StatusInformation>(
        13, {30320}, kStateTextColumns, [](Codeplug& s) { return s.SettingsData.OneKey.StatusInformation.data(); }, 32,
        [](const StatusInformation& r) { return r.Valid >= 1; },
        [](StatusInformation& r, CsvNoRef&, int32_t n) {
            r.Valid = 0;
            r.ID = static_cast<int16_t>(n);
            r.Content = "";
        },
        {1}));
    return kind;
}

// Kind 14 has 18 keys. Each row's target goes into staging.oneTouchRefs, and the completion binds
// those targets. recordNoOf lets a row's number cell be a key name instead of a number.
const CsvKind& OneTouchColumns() {
    static const CsvTableKind<OneKeys, OneKeyRef> kind({
        .kind = 14,
        .numberHeader = {30330},
        .columns = kOneTouchColumns,
        .table = [](Codeplug& s) { return s.SettingsData.OneKey.OneKeys.data(); },
        .count = 18,
        .refs = [](CsvStaging& st, int32_t i) { return &st.oneTouchRefs[static_cast<size_t>(i)]; },
        .inUse = [](const OneKeys&) { return true; },
        .reset =
            [](OneKeys& r, OneKeyRef& ref, int32_t n) {
                r = OneKeys{};
                r.Kind = 1;
                // Menu types cycle through 1..13 by key number, so key 13 gets 13, key 14 gets 1
                // and key 18 gets 5.
                r.MenuType = static_cast<int16_t>((n - 1) % 13 + 1);
                r.CallAttr = 1;
                r.Call_ID_Index = -1;
                r.Content_Index = -1;
                // The reference is cleared together with the record, so a row that names no target
                // binds to none.
                ref = OneKeyRef{};
            },
        .nameOf = nullptr,
        .idKeyOf = nullptr,
        .conflicts = {},
        .resolve = [](Codeplug& work, const CsvStaging& staging,
                      const CsvOptions& options) { BindOneTouchTargets(work, staging.oneTouchRefs, options.sameName); },
        .exchange = nullptr,
        .resetFromWork = false,
        .untrimmedColumn = -1,
        .headerEndsWithComma = false,
        .dataEndsWithComma = false,
        .recordNoOf = KeyNumberOf,
    });
    return kind;
}
