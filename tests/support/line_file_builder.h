#pragma once
// The pieces of the hand-built versioned files of the TZ1750 line (TZ1750, TW27): the sections in
// payload order, each from the version that brings it, the zero runs of the fields a version adds,
// and the container around a payload.
#include "support/payload_builder.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <span>

struct SectionFrom {
    const char* name;
    int from;   // 0: in every version
};

struct Added {
    int from, bytes;
};

// Zero bytes of the fields each version adds to a section.
int AddedBytes(int version, std::initializer_list<Added> added);
void Zeros(PayloadBuilder& b, int n);
// The sections the version holds, in order.
QByteArray JoinSections(int version, std::span<const SectionFrom> order,
                        const std::function<QByteArray(const QString&)>& section);
// Version text, payload length, payload, version text.
QByteArray Container(const QByteArray& versionText, const QByteArray& payload);

// What a hand-built file of the line holds: its version, the head's texts and band, the contact
// storage flag (from V1253) and the sections a test replaced by its own bytes.
struct LineFile {
    int version = 0;
    QByteArray model;
    int16_t band = 0;
    QByteArray modelVersion = "V102";
    int contactStore = 1;
    std::map<QString, QByteArray> sections;

    QByteArray VersionText() const { return "V" + QByteArray::number(version); }
    // The sections every family of the line holds alike, in their smallest form (empty lists,
    // empty texts, codes of 0); a null array for any other name.
    QByteArray CommonSection(const QString& name) const;
};
