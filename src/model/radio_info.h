#pragma once
// The radio-information record: production and service data of the connected radio. Start-up fills
// it with placeholders (InitRadioInfo); the radio decoder overwrites every field but Band_Index after
// a radio-information read or a codeplug read. It is never saved.
#include "model/fixed_text.h"

#include <QString>

#include <cstdint>

struct RadioInfoRecord {
    int16_t Band_Index = 0;   // frequency-range choice of the window
    FixedText<16> Serial_No;
    FixedText<16> Maintain_Date;
    FixedText<16> Product_Date;
    FixedText<80> Maintain_Note;
    QString Radio_Model;
    QString Batch_No;
    FixedText<8> Area_Code;
    int32_t Info_Number = 0;
    FixedText<16> Dealer_Code;
    FixedText<16> Stock_Date;
    FixedText<16> Sell_Date;
    FixedText<16> Seller;

    bool operator==(const RadioInfoRecord&) const = default;
};

extern RadioInfoRecord RadioInfo;

// Placeholders: serial number today's date (yyyyMMdd) and "00000001"; the four dates today's date
// in the system's short form; the 8-character code the month and "-1-E-1"; the note, dealer and
// seller empty; band choice and number 0; the model "TZ6240II".
void InitRadioInfo();
