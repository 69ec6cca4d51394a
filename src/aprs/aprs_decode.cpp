/*
 * Turns received APRS reports into the window's tables in two steps. Get_AprsRec_FromCommData
 * parses the 32-byte headers into the raw index tables. Set_AprsRecShow then decodes each raw
 * entry's content into either the shown-report table or the weather table, with analog reports
 * before digital ones. Set_AprsRecShow_File rebuilds the counts for raw tables loaded from files
 * and then runs the same decoding. GetStrByLanguage is the one text reader, stopping at 00 or FF.
 */
#include "aprs/aprs_decode.h"

#include "app/code_page_texts.h"
#include "aprs/aprs_log.h"
#include "platform/byte_cursor.h"

#include <QStringList>

#include <algorithm>

QString GetStrByLanguage(std::span<const uint8_t> bytes, int start, int length) {
    QByteArray taken;
    // A negative start is clamped to 0 while the end stays start + length, so fewer bytes are
    // taken; the loop also stops at the end of bytes.
    for (int i = std::max(start, 0); i < start + length && i < int(bytes.size()); ++i) {
        if (bytes[size_t(i)] == 0x00 || bytes[size_t(i)] == 0xFF) break;
        taken.append(char(bytes[size_t(i)]));
    }
    return DecodeRadioText(taken);
}

QString AprsDateTimeText(int year, int month, int day, int hour, int minute, int second) {
    // Numbers are not zero-padded, so 9:03:00 appears as "9:3:0".
    return QStringLiteral("%1-%2-%3 %4:%5:%6").arg(year).arg(month).arg(day).arg(hour).arg(minute).arg(second);
}

namespace {

// Four bytes low first as an unsigned number; all FF means no value (0).
double Le32OrNone(ByteReader& r) {
    const uint32_t v = r.U32Le();
    // FF FF FF FF and a real distance of 0 both come out as 0.
    return v == 0xFFFFFFFF ? 0 : double(v);
}

// Two hexadecimal digits per byte, so that the eight characters always name one ID.
QString RadioIdText(const std::array<uint8_t, 32>& h) {
    QString id;
    // Bytes 2 to 5 give eight upper-case hex digits; the byte 0x0A becomes "0A".
    for (int i = 2; i <= 5; ++i) id += QStringLiteral("%1").arg(h[size_t(i)], 2, 16, QLatin1Char('0')).toUpper();
    return id;
}

template <class R>
QString DateTimeOf(const R& r) {
    return AprsDateTimeText(r.Year, r.Month, r.Day, r.Hour, r.Minute, r.Second);
}

void ShowAnalog(const STR_ANA_APRS_REC_INDEX& r, AprsShowRec& s) {
    const std::span<const uint8_t> c(r.Content);
    ByteReader bytes(c, "analog APRS report");
    const auto G = [&c](int start, int count) { return GetStrByLanguage(c, start, count); };
    s.Valid = 1;
    s.CallSign = r.CallSign.Raw();
    s.SSID = r.SSID;
    // Analog kinds are shifted by 2, so a shown kind of 0 marks a digital report and 2 and up mark
    // analog ones.
    s.Kind = int16_t(r.Kind + 2);
    s.DateTime = DateTimeOf(r);
    s.Content0 = c[0];
    s.SymbolCode = c[1];
    // At(2) followed by I16Le leaves the cursor at 4, which is where Le32OrNone reads the
    // distance, bytes 4-7; this order matters.
    s.Direction = bytes.At(2).I16Le();
    s.Distance = Le32OrNone(bytes);
    s.Humidity = G(8, 2);
    s.SymbolTable = c[10];
    s.Temperature = G(11, 3);
    // The four path pieces start at 14, 23, 32 and 41.
    for (int k = 0; k < 4; ++k) s.Path[size_t(k)] = G(14 + 9 * k, 9);
    // Any kind other than position keeps its text from byte 50 and has no course, speed, altitude
    // or place.
    if (r.Kind != 0) {
        s.Text = G(50, 203);
        return;
    }
    s.Course = G(50, 5);
    s.Speed = G(55, 5);
    s.Altitude = G(60, 6);
    s.Latitude = G(66, 8);
    s.Longitude = G(74, 9);
    s.Text = G(83, 45);
}

void ShowWeather(const STR_ANA_APRS_REC_INDEX& r, AprsWxRec& w) {
    const std::span<const uint8_t> c(r.Content);
    w.Valid = 1;
    w.CallSign = r.CallSign.Raw();
    w.SSID = r.SSID;
    w.DateTime = DateTimeOf(r);
    w.WxHead = GetStrByLanguage(c, 0, 8);
    // A letter seen again later (in a comment) overwrites its field.
    for (int k = 0; k < int(c.size()); ++k) {
        const auto set = [&](auto& field) {
            // Each field type supplies its own Length, so the value read after a letter has that
            // field's width.
            field = GetStrByLanguage(c, k + 1, std::remove_reference_t<decltype(field)>::Length);
        };
        switch (c[size_t(k)]) {
        case 'c':
            set(w.WindDir);
            break;
        case 's':
            set(w.WindSpeed);
            break;
        case 'g':
            set(w.Gust);
            break;
        case 't':
            set(w.Temp);
            break;
        case 'r':
            set(w.Rain1h);
            break;
        case 'p':
            set(w.Rain24h);
            break;
        case 'P':
            set(w.RainMidnight);
            break;
        case 'h':
            set(w.Humidity);
            break;
        case 'b':
            set(w.Pressure);
            break;
        default:
            break;
        }
    }
}

void ShowDigital(const STR_DIGI_APRS_REC_INDEX& r, AprsShowRec& s) {
    s.Valid = 1;
    s.Kind = 0;
    s.CallSign = r.RadioID.Raw();
    s.DateTime = DateTimeOf(r);
    s.Distance = r.Distance;
    s.Direction = r.Direction;
    // The text starts at byte 5 and is at most 250 bytes long, ending before the first 00 or FF.
    s.Text = GetStrByLanguage(r.Content, 5, 250);
    // The RMC fields: 3 latitude, 4 N/S, 5 longitude, 6 E/W, 7 speed in knots, 8 course. The
    // whole 203-character field is split, its filling blanks included; a short sentence leaves
    // the missing fields empty.
    const QStringList parts = s.Text.Raw().split(QLatin1Char(','));
    // Missing fields come out as empty strings instead of an index error.
    const auto part = [&parts](int i) { return i < parts.size() ? parts[i] : QString(); };
    // Hemisphere letters are appended to the numbers, for example "3150.12" + "N".
    s.Latitude = part(3) + part(4);
    s.Longitude = part(5) + part(6);
    s.Speed = part(7);
    s.Course = part(8);
}

}   // namespace

void Get_AprsRec_FromCommData(AprsReports& t, std::span<const ListIndexEntry> analog,
                              std::span<const ListIndexEntry> digital) {
    // Headers past kAprsRecMax are ignored; the table holds no more.
    const size_t na = std::min<size_t>(analog.size(), kAprsRecMax);
    for (size_t i = 0; i < na; ++i) {
        const auto& h = analog[i].Data;
        ByteReader bytes(h, "analog APRS index entry");
        STR_ANA_APRS_REC_INDEX& r = t.StrAnaAprsRecIndexs[i];
        // Resetting the entry clears its content and fields left over from an earlier read before
        // the header is parsed into it.
        r = STR_ANA_APRS_REC_INDEX{};
        r.Number = int16_t(analog[i].Index);
        r.HeadWord = bytes.I16Le();
        r.CallSign = GetStrByLanguage(h, 2, 6);
        r.SSID = h[8];
        // The cursor jumps over bytes 9-11, which this parser does not read.
        r.Year = bytes.At(12).I16Le();
        r.Month = h[14];
        r.Day = h[15];
        r.Hour = h[16];
        r.Minute = h[17];
        r.Second = h[18];
        r.Kind = h[19];
    }
    const size_t nd = std::min<size_t>(digital.size(), kAprsRecMax);
    for (size_t i = 0; i < nd; ++i) {
        const auto& h = digital[i].Data;
        ByteReader bytes(h, "digital APRS index entry");
        STR_DIGI_APRS_REC_INDEX& r = t.STR_DIGI_APRS_REC_INDEXs[i];
        r = STR_DIGI_APRS_REC_INDEX{};
        r.Number = int16_t(digital[i].Index);
        r.HeadWord = bytes.I16Le();
        r.RadioID = RadioIdText(h);
        r.Year = bytes.At(6).I16Le();
        r.Month = h[8];
        r.Day = h[9];
        r.Hour = h[10];
        r.Minute = h[11];
        r.Second = h[12];
        // At(16) reads the distance from 16-19, after which the cursor is at 20 for the direction.
        r.Distance = Le32OrNone(bytes.At(16));
        r.Direction = bytes.U16Le();
    }
}

void Set_AprsRecShow(AprsReports& t) {
    int j = 0;
    int w = 0;
    int dropped = 0;
    // Clamping keeps out-of-range counts, such as negative values or counts loaded from files,
    // inside the tables.
    const int na = std::clamp(t.AnaRecCount, 0, kAprsRecMax);
    const int nd = std::clamp(t.DigiRecCount, 0, kAprsRecMax);
    for (int i = 0; i < na; ++i) {
        const STR_ANA_APRS_REC_INDEX& r = t.StrAnaAprsRecIndexs[size_t(i)];
        // Weather reports go to their own table; w never exceeds na, so it stays in bounds.
        if (r.Kind == 5) {
            ShowWeather(r, t.AprsWxRecs[size_t(w++)]);
        } else if (r.Kind <= 7) {
            if (j < kAprsRecMax)
                ShowAnalog(r, t.AprsShowRecs[size_t(j++)]);
            else
                ++dropped;
        }
    }
    for (int i = 0; i < nd; ++i) {
        // Digital reports share the one table with analog ones and only get the rows analog
        // reports left.
        if (j < kAprsRecMax)
            ShowDigital(t.STR_DIGI_APRS_REC_INDEXs[size_t(i)], t.AprsShowRecs[size_t(j++)]);
        else
            ++dropped;
    }
    if (dropped > 0) qCWarning(tzAprs) << dropped << "reports past the 513 entries of the report table are not shown";
    t.AprsShowCount = j;
    t.AprsWxCount = w;
}

void Set_AprsRecShow_File(AprsReports& t) {
    const auto used = [](const auto& table) {
        return int32_t(
            std::count_if(table.begin(), table.begin() + (kAprsRecMax - 1), [](const auto& r) { return r.Day != 0; }));
    };
    t.AnaRecCount = used(t.StrAnaAprsRecIndexs);
    t.DigiRecCount = used(t.STR_DIGI_APRS_REC_INDEXs);
    Set_AprsRecShow(t);
}
