/*
 * Checks that a sibling family's field differences turn a record into the bytes its files hold,
 * and back again. Each family type has a Diff variable template for each record type, built from a
 * FieldDiff table and a Form. RecordIo looks that Diff up while writing through WholeRecordWriter
 * or reading through WholeRecordReader, both at code page 1252. Sample and Outer hand their fields
 * to Fields in byte order, and the tables name fields in that order. MakeSteps turns a table into
 * steps and refuses tables that name a missing field, run backwards or cover a field twice.
 */
#include "import/siblings/sibling_family.h"

#include "files/whole_record_io.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

struct Sample {
    int16_t A = 0;
    uint8_t B = 0;
    FixedText<6> Name;
    FixedText<2> Spare;
    std::array<int16_t, 3> Keys{};
    double Freq = 0;
    int32_t C = 0;
    uint8_t D = 0;

    // Calls f with each field's name and member in the order their bytes lie; the diff tables find
    // fields by these names.
    template <class Self, class F>
    static void Fields(Self& r, F&& f) {
        f("A", r.A);
        f("B", r.B);
        f("Name", r.Name);
        f("Spare", r.Spare);
        f("Keys", r.Keys);
        f("Freq", r.Freq);
        f("C", r.C);
        f("D", r.D);
    }
};

struct Outer {
    std::array<Sample, 2> Inner{};
    int16_t E = 0;

    template <class Self, class F>
    static void Fields(Self& r, F&& f) {
        f("Inner", r.Inner);
        f("E", r.E);
    }
};

using namespace Sibling;

// Under Form::Keep a field not named is written as it is. For Filled this gives A as 02 01, B as
// one zero byte, Name cut to 4 characters, Spare as blanks, Keys as their indices 0, 1, 2, and
// Freq as the fixed 2.5 in 8 bytes. The Pad entry with its then(2) gives the 5 trailing zero
// bytes, 28 bytes in all.
constexpr FieldDiff SampleDiff[] = {
    Zero("B"), Text("Name", 4), Blanks("Spare"), Index("Keys"), Number("Freq", 2.5, 8), Pad("C", "D", 3).then(2),
};
// The differences as namespace-scope variable templates, which every compiler emits (see
// tz5130_layout.h); the families' members copy them.
template <class Record>
constexpr RecordDiff SampleDiffOf{};
template <>
constexpr RecordDiff SampleDiffOf<Sample>{Form::Keep, SampleDiff};
struct SampleFamily {
    // A record type without a specialisation, Outer here, gets the empty RecordDiff and is written
    // field by field, while the Samples nested in it still take Sample's diff.
    template <class Record>
    static constexpr RecordDiff Diff = SampleDiffOf<Record>;
};

// A family that keeps only the name, then one zero byte.
constexpr FieldDiff NameOnlyDiff[] = {Keep("Name").then(1)};
template <class Record>
constexpr RecordDiff NameOnlyDiffOf{};
// Form::Drop writes only the named fields: Name's 6 bytes, then the one zero byte from then(1), 7
// bytes in all.
template <>
constexpr RecordDiff NameOnlyDiffOf<Sample>{Form::Drop, NameOnlyDiff};
struct NameOnlyFamily {
    template <class Record>
    static constexpr RecordDiff Diff = NameOnlyDiffOf<Record>;
};

// Every field is set away from zero, so a field written as it is shows in the bytes.
Sample Filled(const QString& name) {
    Sample s;
    s.A = 0x0102;
    s.B = 7;
    s.Name = name;
    s.Spare = "zz";
    s.Keys = {9, 9, 9};
    s.Freq = 145.5;
    s.C = 0x11223344;
    s.D = 5;
    return s;
}

// Writes one record through the Family's diffs at code page 1252 and returns every byte written.
template <class Family, class Record>
QByteArray Write(Record r) {
    WholeRecordWriter w(1252);
    RecordIo<Family, WholeRecordWriter> io(w);
    io.Rec(r);
    return w.Bytes();
}

QByteArray Le(double d) {
    QByteArray b(8, '\0');
    std::memcpy(b.data(), &d, 8);   // the test hosts are little-endian
    return b;
}

}   // namespace

TEST(SiblingRecordsTest, EachFormWritesItsBytes) {
    const QByteArray sample =
        QByteArray("\x02\x01\x00", 3) + "Dora" + "  " + QByteArray("\0\0\1\0\2\0", 6) + Le(2.5) + QByteArray(5, '\0');
    const struct {
        const char* what;
        QByteArray bytes, expected;
    } cases[] = {
        {"sample", Write<SampleFamily>(Filled("Dorado")), sample},
        {"text cut in its code page", Write<SampleFamily>(Filled(QStringLiteral("M\u00fcller"))).mid(3, 4),
         QByteArray("M\xfcll")},
        {"short text padded", Write<SampleFamily>(Filled("Al")).mid(3, 4), "Al  "},
        {"nested records and arrays", Write<SampleFamily>(Outer{{Filled("Dorado"), Filled("Dorado")}, 3}),
         sample + sample + QByteArray("\x03\x00", 2)},
        {"only the fields named", Write<NameOnlyFamily>(Filled("Dorado")), QByteArray("Dorado\0", 7)},
        {"a record without differences", Write<NameOnlyFamily>(Outer{{}, 0x0201}).right(2), "\x01\x02"},
    };
    // Compares hex strings so that a failure prints the differing bytes readably.
    for (const auto& c : cases) EXPECT_EQ(c.bytes.toHex().toStdString(), c.expected.toHex().toStdString()) << c.what;
    using Io = RecordIo<SampleFamily, WholeRecordWriter>;
    // 28 bytes for a Sample; an Outer is its two Samples plus E's 2 bytes, 58.
    EXPECT_EQ(Io::SizeOf<Sample>(), sample.size());
    EXPECT_EQ(Io::SizeOf<Outer>(), 2 * sample.size() + 2);
}

TEST(SiblingRecordsTest, ReadingTakesTheKeptFieldsAndPassesTheOthers) {
    Sample before = Filled("Before");
    // The bytes written from "Müller": A as 02 01, then the name cut to "Müll" in code page 1252.
    WholeRecordReader r(Write<SampleFamily>(Filled(QStringLiteral("M\u00fcller"))), 1252);
    RecordIo<SampleFamily, WholeRecordReader> io(r);
    // Starting from another record shows which fields the read replaces; A is zeroed first so that
    // its read is visible.
    Sample read = before;
    read.A = 0;
    io.Rec(read);
    // Every byte is consumed, the passed-over fields included.
    EXPECT_EQ(r.Remaining(), 0);
    EXPECT_EQ(read.A, 0x0102);
    // The 4 stored characters, padded with blanks to the field's 6.
    EXPECT_EQ(read.Name.Raw(), QStringLiteral("M\u00fcll  "));
    // Fields written as zeros, blanks, indices, a fixed number or padding are passed over, so they
    // keep their earlier values.
    EXPECT_EQ(read.Keys, before.Keys);
    EXPECT_EQ(read.B, before.B);
    EXPECT_EQ(read.Spare, before.Spare);
    EXPECT_EQ(read.Freq, before.Freq);
    EXPECT_EQ(read.C, before.C);
    EXPECT_EQ(read.D, before.D);
}

TEST(SiblingRecordsTest, ListCountsBeyondTheTableOrTheBytesAreDamage) {
    // Two whole Sample records, 56 bytes.
    const QByteArray two = Write<SampleFamily>(Filled("One")) + Write<SampleFamily>(Filled("Two"));
    // A count of 3 needs more bytes than the two records hold, 2 exceeds a table of 1, and -1 is
    // negative; each must throw.
    const struct {
        int32_t count, max;
        bool damaged;
    } cases[] = {{2, 2, false}, {3, 5, true}, {2, 1, true}, {-1, 5, true}};
    for (const auto& c : cases) {
        WholeRecordReader r(two, 1252);
        RecordIo<SampleFamily, WholeRecordReader> io(r);
        std::vector<Sample> records;
        if (c.damaged) {
            EXPECT_THROW(io.List(records, c.count, c.max, "Samples"), TzError) << c.count << " of " << c.max;
        } else {
            io.List(records, c.count, c.max, "Samples");
            ASSERT_EQ(records.size(), 2u);
            EXPECT_EQ(records[1].Name.Text(), "Two");
        }
    }
}

TEST(SiblingRecordsTest, TablesNamingNoFieldOfOursAreBugs) {
    // The tables in turn name a field Sample lacks, run from C back to A, end on a missing field,
    // and name Name inside the B-to-Spare range already covered.
    const FieldDiff unknown[] = {Zero("Missing")};
    const FieldDiff backwards[] = {Drop("C", "A")};
    const FieldDiff unknownEnd[] = {Pad("A", "Missing", 2)};
    const FieldDiff twice[] = {Pad("B", "Spare", 4), Zero("Name")};
    for (std::span<const FieldDiff> table :
         {std::span<const FieldDiff>(unknown), std::span<const FieldDiff>(backwards),
          std::span<const FieldDiff>(unknownEnd), std::span<const FieldDiff>(twice)}) {
        try {
            MakeSteps<Sample>(RecordDiff{Form::Keep, table});
            // Reached only if MakeSteps accepted the table.
            ADD_FAILURE() << table[0].First;
        } catch (const TzError& e) {
            EXPECT_EQ(e.kind(), ErrorKind::Bug) << table[0].First;
        }
    }
}
