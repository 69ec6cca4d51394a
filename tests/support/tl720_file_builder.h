#pragma once
// TL720 data files built by hand from the file format: the TZ3910 builder (tz3910_file_builder.h)
// with the TL720 channel records, settings tail and end tables.
#include "support/tz3910_file_builder.h"

#include <QByteArray>

#include <initializer_list>

// The bytes a TL720 channel record has after Response: 0 before 1003, 12 from 1025.
int Tl720ChannelTail(int version);
QByteArray Tl720ChannelSection(int version, std::initializer_list<Tz3910Channel> records);
// The tail of the settings with the TL720 groups (`bkpic` where the version has it).
QByteArray Tl720OptionTail(int version, int bkpic = 0);
// The TZ3910 sections but the settings tail and the end tables (the AES keys alone).
struct Tl720FileBuilder : Tz3910FileBuilder {
    explicit Tl720FileBuilder(int version = 1028) : Tz3910FileBuilder(version, "TL720") {}

protected:
    QByteArray Smallest(const QString& name) const override;
};

// The smallest TL720 payload of a version; `channels` and a non-empty `contacts` as for TZ3910.
QByteArray Tl720SmallestPayload(int version, int band = 0, const QByteArray& modelVersion = "V102",
                                const QByteArray& channels = QByteArray(2, '\0'),
                                const QByteArray& contacts = QByteArray());
