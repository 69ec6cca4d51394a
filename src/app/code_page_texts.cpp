#include "app/code_page_texts.h"

#include "app/comm_data.h"
#include "app/edition.h"
#include "app/system_probes.h"
#include "app/text_helpers.h"
#include "platform/code_page.h"
#include "platform/system_info.h"

#include <algorithm>

namespace {

bool IsTerminator(uint8_t b) { return b == 0x00 || b == 0xFF; }

// Decoded field text, trimmed and closed with the NUL that a fixed field keeps.
QString Finish(const QString& decoded) { return RTrimAtNul(decoded) + QChar(0); }

}  // namespace

int RadioTextCodePage() {
    const QString& lcid = SysLcidText;
    if (lcid == u"407" || lcid == u"419") return SystemInfo::AnsiCodePage(lcid);
    if (lcid == u"404" || lcid == u"804" || SysMajorVersion >= 6) return 936;
    return SystemInfo::AnsiCodePage(lcid);
}

bool RadioTextSingleByte() { return Edition == u"Soft_German" && SysLcidText != u"407"; }

int RadioFieldCodePage() { return RadioTextSingleByte() ? CodePage::Latin1 : RadioTextCodePage(); }

QByteArray EncodeRadioText(const QString& text) {
    if (!RadioTextSingleByte()) return CodePage::Encode(text, RadioTextCodePage());
    // One byte per character; a NUL character leaves no byte, one above U+00FF becomes "?".
    QByteArray encoded;
    encoded.reserve(text.size());
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (u == 0) continue;
        encoded.append(u <= 0xFF ? static_cast<char>(u) : '?');
    }
    return encoded;
}

QString GetStrFromCommData(uint32_t address, int16_t n) {
    if (n <= 0) return Finish(QString());
    QByteArray buffer(n, '\0');
    int used = 0;
    for (int i = 0; i < n; ++i) {
        const uint8_t b = CommData.Get(address + static_cast<uint32_t>(i));
        if (IsTerminator(b)) break;
        buffer[i] = static_cast<char>(b);
        used = i + 1;
    }
    if (RadioTextSingleByte()) return Finish(QString::fromLatin1(buffer.constData(), used));
    return Finish(CodePage::Decode(buffer, RadioTextCodePage()));
}

void SetStrToCommData(uint32_t address, const QString& text, int32_t n) {
    if (n <= 0) return;
    // Never half a double-byte character.
    const QByteArray encoded = CodePage::CutBytes(EncodeRadioText(text), n, RadioFieldCodePage());
    QByteArray field(n, '\0');
    const qsizetype take = std::min<qsizetype>(encoded.size(), n);
    std::copy_n(encoded.constData(), take, field.data());
    CommData.Write(address, reinterpret_cast<const uint8_t*>(field.constData()), static_cast<uint32_t>(n));
}

int32_t GetStrFromCommDataBank(QString& text, int32_t address, int16_t n) {
    if (n <= 0) {
        text = Finish(QString());
        return 0;
    }
    QByteArray buffer(n, '\0');
    int32_t taken = n;
    for (int32_t i = 0; i < n; ++i) {
        const uint8_t b = CommData.Get(static_cast<uint32_t>(GetBankedAddr(address, i)));
        if (IsTerminator(b)) {
            taken = i + 1;
            break;
        }
        buffer[i] = static_cast<char>(b);
    }
    text = Finish(CodePage::Decode(buffer, RadioTextCodePage()));
    return taken;
}

int32_t SetStrToCommDataBank(int32_t address, const QString& text, int32_t n) {
    const int cp = RadioTextCodePage();
    const QByteArray encoded = CodePage::CutBytes(CodePage::Encode(text, cp), n, cp);
    int32_t i = 0;
    for (; i < n; ++i) {
        if (i >= encoded.size()) return i;
        CommData.Set(static_cast<uint32_t>(GetBankedAddr(address, i)), static_cast<uint8_t>(encoded[i]));
    }
    return i;
}
