#pragma once
// Whole-record files as the older programs wrote them, put together record by record in the order
// of their layout tables, for the tests of the legacy loader and the older-sibling export.
#include "model/codeplug.h"
#include "model/record_fields.h"

#include <QByteArray>

#include <cstdint>

class LegacyFixture {
public:
    QByteArray bytes;

    template <class T>
    LegacyFixture& Rec(const T& record) {
        bytes += PackRecord(record, 1252);
        return *this;
    }
    // n copies of one record.
    template <class T>
    LegacyFixture& Repeat(const T& record, int n) {
        bytes += PackRecord(record, 1252).repeated(n);
        return *this;
    }
    LegacyFixture& I32(int32_t value) { return Rec(value); }
    LegacyFixture& Zeros(qsizetype n) {
        bytes += QByteArray(n, '\0');
        return *this;
    }
};

// A settings record of this model: head "TZ6240II" / the version, the rest as given.
SettingsData OwnSettings(const char* version = "V101");

// A byte-array record (the entries of LegacyArrayList) as the older programs stored it: the count,
// then the array with one dimension, or none when it is empty.
QByteArray ArrayRecordBytes(int16_t count, const QByteArray& data);
