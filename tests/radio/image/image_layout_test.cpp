#include "support/host_state_guard.h"
#include "radio/image/fm_layout.h"
#include "radio/image/image_layout.h"
#include "radio/image/radio_id_layout.h"

#include <QStringList>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// A table's record walk, run on a filled sample record whose stored bytes are known.
struct LayoutCase {
    const ImageTable* table;
    std::function<void(ImageLayoutProbe&)> probe;
    std::function<void(ImageWriter&)> write;
    std::function<bool(ImageReader&, ImageWriter&)> readAndWriteAgain;
    Bytes bytes;   // the sample's record
};

template <class Record, class Walk>
LayoutCase Case(const ImageTable& table, Walk walk, const Record& sample, Bytes bytes) {
    return {&table,
            [=](ImageLayoutProbe& p) { Record r = sample; walk(p, r); },
            [=](ImageWriter& w) { Record r = sample; walk(w, r); },
            [=](ImageReader& r, ImageWriter& w) {
                Record back{};
                const bool ok = walk(r, back);
                walk(w, back);
                return ok;
            },
            std::move(bytes)};
}

Bytes CatPadded(Bytes a, const char* s, size_t padTo) {
    a.insert(a.end(), s, s + std::strlen(s));
    a.resize(padTo, 0x00);
    return a;
}

std::vector<LayoutCase> Cases() {
    Person id;
    id.Code = 1234567;
    id.CC = 3;
    id.Name = "Base 2";
    Fmdata fm;
    fm.RxFre = 98.5;
    const auto radioId = [](auto& io, Person& p) { return WalkRadioId(io, p); };
    const auto fmChannel = [](auto& io, Fmdata& f) { return WalkFmChannel(io, f); };
    return {
        Case(RadioIdTable, radioId, id, CatPadded({0x01, 0x23, 0x45, 0x67, 0x03}, "Base 2", 32)),
        Case(FmChannelTable, fmChannel, fm, {0x00, 0x98, 0x50, 0x00}),
        Case(FmVfoTable, fmChannel, fm, {0x00, 0x98, 0x50, 0x00}),
    };
}

const LayoutCase* CaseOf(const std::vector<LayoutCase>& cases, const ImageTable& table) {
    for (const LayoutCase& c : cases)
        if (std::strcmp(c.table->Name, table.Name) == 0) return &c;
    return nullptr;
}

QString Joined(const std::vector<QString>& problems) { return QStringList(problems.begin(), problems.end()).join('\n'); }

class ImageLayoutTest : public ::testing::Test {
protected:
    void SetUp() override { HostStateGuard::SetHost("409", 10); }
    HostStateGuard guard;
};

TEST_F(ImageLayoutTest, EveryRecordKeepsItsFieldsApartAndInside) {
    const auto cases = Cases();
    for (const ImageTable& table : ImageTables()) {
        const LayoutCase* c = CaseOf(cases, table);
        ASSERT_NE(c, nullptr) << table.Name << " has no walk in this test";
        for (int32_t i = 0; i < table.Count; ++i) {
            ImageLayoutProbe probe(table.Block(i));
            c->probe(probe);
            const auto problems = CheckFields(probe.Block(), probe.Fields());
            ASSERT_TRUE(problems.empty()) << Joined(problems).toStdString();
            // Every bit is named or a stored zero.
            uint64_t bits = 0;
            for (const ImageField& f : probe.Fields()) bits += f.Width;
            ASSERT_EQ(bits, uint64_t{table.Size} * 8) << table.Name << " " << i;
        }
    }
}

TEST_F(ImageLayoutTest, RecordsOfTheImageNeverShareAByte) {
    const auto problems = CheckTables(ImageTables());
    EXPECT_TRUE(problems.empty()) << Joined(problems).toStdString();
}

TEST_F(ImageLayoutTest, WalksStoreTheirBytesAndRoundTrip) {
    for (const LayoutCase& c : Cases()) {
        for (int32_t i : {0, c.table->Count - 1}) {
            SCOPED_TRACE(std::string(c.table->Name) + " " + std::to_string(i));
            const ImageBlock block = c.table->Block(i);
            CommImage first, second;
            ImageWriter w(first, block);
            c.write(w);
            EXPECT_EQ(w.Pos(), block.End());
            Bytes stored(block.Size);
            first.Read(block.Address, stored.data(), block.Size);
            EXPECT_EQ(stored, c.bytes);

            // Read into an empty record and write that again: a field the reader drops or misplaces
            // changes the bytes.
            ImageReader r(first, block);
            ImageWriter again(second, block);
            EXPECT_TRUE(c.readAndWriteAgain(r, again));
            Bytes restored(block.Size);
            second.Read(block.Address, restored.data(), block.Size);
            EXPECT_EQ(restored, stored);
        }
    }
}

TEST_F(ImageLayoutTest, ChecksFindOverlapsAndStrays) {
    // A walk with two faults: a word that runs into the next field, and a bit field past its byte.
    const ImageBlock block{"faulty", 0x01000000, 4};
    ImageLayoutProbe probe(block);
    int16_t v = 0;
    probe.W(v);
    probe.At(block.Address + 1);
    probe.B(v);
    probe.Packed(1, [&](auto& p) { p.Bits(v, 6, 4); });
    probe.Bit(v, 40);   // bitmap bit 40 is in byte 5 of a 4-byte block
    const auto problems = CheckFields(block, probe.Fields());
    EXPECT_EQ(problems.size(), 3u) << Joined(problems).toStdString();

    const ImageTable tables[] = {
        {"A", 4, 16, [](int32_t i) { return 0x100u + 16u * static_cast<uint32_t>(i); }},
        {"B", 1, 8, [](int32_t) { return 0x138u; }},                        // inside A 3
        {"C", 2, 0x10, [](int32_t i) { return CommImage::Size - 0x10u * static_cast<uint32_t>(i); }},   // C 0 past the end
    };
    const auto overlaps = CheckTables(tables);
    ASSERT_EQ(overlaps.size(), 2u) << Joined(overlaps).toStdString();
    EXPECT_TRUE(overlaps[0].contains("C 0")) << overlaps[0].toStdString();
    EXPECT_TRUE(overlaps[1].contains("A 3") && overlaps[1].contains("B 0")) << overlaps[1].toStdString();
}

}  // namespace
