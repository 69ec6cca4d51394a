#include "radio/image/radio_info_codec.h"

#include "app/system_probes.h"
#include "app/text_helpers.h"
#include "platform/code_page.h"

#include <QByteArray>

namespace {

const QChar kInfoNul(u'\0');

int InfoCodePage() { return SystemAnsiCodePage(); }

// The field's bytes up to its first terminator, in a buffer of n zero bytes.
QByteArray InfoFieldBytes(const CommImage& image, uint32_t address, int n, bool endAtFF) {
    QByteArray bytes(n, '\0');
    for (int i = 0; i < n; ++i) {
        const uint8_t b = image.Get(address + static_cast<uint32_t>(i));
        if (b == 0x00 || (endAtFF && b == 0xFF)) break;
        bytes[i] = static_cast<char>(b);
    }
    return bytes;
}

// A text field: the buffer decoded whole, trimmed, closed with one NUL (cut by the fixed field).
QString InfoTextField(const CommImage& image, uint32_t address, int n, bool endAtFF = false) {
    return RTrimAtNul(CodePage::Decode(InfoFieldBytes(image, address, n, endAtFF), InfoCodePage())) + kInfoNul;
}

// One character per byte up to 0x00 or 0xFF, then trimmed.
QString InfoByteChars(const CommImage& image, uint32_t address, int n) {
    QString text;
    for (int i = 0; i < n; ++i) {
        const uint8_t b = image.Get(address + static_cast<uint32_t>(i));
        if (b == 0x00 || b == 0xFF) break;
        text += CodePage::Decode(QByteArray(1, static_cast<char>(b)), InfoCodePage());
    }
    return RTrimAtNul(text);
}

QString InfoBcdPair(uint8_t value) {
    const bool digits = (value >> 4) <= 9 && (value & 15) <= 9;
    return digits ? InfoByteToHex2(value) : QStringLiteral("00");
}

}   // namespace

QString InfoByteToHex2(uint8_t value) { return QStringLiteral("%1").arg(value, 2, 16, QChar(u'0')).toUpper(); }

void DecodeRadioInfo(const CommImage& image, RadioInfoRecord& info) {
    info.Radio_Model = InfoByteChars(image, 0x02FA0010, 7);
    info.Info_Number = (InfoBcdPair(image.Get(0x02FA0025)) + InfoBcdPair(image.Get(0x02FA0024))).toInt();
    info.Batch_No = InfoByteChars(image, 0x02FA002C, 4);
    info.Serial_No = InfoTextField(image, 0x02FA0030, 16);
    info.Product_Date = InfoTextField(image, 0x02FA0040, 16);
    info.Area_Code = InfoTextField(image, 0x02FA0050, 8, true);
    info.Maintain_Date = InfoTextField(image, 0x02FA0060, 16);
    info.Dealer_Code = InfoTextField(image, 0x02FA0070, 16);
    info.Stock_Date = InfoTextField(image, 0x02FA0080, 16);
    info.Sell_Date = InfoTextField(image, 0x02FA0090, 16);
    info.Seller = InfoTextField(image, 0x02FA00A0, 16);
    info.Maintain_Note = InfoTextField(image, 0x02FA00B0, 64);
    // The second copy keeps the NULs after a short text and is not trimmed.
    info.Serial_No = CodePage::Decode(InfoFieldBytes(image, 0x02FA00F0, 16, true), InfoCodePage()).left(16);
}

void GetRadioInfoFromImage(CodecContext& ctx) {
    RunDecoder(ctx, "GetRadioInfoFromImage", [&ctx](DecodeSpot& spot) {
        spot.Set(QString(), {{RadioInfoAreaStart, RadioInfoAreaEnd - RadioInfoAreaStart + 1}});
        RadioInfoRecord info = RadioInfo;
        DecodeRadioInfo(ctx.Image, info);
        RadioInfo = info;
    });
}
