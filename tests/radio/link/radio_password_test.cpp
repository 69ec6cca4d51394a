#include "radio/link/radio_password.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A read reply of block 0x02FA0020 behind `echo` echo bytes, with data bytes 8 to 11 as given.
QByteArray PasswordBlockReply(const QByteArray& password, int echo = 0) {
    QByteArray data(16, '\0');
    for (int i = 0; i < password.size() && i < 4; ++i) data[8 + i] = password[i];
    return QByteArray(echo, 'R') + QByteArray::fromHex("5702FA002010") + data + QByteArray::fromHex("0006");
}

struct RadioPasswordReset {
    RadioPasswordReset() { RadioPassWord().clear(); }
    ~RadioPasswordReset() { RadioPassWord().clear(); }
};

TEST(RadioPassword, ComparedWithTheEntry) {
    struct Case {
        QByteArray radio;
        int echo;
        const char* entered;
        bool passes;
    };
    const Case cases[] = {
        {QByteArray::fromHex("FF313233"), 0, "", true},   // no password, whatever follows
        {QByteArray::fromHex("00313233"), 6, "x", true},
        {"12", 0, "12", true},                              // shorter, followed by 0x00
        {QByteArray::fromHex("3132FF39"), 6, "12", true},   // ends at 0xFF
        {"1234", 6, "1234", true},
        {"12", 0, "1", false},
        {"12", 0, "12 ", false},   // the dialog trims, the check does not
        {"ab", 0, "AB", false},
        {"1234", 0, "", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CheckRadioPassWord(PasswordBlockReply(c.radio, c.echo), c.echo, c.entered), c.passes)
            << c.radio.toHex().toStdString() << " / " << c.entered;
    EXPECT_EQ(PasswordOfInfoReply(PasswordBlockReply("1234").left(16), 0), "12");   // a short reply holds what it holds
}

TEST(RadioPassword, OneEntryPerTransferAndTheEntryIsKept) {
    RadioPasswordReset reset;
    const QByteArray reply = PasswordBlockReply("12");
    int asked = 0;
    auto enter = [&asked](const QString& text) {
        return [&asked, text] {
            ++asked;
            RadioPassWord() = text;
            return true;
        };
    };

    // No password: never asked.
    EXPECT_TRUE(PasswordStepPasses(PasswordBlockReply(QByteArray()), 0, enter("x")));
    EXPECT_EQ(asked, 0);
    // A wrong entry ends the transfer and stays for the next dialog.
    EXPECT_FALSE(PasswordStepPasses(reply, 0, enter("21")));
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(RadioPassWord(), "21");
    // Cancel keeps the entry, which still does not match.
    EXPECT_FALSE(PasswordStepPasses(reply, 0, [&asked] {
        ++asked;
        return true;
    }));
    EXPECT_EQ(asked, 2);
    // A dialog that did not show the stored password ends the transfer even with the right entry.
    EXPECT_FALSE(PasswordStepPasses(reply, 0, [] {
        RadioPassWord() = "12";
        return false;
    }));
    // The right entry goes on, and the next transfer passes without asking.
    RadioPassWord() = "21";
    EXPECT_TRUE(PasswordStepPasses(reply, 0, enter("12")));
    EXPECT_TRUE(PasswordStepPasses(reply, 0, enter("zz")));
    EXPECT_EQ(asked, 3);
}

}   // namespace
