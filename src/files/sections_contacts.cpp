// Payload sections 15 to 18: the call book, the digital contact list, the contact database and the
// friend marks of the contact database.
//
// The contact list is stored compressed (compressed_contacts.h) when the payload's edition flag is
// 1, else record by record; the contact database is always compressed. A parse replaces the three
// tables as a whole; the friend marks are rebuilt from the friend section (files before V1236 have
// none, and every mark is then 0).
#include "files/payload_sections.h"
#include "model/default_codeplug.h"

#include "files/compressed_contacts.h"
#include "files/payload_first_sections.h"
#include "model/codeplug.h"
#include "model/friends.h"

#include <cstring>
#include <span>

namespace {

using F = FileField;

template <int N>
void Blank(FixedText<N>& text) {
    static const FixedText<N> blank = [] {
        FixedText<N> t;
        t = "";
        return t;
    }();
    std::memcpy(text.chars.data(), blank.chars.data(), sizeof text.chars);
}

// Records not in the file (entries from .. to-1): not in use, numbered by their index, texts
// empty. MyFriend and the reserved fields keep their values.
void ResetContacts(std::span<ContactRecord> table, size_t from, size_t to) {
    for (size_t i = from; i < to; ++i) {
        ContactRecord& r = table[i];
        r.ID = static_cast<int32_t>(i + 1);
        r.Code = static_cast<int32_t>(i + 1);
        r.Valid = 0;
        r.Call_Type = 0;
        r.Ring = 0;
        Blank(r.Name);
        Blank(r.City);
        Blank(r.CallSign);
        Blank(r.Prov);
        Blank(r.Country);
        Blank(r.Remarks);
    }
}

std::span<ContactRecord> Table(ContactDatabase& db) { return {db.begin(), db.end()}; }

}   // namespace

template <class IO>
void CallBookSection(IO& io, Codeplug& cp) {
    if constexpr (IO::Reading) InitCBData(cp);
    io.CountedList(
        ListWidth::Byte, 0, static_cast<int>(cp.CBs.size()) - 1,
        [&](int i) { return cp.CBs[static_cast<size_t>(i)].Valid > 0; },
        [&](int i) {
            CB& b = cp.CBs[static_cast<size_t>(i)];
            if constexpr (IO::Reading) b.Valid = 1;
            io.B(b.Num);
            // The stored byte is the field's length in both directions. A length of 0 stores one
            // 0x00 byte (the empty number) after the cursor's length message, so the entry reads back.
            const int length = Var_To_Byte(b.Num);
            if constexpr (IO::Reading) {
                io.T(b.CallID, length);
            } else if (length > 0) {
                io.T(b.CallID, length);
            } else {
                QString none;
                io.T(none, 0);
            }
            io.Z(b.CBName, 15);
        });
}

template <class IO>
void DigitalContactSection(IO& io, Codeplug& cp) {
    auto& table = cp.Contacts;
    if constexpr (!IO::Reading) io.Walk().ReplacedContactRecords = 0;
    if (io.Walk().FileEditionFlag == 1) {
        if constexpr (IO::Reading) {
            // Nothing after the list in the file reads the contact list: it is decoded while the
            // walk goes on to the contact database.
            const std::span<const uint8_t> list = TakeCompressedContactSection(io.Cursor(), 3, "Contact");
            const int32_t at = io.Cursor().FileDataPos - static_cast<int32_t>(list.size());
            ListsBeside::RunOrNow(io.Walk().Beside, io.Cursor(), at, [&table, list] {
                ResetContacts(table, 0, table.size());
                DecompressContactList(list.data(), static_cast<int64_t>(list.size()), table, "Contact");
            });
        } else {
            WriteCompressedContactSection(io.Cursor(), table, 3, "Contact", io.Walk().ReplacedContactRecords);
        }
        return;
    }
    // The entries the list skips are reset as it passes them, and the rest after it: an entry it
    // holds would be written twice. Of the reset, a record read leaves only its number standing.
    size_t reset = 0;   // entries below are reset or read
    io.CountedList(
        ListWidth::Word, 0, static_cast<int>(table.size()) - 1,
        [&](int i) { return table[static_cast<size_t>(i)].Valid > 0; },
        [&](int i) {
            const auto k = static_cast<size_t>(i);
            ContactRecord& c = table[k];
            if constexpr (IO::Reading) {
                if (k >= reset) {
                    ResetContacts(table, reset, k);
                    reset = k + 1;
                }
                c.ID = i + 1;
                c.Valid = 1;
            }
            io.B(c.Call_Type);
            io.L(c.Code, 4, {"Contact", i + 1, "Code"});
            io.B(c.Ring);
            io.Z(c.Name, 16);
            io.Z(c.City, 15);
            io.Z(c.CallSign, 8);
            io.Z(c.Prov, 16);
            io.Z(c.Country, 16);
            io.Z(c.Remarks, 16);
        });
    if constexpr (IO::Reading) ResetContacts(table, reset, table.size());
}

template <class IO>
void ContactDatabaseSection(IO& io, Codeplug& cp) {
    const int32_t lengthBytes = io.Has(F::RxContactsLength4) ? 4 : 3;
    if constexpr (IO::Reading) {
        // Every entry is written once, a page of them when it is first used: the records, and free
        // entries (all zero, MyFriend 0) between them; the friend section sets the marks again.
        ReadCompressedContactSection(io.Cursor(), lengthBytes, cp.RX_Contacts, "Contact database");
    } else {
        PayloadWalkContext& walk = io.Walk();
        auto& friends = walk.DatabaseFriends.emplace();
        EntryRange differ;
        EntryRange* const found = walk.DatabaseImage ? &differ : nullptr;
        if (walk.DatabaseJob) {
            WriteCompressedContactSection(io.Cursor(), *walk.DatabaseJob, lengthBytes, "Contact database",
                                          walk.ReplacedContactRecords, &friends, found,
                                          walk.DatabaseListApart ? &walk.DatabaseList : nullptr);
            walk.DatabaseListAt = io.Cursor().FileDataPos;
        } else {
            WriteCompressedContactSection(io.Cursor(), Table(cp.RX_Contacts), lengthBytes, "Contact database",
                                          walk.ReplacedContactRecords, &friends, walk.DatabaseImage, found);
        }
        if (walk.DatabaseImage) walk.DatabaseDiffer.emplace(differ.first, differ.end);
    }
}

template <class IO>
void FriendSection(IO& io, Codeplug& cp) {
    if (!io.Has(F::Friends)) return;   // the contact-database section left every mark at 0
    ContactDatabase& db = cp.RX_Contacts;
    if constexpr (IO::Reading) {
        int32_t count = 0;
        io.L(count, 2);
        for (int32_t k = 0; k < count; ++k) {
            int32_t index = 0;
            io.L(index, 3);
            if (index >= db.size())
                ThrowBadData(QStringLiteral("Friend %1 outside the contact database of %2").arg(index).arg(db.size()));
            db.SetMyFriend(index);   // in use or not
        }
    } else {
        // The database section of this walk has found them; a walk without it looks for them here.
        std::optional<std::vector<int32_t>>& found = io.Walk().DatabaseFriends;
        if (!found) {
            found.emplace();
            for (int32_t i = 0; i < db.size(); ++i)
                if (IsFriend(db[i])) found->push_back(i);
        }
        int32_t count = static_cast<int32_t>(found->size());
        io.L(count, 2, {"Friend list", 0, "Friend_Count"});
        for (int32_t i : *found) {
            int32_t index = i;
            io.L(index, 3, {"Contact database", i + 1, "friend index"});
        }
        found.reset();
    }
}

template void CallBookSection<PayloadWriter>(PayloadWriter&, Codeplug&);
template void CallBookSection<PayloadReader>(PayloadReader&, Codeplug&);
template void DigitalContactSection<PayloadWriter>(PayloadWriter&, Codeplug&);
template void DigitalContactSection<PayloadReader>(PayloadReader&, Codeplug&);
template void ContactDatabaseSection<PayloadWriter>(PayloadWriter&, Codeplug&);
template void ContactDatabaseSection<PayloadReader>(PayloadReader&, Codeplug&);
template void FriendSection<PayloadWriter>(PayloadWriter&, Codeplug&);
template void FriendSection<PayloadReader>(PayloadReader&, Codeplug&);
