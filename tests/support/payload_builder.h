#pragma once
// Payload bytes of sibling data files, built field by field in the payload codes (B byte, W word,
// Hn little-endian integers, Fn/s scaled numbers, Tn fixed and Zn 0-ended texts), the 7-bit packed
// texts and the compressed contact records. Written from the file formats, not from any reader's
// tables, so a test can say exactly which bytes a file holds.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <initializer_list>

class PayloadBuilder {
public:
    PayloadBuilder& B(int value);
    PayloadBuilder& Bs(std::initializer_list<int> values);
    PayloadBuilder& W(int value);
    PayloadBuilder& H(int n, int64_t value);
    // value x 10^scale, rounded, in n bytes.
    PayloadBuilder& F(int n, int scale, double value);
    // A fixed field of n bytes: the text, then 0 bytes.
    PayloadBuilder& T(int n, const QByteArray& text);
    // A 0-ended text of at most n bytes: a text of n bytes or more is cut to n and has no 0 byte.
    PayloadBuilder& Z(int n, const QByteArray& text);
    PayloadBuilder& Raw(const QByteArray& bytes);
    // A compressed block: the 3-byte length (the records and `endBytes` more), the records, then
    // `endBytes` 0 bytes.
    PayloadBuilder& Block(const QByteArray& records, int endBytes = 1);

    const QByteArray& Bytes() const { return bytes_; }
    operator QByteArray() const { return bytes_; }

private:
    QByteArray bytes_;
};

// Texts as 7-bit codes in one bit stream from bit `startBit` of the first byte, each text ended by
// the code 0; the last byte is filled up with 0 bits.
QByteArray PackedTexts(const QStringList& texts, int startBit = 0);

// One compressed contact record: Code (24 bits), ID (20 bits), Call_Type and Ring (2 bits each),
// then the six packed texts Name, City, CallSign, Prov, Country, Remarks.
QByteArray CompressedContact(int32_t code, int32_t id, int callType, int ring, const QStringList& texts);
