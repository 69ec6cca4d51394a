#pragma once
// The pieces of the hand-built versioned files of the TZ1750 line (TZ1750, TW27): the sections in
// payload order, each from the version that brings it, the zero runs of the fields a version adds,
// and the container around a payload.
#include "support/payload_builder.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <initializer_list>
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
