// Project files, the cipher, blocks, pages and the flat image.
#include "support/fake_messages.h"
#include "support/file_helpers.h"
#include "tools/maintenance/update/update_pages.h"
#include "tools/maintenance/update/update_project.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace {

// A test key of four prefix bytes and a fill character, '*', which Make_Cdd_Key pads with to 16
// bytes.
const UpdateCipherKey kTestKey{QByteArrayLiteral("Tk9#"), '*'};

// Encodes a full head and cuts it to size bytes, so tests can build short heads.
QByteArray Head(int size, int16_t count = 0, int32_t length = 0, uint8_t flag = 1) {
    UpdateHead h;
    h.BlockCount = count;
    h.DataLength = length;
    h.AddressBase = 0x123456;
    h.RadioModel = QByteArrayLiteral("RM7     ");
    h.RadioVersion = QByteArrayLiteral("V1  ");
    h.Model = TextField(QStringLiteral("Handheld"), 16);
    h.Version = TextField(QStringLiteral("2.01"), 8);
    h.Encipher = flag;
    return EncodeHead(h).left(size);
}

// A fresh temporary folder per use; path names a file inside it.
struct Dir {
    QTemporaryDir dir;
    QString path(const char* name) const { return dir.filePath(QLatin1String(name)); }
};

// A 51-byte head opens as V200 and its last byte is the encipher flag, so a 50-byte head opens
// with the flag 0. 14 bytes open as V100 without a model; 52 bytes and empty files are refused.
TEST(UpdateFiles, HeadSizes) {
    struct Case {
        int size;
        bool opens;
        const char* version;
        int flag;
    } cases[] = {
        {51, true, "V200", 1}, {50, true, "V200", 0}, {52, false, "", 0}, {14, true, "V100", 0}, {0, false, "", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        Dir d;
        const QString spi = d.path("p.spi");
        // leftJustified pads with 'x' or, with truncation on, cuts to exactly c.size bytes.
        QByteArray bytes = Head(51, 0, 0, 1).leftJustified(c.size, 'x', true);
        WriteFile(spi, bytes);
        UpdateProjectState state;
        FakeMessages messages;
        EXPECT_EQ(Read_Spi_File(state, spi, kTestKey, messages), c.opens);
        EXPECT_EQ(state.Version.toStdString(), c.version);
        if (!c.opens) {
            // A refused open leaves the state's path at New.spi.
            EXPECT_EQ(state.Path, QStringLiteral("New.spi"));
            if (c.size == 52) {
                EXPECT_EQ(messages.texts(), QStringList{"File Format Failed!\r\n" + spi + "\r\nIs Invalid."});
            }
            continue;
        }
        EXPECT_EQ(state.Work.Head.Encipher, c.flag);
        EXPECT_EQ(state.Work.Head.AddressBase, 0x123456);
        EXPECT_EQ(FieldText(state.Work.Head.Model), c.size == 14 ? "" : "Handheld");
        if (c.size == 51) {
            // Byte for byte back.
            const QString out = d.path("q.spi");
            ASSERT_TRUE(Save_Spi_File(state, out, kTestKey, messages));
            // Saving the opened 51-byte head gives back the same bytes.
            EXPECT_EQ(ReadFile(out), bytes);
            // No blocks, no data: no companion files.
            EXPECT_FALSE(QFile::exists(d.path("q.CDI")) || QFile::exists(d.path("q.CDD")));
        }
        if (c.size == 14) {
            ASSERT_TRUE(Save_Spi_File(state, d.path("v.spi"), kTestKey, messages));
            // Even a V100 project saves a full 51-byte head.
            EXPECT_EQ(ReadFile(d.path("v.spi")).size(), 51);
            EXPECT_EQ(state.Version, QStringLiteral("V100"));   // only an open changes it
        }
    }
}

TEST(UpdateFiles, RefusedFilesLeaveTheOpenProject) {
    struct Case {
        const char* name;
        QByteArray spi;
        int cdiBlocks;         // records written to the .CDI
        int32_t blockLength;   // of each record
        int cddBytes;
        const char* message;   // "" none
    } cases[] = {
        {"wrong marker", QByteArray(1, 7) + Head(51).mid(1), 0, 0, 0, ""},
        {"short data", Head(51, 1, 20, 0), 1, 20, 19, "File Format Error!"},
        {"missing table", Head(51, 1, 20, 0), 0, 20, 20, "Read .CDI File Failed"},
        {"block past the data", Head(51, 1, 20, 0), 1, 21, 40, "Read .CDI File Failed"},
        {"negative count", Head(51, -1, 0, 0), 0, 0, 0, "Read .SPI File Error"},
        {"enciphered without key", Head(51, 1, 20, 1), 1, 20, 20,
         "The project data is enciphered, but no update key is set up."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Dir d;
        WriteFile(d.path("p.spi"), c.spi);
        UpdateBlock k;
        k.Length = c.blockLength;
        QByteArray table;
        // Each .CDI record is EncodeBlock of a block with the given length. The short data case
        // has 19 .CDD bytes against a head length of 20, and the block case asks for 21 bytes of
        // 20.
        for (int i = 0; i < c.cdiBlocks; ++i) table += EncodeBlock(k);
        if (c.cdiBlocks) WriteFile(d.path("p.CDI"), table);
        WriteFile(d.path("p.CDD"), QByteArray(c.cddBytes, 'd'));
        UpdateProjectState state;
        // "kept" marks the open project, which a refused file must leave as it was.
        state.Work.Data = "kept";
        FakeMessages messages;
        const bool keyless = QByteArray(c.name) == "enciphered without key";
        // The keyless case passes no key at all.
        EXPECT_FALSE(Read_Spi_File(state, d.path("p.spi"), keyless ? std::nullopt : std::optional(kTestKey), messages));
        EXPECT_EQ(state.Work.Data, QByteArray("kept"));
        const QString shown = messages.texts().join('|');
        // Only the text before the first carriage return is compared; the wrong marker case
        // expects no message.
        EXPECT_EQ(shown.section(QLatin1Char('\r'), 0, 0).toStdString(), c.message);
    }
}

TEST(UpdateFiles, ProjectRoundTripsWithCipher) {
    Dir d;
    WriteFile(d.path("a.bin"), QByteArray(40, 'a'));
    WriteFile(d.path("b.bin"), QByteArray("bbbbbbbbbbbbbbbbbbbb"));
    FakeMessages messages;
    // Each round saves the project once plain and once enciphered.
    for (uint8_t flag : {uint8_t(0), uint8_t(1)}) {
        SCOPED_TRACE(flag);
        UpdateProjectState state;
        ASSERT_TRUE(Update_Add_Block(state.Work, d.path("a.bin"), messages));
        ASSERT_TRUE(Update_Add_Block(state.Work, d.path("b.bin"), messages));
        state.Work.Head.RadioModel = TextField(QStringLiteral("RM7"), 8);
        state.Work.Head.Encipher = flag;
        // With an upper-case extension the companions are X.CDI and X.CDD, and the .CDI is checked
        // after the loop.
        const QString spi = d.path(flag ? "X.SPI" : "Y.spi");
        ASSERT_TRUE(Save_Spi_File(state, spi, kTestKey, messages));
        // Enciphered on disk exactly when the head says so.
        EXPECT_EQ(ReadFile(CompanionPath(spi, "CDD")) == state.Work.Data, flag == 0);
        UpdateProjectState back;
        ASSERT_TRUE(Read_Spi_File(back, spi, kTestKey, messages));
        EXPECT_EQ(back.Work.Data, state.Work.Data);
        ASSERT_EQ(back.Work.Blocks.size(), 2u);
        EXPECT_EQ(FieldText(back.Work.Blocks[1].FileName), QStringLiteral("b.bin"));
        // b.bin follows a.bin's 40 bytes, and new blocks get kNewBlockAddress.
        EXPECT_EQ(back.Work.Blocks[1].DataOffset, 40);
        EXPECT_EQ(back.Work.Blocks[1].StartAddress, kNewBlockAddress);
    }
    EXPECT_TRUE(QFile::exists(d.path("X.CDI")));
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join('|').toStdString();
}

// The key is the prefix, the model and the version, padded with '*' to 16 bytes. Each field loses
// its trailing blanks first and is then cut at its first NUL. So model AB, blank, NUL, xy and two
// blanks becomes AB plus a blank, while V, NUL, blank, 9 becomes V, giving Tk9#AB V and eight '*'.
TEST(UpdateCipher, KeyPartsLoseTrailingBlanksBeforeTheCutAtNul) {
    const struct {
        QByteArray model;
        QByteArray version;
        const char* key;
    } cases[] = {
        {QByteArrayLiteral("AB      "), QByteArrayLiteral("V1  "), "Tk9#ABV1********"},
        {QByteArrayLiteral("AB\0\0\0\0\0\0"), QByteArrayLiteral("V1\0\0"), "Tk9#ABV1********"},
        // Blanks before the NUL stay: only the blanks at the field's end go.
        {QByteArrayLiteral("AB \0\0\0\0\0"), QByteArrayLiteral("V1 \0"), "Tk9#AB V1 ******"},
        {QByteArrayLiteral("AB \0xy  "), QByteArrayLiteral("V\0 9"), "Tk9#AB V********"},
        {QByteArrayLiteral("ABCDEFGH"), QByteArrayLiteral("V123"), "Tk9#ABCDEFGHV123"},
    };
    for (const auto& c : cases) {
        UpdateHead h;
        h.RadioModel = c.model;
        h.RadioVersion = c.version;
        EXPECT_EQ(Make_Cdd_Key(h, kTestKey), QByteArray(c.key)) << c.key;
    }
}

TEST(UpdateCipher, WholeBlocksOnlyAndItsOwnInverse) {
    UpdateHead h;
    // The model is cut at its NUL to RM7, so the xyz and the trailing blank never reach the key.
    h.RadioModel = QByteArrayLiteral("RM7\0xyz ");
    h.RadioVersion = QByteArrayLiteral("V1  ");
    const QByteArray key = Make_Cdd_Key(h, kTestKey);
    EXPECT_EQ(key, QByteArray("Tk9#RM7V1*******"));
    QByteArray in(17, '\0');
    for (int i = 0; i < 17; ++i) in[i] = char(i * 7);
    // Only whole 16-byte blocks are XORed with the key; the 17th byte passes through.
    const QByteArray out = Cdd_Decrypt(in, key);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(out[i], char(in[i] ^ key[i])) << i;
    EXPECT_EQ(out[16], in[16]);
    // XOR is its own inverse, so applying it twice restores the input.
    EXPECT_EQ(Cdd_Decrypt(out, key), in);
    // Under 16 bytes nothing changes.
    EXPECT_EQ(Cdd_Decrypt(QByteArray(15, 'q'), key), QByteArray(15, 'q'));
    // A blank model: not enciphered whatever the flag.
    h.Encipher = 1;
    EXPECT_TRUE(HeadEnciphered(h));
    h.RadioModel = QByteArray(8, ' ');
    // A blank model turns the cipher off even with the flag set.
    EXPECT_FALSE(HeadEnciphered(h));
}

TEST(UpdateBlocks, AddReplaceAndDeleteKeepTheBytesInOrder) {
    Dir d;
    FakeMessages messages;
    UpdateProject p;
    // AddressBase is set to 5 so that its reset to 0 after adding blocks can be seen.
    p.Head.AddressBase = 5;
    WriteFile(d.path("a.bin"), "AAAA");
    WriteFile(d.path("b.bin"), "BBBBBB");
    WriteFile(d.path("sub/a.bin"), "aaaaaaaa");
    WriteFile(d.path("e.bin"), "");
    ASSERT_TRUE(Update_Add_Block(p, d.path("a.bin"), messages));
    ASSERT_TRUE(Update_Add_Block(p, d.path("b.bin"), messages));
    p.Blocks[1].StartAddress = 0x100;
    // The same file name from another folder replaces the block in place with the longer data:
    // b.bin's offset moves from 4 to 8 and its address stays.
    ASSERT_TRUE(Update_Add_Block(p, d.path("sub/a.bin"), messages));   // same name: replaced, longer
    EXPECT_EQ(p.Data, QByteArray("aaaaaaaaBBBBBB"));
    EXPECT_EQ(p.Blocks[1].DataOffset, 8);
    EXPECT_EQ(p.Blocks[1].StartAddress, 0x100);
    EXPECT_EQ(p.Head.AddressBase, 0);
    // An empty file is refused with a message.
    EXPECT_FALSE(Update_Add_Block(p, d.path("e.bin"), messages));
    EXPECT_EQ(messages.texts(), QStringList{"File is NULL!"});
    // Deleting the first block moves the rest of the data down, and the offsets with it.
    DeleteBlock(p, 0);
    EXPECT_EQ(p.Data, QByteArray("BBBBBB"));
    EXPECT_EQ(p.Blocks[0].DataOffset, 0);
    DeleteBlock(p, 0);
    EXPECT_EQ(p.Head.BlockCount, 0);
    EXPECT_EQ(p.Head.DataLength, 0);
}

// Block i's bytes are i * 16 + (offset mod 16), so any byte shows which block it came from.
UpdateProject Blocks(std::initializer_list<std::pair<int32_t, int>> blocks) {
    UpdateProject p;
    for (auto [address, length] : blocks) {
        UpdateBlock k;
        k.StartAddress = address;
        k.Length = length;
        k.DataOffset = int32_t(p.Data.size());
        for (int i = 0; i < length; ++i) p.Data.append(char(p.Blocks.size() * 16 + i % 16));
        p.Blocks.push_back(k);
    }
    return p;
}

// Pages are 32 bytes here, so 33 bytes take two pages with a remainder of 1. In the sorted case
// the 70 bytes at 0x1000 take three pages with 6 left over and the 64 at 0x2000 take two, five in
// all. Ranges[0] is the lower block, so its remainder is 6.
TEST(UpdatePagesTest, PageChecksAndNumbering) {
    struct Case {
        const char* name;
        UpdateProject project;
        const char* message;   // "" accepted
        int32_t pageCount;
        int remainder;   // of the lowest block
    } cases[] = {
        {"one page", Blocks({{0x08020000, 32}}), "", 1, 0},
        {"33 bytes", Blocks({{0x08020000, 33}}), "", 2, 1},
        {"shared page", Blocks({{0x08020000, 40}, {0x08020020, 32}}),
         "The data block start address is not page-aligned, please check!", 0, 0},
        {"off a page", Blocks({{0x08020010, 32}}), "The data block start address is not page-aligned, please check!", 0,
         0},
        {"sorted by address", Blocks({{0x2000, 64}, {0x1000, 70}}), "", 5, 6},
        {"empty", UpdateProject{}, "no data!", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeMessages messages;
        UpdatePages pages;
        // The build succeeds exactly when no message is expected. The shared-page case is refused
        // because 40 bytes from 0x08020000 run past 0x08020020, where the next block starts.
        EXPECT_EQ(Update_Build_Pages(c.project, pages, messages), *c.message == 0);
        EXPECT_EQ(messages.texts().join('|').toStdString(), c.message);
        EXPECT_EQ(pages.PageCount, c.pageCount);
        // With no ranges there is no remainder to check.
        if (!pages.Ranges.empty()) {
            EXPECT_EQ(pages.Ranges[0].Remainder, c.remainder);
        }
    }
}

TEST(UpdatePagesTest, FlatImageFillsGapsWithFF) {
    Dir d;
    struct Case {
        UpdateProject project;
        int64_t size;
    } cases[] = {{Blocks({{0x140, 4}, {0x100, 16}}), 68}, {Blocks({{0x100, 16}}), 16}};
    for (Case& c : cases) {
        FakeMessages messages;
        UpdatePages pages;
        ASSERT_TRUE(Update_Build_Pages(c.project, pages, messages));
        ASSERT_TRUE(Write_Bin_File(c.project, pages, d.path("i.bin"), messages));
        EXPECT_EQ(messages.texts(), QStringList{"Write .bin File, Success"});
        const QByteArray image = ReadFile(d.path("i.bin"));
        ASSERT_EQ(image.size(), c.size);
        EXPECT_EQ(BinImageSize(pages), c.size);
        if (c.size == 68) {
            // The 0x140 block was added first, so Data holds it at 0 and the 0x100 block at 4. The
            // image orders them by address and fills the 48-byte gap from 0x110 to 0x13F with
            // 0xFF.
            EXPECT_EQ(image.left(16), c.project.Data.mid(4, 16));
            EXPECT_EQ(image.mid(16, 48), QByteArray(48, char(0xFF)));
            EXPECT_EQ(image.right(4), c.project.Data.left(4));
        }
    }
    // A folder that cannot be written leaves nothing behind.
    FakeMessages messages;
    UpdateProject p = Blocks({{0x100, 16}});
    UpdatePages pages;
    ASSERT_TRUE(Update_Build_Pages(p, pages, messages));
    // A missing folder makes the write fail, names the failure on the message's first line and
    // leaves no file.
    EXPECT_FALSE(Write_Bin_File(p, pages, d.path("none/i.bin"), messages));
    EXPECT_EQ(messages.texts().last().section('\n', 0, 0), QStringLiteral("Write .bin File, Failed"));
    EXPECT_FALSE(QFile::exists(d.path("none/i.bin")));
}

// Files that cannot be written: the tool's own text, then the file and the system's reason.
TEST(UpdateFiles, WriteFailuresNameTheFileAndTheReason) {
    Dir d;
    FakeMessages setup;
    UpdateProjectState state;
    WriteFile(d.path("a.bin"), QByteArray(40, 'a'));
    ASSERT_TRUE(Update_Add_Block(state.Work, d.path("a.bin"), setup));
    UpdatePages pages;
    ASSERT_TRUE(Update_Build_Pages(state.Work, pages, setup));
    const struct {
        const char* text;
        std::function<bool(const QString&, Reporter&)> write;
    } cases[] = {
        {"File Error!", [&](const QString& path, Reporter& r) { return Save_Spi_File(state, path, kTestKey, r); }},
        {"Write .bin File, Failed",
         [&](const QString& path, Reporter& r) { return Write_Bin_File(state.Work, pages, path, r); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        FakeMessages messages;
        // A folder that does not exist makes each write fail.
        const QString path = d.path("missing/p.spi");
        EXPECT_FALSE(c.write(path, messages));
        ASSERT_EQ(messages.texts().size(), 1);
        const QStringList lines = messages.texts().front().split('\n');
        EXPECT_EQ(lines.value(0), QString::fromLatin1(c.text));
        EXPECT_EQ(lines.value(2), QDir::toNativeSeparators(path));
        EXPECT_FALSE(lines.value(3).trimmed().isEmpty()) << lines.join('|').toStdString();
        EXPECT_FALSE(QFile::exists(path));
    }
}

// Random damage to the three files: every open either succeeds with a project whose blocks lie in
// its data, or fails with the open project kept.
TEST(UpdateFiles, MutatedFilesNeverBreakTheOpen) {
    Dir d;
    FakeMessages messages;
    UpdateProjectState good;
    WriteFile(d.path("a.bin"), QByteArray(70, 'a'));
    WriteFile(d.path("b.bin"), QByteArray(33, 'b'));
    ASSERT_TRUE(Update_Add_Block(good.Work, d.path("a.bin"), messages));
    ASSERT_TRUE(Update_Add_Block(good.Work, d.path("b.bin"), messages));
    good.Work.Head.RadioModel = TextField(QStringLiteral("RM7"), 8);
    good.Work.Head.Encipher = 1;
    ASSERT_TRUE(Save_Spi_File(good, d.path("g.spi"), kTestKey, messages));
    // These are the three files of a good enciphered project with blocks of 70 and 33 bytes.
    const QByteArray files[3] = {ReadFile(d.path("g.spi")), ReadFile(d.path("g.CDI")), ReadFile(d.path("g.CDD"))};
    // A fixed seed makes the damage repeatable.
    QRandomGenerator rng(59);
    for (int round = 0; round < 300; ++round) {
        QByteArray f[3] = {files[0], files[1], files[2]};
        // Each round damages one file in one of three ways: one byte overwritten, a cut to any
        // length from 0 to its size, or up to 39 copies of one byte appended.
        QByteArray& victim = f[rng.bounded(3)];
        switch (rng.bounded(3)) {
        case 0:
            if (!victim.isEmpty()) victim[rng.bounded(int(victim.size()))] = char(rng.bounded(256));
            break;
        case 1:
            victim.truncate(rng.bounded(int(victim.size()) + 1));
            break;
        default:
            victim.append(QByteArray(rng.bounded(40), char(rng.bounded(256))));
            break;
        }
        WriteFile(d.path("m.spi"), f[0]);
        WriteFile(d.path("m.CDI"), f[1]);
        WriteFile(d.path("m.CDD"), f[2]);
        UpdateProjectState state;
        state.Work.Data = "kept";
        if (Read_Spi_File(state, d.path("m.spi"), kTestKey, messages)) {
            for (const UpdateBlock& k : state.Work.Blocks) {
                ASSERT_GE(k.DataOffset, 0);
                // The sum is taken in 64 bits so a huge offset plus length cannot wrap.
                ASSERT_LE(int64_t(k.DataOffset) + k.Length, state.Work.Data.size());
            }
            UpdatePages pages;
            if (Update_Build_Pages(state.Work, pages, messages)) {
                // Page extraction is tried for at most the first 64 pages.
                for (int32_t i = 0; i < std::min(pages.PageCount, 64); ++i) {
                    UpdatePage page;
                    ASSERT_TRUE(PageAt(state.Work, pages, i, page));
                }
            }
        } else {
            // A refused open keeps the "kept" marker.
            ASSERT_EQ(state.Work.Data, QByteArray("kept"));
        }
    }
}

}   // namespace
