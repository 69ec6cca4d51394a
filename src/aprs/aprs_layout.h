#pragma once
// The stored form of the four report records, shared by the two raw report files and the window's
// ".dat" file: the fields one after another in the order below, no padding, numbers little-endian
// (a double as its 8 IEEE bytes), a text field of N characters as N bytes of the system's ANSI
// code page, NUL bytes where the text does not fill it. Each walk names every field once; the
// writer, the reader and the size check all go through it.
//
//   raw analog report    532 bytes     raw digital report   544 bytes
//   decoded report       393 bytes     decoded weather       67 bytes
//
// ".dat" file: count of decoded reports (int32), count of weather reports (int32), then all 513
// decoded reports and all 513 weather reports, 8 + 513 x 393 + 513 x 67 bytes in all. The raw
// files hold exactly 513 records each, record n at (n - 1) x its length.
#include "aprs/aprs_records.h"

#include <QByteArray>

#include <type_traits>

inline constexpr int kAnaRecBytes = 532;
inline constexpr int kDigiRecBytes = 544;
inline constexpr int kShowRecBytes = 393;
inline constexpr int kWxRecBytes = 67;
inline constexpr qint64 kDatFileBytes = 8 + qint64(kAprsRecMax) * (kShowRecBytes + kWxRecBytes);

template <class V, class R>
requires std::is_same_v<std::remove_const_t<R>, STR_ANA_APRS_REC_INDEX>
void WalkFields(V& v, R& r) {
    v.Num(r.Number);
    v.Num(r.HeadWord);
    v.Text(r.CallSign);
    v.Num(r.SSID);
    v.Num(r.Year);
    v.Num(r.Month);
    v.Num(r.Day);
    v.Num(r.Hour);
    v.Num(r.Minute);
    v.Num(r.Second);
    v.Num(r.Kind);
    v.Bytes(r.Content);
    v.Text(r.Text);
}

template <class V, class R>
requires std::is_same_v<std::remove_const_t<R>, STR_DIGI_APRS_REC_INDEX>
void WalkFields(V& v, R& r) {
    v.Num(r.Number);
    v.Num(r.HeadWord);
    v.Text(r.RadioID);
    v.Num(r.Year);
    v.Num(r.Month);
    v.Num(r.Day);
    v.Num(r.Hour);
    v.Num(r.Minute);
    v.Num(r.Second);
    v.Num(r.Distance);
    v.Num(r.Direction);
    v.Bytes(r.Content);
    v.Text(r.Text);
}

template <class V, class R>
requires std::is_same_v<std::remove_const_t<R>, AprsShowRec>
void WalkFields(V& v, R& r) {
    v.Num(r.Valid);
    v.Text(r.CallSign);
    v.Num(r.SSID);
    v.Num(r.Content0);
    v.Num(r.SymbolCode);
    v.Num(r.Direction);
    v.Num(r.Distance);
    v.Text(r.Humidity);
    v.Num(r.SymbolTable);
    v.Text(r.Temperature);
    v.Text(r.DateTime);
    for (auto& p : r.Path) v.Text(p);
    v.Text(r.Text);
    v.Text(r.Course);
    v.Text(r.Speed);
    v.Text(r.Altitude);
    v.Text(r.Latitude);
    v.Text(r.Longitude);
    v.Text(r.Reserve);
    v.Num(r.Kind);
}

template <class V, class R>
requires std::is_same_v<std::remove_const_t<R>, AprsWxRec>
void WalkFields(V& v, R& r) {
    v.Num(r.Valid);
    v.Text(r.CallSign);
    v.Num(r.SSID);
    v.Text(r.DateTime);
    v.Text(r.WxHead);
    v.Text(r.WindDir);
    v.Text(r.WindSpeed);
    v.Text(r.Gust);
    v.Text(r.Temp);
    v.Text(r.Rain1h);
    v.Text(r.Rain24h);
    v.Text(r.RainMidnight);
    v.Text(r.Humidity);
    v.Text(r.Pressure);
}

// A record in its stored form, and back. The reader takes exactly the record's length from bytes
// at offset and throws TzError (bad data) when they are not there.
QByteArray StoreRecord(const STR_ANA_APRS_REC_INDEX& r);
QByteArray StoreRecord(const STR_DIGI_APRS_REC_INDEX& r);
QByteArray StoreRecord(const AprsShowRec& r);
QByteArray StoreRecord(const AprsWxRec& r);
void LoadRecord(const QByteArray& bytes, qsizetype offset, STR_ANA_APRS_REC_INDEX& r);
void LoadRecord(const QByteArray& bytes, qsizetype offset, STR_DIGI_APRS_REC_INDEX& r);
void LoadRecord(const QByteArray& bytes, qsizetype offset, AprsShowRec& r);
void LoadRecord(const QByteArray& bytes, qsizetype offset, AprsWxRec& r);

// Counts the stored bytes of a walk.
struct StoredLengthCounter {
    int n = 0;
    template <class T>
    void Num(const T&) {
        n += int(sizeof(T));
    }
    template <int N>
    void Text(const FixedText<N>&) {
        n += N;
    }
    template <size_t N>
    void Bytes(const std::array<uint8_t, N>&) {
        n += int(N);
    }
};

// The stored length of a record type, counted by its walk.
template <class R>
int StoredLength() {
    StoredLengthCounter c;
    const R r{};
    WalkFields(c, r);
    return c.n;
}
