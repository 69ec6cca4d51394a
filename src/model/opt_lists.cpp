/*
 * Builds the entries of the optional-settings lists and the dialog's page layout. Fixed lists are
 * written as recipes of pieces (language keys, fixed texts, counted numbers) in a map built once,
 * and Build expands a recipe into entries in order. OptListEntries chooses by list kind: zones,
 * roaming zones, FM channels and offsets come from the codeplug; key-function lists are filtered
 * by per-key exclusions and the flags; the VOX-detection list follows the VOX level; everything
 * else comes from a recipe, with each entry's value being its position, its position + 1, or the
 * number it shows. OptListTextKeys collects the language keys all these sources read.
 */
#include "model/opt_lists.h"

#include "app/feature_flags.h"
#include "app/lang_text.h"
#include "app/opt_captions.h"
#include "app/text_helpers.h"
#include "model/choice_fillers.h"
#include "model/codeplug.h"
#include "model/opt_field_map.h"
#include "model/value_texts.h"

#include <algorithm>
#include <map>

namespace optlists {

// One run of entries of a fixed list.
struct Piece {
    // Selects which of the fields below Build reads; a Keys or Texts piece leaves the Count fields
    // at their defaults, and Build never reads them.
    enum Kind : int8_t { Keys, Texts, Count } kind;
    std::vector<int32_t> keys;        // Keys: language keys in order
    std::vector<const char*> texts;   // Texts: fixed texts in order
    // Count: for n = from..to the number n × scale with `decimals` decimals, between prefix and
    // suffix (a fixed text, or the language text suffixKey when not 0).
    int from = 0, to = -1;
    double scale = 1;
    int decimals = 0;
    const char* prefix = "";
    const char* suffix = "";
    int32_t suffixKey = 0;
};

Piece Keys(std::vector<int32_t> keys) { return {Piece::Keys, std::move(keys), {}}; }
// Both ends are included, so KeyRange(302016, 302022) gives seven keys.
Piece KeyRange(int32_t first, int32_t last) {
    std::vector<int32_t> keys;
    for (int32_t k = first; k <= last; ++k) keys.push_back(k);
    return Keys(std::move(keys));
}
Piece Texts(std::vector<const char*> texts) { return {Piece::Texts, {}, std::move(texts)}; }
// With suffixKey 0 the fixed suffix is used, which is empty here. For example, Count(5, 30, 0.1,
// 1, kSeconds) gives 26 entries, 0.5 to 3.0 with one decimal, each followed by the seconds text.
Piece Count(int from, int to, double scale = 1, int decimals = 0, int32_t suffixKey = 0) {
    Piece p{Piece::Count, {}, {}};
    p.from = from;
    p.to = to;
    p.scale = scale;
    p.decimals = decimals;
    p.suffixKey = suffixKey;
    return p;
}
// Leaves suffixKey at 0 so that the fixed suffix is used; CountText(1, 8, 1, "FIX-", "") gives
// FIX-1 to FIX-8.
Piece CountText(int from, int to, double scale, const char* prefix, const char* suffix, int decimals = 0) {
    Piece p = Count(from, to, scale, decimals);
    p.prefix = prefix;
    p.suffix = suffix;
    return p;
}

using Recipe = std::vector<Piece>;

// The fixed lists by index. Lists built from the codeplug or the flags are not here.
const std::map<int, Recipe>& Recipes() {
    // The lambda runs only on the first call; after that the same map is returned.
    static const std::map<int, Recipe> kRecipes = [] {
        const int32_t kSeconds = 39005, kOff = 39006, kMinutes = 39054;
        const Recipe onOff{Keys({kOff, 39007})};
        const Recipe vfoMemory{Keys({39003, 39004})};
        const Recipe oneToFive{Count(1, 5)};
        const Recipe offOneToFive{Keys({kOff}), Count(1, 5)};
        const Recipe ringing{Keys({30081, 30082})};
        // 30 entries from 1 to 30 seconds, then "30min", then one language text: 32 entries at
        // positions 0..31.
        const Recipe holdTime{Count(1, 30, 1, 0, kSeconds), Texts({"30min"}), Keys({302012})};
        const Recipe maxVolume{Keys({39057}), Count(1, 8)};
        const Recipe repeaterDirection{Keys({kOff, 39050, 39051})};
        const Recipe match{Keys({39052, 39053})};
        const Recipe colours{KeyRange(302016, 302022)};
        std::map<int, Recipe> r{
            {0, {Keys({39000, 39002})}},
            {1, vfoMemory},
            {3, {Keys({kOff}), Texts({"1", "2", "3"})}},
            {4, {Count(5, 30, 0.1, 1, kSeconds)}},
            {5, {Keys({kOff}), KeyRange(39008, 39011)}},
            {6, {Keys({kOff, 39012, 39013})}},
            {8, vfoMemory},
            {10, {Keys({kOff}), KeyRange(39014, 39017)}},
            {11, {Keys({kOff, 39029, 39030})}},
            {13, {Keys({39025, 39026})}},
            {24, {Keys({kOff}), Count(1, 8, 30, 0, kSeconds)}},
            {25, {Keys({39018, 39019})}},
            {26, {Texts({"2.5K", "5K", "6.25K", "8.33K", "10K", "12.5K", "20K", "25K", "30K", "50K"})}},
            {27, offOneToFive},
            {28, {Keys({39020, 39021, 39041})}},
            {29, oneToFive},
            {30, holdTime},
            {31, {Count(0, 40, 60, 0, 39022)}},
            {34, {Keys({39023, 39024})}},
            {35, {Count(2, 8)}},
            {36, oneToFive},
            {38, ringing},
            {39, {Keys({30085, 30086})}},
            {41, {Keys({30087, 30088})}},
            {43, {KeyRange(30089, 30092)}},
            {44, {Keys({39027, 39028, 39049})}},
            {46, offOneToFive},
            {47, vfoMemory},
            {49, holdTime},
            {50,
             {Keys({39044}), Count(1, 6, 5, 0, kSeconds), Count(1, 5, 1, 0, kMinutes), Count(1, 4, 15, 0, kMinutes)}},
            {51, ringing},
            {53, {Keys({kOff, 39038, 39039, 39040})}},
            {58, {Keys({kOff, 302537, 302538, 302539})}},
            {59, {Count(1, 12, 5)}},
            {63, maxVolume},
            {69, oneToFive},
            {71, repeaterDirection},
            {72, {Keys({kOff, 39045, 39046})}},
            {73, {Keys({kOff, 39042, 39043})}},
            {74, {Count(0, 255)}},
            {75, {Count(0, 30)}},
            {84, match},
            {85, match},
            {87, {Keys({kOff, 39055, 39056, 39058})}},
            {88, maxVolume},
            {90, {Count(0, 25, 0.2, 1, kSeconds)}},
            {91, {Keys({390601, 39059, 39060})}},
            {96, {Count(5, 255)}},
            {97, oneToFive},
            {98, oneToFive},
            {99, {Keys({39061, 39062})}},
            {101, {Count(1, 256)}},
            {102, {Keys({39072}), Count(1, 15)}},
            {103, colours},
            {104, {Keys({39065, 39066})}},
            {108, {KeyRange(302025, 302032)}},
            {109, {Keys({39068, 39069, 390069})}},
            {110, {Keys({39079}), Count(1, 30)}},
            {112, {Keys({39070, 39071, 39080, 39081})}},
            {114, repeaterDirection},
            {124, {Count(1, 10, 5)}},
            {125, {Texts({"3", "4", "5"})}},
            {126, {Keys({39073, 39074})}},
            {127, {Keys({kOff}), Count(1, 30)}},
            {130, colours},
            {131, {Keys({kOff, 39077, 39078})}},
            {132, {Keys({39044}), Count(1, 30)}},
            {135, {Keys({302003, 302004})}},
            {136, {Count(1, 256, 1, 0, 302005)}},
            {137, {Keys({302007, 302008})}},
            {138, {Count(1, 10)}},
            {141, {Keys({kOff}), CountText(1, 30, 1, "", "s"), Texts({"60s", "120s"}), Keys({302012})}},
            {142, {Texts({"30ms"}), CountText(2, 11, 0.5, "", "s", 1)}},
            {147, {Texts({"0", "1"})}},
            {148, {Texts({"0", "1"})}},
            {149, {Keys({302033}), CountText(1, 4, 1, "", "min")}},
            {150, {Keys({302013, 302014, 302015}), Texts({"GLONASS", "GPS+GLON", "BDS+GLON", "ALL"})}},
            {151, {CountText(1, 100, 10, "", "MS")}},
            {152, holdTime},
            {153, holdTime},
            {154, colours},
            {155, {Keys({302023, 302024})}},
            {158, colours},
            {159, colours},
            {160, {Keys({302034, 302035})}},
            {164, {Texts({"yyyy/m/d", "d/m/yyyy"})}},
            {166, oneToFive},
            {168, {Texts({"GPS"}), CountText(1, 8, 1, "FIX-", "")}},
            {169, {KeyRange(20057, 20060)}},
            {170, {Count(0, 5)}},
            {171, {Count(0, 30)}},
        };
        // emplace adds nothing for an index already in the map, so these off/on lists never
        // replace a recipe above.
        for (int i : {7,   12,  32,  33,  37,  40,  42,  45,  54,  57,  60,  61,  62,  64,  65,  66,  67,  68,  70,
                      76,  79,  82,  83,  86,  89,  92,  93,  94,  95,  100, 105, 106, 107, 111, 113, 115, 116, 117,
                      122, 123, 128, 129, 133, 139, 140, 143, 144, 156, 157, 161, 162, 163, 165, 167, 172})
            r.emplace(i, onOff);
        return r;
    }();
    return kRecipes;
}

// Entries of a fixed list; `numbers` receives the number each Count entry shows (else -1).
OptChoices Build(const Recipe& recipe, std::vector<int32_t>* numbers) {
    OptChoices entries;
    // The value is the entry's position across all pieces of the recipe, so a Count that follows
    // two key entries starts at value 2; `numbers` stays parallel to `entries`.
    auto add = [&](const QString& text, int32_t number) {
        entries.push_back({text, static_cast<int32_t>(entries.size())});
        if (numbers) numbers->push_back(number);
    };
    for (const Piece& p : recipe) {
        switch (p.kind) {
        case Piece::Keys:
            for (int32_t k : p.keys) add(GetLangText(k), -1);
            break;
        case Piece::Texts:
            for (const char* t : p.texts) add(QString::fromLatin1(t), -1);
            break;
        case Piece::Count:
            for (int n = p.from; n <= p.to; ++n) {
                const double x = n * p.scale;
                // A Count with no decimals is rounded to a whole number: Count(0, 40, 60) shows 0
                // to 2400 in steps of 60. Only such entries report their number; those with
                // decimals report -1.
                const QString number = p.decimals > 0 ? FormatFixed(x, p.decimals) : QString::number(qRound(x));
                const QString suffix = p.suffixKey ? GetLangText(p.suffixKey) : QString::fromLatin1(p.suffix);
                add(QString::fromLatin1(p.prefix) + number + suffix, p.decimals > 0 ? -1 : qRound(x));
            }
            break;
        }
    }
    return entries;
}

OptChoices ZoneEntries(const Codeplug& set, bool withOff) {
    OptChoices entries;
    // 255 is the "no priority zone" byte.
    if (withOff) entries.push_back({QStringLiteral("Off"), 255});
    // Invalid zones are skipped but each entry keeps its table index, so with only zones 0 and 2
    // valid the values are 0 and 2, not 0 and 1.
    for (size_t z = 0; z < set.Zones.size(); ++z)
        if (set.Zones[z].Valid > 0) entries.push_back({set.Zones[z].ZoneName.Text(), static_cast<int32_t>(z)});
    return entries;
}

OptChoices RoamZoneEntries(const Codeplug& set) {
    OptChoices entries;
    for (size_t z = 0; z < set.RomaZones.size(); ++z)
        if (set.RomaZones[z].Valid > 0) entries.push_back({set.RomaZones[z].Name.Text(), static_cast<int32_t>(z)});
    return entries;
}

OptChoices FmEntries(const Codeplug& set) {
    OptChoices entries;
    // The text counts from 1 while the value is the 0-based table index.
    for (int k = 0; k < Codeplug::FmChannels; ++k)
        if (set.FMDadas[static_cast<size_t>(k)].Valid > 0) entries.push_back({QString::number(k + 1), k});
    return entries;
}

OptChoices VoxHeadsetEntries(int16_t voxLevel) {
    // At level 1 the single entry keeps value 1, the same value that text has in the three-entry
    // list, so a stored 1 still matches.
    if (voxLevel == 1) return {{GetLangText(39034), 1}};
    return {{GetLangText(39033), 0}, {GetLangText(39034), 1}, {GetLangText(39035), 2}};
}

// Codes each programmable key never takes.
std::vector<int32_t> KeyExclusions(int index) {
    if (index >= 14 && index <= 16) return {55};         // PF1..PF3 short press
    if (index == 17 || index == 18) return {6, 9, 55};   // P1, P2 short press
    return {9, 12, 18, 46, 55};                          // long presses
}

}   // namespace optlists

OptChoices OptListEntries(int index, const Codeplug& set, int16_t voxLevel) {
    // An index out of range gets no entries.
    if (index < 0 || index >= kOptListCount) return {};
    switch (OptList(index).kind) {
    case OptListKind::Zone:
        return optlists::ZoneEntries(set, false);
    case OptListKind::PriorityZone:
        return optlists::ZoneEntries(set, true);
    case OptListKind::RoamZone:
        return optlists::RoamZoneEntries(set);
    case OptListKind::FmChannel:
        return optlists::FmEntries(set);
    case OptListKind::KeyFunction:
        return OptKeyFunctionEntries(index);
    case OptListKind::VoxHeadset:
        return optlists::VoxHeadsetEntries(voxLevel);
    case OptListKind::Offset:
        return OptAutoRepOffsetEntries(set);
    case OptListKind::Channel:
        // Channel lists depend on a chosen zone, so OptStartChannelEntries fills them.
        return {};
    default:
        break;
    }
    // The time-zone list has no recipe; it is built from a formula.
    if (index == 52) return OptTimeZoneEntries();
    const auto it = optlists::Recipes().find(index);
    if (it == optlists::Recipes().end()) return {};   // list 56 is never filled
    // Outside Number lists the value is the position from Build, raised by one for PositionPlus1
    // lists so that the first entry stores 1.
    if (OptList(index).kind != OptListKind::Number) {
        OptChoices entries = optlists::Build(it->second, nullptr);
        if (OptList(index).kind == OptListKind::PositionPlus1)
            for (OptChoice& e : entries) ++e.value;
        return entries;
    }
    std::vector<int32_t> numbers;
    OptChoices entries = optlists::Build(it->second, &numbers);
    // A Number list stores the number each entry shows; an entry from a key, a text or a Count
    // with decimals gets -1.
    for (size_t k = 0; k < entries.size(); ++k) entries[k].value = numbers[k];
    return entries;
}

OptChoices OptStartChannelEntries(const Codeplug& set, int32_t zoneIndex) {
    OptChoices entries;
    // Each entry takes the text of the zone-channel entry and its value read as an integer.
    for (const ChoiceEntry& e : ShowCBL_ZoneCH_Of(set, zoneIndex).entries) entries.push_back({e.text, e.value.toInt()});
    return entries;
}

OptChoices OptKeyFunctionEntries(int index) {
    const std::vector<int32_t> excluded = optlists::KeyExclusions(index);
    // Code 0 always comes first and is never excluded. Codes 1 up to kKeyFunctionCodes - 1 follow
    // in order, except those the key excludes and those KeyFunctionOffered refuses.
    OptChoices entries{{GetLangText(GetKeyFunLangKey(0)), 0}};
    for (int32_t code = 1; code < kKeyFunctionCodes; ++code) {
        if (std::find(excluded.begin(), excluded.end(), code) != excluded.end() || !KeyFunctionOffered(code)) continue;
        entries.push_back({GetLangText(GetKeyFunLangKey(code)), code});
    }
    return entries;
}

OptChoices OptTimeZoneEntries() {
    OptChoices entries;
    for (int p = 0; p <= 50; ++p) {
        // Position 24 is GMT. Position 0 gives -720 minutes, shown as GMT-12:00; position 1 gives
        // -690, shown as GMT-11:30; position 50 gives +780, shown as GMT+13:00.
        const int minutes = (p - 24) * 30;
        QString text = QStringLiteral("GMT");
        if (minutes != 0) {
            const int a = std::abs(minutes);
            text += (minutes < 0 ? u'-' : u'+') +
                    QStringLiteral("%1:%2").arg(a / 60, 2, 10, QLatin1Char('0')).arg(a % 60, 2, 10, QLatin1Char('0'));
        }
        entries.push_back({text, p});
    }
    return entries;
}

OptChoices OptAutoRepOffsetEntries(const Codeplug& set) {
    // Value 0 is off, and offset i gets value i + 1. Offsets with empty text are skipped, but the
    // ones after them keep their own numbers.
    OptChoices entries{{GetLangText(39006), 0}};
    for (size_t i = 0; i < set.AutoRepFreqs.size(); ++i) {
        const QString t = GetOffsetFreqText(set.AutoRepFreqs[i]);
        if (!t.isEmpty()) entries.push_back({t, static_cast<int32_t>(i + 1)});
    }
    return entries;
}

std::vector<int32_t> OptListTextKeys() {
    // These three keys are read only by VoxHeadsetEntries, so no recipe holds them.
    std::vector<int32_t> keys{39033, 39034, 39035};
    for (int32_t code = 0; code < kKeyFunctionCodes; ++code) keys.push_back(GetKeyFunLangKey(code));
    for (const auto& [index, recipe] : optlists::Recipes())
        for (const optlists::Piece& p : recipe) {
            keys.insert(keys.end(), p.keys.begin(), p.keys.end());
            if (p.suffixKey) keys.push_back(p.suffixKey);
        }
    // Sorting, then unique, removes repeats: keys shared by several recipes, and key-function keys
    // that map to the same language key.
    std::sort(keys.begin(), keys.end());
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
    return keys;
}

const std::array<OptPage, 17>& OptPages() {
    static const std::array<OptPage, 17> kPages = [] {
        // The left column comes first and rightFrom is its length: the page with 14 left lists and
        // 3 right lists has rightFrom 14 and 17 lists. A one-column page gets rightFrom equal to
        // lists.size().
        auto page = [](std::vector<int16_t> left, std::vector<int16_t> right = {}) {
            OptPage p{std::move(left), 0};
            p.rightFrom = p.lists.size();
            p.lists.insert(p.lists.end(), right.begin(), right.end());
            return p;
        };
        return std::array<OptPage, 17>{
            page({0, 1, 2, 47, 48, 41, 42, 137}),
            page({3, 4, 55, 92, 93, 94, 97, 98, 141, 142, 144, 149}),
            page({5, 6, 151}),
            page({8, 9, 40}),
            page({10, 11, 160}),
            page({13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 69, 105, 106, 107, 113}),
            page({115, 24, 25, 26, 27, 46, 43, 75, 79, 80, 81, 136, 143, 155}, {156, 157, 172}),
            page({30, 49, 152, 153, 35, 31, 60, 64, 72, 84, 85, 86, 66, 112}),
            page({44, 45, 117, 118, 119, 120, 121, 139, 140}),
            page({38, 51, 54, 53, 12, 58, 61, 102, 165}, {95}),
            page({36, 50, 127, 59, 76, 87, 91, 103, 62, 99, 100, 108, 109, 111, 128, 129},
                 {130, 132, 154, 158, 159, 161, 162, 163, 164, 70}),
            page({37, 67, 52, 96, 104, 89, 150, 167, 168, 169, 170, 171}),
            page({28}),
            page({71, 114, 77, 78, 145, 146, 147, 148, 123, 124, 125, 131, 138, 133, 126}, {101, 110, 134, 135}),
            page({32, 90}),
            page({63, 88, 29, 82, 166}),
            page({}),
        };
    }();
    return kPages;
}
