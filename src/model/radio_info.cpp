/*
 * Defines the single shared radio-information record and gives it start-up placeholder values
 * derived from today's date.
 */
#include "model/radio_info.h"

#include <QDate>
#include <QLocale>

RadioInfoRecord RadioInfo;

void InitRadioInfo() {
    const QDate today = QDate::currentDate();
    // A one-character string holding NUL: the date texts end with it, and the note, dealer and
    // seller fields hold only it.
    const QString nul(QChar(u'\0'));
    const QString shortDate = QLocale::system().toString(today, QLocale::ShortFormat) + nul;
    // "yyyyMMdd" always yields eight digits, so with the eight-digit suffix the serial number
    // fills all 16 characters of Serial_No.
    RadioInfo.Serial_No = today.toString(QStringLiteral("yyyyMMdd")) + QStringLiteral("00000001");
    RadioInfo.Product_Date = shortDate;
    RadioInfo.Maintain_Date = shortDate;
    RadioInfo.Stock_Date = shortDate;
    RadioInfo.Sell_Date = shortDate;
    RadioInfo.Area_Code = today.toString(QStringLiteral("MM")) + QStringLiteral("-1-E-1");
    RadioInfo.Maintain_Note = nul;
    RadioInfo.Dealer_Code = nul;
    RadioInfo.Seller = nul;
    RadioInfo.Band_Index = 0;
    RadioInfo.Info_Number = 0;
    RadioInfo.Radio_Model = QStringLiteral("TZ6240II");
    // Batch_No is a QString rather than a FixedText, so it is left empty instead of holding the
    // NUL character.
    RadioInfo.Batch_No.clear();
}
