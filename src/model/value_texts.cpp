/*
 * Turns stored channel and scan values into the texts that grids, editors and exports show. One
 * tone table feeds both CTCSSTexts, filled by Init_CTCSS_Table, and the tone list built by
 * ComboCTCSS. GetToneText relies on that list ending with the user-tone entry. Frequencies go
 * through FormatFixed, enumeration texts are looked up by key with GetLangText, and StrToInt_Div10
 * alone throws.
 */
#include "model/value_texts.h"

#include "app/lang_text.h"
#include "app/text_helpers.h"
#include "model/codeplug.h"
#include "model/text_keys.h"
#include "platform/tz_error.h"

#include <limits>

std::array<QString, CtcssToneCount> CTCSSTexts;

namespace {

constexpr std::array<const char*, CtcssToneCount> kCtcssTones = {
    "62.5",  "67.0",  "69.3",  "71.9",  "74.4",  "77.0",  "79.7",  "82.5",  "85.4",  "88.5",  "91.5",  "94.8",  "97.4",
    "100.0", "103.5", "107.2", "110.9", "114.8", "118.8", "123.0", "127.3", "131.8", "136.5", "141.3", "146.2", "151.4",
    "156.7", "159.8", "162.2", "165.5", "167.9", "171.3", "173.8", "177.3", "179.9", "183.5", "186.2", "189.9", "192.8",
    "196.6", "199.5", "203.5", "206.5", "210.7", "218.1", "225.7", "229.1", "233.6", "241.8", "250.3", "254.1"};

}   // namespace

void Init_CTCSS_Table() {
    for (int i = 0; i < CtcssToneCount; ++i) CTCSSTexts[i] = QString::fromLatin1(kCtcssTones[i]);
}

const QStringList& ComboCTCSS() {
    // Built on the first call and kept; a function-local static is initialized once even when
    // several threads call.
    static const QStringList entries = [] {
        QStringList list;
        for (const char* tone : kCtcssTones) list << QString::fromLatin1(tone);
        list << QStringLiteral("Define");
        return list;
    }();
    return entries;
}

QString FormatFreq5(double value) { return FormatFixed(value, 5); }
QString FormatFreq2(double value) { return FormatFixed(value, 2); }

QString GetTxFreqText(double rx, int16_t dup, double offset) {
    if (dup == 1) return FormatFreq5(rx + offset);
    if (dup == 2) return FormatFreq5(rx - offset);
    return FormatFreq5(rx);
}

QString GetTxFreqText_Record(const ChannelData& channel) {
    switch (channel.Dup) {
    case 0:
        return FormatFreq5(channel.RX_Fre);
    case 1:
        return FormatFreq5(channel.RX_Fre + channel.Offset_Fre);
    case 2:
        return FormatFreq5(channel.RX_Fre - channel.Offset_Fre);
    default:
        return FormatFreq5(0.0);
    }
}

QString GetToneText(int16_t kind, int16_t ctcssIndex, int16_t dcs, int16_t userTone) {
    switch (kind) {
    case 0:
        return GetLangText(ModelText::NoTone.Key());
    case 1: {
        const QStringList& tones = ComboCTCSS();
        // The last list entry is "Define", so index 51 and above show the user tone: userTone 885
        // gives "88.5".
        if (ctcssIndex >= tones.size() - 1) return FormatFixed(userTone / 10.0, 1);
        // A negative index lies before the list; it has no tone to show.
        if (ctcssIndex < 0) return QString();
        return tones[ctcssIndex];
    }
    case 2: {
        // The low nine bits hold the code and anything above them marks it inverted: dcs 19 gives
        // "D023N", dcs 531 (512 + 19) gives "D023I".
        const int16_t n = static_cast<int16_t>(dcs % 512);
        const int16_t q = static_cast<int16_t>(dcs / 512);
        return QStringLiteral("D") + GetOctText(n, 3) + (q > 0 ? QStringLiteral("I") : QStringLiteral("N"));
    }
    default:
        return QString();
    }
}

QString GetOctText(int32_t value, int16_t width) {
    // The unsigned conversion prints a negative as its two's complement: -1 is "37777777777", cut
    // to width 3 as "777".
    const QString s = QString::number(static_cast<uint32_t>(value), 8);
    if (width <= 0) return QString();
    if (s.size() > width) return s.right(width);
    return QString(width - s.size(), u'0') + s;
}

QString GetOffsetFreqText(double value) {
    // The negated test sends NaN to "" as well; 0.6 gives "600.00 KHz", 5 gives "5.00000 MHz".
    if (!(value >= 0.001)) return QString();
    if (value < 1) return FormatFixed(value * 1000, 2) + QStringLiteral(" KHz");
    return FormatFixed(value, 5) + QStringLiteral(" MHz");
}

QString GetAutoRepOffsetText(const Codeplug& set, uint8_t index) {
    if (index == 0) return GetLangText(ModelText::Off.Key());
    // Index is 1-based into AutoRepFreqs, so an index equal to the size still reads the last
    // entry.
    if (index > set.AutoRepFreqs.size()) return QString();
    return GetOffsetFreqText(set.AutoRepFreqs[index - 1]);
}

QString GetLangItemText(int16_t value) { return GetLangText(ModelText::Signalling.Key(value)); }

QString GetValueOrOffText(uint8_t value) {
    if (value >= 16) return GetLangText(ModelText::ColourCodeOff.Key());
    return QString::number(value);
}

QString ScanPriorityModeText(uint8_t value) {
    const QString priority = GetLangText(ModelText::ScanPriority.Key());
    switch (value) {
    case 1:
        return priority + u'1';
    case 2:
        return priority + u'2';
    case 3:
        // Value 3 joins both: priority text, "1 + ", priority text, "2".
        return priority + QStringLiteral("1 + ") + priority + u'2';
    default:
        return GetLangText(ModelText::RevertOff.Key());
    }
}

QString ScanRevertText(uint8_t value) {
    const QString priority = GetLangText(ModelText::ScanPriority.Key());
    // The " + " suffix with the second revert text, appended by values 1, 6 and 7.
    const QString talkBack = QStringLiteral(" + ") + GetLangText(ModelText::ScanRevert.Key(1));
    switch (value) {
    case 1:
        return GetLangText(ModelText::ScanRevert.Key(0)) + talkBack;
    case 2:
        return priority + u'1';
    case 3:
        return priority + u'2';
    case 4:
        return GetLangText(ModelText::ScanRevert.Key(2));
    case 5:
        return GetLangText(ModelText::ScanRevert.Key(3));
    case 6:
        return priority + u'1' + talkBack;
    case 7:
        return priority + u'2' + talkBack;
    default:
        return GetLangText(ModelText::ScanRevert.Key(0));
    }
}

QString GetEnum3Text(uint8_t value) { return GetLangText(ModelText::Slot.Key(value > 2 ? 2 : value)); }

QString CrLfToBar(const QString& text) {
    QString s = RTrimAtNul(text);
    // Only CR LF pairs are replaced; a lone CR or LF stays in the text.
    s.replace(QStringLiteral("\r\n"), QStringLiteral("|"));
    return s;
}

int16_t StrToInt_Div10(const QString& text) {
    double v = 0;
    if (!TryParseNumber(text, v)) throw TzError(ErrorKind::BadData, QStringLiteral("not a number: \"%1\"").arg(text));
    // Rounding comes before the division: "125" gives 12, "-125" gives -12, and "12.5" rounds to
    // 12 and gives 1.
    v = RoundHalfEven(v);
    // Checked before the cast so the conversion is defined; "40000" throws.
    if (!(v >= std::numeric_limits<int16_t>::min() && v <= std::numeric_limits<int16_t>::max()))
        throw TzError(ErrorKind::BadData, QStringLiteral("outside the 16-bit range: \"%1\"").arg(text));
    return static_cast<int16_t>(static_cast<int16_t>(v) / 10);
}
