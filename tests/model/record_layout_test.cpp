// Every record lists all its members in declared order (no member forgotten between two others),
// and the packed forms have the sizes and offsets of the older whole-record files.
#include "model/codeplug.h"
#include "model/record_fields.h"
#include "model/table_sets.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Rounds n up to a multiple of a, e.g. AlignUp(5, 4) is 8/4*4 = 8, while AlignUp(8, 4) stays 8.
size_t AlignUp(size_t n, size_t a) { return (n + a - 1) / a * a; }

// Each visited member must sit exactly where the compiler puts the member that follows the previous
// one; a member missing from Fields() shows up as a gap.
template <class T>
void CheckMemberWalk(const T& r, const std::string& path, std::vector<std::string>& problems) {
    const char* base = reinterpret_cast<const char*>(&r);
    size_t end = 0;
    T::Fields(r, [&](const char* name, const auto& field) {
        using F = std::remove_cvref_t<decltype(field)>;
        const size_t offset = static_cast<size_t>(reinterpret_cast<const char*>(&field) - base);
        // The next member must start at the previous member's end rounded up to its own alignment,
        // e.g. end 5 and a 4-aligned int give 8; any other offset means a member was skipped or
        // listed out of order.
        const size_t expected = AlignUp(end, alignof(F));
        if (offset != expected)
            problems.push_back(path + "." + name + " at " + std::to_string(offset) + ", expected " +
                               std::to_string(expected));
        end = offset + sizeof(F);
        // Nested records are walked with their own path prefix; for arrays only element 0 is
        // walked, since every element has the same type and layout.
        if constexpr (FieldRecord<F>) {
            CheckMemberWalk(field, path + "." + name, problems);
        } else if constexpr (IsStdArray<F>::value) {
            if constexpr (FieldRecord<typename F::value_type>)
                CheckMemberWalk(field[0], path + "." + name + "[0]", problems);
        }
    });
    // After the last listed member, only trailing padding may remain: end 10 with alignment 4
    // rounds to 12 and must equal sizeof(T), else a member after the last listed one is missing
    // from Fields().
    if (AlignUp(end, alignof(T)) != sizeof(T))
        problems.push_back(path + " ends at " + std::to_string(end) + " of " + std::to_string(sizeof(T)));
}

template <class T>
std::vector<std::string> MemberWalkProblems() {
    // Allocated on the heap so that large records such as SettingsData need no stack space.
    auto r = std::make_unique<T>();
    std::vector<std::string> problems;
    CheckMemberWalk(*r, "", problems);
    return problems;
}

// Offset of a top-level field in the packed form; -1 when there is none of that name.
template <class T>
int PackedOffsetOf(const T& r, const std::string& wanted) {
    // pos sums the packed sizes of all earlier fields, so it is the packed offset of the field now
    // visited.
    int pos = 0, found = -1;
    T::Fields(r, [&](const char* name, const auto& field) {
        // Only the first field of the wanted name is taken; later fields still add to pos but no
        // longer matter.
        if (found < 0 && wanted == name) found = pos;
        pos += PackedSize(field);
    });
    return found;
}

TEST(RecordLayout, FieldListsCoverEveryMemberInOrder) {
    // One problem list per record type; an empty list means its Fields() covers every member in
    // order.
    const std::vector<std::vector<std::string>> all = {
        MemberWalkProblems<ChannelData>(),
        MemberWalkProblems<Zone>(),
        MemberWalkProblems<ScanList>(),
        MemberWalkProblems<GCall>(),
        MemberWalkProblems<Wander_CH>(),
        MemberWalkProblems<RomaZone>(),
        MemberWalkProblems<STR_ZONE_BARS>(),
        MemberWalkProblems<Fmdata>(),
        MemberWalkProblems<ContactRecord>(),
        MemberWalkProblems<Person>(),
        MemberWalkProblems<CB>(),
        MemberWalkProblems<SMSData>(),
        MemberWalkProblems<EMG_Code>(),
        MemberWalkProblems<AesKey>(),
        MemberWalkProblems<Arc4Key>(),
        MemberWalkProblems<MasterCodeData>(),
        MemberWalkProblems<Talk_Alias>(),
        MemberWalkProblems<SettingsData>(),
        MemberWalkProblems<Tone2_Decode>(),
        MemberWalkProblems<Optional_Ex>(),
        MemberWalkProblems<Opt_ToneTip>(),
        MemberWalkProblems<APRS_Information>(),
        MemberWalkProblems<LegacyListRecord>(),
        MemberWalkProblems<LegacyRefRecord>(),
        MemberWalkProblems<LegacyArrayRecord>(),
    };
    // Each problem is reported as a separate non-fatal failure, so one run shows every gap in
    // every record.
    for (const auto& problems : all)
        for (const auto& p : problems) ADD_FAILURE() << p;
}

TEST(RecordLayout, CodeplugListsEveryTable) {
    // Allocation comes before Cur(), whose codeplug the walk then checks with its tables as
    // members.
    AllocateTableSets();
    std::vector<std::string> problems;
    CheckMemberWalk(Cur(), "Codeplug", problems);
    for (const auto& p : problems) ADD_FAILURE() << p;
}

TEST(RecordLayout, PackedSizesMatchTheWholeRecordFiles) {
    struct Case {
        const char* name;
        int size, expected;
    };
    // Expected values are byte counts of the packed forms; Tone5Data and SettingsData are built on
    // the heap as in MemberWalkProblems.
    const Case cases[] = {
        {"ChannelData", PackedSize(ChannelData{}), 143},
        {"Zone", PackedSize(Zone{}), 612},
        {"ScanList", PackedSize(ScanList{}), 298},
        {"GCall", PackedSize(GCall{}), 297},
        {"Fmdata", PackedSize(Fmdata{}), 30},
        {"ContactRecord", PackedSize(ContactRecord{}), 109},
        {"Person", PackedSize(Person{}), 37},
        {"CB", PackedSize(CB{}), 52},
        {"SMSData", PackedSize(SMSData{}), 306},
        {"EMG_Code", PackedSize(EMG_Code{}), 8},
        {"Tone2_Decode", PackedSize(Tone2_Decode{}), 53},
        {"Tone5Infomation2", PackedSize(Tone5Infomation2{}), 48},
        {"Tone5Info", PackedSize(Tone5Info{}), 72},
        {"tone2inf", PackedSize(tone2inf{}), 44},
        {"Tone5Data", PackedSize(*std::make_unique<Tone5Data>()), 8192},
        {"DTMFData", PackedSize(DTMFData{}), 399},
        {"Tone2Data", PackedSize(Tone2Data{}), 1096},
        {"Option", PackedSize(Option{}), 239},
        {"Alert", PackedSize(Alert{}), 1149},
        {"OneKey", PackedSize(OneKey{}), 1492},
        {"SettingsData", PackedSize(*std::make_unique<SettingsData>()), 12581},
        {"Opt_ToneTip", PackedSize(Opt_ToneTip{}), 200},
        {"Optional_Ex", PackedSize(Optional_Ex{}), 156},
        {"LegacyListRecord", PackedSize(LegacyListRecord{}), 44},
        {"LegacyRefRecord", PackedSize(LegacyRefRecord{}), 46},
    };
    for (const Case& c : cases) EXPECT_EQ(c.size, c.expected) << c.name;
}

TEST(RecordLayout, PackedOffsetsOfTheOlderFiles) {
    struct Case {
        const char* field;
        int offset, expected;
    };
    const auto settings = std::make_unique<SettingsData>();
    const auto tone5 = std::make_unique<Tone5Data>();
    const Case cases[] = {
        {"ChannelData.Name", PackedOffsetOf(ChannelData{}, "Name"), 92},
        {"ChannelData.simplex", PackedOffsetOf(ChannelData{}, "simplex"), 117},
        {"ChannelData.DigiAprsUpDate", PackedOffsetOf(ChannelData{}, "DigiAprsUpDate"), 120},
        {"ChannelData.TXCC", PackedOffsetOf(ChannelData{}, "TXCC"), 142},
        {"Zone.CurWorkCH", PackedOffsetOf(Zone{}, "CurWorkCH"), 506},
        {"Zone.ZoneName", PackedOffsetOf(Zone{}, "ZoneName"), 520},
        {"Tone5Data.InfoCode", PackedOffsetOf(*tone5, "InfoCode"), 48},
        {"Tone5Data.InfoStart", PackedOffsetOf(*tone5, "InfoStart"), 816},
        {"Tone5Data.CurTone5DefineTS", PackedOffsetOf(*tone5, "CurTone5DefineTS"), 8160},
        {"Tone2Data.Inf", PackedOffsetOf(Tone2Data{}, "Inf"), 40},
        {"DTMFData.Reserved_DTMF", PackedOffsetOf(DTMFData{}, "Reserved_DTMF"), 387},
        {"Option.Start_Char", PackedOffsetOf(Option{}, "Start_Char"), 112},
        {"Option.Voice_Note", PackedOffsetOf(Option{}, "Voice_Note"), 138},
        {"Option.Start_Char2", PackedOffsetOf(Option{}, "Start_Char2"), 157},
        {"Option.PfLongTime", PackedOffsetOf(Option{}, "PfLongTime"), 173},
        {"Option.AprsTxFreq", PackedOffsetOf(Option{}, "AprsTxFreq"), 178},
        {"Option.VfoScanFreq0", PackedOffsetOf(Option{}, "VfoScanFreq0"), 189},
        {"Option.BlueToothOn", PackedOffsetOf(Option{}, "BlueToothOn"), 220},
        {"Option.Scan_Pri_Current", PackedOffsetOf(Option{}, "Scan_Pri_Current"), 234},
        {"Alert.AlarmContact", PackedOffsetOf(Alert{}, "AlarmContact"), 40},
        {"Alert.SMS_Str", PackedOffsetOf(Alert{}, "SMS_Str"), 149},
        {"SettingsData.Tone5Data", PackedOffsetOf(*settings, "Tone5Data"), 14},
        {"SettingsData.OneKey", PackedOffsetOf(*settings, "OneKey"), 12581 - 1492},
    };
    for (const Case& c : cases) EXPECT_EQ(c.offset, c.expected) << c.field;
}

TEST(RecordLayout, PackedFormRoundTripsEveryByte) {
    // Bytes 0..n-1 as a record and back: no byte is lost or moved (texts in a single-byte code page).
    auto settings = std::make_unique<SettingsData>();
    QByteArray bytes(PackedSize(*settings), '\0');
    // The repeating letters A to Z differ between neighbouring bytes, so a lost or shifted byte
    // changes the packed result, and each is a single byte in code page 1252.
    for (int i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>('A' + i % 26);
    PackedReader reader(bytes, 1252);
    reader.Read(*settings);
    // Zero left over means reading consumed exactly PackedSize bytes, no more and no fewer.
    EXPECT_EQ(reader.Remaining(), 0u);
    // Packing the record again with the same code page must give back the identical bytes.
    EXPECT_EQ(PackRecord(*settings, 1252), bytes);
}

TEST(RecordLayout, ShortPackedDataIsABadDataFailure) {
    ChannelData ch;
    // 142 bytes is one short of ChannelData's packed size of 143, so the read runs out at the last
    // field, TXCC at offset 142.
    PackedReader reader(QByteArray(142, '\0'), 1252);
    try {
        reader.Read(ch);
        FAIL() << "no failure";
    } catch (const TzError& e) {
        // The failure must be of kind BadData, not merely any TzError.
        EXPECT_EQ(e.kind(), ErrorKind::BadData);
    }
}

}   // namespace
