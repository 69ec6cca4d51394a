/*
 * Reads the radio's password out of an information-block reply and compares it with the entered
 * one, holding the entry in one function-local static for the program's run. The two-argument step
 * asks once on a mismatch and checks again; the short overload runs it on that static.
 */
#include "radio/link/radio_password.h"

#include "app/system_probes.h"
#include "app/text_helpers.h"
#include "platform/code_page.h"

namespace {
// 6 header bytes plus data byte 8.
constexpr int kReplyPasswordAt = 14;
constexpr int kReplyPasswordBytes = 4;
}   // namespace

QString& RadioPassWord() {
    static QString password;
    return password;
}

QString PasswordOfInfoReply(const QByteArray& reply, int echoLen) {
    const int codePage = SystemAnsiCodePage();
    QString text;
    for (int i = 0; i < kReplyPasswordBytes; ++i) {
        const qsizetype at = echoLen + kReplyPasswordAt + i;
        if (echoLen < 0 || at >= reply.size()) break;
        const auto b = static_cast<uint8_t>(reply[at]);
        if (b == 0x00 || b == 0xFF) break;
        // Each byte is decoded alone through the system's ANSI code page, so a byte outside ASCII
        // maps by that page.
        text += CodePage::Decode(QByteArray(1, static_cast<char>(b)), codePage);
    }
    return RTrimAtNul(text);
}

bool CheckRadioPassWord(const QByteArray& reply, int echoLen, const QString& entered) {
    const QString radio = PasswordOfInfoReply(reply, echoLen);
    return radio.isEmpty() || radio == entered;
}

bool PasswordStepPasses(const QByteArray& reply, int echoLen, QString& entered,
                        const std::function<bool(QString& entered)>& askPassword) {
    if (CheckRadioPassWord(reply, echoLen, entered)) return true;
    const bool shown = askPassword && askPassword(entered);
    return shown && CheckRadioPassWord(reply, echoLen, entered);
}

bool PasswordStepPasses(const QByteArray& reply, int echoLen, const std::function<bool()>& askPassword) {
    return PasswordStepPasses(reply, echoLen, RadioPassWord(),
                              [&askPassword](QString&) { return askPassword && askPassword(); });
}
