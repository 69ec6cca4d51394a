#pragma once
// The received APRS reports: the raw reports as the radio delivered them (an analog and a digital
// list, 513 entries each) and the decoded reports that the received-APRS window shows (reports and
// weather reports, 513 entries each). The tables live for the whole run; a read overwrites raw
// entries 0 to count - 1 and leaves the entries beyond as they were.
#include "model/fixed_text.h"

#include <array>
#include <cstdint>

inline constexpr int kAprsRecMax = 513;       // entries of every report table
inline constexpr int kAprsContentLen = 257;   // content bytes of a raw report; the last is always 0
inline constexpr int kAprsContentRead = 256;

// One analog report: its 32-byte header decoded, and its content as fetched.
struct STR_ANA_APRS_REC_INDEX {
    int16_t Number = 0;
    int16_t HeadWord = 0;
    FixedText<6> CallSign;
    uint8_t SSID = 0;
    int16_t Year = 0;
    uint8_t Month = 0;
    uint8_t Day = 0;
    uint8_t Hour = 0;
    uint8_t Minute = 0;
    uint8_t Second = 0;
    uint8_t Kind = 0;   // 0 position .. 5 weather .. 7 undefined
    std::array<uint8_t, kAprsContentLen> Content{};
    FixedText<256> Text;
};

// One digital report.
struct STR_DIGI_APRS_REC_INDEX {
    int16_t Number = 0;
    int16_t HeadWord = 0;
    FixedText<8> RadioID;   // the sender's 4-byte ID as hexadecimal text
    int16_t Year = 0;
    uint8_t Month = 0;
    uint8_t Day = 0;
    uint8_t Hour = 0;
    uint8_t Minute = 0;
    uint8_t Second = 0;
    double Distance = 0;     // metres
    int32_t Direction = 0;   // degrees
    std::array<uint8_t, kAprsContentLen> Content{};
    FixedText<256> Text;
};

// One decoded report, shown in the message grid (Kind 4) or the report grid (any other kind).
struct AprsShowRec {
    int16_t Valid = 0;
    FixedText<8> CallSign;
    uint8_t SSID = 0;
    uint8_t Content0 = 0;
    uint8_t SymbolCode = 0;
    int32_t Direction = 0;
    double Distance = 0;
    FixedText<2> Humidity;
    uint8_t SymbolTable = 0;
    FixedText<3> Temperature;
    FixedText<20> DateTime;
    std::array<FixedText<9>, 4> Path;
    FixedText<203> Text;
    FixedText<5> Course;
    FixedText<5> Speed;
    FixedText<6> Altitude;
    FixedText<20> Latitude;
    FixedText<20> Longitude;
    FixedText<45> Reserve;
    int16_t Kind = 0;   // 0 digital; analog: raw kind + 2
};

// One decoded analog weather report.
struct AprsWxRec {
    int16_t Valid = 0;
    FixedText<8> CallSign;
    uint8_t SSID = 0;
    FixedText<20> DateTime;
    FixedText<8> WxHead;
    FixedText<3> WindDir;
    FixedText<3> WindSpeed;
    FixedText<3> Gust;
    FixedText<3> Temp;
    FixedText<3> Rain1h;
    FixedText<3> Rain24h;
    FixedText<3> RainMidnight;
    FixedText<2> Humidity;
    FixedText<5> Pressure;
};

struct AprsReports {
    std::array<STR_ANA_APRS_REC_INDEX, kAprsRecMax> StrAnaAprsRecIndexs{};
    std::array<STR_DIGI_APRS_REC_INDEX, kAprsRecMax> STR_DIGI_APRS_REC_INDEXs{};
    int32_t AnaRecCount = 0;
    int32_t DigiRecCount = 0;
    std::array<AprsShowRec, kAprsRecMax> AprsShowRecs{};
    int32_t AprsShowCount = 0;
    std::array<AprsWxRec, kAprsRecMax> AprsWxRecs{};
    int32_t AprsWxCount = 0;

    // The decoded tables back to empty: every field zero, texts all NUL, counts 0.
    void ClearShown();
};

// The program's tables (allocated on first use, kept for the run).
AprsReports& Aprs();
