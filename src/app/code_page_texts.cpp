/*
 * Picks the code page for texts sent to and read from the radio, and encodes and decodes them with
 * it. The Soft_German edition outside locale 407 turns fixed fields into one byte per character as
 * Latin-1; every other text goes through RadioTextCodePage. Decoded text is trimmed and always
 * ends in one NUL.
 */
#include "app/code_page_texts.h"

#include "app/program_state.h"
#include "app/system_probes.h"
#include "app/text_helpers.h"
#include "platform/code_page.h"
#include "platform/system_info.h"

#include <algorithm>

namespace {

// Decoded field text, trimmed and closed with the NUL that a fixed field keeps.
QString Finish(const QString& decoded) { return RTrimAtNul(decoded) + QChar(0); }

}   // namespace

int RadioTextCodePage() {
    const QString& lcid = Program().SysLcidText;
    // Locales 407 and 419 are tested first, so they keep their own ANSI code page even on a system
    // of major version 6 or later, where every other locale gets 936.
    if (lcid == u"407" || lcid == u"419") return SystemInfo::AnsiCodePage(lcid);
    if (lcid == u"404" || lcid == u"804" || Program().SysMajorVersion >= 6) return 936;
    return SystemInfo::AnsiCodePage(lcid);
}

bool RadioTextSingleByte() { return Program().Edition == u"Soft_German" && Program().SysLcidText != u"407"; }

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

QByteArray EncodeRadioText(const QString& text, int32_t n, bool fixedField) {
    if (n <= 0) return {};
    // In single-byte mode each character is one byte, so left(n) always cuts between characters; a
    // field that is not fixed still takes the multi-byte code page.
    if (fixedField && RadioTextSingleByte()) return EncodeRadioText(text).left(n);
    const int cp = RadioTextCodePage();
    return CodePage::CutBytes(CodePage::Encode(text, cp), n, cp);   // never half a character
}

QString DecodeRadioText(const QByteArray& bytes, bool fixedField) {
    // Reads up to the first NUL or to the array's end, whichever comes first.
    if (fixedField && RadioTextSingleByte())
        return Finish(QString::fromLatin1(bytes.constData(), qstrnlen(bytes.constData(), bytes.size())));
    return Finish(CodePage::Decode(bytes, RadioTextCodePage()));
}
