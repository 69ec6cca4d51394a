// TW27 data files: the model and version checks of the open command, the band texts of the head,
// and the compressed contact records the family's payload stores.
#include "import/siblings/tw27/tw27_import.h"
#include "import/siblings/tw27/tw27_payload.h"

#include "files/compressed_contacts.h"
#include "files/file_cursor.h"
#include "support/fake_messages.h"
#include "support/payload_builder.h"

#include <gtest/gtest.h>

namespace tw27_test {
namespace {

TEST(Tw27Checks, EveryVersionFromV1231ToV1306IsRead) {
    FakeMessages messages;
    int accepted = 0;
    for (int v = 1200; v <= 1320; ++v) {
        const int16_t r = Sibling::ShownVersionCheck(Tw27::Tables(), QStringLiteral("V%1").arg(v), messages);
        EXPECT_EQ(r, v >= 1231 && v <= 1306 ? 0 : 3) << v;
        accepted += r == 0;
    }
    EXPECT_EQ(accepted, 76);
}

TEST(Tw27Checks, OtherVersionsAreRefusedNamingBothOrPassedSilently) {
    struct Case {
        const char* version;
        int16_t result;
    } cases[] = {{"V1307", 3}, {"V1230", 3}, {"V1220", 3}, {"V0000", 3},
                 {"X1306", 1}, {"V13a6", 1}, {"v1306", 1}, {"V130", 1}, {"", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        FakeMessages messages;
        EXPECT_EQ(Sibling::ShownVersionCheck(Tw27::Tables(), QString::fromLatin1(c.version), messages), c.result);
        if (c.result == 3) {
            ASSERT_EQ(messages.texts().size(), 1);
            EXPECT_EQ(messages.texts().front(),
                      QStringLiteral("IsFileData_Ver_Error!\r\nSoft FileVersion:V1306\r\nOpen FileVersion:") +
                          QString::fromLatin1(c.version));
        } else {
            EXPECT_TRUE(messages.texts().isEmpty());
        }
    }
}

TEST(Tw27Checks, ModelTextAndModelVersion) {
    const QString nuls = QStringLiteral("TW27M") + QString(3, QChar(0));
    struct Case {
        QString model, version;
        int16_t result;
    } cases[] = {
        {nuls, "V100", 0},
        {"TW27M   ", "V101", 0},
        {"TW27M", QStringLiteral("V102") + QChar(0), 0},
        {"TW27M   ", "V103", 2},
        {"TW27M", "", 2},
        {"TW27MX  ", "V100", 1},
        {"TZ5130E ", "V102", 1},
        {" TW27M  ", "V100", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.model + "/" + c.version).toStdString());
        EXPECT_EQ(Sibling::ModelCheck(Tw27::Tables(), c.model, c.version), c.result);
    }
}

TEST(Tw27Checks, BandTexts) {
    EXPECT_EQ(Sibling::BandText(Tw27::Family(), 0), QStringLiteral("UHF{400 - 480 MHz} VHF{136 - 174 MHz}"));
    EXPECT_EQ(Sibling::BandText(Tw27::Family(), 10),
              QStringLiteral("UHF{Rx(400 - 480 MHz) Tx(420 - 450 MHz)} VHF{Rx(136 - 174 MHz) Tx(144 - 148 MHz)}"));
    EXPECT_EQ(Sibling::BandText(Tw27::Family(), 15), QStringLiteral("UHF{420 - 450 MHz} VHF{144 - 148 MHz}"));
    for (int16_t code : {int16_t(16), int16_t(-1), int16_t(255)}) EXPECT_EQ(Sibling::BandText(Tw27::Family(), code), QString()) << code;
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

}  // namespace
}  // namespace tw27_test
