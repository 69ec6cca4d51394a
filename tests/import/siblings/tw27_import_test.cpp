// TW27 data files: the band texts of the head and the compressed contact records the family's
// payload stores.
#include "import/siblings/tw27/tw27_import.h"
#include "import/siblings/tw27/tw27_payload.h"

#include "files/compressed_contacts.h"
#include "files/file_cursor.h"
#include "support/fake_messages.h"
#include "support/payload_builder.h"

#include <gtest/gtest.h>

namespace tw27_test {
namespace {

TEST(Tw27Checks, BandTexts) {
    EXPECT_EQ(Sibling::BandText(Tw27::Family(), 0), QStringLiteral("UHF{400 - 480 MHz} VHF{136 - 174 MHz}"));
    EXPECT_EQ(Sibling::BandText(Tw27::Family(), 10),
              QStringLiteral("UHF{Rx(400 - 480 MHz) Tx(420 - 450 MHz)} VHF{Rx(136 - 174 MHz) Tx(144 - 148 MHz)}"));
    EXPECT_EQ(Sibling::BandText(Tw27::Family(), 15), QStringLiteral("UHF{420 - 450 MHz} VHF{144 - 148 MHz}"));
    for (int16_t code : {int16_t(16), int16_t(-1), int16_t(255)})
        EXPECT_EQ(Sibling::BandText(Tw27::Family(), code), QString()) << code;
}

TEST(Tw27Contacts, CompressedRecordHeadAndEnd) {
    // Six empty texts: 6 head bytes and 42 bits of 0 codes, so the record ends after byte 11.
    const QByteArray empty = CompressedContact(0x123456, 0x30007, 3, 3, {"", "", "", "", "", ""});
    ASSERT_EQ(empty.size(), 12);
    EXPECT_EQ(static_cast<uint8_t>(empty[5]), 0xF3);
    FileCursor cursor(empty + QByteArray(1, '\xEE'));
    int32_t p = 0;
    const ContactRecord c = File_Get_Contact_Compression(cursor, p);
    EXPECT_EQ(p, 12);
    EXPECT_EQ(c.Code, 0x123456);
    EXPECT_EQ(c.ID, 0x30007);   // byte 5 = F3: ID bits 16-19 = 3, Call_Type 3, Ring 3
    EXPECT_EQ(c.Call_Type, 3);
    EXPECT_EQ(c.Ring, 3);
    EXPECT_EQ(c.Valid, 1);
}

}   // namespace
}   // namespace tw27_test
