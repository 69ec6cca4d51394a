#include "files/compressed_contacts.h"

#include "model/codeplug.h"
#include "platform/worker_pool.h"
#include "support/fake_messages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

ContactRecord Contact(int32_t id, int32_t code, int16_t callType = 0, int16_t ring = 0) {
    ContactRecord r;
    r.ID = id;
    r.Valid = 1;
    r.Code = code;
    r.Call_Type = callType;
    r.Ring = ring;
    r.Name = "";
    r.City = "";
    r.CallSign = "";
    r.Prov = "";
    r.Country = "";
    r.Remarks = "";
    return r;
}

std::vector<uint8_t> Compress(const ContactRecord& r, bool* replaced = nullptr) {
    std::vector<uint8_t> out(CompressedContactMaxBytes, 0xEE);
    bool rep = false;
    const int n = CompressContact(r, out.data(), rep, {"Contact", 1, ""});
    out.resize(static_cast<size_t>(n));
    if (replaced) *replaced = rep;
    return out;
}

ContactRecord Decompress(const std::vector<uint8_t>& bytes) {
    int64_t p = 0;
    ContactRecord r;
    EXPECT_TRUE(DecompressContact(bytes.data(), static_cast<int64_t>(bytes.size()), p, r));
    EXPECT_EQ(p, static_cast<int64_t>(bytes.size()));
    return r;
}

QString ThrownText(const std::function<void()>& f) {
    try {
        f();
    } catch (const TzError& e) {
        return e.message();
    }
    return QStringLiteral("(nothing thrown)");
}

}   // namespace

TEST(CompressedContacts, HeadAndEmptyTexts) {
    const std::vector<uint8_t> bytes = Compress(Contact(5, 0x123456, 1, 2));
    EXPECT_EQ(bytes, (std::vector<uint8_t>{0x56, 0x34, 0x12, 0x05, 0x00, 0x90, 0, 0, 0, 0, 0, 0}));
    const ContactRecord back = Decompress(bytes);
    EXPECT_EQ(back.Code, 0x123456);
    EXPECT_EQ(back.ID, 5);
    EXPECT_EQ(back.Call_Type, 1);
    EXPECT_EQ(back.Ring, 2);
    EXPECT_EQ(back.Valid, 1);
}

TEST(CompressedContacts, TextsAreSevenBitCodesLeastSignificantFirst) {
    ContactRecord r = Contact(1, 1);
    r.Name = "AB";
    const std::vector<uint8_t> bytes = Compress(r);
    ASSERT_GE(bytes.size(), 8u);
    EXPECT_EQ(bytes[6], 0x41);
    EXPECT_EQ(bytes[7], 0x21);

    // The largest record: every text at its full length, 20 bits of ID, 24 bits of Code.
    ContactRecord full = Contact(0xFFFFF, 0xFFFFFF, 3, 3);
    full.Name = "ABCDEFGHIJKLMNOP";
    full.City = "abcdefghijklmno";
    full.CallSign = "~!@#$%^&";
    full.Prov = "0123456789012345";
    full.Country = "zyxwvutsrqponmlk";
    full.Remarks = "Remarks at 16 ch";
    const std::vector<uint8_t> big = Compress(full);
    EXPECT_EQ(big.size(), static_cast<size_t>(CompressedContactMaxBytes));
    const ContactRecord back = Decompress(big);
    EXPECT_EQ(back.ID, 0xFFFFF);
    EXPECT_EQ(back.Code, 0xFFFFFF);
    for (auto [a, b] : {std::pair{back.Name.Text(), full.Name.Text()},
                        {back.City.Text(), full.City.Text()},
                        {back.CallSign.Text(), full.CallSign.Text()},
                        {back.Prov.Text(), full.Prov.Text()},
                        {back.Country.Text(), full.Country.Text()},
                        {back.Remarks.Text(), full.Remarks.Text()}})
        EXPECT_EQ(a, b);
    // A decoded text fills its field as an assigned text does.
    EXPECT_EQ(Decompress(Compress(r)).Name, r.Name);
}

TEST(CompressedContacts, CharactersOutsideSevenBitsBecomeQuestionMarks) {
    struct Case {
        QString name;
        QString stored;
        bool replaced;
    };
    const Case cases[] = {
        {QStringLiteral("Caf\u00e9"), QStringLiteral("Caf?"), true},
        {QStringLiteral("\u4e2d\u6587"), QStringLiteral("??"), true},
        {QStringLiteral("A\U0001F600B"), QStringLiteral("A?B"), true},   // one character, one "?"
        {QStringLiteral("Why?"), QStringLiteral("Why?"), false},
        {QStringLiteral("x\x7fy"), QStringLiteral("x?y"), true},
        {QStringLiteral("Trail  "), QStringLiteral("Trail"), false},
    };
    for (const Case& c : cases) {
        ContactRecord r = Contact(1, 1);
        r.Name = c.name;
        bool replaced = false;
        const ContactRecord back = Decompress(Compress(r, &replaced));
        EXPECT_EQ(back.Name.Text(), c.stored) << c.name.toStdString();
        EXPECT_EQ(replaced, c.replaced) << c.name.toStdString();
    }
}

TEST(CompressedContacts, HeadValuesThatDoNotFitStopTheWrite) {
    struct Case {
        ContactRecord record;
        const char* message;
    };
    const Case cases[] = {
        {Contact(1, 0x1000000), "Contact database 1: Code"}, {Contact(1, -1), "Contact database 1: Code"},
        {Contact(1, 5, 4), "Contact database 1: Call_Type"}, {Contact(1, 5, 0, -1), "Contact database 1: Ring"},
        {Contact(0, 5), "Contact database 1: ID"},   // the reader would have no place for it
        {Contact(4, 5), "Contact database 1: ID"},   // beyond a table of 3
    };
    for (const Case& c : cases) {
        std::vector<ContactRecord> table(3, Contact(1, 1));
        for (size_t i = 0; i < table.size(); ++i) table[i].ID = static_cast<int32_t>(i + 1);
        table[0] = c.record;
        std::vector<uint8_t> out;
        int32_t replaced = 0;
        EXPECT_EQ(ThrownText([&] { CompressContactList(table, out, 0, "Contact database", replaced); }),
                  QString::fromLatin1(c.message));
    }
}

TEST(CompressedContacts, ListsRoundTripAndCountRecordsThatLostCharacters) {
    std::vector<ContactRecord> table(6);
    for (size_t i = 0; i < table.size(); ++i) table[i].ID = static_cast<int32_t>(i + 1);
    table[1] = Contact(2, 222);
    table[1].Name = QStringLiteral("M\u00fcller");
    table[1].City = QStringLiteral("K\u00f6ln");   // two replacements, one record
    table[4] = Contact(5, 555, 2, 1);
    table[4].CallSign = "DL1ABC";
    // Friend marks: only a record in use with a private call is a friend.
    table[1].MyFriend = 1;
    table[4].MyFriend = 1;
    table[0].MyFriend = 1;

    std::vector<uint8_t> out{0xAA};   // a list starts where the caller says
    int32_t replaced = 0;
    std::vector<int32_t> friends{7};   // replaced, not added to
    const int64_t n = CompressContactList(table, out, 1, "Contact", replaced, 0, &friends);
    EXPECT_EQ(replaced, 1);
    EXPECT_EQ(friends, std::vector<int32_t>{1});
    ASSERT_EQ(static_cast<int64_t>(out.size()), 1 + n);
    EXPECT_EQ(out[0], 0xAA);
    EXPECT_EQ(out.back(), 0);   // the extra byte

    std::vector<ContactRecord> back(6);
    DecompressContactList(out.data() + 1, n, back, "Contact");
    EXPECT_EQ(back[1].Name.Text(), "M?ller");
    EXPECT_EQ(back[1].City.Text(), "K?ln");
    EXPECT_EQ(back[4].CallSign.Text(), "DL1ABC");
    EXPECT_EQ(back[4].Code, 555);
    EXPECT_EQ(back[4].Call_Type, 2);
    EXPECT_EQ(back[4].Ring, 1);
    EXPECT_EQ(back[0].Valid, 0);
    EXPECT_EQ(back[2].Valid, 0);

    // No record in use: one byte, 0x00.
    std::vector<ContactRecord> empty(4);
    out.clear();
    EXPECT_EQ(CompressContactList(empty, out, 0, "Contact", replaced), 1);
    EXPECT_EQ(out, std::vector<uint8_t>{0});
}

// The stream as its description gives it, one code at a time: the writer's bytes must be these.
std::vector<uint8_t> ReferenceRecord(const ContactRecord& r, bool& replaced) {
    std::vector<uint8_t> out{static_cast<uint8_t>(r.Code),
                             static_cast<uint8_t>(r.Code >> 8),
                             static_cast<uint8_t>(r.Code >> 16),
                             static_cast<uint8_t>(r.ID),
                             static_cast<uint8_t>(r.ID >> 8),
                             static_cast<uint8_t>(((r.ID >> 16) & 0x0F) | (r.Call_Type << 4) | (r.Ring << 6))};
    std::vector<unsigned> codes;
    const auto text = [&](const auto& field) {
        int end = field.Length;
        while (end > 0 && field.chars[static_cast<size_t>(end - 1)] == u' ') --end;
        for (int k = 0; k < end && field.chars[static_cast<size_t>(k)] != 0; ++k) {
            const char16_t ch = field.chars[static_cast<size_t>(k)];
            if (ch >= 1 && ch <= 126) {
                codes.push_back(ch);
                continue;
            }
            codes.push_back('?');
            replaced = true;
            if (ch >= 0xD800 && ch <= 0xDBFF && k + 1 < end && field.chars[static_cast<size_t>(k + 1)] >= 0xDC00 &&
                field.chars[static_cast<size_t>(k + 1)] <= 0xDFFF)
                ++k;
        }
        codes.push_back(0);
    };
    text(r.Name), text(r.City), text(r.CallSign), text(r.Prov), text(r.Country), text(r.Remarks);
    std::vector<uint8_t> bits((codes.size() * 7 + 7) / 8, 0);
    for (size_t i = 0; i < codes.size() * 7; ++i)
        if ((codes[i / 7] >> (i % 7)) & 1) bits[i / 8] = static_cast<uint8_t>(bits[i / 8] | (1 << (i % 8)));
    out.insert(out.end(), bits.begin(), bits.end());
    return out;
}

TEST(CompressedContacts, ListBytesAreTheCodesOfEveryTextBackToBack) {
    // Texts of every length up to their fields, with blanks and NULs inside and after, characters
    // at the edges of 1..126, and characters the form cannot hold among plain ones.
    const char16_t alphabet[] = {u'A',  u'z',    u' ',      u'?',      u'\x01', u'~',   u'0',
                                 u'\0', u'\x7f', u'\u00e9', u'\u4e2d', 0xD83D,  0xDE00, u'-'};
    uint32_t seed = 12345;
    const auto next = [&seed](uint32_t n) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 8) % n;
    };
    const auto fill = [&](auto& field, int record) {
        const int n = field.Length;
        const int length = static_cast<int>(next(static_cast<uint32_t>(n) + 1));
        const bool plain = record % 3 != 0;   // most records hold plain texts only
        for (int k = 0; k < n; ++k) {
            char16_t ch = u' ';
            if (k < length) ch = plain ? static_cast<char16_t>(u'!' + next(94)) : alphabet[next(std::size(alphabet))];
            if (k >= length && record % 7 == 0) ch = u'\0';   // NUL padding
            field.chars[static_cast<size_t>(k)] = ch;
        }
    };
    std::vector<ContactRecord> table(400);
    std::vector<uint8_t> expected;
    int32_t expectedReplaced = 0;
    for (int i = 0; i < static_cast<int>(table.size()); ++i) {
        ContactRecord& r = table[static_cast<size_t>(i)];
        r.ID = i + 1;
        r.Valid = i % 5 == 4 ? 0 : 1;
        r.Code = static_cast<int32_t>(next(0x1000000));
        r.Call_Type = static_cast<int16_t>(next(4));
        r.Ring = static_cast<int16_t>(next(4));
        fill(r.Name, i), fill(r.City, i), fill(r.CallSign, i), fill(r.Prov, i), fill(r.Country, i), fill(r.Remarks, i);
        if (i == 1) r.Name = "ABCDEFGHIJKLMNOP", r.City = "abcdefghijklmno", r.Remarks = "0123456789abcdef";   // full
        if (r.Valid == 0) continue;
        bool replaced = false;
        const std::vector<uint8_t> one = ReferenceRecord(r, replaced);
        expected.insert(expected.end(), one.begin(), one.end());
        if (replaced) ++expectedReplaced;

        bool singleReplaced = false;
        EXPECT_EQ(Compress(r, &singleReplaced), one) << "record " << i;
        EXPECT_EQ(singleReplaced, replaced) << "record " << i;
    }
    expected.push_back(0);
    std::vector<uint8_t> out;
    int32_t replaced = 0;
    CompressContactList(table, out, 0, "Contact", replaced);
    EXPECT_EQ(out, expected);
    EXPECT_EQ(replaced, expectedReplaced);
    EXPECT_GT(expectedReplaced, 0);

    // The list reader takes every record as the record-by-record decoder does.
    std::vector<ContactRecord> back(table.size());
    DecompressContactList(out.data(), static_cast<int64_t>(out.size()), back, "Contact", ListEntries::Zeroed);
    for (size_t i = 0; i < table.size(); ++i) {
        if (table[i].Valid == 0) {
            EXPECT_EQ(back[i].Valid, 0) << "record " << i;
            continue;
        }
        bool unused = false;
        EXPECT_EQ(back[i], Decompress(Compress(table[i], &unused))) << "record " << i;
    }
}

// A database-sized table is compressed in several runs at once: the bytes, the counts, the friends
// and the range that differs from the image are those of one pass, wherever the runs meet, and the
// failure named is the first in table order.
TEST(CompressedContacts, LargeTablesGiveTheBytesOfOnePass) {
    constexpr int32_t Size = 300000;
    // Records at the start, the end, and on both sides of every point where runs may meet.
    std::vector<int32_t> used{0, 1, Size - 1};
    for (int32_t at = 1; at < 16; ++at)
        for (int32_t d = -2; d <= 1; ++d) used.push_back(Size * at / 16 + d);
    for (int32_t at = 65536; at < Size; at += 65536) used.push_back(at);
    std::sort(used.begin(), used.end());
    used.erase(std::unique(used.begin(), used.end()), used.end());

    std::vector<ContactRecord> table(static_cast<size_t>(Size));   // all zero: free entries
    std::vector<uint8_t> expected;
    std::vector<int32_t> expectedFriends;
    int32_t expectedReplaced = 0;
    for (const int32_t i : used) {
        ContactRecord& r = table[static_cast<size_t>(i)] = Contact(i + 1, i, static_cast<int16_t>(i % 2));
        r.Name = QStringLiteral("N%1").arg(i);
        if (i % 3 == 0) r.City = QStringLiteral("K\u00f6ln");
        r.MyFriend = 1;
        const std::vector<uint8_t> one = Compress(r);
        expected.insert(expected.end(), one.begin(), one.end());
        if (i % 3 == 0) ++expectedReplaced;
        if (i % 2 == 0) expectedFriends.push_back(i);
    }
    expected.push_back(0);

    std::vector<ContactRecord> image(table);
    const int32_t changed[] = {used[3], used[used.size() - 5]};
    for (const int32_t i : changed) image[static_cast<size_t>(i)].Remarks = "old";
    std::vector<uint8_t> out{0xAA};
    int32_t replaced = 2;   // added to
    std::vector<int32_t> friends;
    EntryRange differ;
    const int64_t n =
        CompressContactList(table, out, 1, "Contact database", replaced, 0, &friends, image.data(), &differ);
    EXPECT_EQ(n, static_cast<int64_t>(expected.size()));
    EXPECT_TRUE(std::equal(out.begin() + 1, out.end(), expected.begin(), expected.end()));
    EXPECT_EQ(replaced, 2 + expectedReplaced);
    EXPECT_EQ(friends, expectedFriends);
    EXPECT_EQ(differ.first, changed[0]);
    EXPECT_EQ(differ.end, changed[1] + 1);

    // The same table against itself: nothing differs.
    CompressContactList(table, out, 0, "Contact database", replaced, 0, nullptr, table.data(), &differ);
    EXPECT_EQ(differ.first, differ.end);

    // Values without stored form in several runs: the first in table order is named.
    table[static_cast<size_t>(Size - 1)].Code = -1;
    table[static_cast<size_t>(Size / 2)].Ring = 4;
    EXPECT_EQ(ThrownText([&] { CompressContactList(table, out, 0, "Contact database", replaced); }),
              QStringLiteral("Contact database %1: Ring").arg(Size / 2 + 1));
    table[static_cast<size_t>(Size / 16 - 1)].ID = Size + 1;
    EXPECT_EQ(ThrownText([&] { CompressContactList(table, out, 0, "Contact database", replaced); }),
              QStringLiteral("Contact database %1: ID").arg(Size / 16));
}

TEST(CompressedContacts, ReadingDamagedListsStaysInsideTheData) {
    std::vector<ContactRecord> table(4);
    for (size_t i = 0; i < table.size(); ++i) {
        table[i] = Contact(static_cast<int32_t>(i + 1), 100 + static_cast<int32_t>(i));
        table[i].Name = "Name";
    }
    std::vector<uint8_t> list;
    int32_t replaced = 0;
    const int64_t n = CompressContactList(table, list, 0, "Contact", replaced);

    // Every shorter count: the records that end before the last byte are kept, no read outside.
    for (int64_t cut = 0; cut < n; ++cut) {
        const std::vector<uint8_t> part(list.begin(), list.begin() + cut);
        std::vector<ContactRecord> back(4);
        EXPECT_NO_THROW(DecompressContactList(part.data(), cut, back, "Contact")) << cut;
    }
    // Two records with the same number: the later one wins.
    std::vector<uint8_t> twice;
    std::vector<ContactRecord> one{Contact(1, 7)};
    CompressContactList(one, twice, 0, "Contact", replaced);
    twice.pop_back();
    std::vector<uint8_t> second;
    one[0].Code = 8;
    CompressContactList(one, second, 0, "Contact", replaced);
    twice.insert(twice.end(), second.begin(), second.end());
    std::vector<ContactRecord> back(2);
    DecompressContactList(twice.data(), static_cast<int64_t>(twice.size()), back, "Contact");
    EXPECT_EQ(back[0].Code, 8);

    // A record number beyond the table is a damaged file.
    std::vector<ContactRecord> three{Contact(1, 1), Contact(2, 2), Contact(3, 3)};
    three[0].Valid = three[1].Valid = 0;
    std::vector<uint8_t> third;
    CompressContactList(three, third, 0, "Contact", replaced);
    std::vector<ContactRecord> small(2);
    EXPECT_THROW(DecompressContactList(third.data(), static_cast<int64_t>(third.size()), small, "Contact"), TzError);
}

TEST(CompressedContacts, SectionLengthIsCheckedAgainstTheData) {
    std::vector<ContactRecord> table(3);
    for (size_t i = 0; i < table.size(); ++i) table[i] = Contact(static_cast<int32_t>(i + 1), 9);
    FileCursor c;
    int32_t replaced = 0;
    WriteCompressedContactSection(c, table, 3, "Contact", replaced);
    const int32_t written = c.FileDataPos;
    EXPECT_EQ(written, c.Length());
    EXPECT_EQ(c.FileDataBuffer[0] | (c.FileDataBuffer[1] << 8) | (c.FileDataBuffer[2] << 16), written - 3);

    FileCursor r(c.FileDataBuffer);
    std::vector<ContactRecord> back(3);
    ReadCompressedContactSection(r, 3, back, "Contact");
    EXPECT_TRUE(r.AtEnd());
    EXPECT_EQ(back[2].ID, 3);

    FileCursor shortData(std::vector<uint8_t>(c.FileDataBuffer.begin(), c.FileDataBuffer.end() - 1));
    EXPECT_THROW(ReadCompressedContactSection(shortData, 3, back, "Contact"), TzError);
    FileCursor negative(std::vector<uint8_t>{0xFF, 0xFF, 0xFF, 0xFF, 0});
    EXPECT_THROW(ReadCompressedContactSection(negative, 4, back, "Contact"), TzError);
}

TEST(CompressedContacts, CompressionBufferOfTheOlderLayouts) {
    FakeMessages messages;
    EXPECT_EQ(Get_2Deep(0, messages), 1);
    EXPECT_EQ(Get_2Deep(7, messages), 128);
    EXPECT_EQ(Get_2Deep(8, messages), 1);
    EXPECT_EQ(messages.texts(), QStringList{"Get_2Deep Error"});

    // A text written at an odd bit position reads back from the same position.
    ContactCompressionBuffer& buffer = CompressionBuffer();
    buffer.Bytes.assign(32, 0);
    buffer.Count = 32;
    int32_t p = 2, b = 3;
    Set_Compression_Str(p, b, QStringLiteral("Hi there   "));
    int32_t rp = 2, rb = 3;
    EXPECT_EQ(Get_Compression_Str(rp, rb), "Hi there");
    EXPECT_EQ(rp, p);
    EXPECT_EQ(rb, b);

    // A legacy list announcing 10 records whose bytes hold 7: entries 7 to 9 end up not in use.
    std::unique_ptr<Codeplug> set = Codeplug::Create();
    for (int i = 0; i < 7; ++i) set->Contacts[static_cast<size_t>(i)] = Contact(i + 1, 1000 + i);
    SetContacts_Compression_List(*set);
    EXPECT_EQ(buffer.Count, 7 * 12 + 1);
    for (int i = 0; i < 10; ++i) set->Contacts[static_cast<size_t>(i)].Valid = 1;
    messages.clear();
    EXPECT_FALSE(Read_Contact_Compression(*set, 10, messages));
    EXPECT_EQ(messages.texts(), QStringList{"Open file RX_Contact Error!"});
    for (int i = 0; i < 7; ++i) EXPECT_EQ(set->Contacts[static_cast<size_t>(i)].Valid, 1) << i;
    for (int i = 7; i < 10; ++i) EXPECT_EQ(set->Contacts[static_cast<size_t>(i)].Valid, 0) << i;
    EXPECT_EQ(set->Contacts[6].Code, 1006);
    messages.clear();
    EXPECT_TRUE(Read_Contact_Compression(*set, 7, messages));
    EXPECT_TRUE(messages.texts().isEmpty());
    EXPECT_THROW((void)Read_Contact_Compression(*set, 10001, messages), TzError);

    int32_t fp = 0;
    EXPECT_EQ(Get_Contact_Compression(fp).Code, 1000);
    EXPECT_EQ(fp, 12);
    FileCursor cursor(std::vector<uint8_t>(buffer.Bytes.begin(), buffer.Bytes.begin() + 12));
    fp = 0;
    EXPECT_EQ(File_Get_Contact_Compression(cursor, fp).ID, 1);
    fp = 1;
    EXPECT_THROW(File_Get_Contact_Compression(cursor, fp), TzError);
}

namespace {

// A record written code by code, so that a text may be longer than its field (no file of ours has
// one, a damaged or foreign file may).
std::vector<uint8_t> RawRecord(int32_t id, int32_t code, const std::array<std::string, 6>& texts) {
    std::vector<uint8_t> out{static_cast<uint8_t>(code),       static_cast<uint8_t>(code >> 8),
                             static_cast<uint8_t>(code >> 16), static_cast<uint8_t>(id),
                             static_cast<uint8_t>(id >> 8),    static_cast<uint8_t>((id >> 16) & 0x0F)};
    uint64_t bit = 0;
    const auto put = [&](unsigned c) {
        for (int k = 0; k < 7; ++k, ++bit) {
            if (bit % 8 == 0) out.push_back(0);
            if (c >> k & 1) out.back() = static_cast<uint8_t>(out.back() | (1u << (bit % 8)));
        }
    };
    for (const std::string& t : texts) {
        for (char ch : t) put(static_cast<unsigned char>(ch));
        put(0);
    }
    return out;
}

// The list read record by record with the checked decoder: what any list read must give.
void ReadOneByOne(const std::vector<uint8_t>& list, std::vector<ContactRecord>& table, ListEntries others) {
    if (others == ListEntries::Blanked)
        for (size_t i = 0; i < table.size(); ++i) {
            table[i] = Contact(static_cast<int32_t>(i + 1), static_cast<int32_t>(i + 1));
            table[i].Valid = 0;
        }
    if (others == ListEntries::Zeroed)
        std::memset(static_cast<void*>(table.data()), 0, table.size() * sizeof(ContactRecord));
    const auto n = static_cast<int64_t>(list.size());
    int64_t p = 0;
    for (size_t attempt = 0; attempt < table.size() && p < n - 1; ++attempt) {
        ContactRecord r;
        if (!DecompressContact(list.data(), n, p, r) || p > n - 1) break;
        table[static_cast<size_t>(r.ID - 1)] = r;
    }
}

// The list read into a contact database of `size` entries, whose pages are decoded on first use:
// the entries read one by one from the last, then the whole table, both as `expected`. deferred:
// the pages were left for later (else the list was read at once).
void ExpectDatabaseAsRead(const std::vector<uint8_t>& list, const std::vector<ContactRecord>& expected,
                          bool* deferred = nullptr) {
    const auto size = static_cast<int32_t>(expected.size());
    ContactDatabase db(size);
    std::fill(db.begin(), db.end(), Contact(99, 99));   // what an earlier open left
    DecompressContactDatabase(list, db, "Contact");
    if (deferred) *deferred = db.PagesPending() > 0;
    const ContactDatabase& read = db;
    for (int32_t i = size - 1; i >= 0; --i) ASSERT_TRUE(read[i] == expected[static_cast<size_t>(i)]) << "entry " << i;
    ASSERT_TRUE(std::equal(read.begin(), read.end(), expected.begin()));
}

}   // namespace

TEST(CompressedContacts, LongListsReadAsTheCheckedDecoderReadsThem) {
    // Many records, so that most are decoded by the fast path and the last ones by the checked one.
    std::vector<uint8_t> normal;
    for (int32_t k = 0; k < 60; ++k) {
        const std::string s(static_cast<size_t>(k % 17), static_cast<char>('!' + k % 90));
        const auto r = RawRecord(3 * k + 2, 1000 + k, {s, s.substr(0, 15), s.substr(0, 8), "", s, "~"});
        normal.insert(normal.end(), r.begin(), r.end());
    }
    const auto longName = RawRecord(50, 7, {std::string(40, 'x'), "c", "", "", "", std::string(20, 'r')});
    const auto early = RawRecord(4, 8, {"early", "", "", "", "", ""});
    const auto longLast = RawRecord(190, 9, {std::string(120, 't'), "", "", "", "", ""});
    struct Case {
        const char* name;
        std::vector<std::vector<uint8_t>> parts;
        int64_t cut;   // bytes cut from the end before the extra byte
    } cases[] = {
        {"ascending", {normal}, 0},
        {"a text longer than its field amid the list", {normal, longName, normal}, 0},
        {"records before ones already read, and twice", {normal, early, normal}, 0},
        {"the last record runs past the list", {normal, longName}, 5},
        {"a long record of a new entry runs past the list", {normal, longLast}, 5},
        {"a long text at the start", {longName, normal}, 0},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> list;
        for (const auto& part : c.parts) list.insert(list.end(), part.begin(), part.end());
        list.resize(list.size() - static_cast<size_t>(c.cut));
        list.push_back(0);
        const std::pair<ListEntries, const char*> modes[] = {
            {ListEntries::Kept, ", kept"}, {ListEntries::Blanked, ", blanked"}, {ListEntries::Zeroed, ", zeroed"}};
        for (const auto& [others, mode] : modes) {
            SCOPED_TRACE(std::string(c.name) + mode);
            std::vector<ContactRecord> expected(200, Contact(99, 99));
            std::vector<ContactRecord> got(expected);
            ReadOneByOne(list, expected, others);
            DecompressContactList(list.data(), static_cast<int64_t>(list.size()), got, "Contact", others);
            for (size_t i = 0; i < got.size(); ++i) ASSERT_TRUE(got[i] == expected[i]) << "entry " << i;
            if (others == ListEntries::Zeroed) ExpectDatabaseAsRead(list, expected);
        }
    }
}

TEST(CompressedContacts, LargeListsReadAsTheCheckedDecoderReadsThem) {
    // A list of megabytes, which is read in parts at once where there are the cores for it. Whatever
    // lies where a part begins, the list reads as in order: checked against the checked decoder.
    constexpr int32_t Entries = 26000;
    std::vector<ContactRecord> table(Entries);
    for (int32_t i = 0; i < Entries; ++i) {
        if (i % 7 == 3) continue;   // free entries between the records
        ContactRecord& r = table[static_cast<size_t>(i)];
        r = Contact(i + 1, 5000 + i, static_cast<int16_t>(i % 3), static_cast<int16_t>(i % 4));
        const std::string s = "Text " + std::to_string(i * 7919 % 100003) + " of the list";
        r.Name = s.c_str();
        r.City = s.substr(0, static_cast<size_t>(i % 16)).c_str();
        r.CallSign = s.substr(0, static_cast<size_t>(i % 9)).c_str();
        r.Prov = s.substr(2).c_str();
        r.Country = s.substr(static_cast<size_t>(i % 5)).c_str();
        r.Remarks = s.substr(0, static_cast<size_t>(i % 17)).c_str();
    }
    std::vector<uint8_t> whole;
    int32_t replaced = 0;
    CompressContactList(table, whole, 0, "Contact", replaced);
    whole.pop_back();
    ASSERT_GT(whole.size(), size_t{1} << 20);   // enough for four parts
    std::vector<int64_t> starts;                // where each record begins, and where the last ends
    std::vector<int32_t> ids;
    for (int64_t p = 0; p < static_cast<int64_t>(whole.size());) {
        starts.push_back(p);
        ContactRecord r;
        ASSERT_TRUE(DecompressContact(whole.data(), static_cast<int64_t>(whole.size()), p, r));
        ids.push_back(r.ID);
    }
    starts.push_back(static_cast<int64_t>(whole.size()));
    const auto bytes = [&](size_t from, size_t to) {
        return std::vector<uint8_t>(whole.begin() + starts[from], whole.begin() + starts[to]);
    };
    const std::vector<uint8_t> none;

    struct Case {
        const char* name;
        std::function<std::vector<uint8_t>(size_t k)> insert;   // put before record k
        size_t drop;                                            // records left out from k on
        bool cut;                                               // the list ends within record k
        ListEntries others;
        const char* thrown;   // what the read says when it fails
    } cases[] = {
        {"in order", [&](size_t) { return none; }, 0, false, ListEntries::Zeroed, nullptr},
        {"in order, blanked", [&](size_t) { return none; }, 0, false, ListEntries::Blanked, nullptr},
        {"a record of an earlier entry",
         [&](size_t k) {
             return RawRecord(ids[k] - 20, 2, {"early", "", "", "", "", ""});
         },
         0, false, ListEntries::Zeroed, nullptr},
        {"the same record twice", [&](size_t k) { return bytes(k, k + 1); }, 0, false, ListEntries::Zeroed, nullptr},
        {"a text longer than its field",
         [&](size_t k) {
             return RawRecord(ids[k], 1, {std::string(40, 'x'), "", "", "", "", ""});
         },
         1, false, ListEntries::Zeroed, nullptr},
        {"a wide gap of free entries", [&](size_t) { return none; }, 1000, false, ListEntries::Blanked, nullptr},
        {"the list cut within a record",
         [&](size_t k) { return std::vector<uint8_t>(whole.begin() + starts[k], whole.begin() + starts[k] + 5); }, 0,
         true, ListEntries::Zeroed, nullptr},
        {"a record beyond the table",
         [](size_t) {
             return RawRecord(Entries + 5, 3, {"", "", "", "", "", ""});
         },
         0, false, ListEntries::Zeroed, "Contact record number 26005 outside 1 to 26000"},
    };
    // Kept from read to read: whatever a read left in them, the next one writes every entry again.
    std::vector<ContactRecord> got(Entries, Contact(99, 99));
    std::vector<ContactRecord> expected(got);
    for (const Case& c : cases) {
        // Where a part of two or four begins, and amid one.
        for (const double at : {0.25, 0.5, 0.62, 0.75}) {
            SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(at));
            const auto k = static_cast<size_t>(at * static_cast<double>(ids.size()));
            std::vector<uint8_t> list = bytes(0, k);
            const std::vector<uint8_t> inserted = c.insert(k);
            list.insert(list.end(), inserted.begin(), inserted.end());
            if (!c.cut) list.insert(list.end(), whole.begin() + starts[k + c.drop], whole.end());
            list.push_back(0);
            const auto read = [&] {
                DecompressContactList(list.data(), static_cast<int64_t>(list.size()), got, "Contact", c.others);
            };
            if (c.thrown) {
                EXPECT_EQ(ThrownText(read), QString::fromLatin1(c.thrown));
                // A database decoded page by page says so at once, not when the page is used.
                ContactDatabase db(Entries);
                EXPECT_EQ(ThrownText([&] { DecompressContactDatabase(list, db, "Contact"); }),
                          QString::fromLatin1(c.thrown));
                continue;
            }
            ReadOneByOne(list, expected, c.others);
            read();
            for (size_t i = 0; i < got.size(); ++i) ASSERT_TRUE(got[i] == expected[i]) << "entry " << i;
            if (c.others == ListEntries::Zeroed) ExpectDatabaseAsRead(list, expected);
        }
    }
}

namespace {

// A record of exactly `bytes` bytes (12 to 88): its texts filled from the front with as many
// characters as that takes.
std::vector<uint8_t> RecordOfBytes(int32_t id, int64_t bytes) {
    const int64_t codes = 8 * (bytes - 6) / 7;   // 7 bits each, the last byte part filled
    int64_t chars = codes - 6;
    std::array<std::string, 6> texts;
    const size_t fields[6] = {16, 15, 8, 16, 16, 16};
    for (size_t t = 0; t < 6; ++t) {
        const auto take = std::min<int64_t>(chars, static_cast<int64_t>(fields[t]));
        texts[t] = std::string(static_cast<size_t>(take), static_cast<char>('a' + id % 26));
        chars -= take;
    }
    return RawRecord(id, 100 + id, texts);
}

}   // namespace

TEST(CompressedContacts, PartStartGuessedInsideARecordIsNotTaken) {
    // A list read in two parts, whose guessed second start lands one byte into a record's texts.
    // There the codes of the record's name read as the head of a record of an entry between this
    // record's and the next one's, whose texts are the rest of the record's: it ends where the record
    // ends, and the records after it follow in ascending order. Only the first part ending past the
    // second's start shows the guess wrong.
    if (WorkerCount() == 0) GTEST_SKIP() << "a list is read in parts only with a second CPU";
    constexpr int64_t Standard = 72;
    // Records before the one the guess lands in, which is the last of the database's first page:
    // the false record would begin the next page.
    constexpr int64_t Before = ContactDatabase::FillPageEntries - 1;
    std::vector<uint8_t> list;
    for (int32_t k = 0; k < Before; ++k) {
        const auto r = RecordOfBytes(k + 1, Standard);
        ASSERT_EQ(static_cast<int64_t>(r.size()), Standard);
        list.insert(list.end(), r.begin(), r.end());
    }
    const int64_t start = static_cast<int64_t>(list.size());
    const int32_t id = Before + 1;
    const int32_t between = id + 13;   // the entry its name spells, bits 32 to 51 of its codes
    std::string name = "Spli";
    name += static_cast<char>(((between & 7) << 4) | 1);
    name += static_cast<char>((between >> 3) & 0x7F);
    name += static_cast<char>((between >> 10) & 0x7F);
    name += 'x';   // bits 0 to 2 clear: the entry is below 2^17
    name += "t record";
    ASSERT_EQ(name.find('\0'), std::string::npos);
    const auto split = RawRecord(id, 7, {name, "City", "CS", "Prov", "Country", "Remarks"});
    list.insert(list.end(), split.begin(), split.end());
    const int64_t end = static_cast<int64_t>(list.size());

    // The rest of the list, so that its middle (the second part's guess) is one byte into the texts.
    const int64_t n = 2 * (start + 7);
    ASSERT_GE(n, int64_t{2} << 18);   // two parts and no more
    ASSERT_LT(n, int64_t{3} << 18);
    int32_t next = id + 20;
    const int64_t rest = n - 1 - end;
    for (int64_t q = (rest - 12) / Standard; q > 0; --q) {
        const auto r = RecordOfBytes(next++, Standard);
        list.insert(list.end(), r.begin(), r.end());
    }
    const auto last = RecordOfBytes(next++, n - 1 - static_cast<int64_t>(list.size()));
    list.insert(list.end(), last.begin(), last.end());
    list.push_back(0);
    ASSERT_EQ(static_cast<int64_t>(list.size()), n);

    // The false record the guess finds.
    int64_t p = start + 7;
    ContactRecord fake;
    ASSERT_TRUE(DecompressContact(list.data(), n, p, fake));
    ASSERT_EQ(fake.ID, between);
    ASSERT_EQ(p, end);

    std::vector<ContactRecord> expected(static_cast<size_t>(next + 10), Contact(99, 99));
    std::vector<ContactRecord> got(expected);
    ReadOneByOne(list, expected, ListEntries::Zeroed);
    DecompressContactList(list.data(), n, got, "Contact", ListEntries::Zeroed);
    EXPECT_EQ(got[static_cast<size_t>(between - 1)].Valid, 0);
    for (size_t i = 0; i < got.size(); ++i) ASSERT_TRUE(got[i] == expected[i]) << "entry " << i;
    // The check of a list whose pages are decoded later is split the same way.
    bool deferred = false;
    ExpectDatabaseAsRead(list, expected, &deferred);
    EXPECT_TRUE(deferred);
}

TEST(CompressedContacts, TheDatabaseCheckFindsEveryRecordLengthEitherWay) {
    // The check at open finds each record's end from its sixth code 0, with wide vector instructions
    // where the processor has them. Records of every length, ending in the first 64 codes or after,
    // and ones that only the checked decoder reads (a text longer than its field, one that does not
    // end within the codes a fast read takes), read the same both ways.
    std::vector<uint8_t> list;
    int32_t id = 1;
    for (int round = 0; round < 3; ++round) {
        for (int64_t bytes = 12; bytes <= CompressedContactMaxBytes; ++bytes) {
            const auto r = RecordOfBytes(id, bytes);
            list.insert(list.end(), r.begin(), r.end());
            id += 1 + static_cast<int32_t>(bytes % 3);
        }
        const auto longText = RawRecord(id++, 5, {std::string(40, 'x'), "c", "", "", "", std::string(20, 'r')});
        const auto unended = RawRecord(id++, 6, {std::string(120, 't'), "", "", "", "", ""});
        list.insert(list.end(), longText.begin(), longText.end());
        list.insert(list.end(), unended.begin(), unended.end());
    }
    list.push_back(0);
    std::vector<ContactRecord> expected(static_cast<size_t>(id + 10));
    ReadOneByOne(list, expected, ListEntries::Zeroed);
    for (const bool wide : {true, false}) {
        SCOPED_TRACE(wide ? "wide where the processor has it" : "without wide instructions");
        UseWideContactScan(wide);
        bool deferred = false;
        ExpectDatabaseAsRead(list, expected, &deferred);
        EXPECT_TRUE(deferred);
    }
    UseWideContactScan(true);
}

TEST(CompressedContacts, AListAnOpenReadIsSavedAsAFreshCompressionOfWhatItReads) {
    // The list an open read is kept for a save of the database left as it was. It is placed as it is
    // (no page decoded) when compressing what it reads as gives the same bytes; else the database is
    // compressed afresh. Either way the bytes, the friends and the count of records that lost
    // characters are those of a fresh compression.
    constexpr int32_t Size = 3 * ContactDatabase::FillPageEntries + 5;
    const std::array<std::string, 6> texts = {"Name", "City", "", "Prov", "x", "~"};
    // Records after the ones that differ, so that those are also read where whole words can be.
    const int32_t ids[] = {1, 2, 5, 4100, 9000, 9001, 9002, 9003, 9004, 9005, 9006, Size};
    const auto record = [&](size_t k, std::array<std::string, 6> t) {
        auto r = RawRecord(ids[k], 1000 + ids[k], t);
        if (ids[k] == 2) r[5] = static_cast<uint8_t>(r[5] | 0x10);   // a private call: never a friend
        return r;
    };
    const int32_t marked[] = {0, 1, 3, 4099};   // in use; a private call; free; in use
    std::array<std::string, 6> blank = texts, del = texts, longCity = texts;
    blank[0] = "Name ";
    del[3] = "P\x7F";
    longCity[1] = std::string(20, 'c');
    // Name "Nam": 19 codes of 7 bits, so the top three bits of the last byte are no code's.
    std::array<std::string, 6> shorter = texts;
    shorter[0] = "Nam";
    struct Case {
        const char* what;
        size_t k;   // the record that differs
        std::array<std::string, 6> texts;
        uint8_t lastByteOr = 0;   // set in the record's last byte
        uint8_t extraByte = 0;
        bool asIs;
    } cases[] = {
        {"as a compression writes it", 0, texts, 0, 0, true},
        {"a text ending in a blank", 2, blank, 0, 0, false},
        {"a character outside 7-bit storage", 3, del, 0, 0, false},
        {"a text longer than its field", 4, longCity, 0, 0, false},
        {"bits set after the last code", 1, shorter, 0x80, 0, false},
        {"an extra byte that is not 0", 0, texts, 0, 0x55, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<uint8_t> list;
        for (size_t k = 0; k < std::size(ids); ++k) {
            auto r = record(k, k == c.k ? c.texts : texts);
            r.back() = static_cast<uint8_t>(r.back() | (k == c.k ? c.lastByteOr : 0));
            list.insert(list.end(), r.begin(), r.end());
        }
        list.push_back(c.extraByte);

        std::vector<ContactRecord> table(Size);
        ReadOneByOne(list, table, ListEntries::Zeroed);
        for (int32_t i : marked) table[static_cast<size_t>(i)].MyFriend = 1;
        std::vector<uint8_t> want;
        std::vector<int32_t> wantFriends;
        int32_t wantReplaced = 0;
        CompressContactList(table, want, 0, "Contact database", wantReplaced, 0, &wantFriends);
        EXPECT_EQ(want == list, c.asIs);

        ContactDatabase db(Size);
        DecompressContactDatabase(list, db, "Contact database");
        ASSERT_EQ(db.PagesPending(), 4);
        for (int32_t i : marked) db.SetMyFriend(i);
        KeepOpenedContactList(db);
        for (int round = 0; round < 2; ++round) {   // the second places what the first kept
            ContactListJob job(db, "Contact database", nullptr);
            std::vector<uint8_t> got{9};
            std::vector<int32_t> friends;
            int32_t replaced = 0;
            EXPECT_EQ(job.Place(got, 1, replaced, 0, &friends), static_cast<int64_t>(want.size()));
            EXPECT_EQ(std::vector<uint8_t>(got.begin() + 1, got.end()), want);
            EXPECT_EQ(got[0], 9);
            EXPECT_EQ(friends, wantFriends);
            EXPECT_EQ(replaced, wantReplaced);
            EXPECT_EQ(db.PagesPending(), c.asIs ? 4 : 0);
        }
        ASSERT_TRUE(std::equal(std::as_const(db).begin(), std::as_const(db).end(), table.begin()));
    }
}
