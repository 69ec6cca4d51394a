#include "files/payload_io.h"

#include "app/text_helpers.h"
#include "support/fake_messages.h"
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <random>

// The version table and the shared walk, on a small record shaped like a payload section: fields of
// every form, groups that came with later versions (one with a fixed older value, one left as it
// was), and a counted list.
namespace {

struct Entry {
    int16_t Valid = 0;
    double Freq = 0;
    QString Name;
};

struct Sample {
    uint8_t Beep = 0;
    int16_t Step = 0;
    int16_t Offset = 0;
    int32_t Code = 0;
    double Fre = 0;
    float Scan = 0;
    QString Start;
    QString Id;
    int16_t MeasurePeriod = 0;   // from V1235; older: 5
    int16_t ExtOpt2 = 0;         // from V1238; older: left as it was
    std::array<Entry, 24> Inf{};
};

template <class Io>
void WalkSample(Io& io, Sample& s) {
    io.B(s.Beep);
    io.W(s.Step);
    io.S(s.Offset);
    io.L(s.Code, 4);
    io.F(s.Fre, 5, 4);
    io.F(s.Scan, 5, 4);
    io.Z(s.Start, 14);
    io.T(s.Id, 3);
    if (io.Has(FileField::MeasurePeriod))
        io.B(s.MeasurePeriod);
    else
        io.Older(s.MeasurePeriod, 5);
    if (io.Has(FileField::Ext_Opt2)) io.B(s.ExtOpt2);
    if constexpr (Io::Reading)
        for (Entry& e : s.Inf) e = Entry{};
    io.CountedList(
        ListWidth::Byte, 1, 24, [&](int k) { return s.Inf[k - 1].Valid > 0; },
        [&](int k) {
            Entry& e = s.Inf[k - 1];
            if constexpr (Io::Reading) e.Valid = 1;
            io.F(e.Freq, 1, 2);
            io.Z(e.Name, 8);
        });
}

Sample Filled() {
    Sample s;
    s.Beep = 200;
    s.Step = 32767;
    s.Offset = -1200;
    s.Code = 16777215;
    s.Fre = 438.12345;
    s.Scan = 145.5f;
    s.Start = "HELLO";
    s.Id = "123";
    s.MeasurePeriod = 9;
    s.ExtOpt2 = 3;
    s.Inf[0] = {1, 1000.5, {}};
    s.Inf[0].Name = "A";
    s.Inf[23] = {1, 2400, {}};
    s.Inf[23].Name = "LAST";
    return s;
}

std::vector<uint8_t> Write(Sample s, int version = FileVersion::Current) {
    FileCursor c;
    c.codePage = 1252;
    PayloadWriter w(c, version);
    WalkSample(w, s);
    w.Finish();
    return c.FileDataBuffer;
}

void Read(const std::vector<uint8_t>& bytes, int version, Sample& s) {
    FileCursor c(bytes);
    c.codePage = 1252;
    PayloadReader r(c, version, NoMessagesExpected());
    WalkSample(r, s);
    r.Finish();
}

void ExpectSame(const Sample& a, const Sample& b) {
    EXPECT_EQ(a.Beep, b.Beep);
    EXPECT_EQ(a.Step, b.Step);
    EXPECT_EQ(a.Offset, b.Offset);
    EXPECT_EQ(a.Code, b.Code);
    EXPECT_DOUBLE_EQ(a.Fre, b.Fre);
    EXPECT_FLOAT_EQ(a.Scan, b.Scan);
    // Texts as their readers see them: the reader puts a NUL after each.
    EXPECT_EQ(RTrimAtNul(a.Start), RTrimAtNul(b.Start));
    EXPECT_EQ(RTrimAtNul(a.Id), RTrimAtNul(b.Id));
    EXPECT_EQ(a.MeasurePeriod, b.MeasurePeriod);
    EXPECT_EQ(a.ExtOpt2, b.ExtOpt2);
    for (size_t i = 0; i < a.Inf.size(); ++i) {
        EXPECT_EQ(a.Inf[i].Valid, b.Inf[i].Valid) << i;
        EXPECT_EQ(a.Inf[i].Freq, b.Inf[i].Freq) << i;
        EXPECT_EQ(RTrimAtNul(a.Inf[i].Name), RTrimAtNul(b.Inf[i].Name)) << i;
    }
}

}   // namespace

TEST(FileVersions, ThresholdsDecidePresence) {
    for (const FileFieldSince& e : FileFieldHistory()) {
        EXPECT_FALSE(HasField(e.since - 1, e.field)) << e.name;
        EXPECT_TRUE(HasField(e.since, e.field)) << e.name;
        EXPECT_TRUE(HasField(FileVersion::Current, e.field)) << e.name;
        EXPECT_GT(e.since, FileVersion::First) << e.name;
    }
    // A few rows of the history as the format has them.
    struct Row {
        FileField field;
        int since;
    };
    const Row rows[] = {
        {FileField::BlueToothOn, 1232}, {FileField::MeasurePeriod, 1235},  {FileField::UncodeTones2, 1239},
        {FileField::EditionFlag, 1253}, {FileField::WanderChannels, 1233}, {FileField::RomaZones, 1248},
        {FileField::AesKey64, 1271},    {FileField::ZoneBarsHigh, 1295},   {FileField::Arc4Keys, 1299},
        {FileField::MasterCode, 1302},  {FileField::ExtPttLock, 1304}};
    for (const Row& r : rows) EXPECT_EQ(FirstVersionOf(r.field), r.since);
}

TEST(FileVersions, VersionTexts) {
    EXPECT_EQ(FileVersionNumber("V1304"), 1304);
    EXPECT_EQ(FileVersionNumber("V0001"), 1);
    for (const char* bad : {"", "V", "1304", "v1304", "V13a4", "V 304", "VE624"})
        EXPECT_EQ(FileVersionNumber(bad), -1) << bad;
    EXPECT_TRUE(IsAcceptedFileVersion("V1231"));
    EXPECT_TRUE(IsAcceptedFileVersion("V1270"));
    EXPECT_TRUE(IsAcceptedFileVersion(FileVersion::CurrentText));
    for (const char* no : {"V1230", "V1305", "V01304", "V130", "v1304", "V1220"})
        EXPECT_FALSE(IsAcceptedFileVersion(no)) << no;
}

TEST(PayloadWalk, WriterAndReaderAgreeAtEveryAcceptedVersion) {
    const Sample original = Filled();
    for (int v = FileVersion::First; v <= FileVersion::Current; ++v) {
        const std::vector<uint8_t> bytes = Write(original, v);
        Sample back;
        back.ExtOpt2 = 77;   // what the file image held before the parse
        Read(bytes, v, back);
        Sample expected = original;
        if (v < 1235) expected.MeasurePeriod = 5;
        if (v < 1238) expected.ExtOpt2 = 77;
        SCOPED_TRACE(v);
        ExpectSame(back, expected);
    }
    // The older layout has exactly the bytes of the groups it lacks fewer.
    EXPECT_EQ(Write(original, 1234).size() + 2, Write(original).size());
}

TEST(PayloadWalk, LayoutOfTheCurrentVersion) {
    const std::vector<uint8_t> b = Write(Filled());
    const std::vector<uint8_t> head{200, 0xFF, 0x7F, 0x50, 0xFB, 0xFF, 0xFF, 0xFF, 0x00};
    ASSERT_GE(b.size(), head.size());
    EXPECT_TRUE(std::equal(head.begin(), head.end(), b.begin()));
    // Count 2, then entry 1 and entry 24 with their numbers.
    const std::vector<uint8_t> tail{2, 1, 0x15, 0x27, 'A', 0, 24, 0xC0, 0x5D, 'L', 'A', 'S', 'T', 0};
    EXPECT_TRUE(std::equal(tail.begin(), tail.end(), b.end() - static_cast<ptrdiff_t>(tail.size())));
}

TEST(PayloadWalk, DamagedPayloadsFail) {
    const std::vector<uint8_t> good = Write(Filled());
    Sample s;
    {
        std::vector<uint8_t> longer = good;
        longer.push_back(0);
        EXPECT_THROW(Read(longer, FileVersion::Current, s), TzError);
    }
    {
        // The newer layout read as an older one leaves bytes over; the older one read as newer runs short.
        EXPECT_THROW(Read(good, 1234, s), TzError);
        EXPECT_THROW(Read(Write(Filled(), 1234), FileVersion::Current, s), TzError);
    }
    {
        std::vector<uint8_t> badNumber = good;
        badNumber[badNumber.size() - 8] = 25;   // entry number 24 -> 25
        EXPECT_THROW(Read(badNumber, FileVersion::Current, s), TzError);
        badNumber[badNumber.size() - 8] = 0;
        EXPECT_THROW(Read(badNumber, FileVersion::Current, s), TzError);
    }
    {
        // A stored value that does not fit its field.
        FileCursor c(std::vector<uint8_t>{0x70, 0x11, 0x01, 0x00});
        PayloadReader r(c, FileVersion::Current, NoMessagesExpected());
        int16_t small = 0;
        EXPECT_THROW(r.L(small, 4), TzError);
    }
}

// Random damage to a good payload: every outcome is either a clean parse or one TzError.
TEST(PayloadWalk, RandomDamageNeverEscapesAsAnythingButTzError) {
    const std::vector<uint8_t> good = Write(Filled());
    std::mt19937 rng(12345);
    for (int round = 0; round < 3000; ++round) {
        std::vector<uint8_t> bytes = good;
        const int edits = 1 + static_cast<int>(rng() % 4);
        for (int e = 0; e < edits; ++e) bytes[rng() % bytes.size()] = static_cast<uint8_t>(rng());
        if (round % 3 == 0) bytes.resize(rng() % bytes.size());
        Sample s;
        try {
            Read(bytes, FileVersion::First + static_cast<int>(rng() % 74), s);
        } catch (const TzError&) {}
    }
}

// A fixed text field read by the walk holds what assigning the cursor's text (and its NUL) gives
// it, for texts shorter than, as long as and longer than the field, in every code page path.
TEST(PayloadWalk, FixedFieldsTakeTheTextsTheCursorReads) {
    struct Case {
        std::vector<uint8_t> bytes;
        int32_t fixedLen, maxLen;
        int codePage;
    };
    const Case cases[] = {
        {{'A', 'B', 0}, 0, 8, 1252},
        {{0}, 0, 8, 1252},                                             // empty
        {{'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'I'}, 0, 9, 1252},   // no terminator, longer than the fields
        {{'A', 'B', 'C', 0}, 0, 8, 1252},                              // as long as the smallest field
        {{'A', 'B', 'C', 'D', 0}, 0, 8, 1252},
        {{'H', 'I', ' ', ' ', 0}, 0, 8, 1252},        // blanks of the text stay before the NUL
        {{'A', 0, 'B', 'C', 'D', 'E'}, 6, 0, 1252},   // a fixed field ends at its first NUL
        {{'W', 'X', 'Y', 'Z'}, 4, 0, 1252},
        {{0xE9, 't', 0xE9, 0}, 0, 8, 1252},   // not ASCII: through the code page
        {{'a', 0xD6, 0xD0, 0}, 0, 8, 936},    // a double-byte character
        {{0x7F, 'b', 0}, 0, 8, 1252},
        {{'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'I', 'J', 'K', 'L', 'M', 'N', 'O', 'P'},
         0,
         16,
         1252},   // no terminator
        {{'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'I', 'J', 'K', 'L', 'M', 'N', 'O', 0}, 0, 16, 1252},
        {{'A', 'B', 0, 'C', 'D', 'E', 'F', 'G', 'H', 'I', 'J', 'K', 'L', 'M', 'N', 'O'}, 16, 0, 1252},
        {{'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'I', 'J', 'K', 'L', 'M', 'N', 'O', 'P', 'Q', 'R', 0}, 0, 20, 1252},
        {{'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'I', 'J', 'K', 'L', 'M', 0xE9, 0}, 0, 16, 1252},
    };
    // Each case alone, and followed by more bytes (a NUL, a non-ASCII byte, letters), as the fields
    // of a payload are: a reader that looks past the field must not take them.
    std::vector<Case> all(std::begin(cases), std::end(cases));
    for (const Case& k : cases) {
        Case more = k;
        for (const int b : std::initializer_list<int>{0, 0x80, 'X', 'Y', 0, 'Z', 0xC0, 'W', 'V', 'U', 'T', 'S', 'R',
                                                      'Q', 'P', 'O', 'N'})
            more.bytes.push_back(static_cast<uint8_t>(b));
        all.push_back(more);
    }
    const auto check = [](const Case& k, auto field) {
        FileCursor expected(k.bytes), walked(k.bytes);
        expected.codePage = walked.codePage = k.codePage;
        decltype(field) want = field;
        want = expected.File_Get_Byte_Data_Str(k.fixedLen, k.maxLen);
        PayloadReader r(walked, FileVersion::Current, NoMessagesExpected());
        if (k.fixedLen > 0)
            r.T(field, k.fixedLen);
        else
            r.Z(field, k.maxLen);
        EXPECT_EQ(field.Raw(), want.Raw()) << "field of " << decltype(field)::Length << ", bytes " << k.bytes.size();
        EXPECT_EQ(walked.FileDataPos, expected.FileDataPos);
    };
    for (const Case& k : all) {
        FixedText<3> small;
        FixedText<8> middle;
        middle = "previous";   // every character is written again
        FixedText<15> odd;
        odd = "previous";
        FixedText<16> large;
        check(k, small);
        check(k, middle);
        check(k, odd);
        check(k, large);
    }
}
