#pragma once
// The radio-information area, radio addresses 0x02FA0010 to 0x02FA00FF, decoded into RadioInfo
// (model/radio_info.h). All dates and codes are free texts; nothing is parsed or checked.
//
//   0x02FA0010   7  model text              up to 0x00/0xFF, one character per byte   Radio_Model
//   0x02FA0024   2  number, two BCD bytes, less significant first                    Info_Number
//   0x02FA0028   4  radio password: never decoded here (radio/link/radio_password.h)
//   0x02FA002C   4  batch number            as the model text                         Batch_No
//   0x02FA0030  16  serial number, 1st copy text up to 0x00                          (replaced)
//   0x02FA0040  16  production date         text up to 0x00                          Product_Date
//   0x02FA0050   8  sales area code         text up to 0x00 or 0xFF                  Area_Code
//   0x02FA0060  16  repair date             text up to 0x00                          Maintain_Date
//   0x02FA0070  16  dealer code             text up to 0x00                          Dealer_Code
//   0x02FA0080  16  stock date              text up to 0x00                          Stock_Date
//   0x02FA0090  16  sell date               text up to 0x00                          Sell_Date
//   0x02FA00A0  16  seller                  text up to 0x00                          Seller
//   0x02FA00B0  64  repair note             text up to 0x00                          Maintain_Note
//   0x02FA00F0  16  serial number, 2nd copy up to 0x00/0xFF, kept untrimmed           Serial_No
//
// Texts are bytes of the system's ANSI code page. The second serial copy is decoded last, so a radio
// with 0x00 or 0xFF at 0x02FA00F0 shows no serial number even when the first copy holds one.
#include "radio/image/codec_context.h"

#include "model/radio_info.h"

#include <QString>

#include <cstdint>

inline constexpr uint32_t RadioInfoAreaStart = 0x02FA0010;
inline constexpr uint32_t RadioInfoAreaEnd = 0x02FA00FF;

// Two upper-case hex digits, "0" leading below 16.
QString InfoByteToHex2(uint8_t value);

// Every field of `info` but Band_Index from the image. A number byte that is not two decimal digits
// (0xFF of an erased radio, or any A-F digit) reads as 00, so the decode never fails on radio data.
void DecodeRadioInfo(const CommImage& image, RadioInfoRecord& info);

// The decoder as the master decoder and the end of a radio-information read call it: RadioInfo from
// ctx.Image, trapped like every decoder. The master decoder calls it only when the other data were
// chosen, so a read of the contact database alone keeps the record.
void GetRadioInfoFromImage(CodecContext& ctx);
