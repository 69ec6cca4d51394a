#pragma once
// The frame every sibling file builder extends (the sections a test replaced, each other one in its
// smallest form), and on it the frame of the versioned data files: the head texts, the family's
// sections in payload order, each from the version that brings it, and the container around the
// payload. The smallest forms the versioned families hold alike are here too; a family gives its
// order and the forms that are its own. The older sibling's whole-record files extend the first
// frame only (tz5130_whole_record_builder.h).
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

// The frame of every sibling file builder: the sections a test replaced by its own bytes, each
// other section in the smallest form the family gives, and the file they make.
struct SectionFileBuilder {
    std::map<QString, QByteArray> sections;

    // The bytes a test set for the section, if any.
    const QByteArray* Replaced(const QString& name) const {
        const auto it = sections.find(name);
        return it == sections.end() ? nullptr : &it->second;
    }
    // The section as the file holds it: the bytes a test set, else its smallest form.
    QByteArray Section(const QString& name) const {
        const QByteArray* bytes = Replaced(name);
        return bytes ? *bytes : Smallest(name);
    }
    virtual QByteArray File() const = 0;

protected:
    SectionFileBuilder() = default;
    SectionFileBuilder(const SectionFileBuilder&) = default;
    SectionFileBuilder& operator=(const SectionFileBuilder&) = default;
    virtual ~SectionFileBuilder() = default;
    virtual QByteArray Smallest(const QString& name) const = 0;
};

struct VersionedFileBuilder : SectionFileBuilder {
    int version = 0;
    QByteArray model;
    int16_t band = 0;
    QByteArray modelVersion = "V102";
    int contactStore = 1;   // where the family has the storage byte: 1 compressed contacts, else a plain list

    VersionedFileBuilder& Set(const QString& name, const QByteArray& bytes) {
        sections[name] = bytes;
        return *this;
    }
    // The family's sections of the version in payload order; a section absent from the version is
    // left out even when replaced.
    virtual QByteArray Payload() const {
        return JoinSections(version, Order(), [this](const QString& name) { return Section(name); });
    }
    // The container: version text, payload length, payload, version text.
    QByteArray File() const override;
    QByteArray VersionText() const { return "V" + QByteArray::number(version); }

protected:
    VersionedFileBuilder(int v, const QByteArray& m) : version(v), model(m) {}
    VersionedFileBuilder(const VersionedFileBuilder&) = default;
    VersionedFileBuilder& operator=(const VersionedFileBuilder&) = default;

    virtual std::span<const SectionFrom> Order() const { return {}; }
    // The section in its smallest form for the version (empty lists, empty texts, codes of 0).
    QByteArray Smallest(const QString& name) const override;

    // The sections the families hold alike, in their smallest form; a null array for any other name.
    // `plainFrom`: the version from which the storage byte may choose a plain contact list.
    QByteArray CommonSection(const QString& name, int plainFrom = 1253) const;
    // A list with a count of 0, a code of length 0: what a section not named above holds.
    static QByteArray EmptyList();
    // 5-Tone settings with an empty decode text of `decodeBytes`.
    static QByteArray Tone5(int decodeBytes);
    // The settings: `middle` more zero bytes before the four frequencies, `tail` after the 15 bytes.
    static QByteArray Option(int middle, int tail);
    // APRS up to the transmit texts, then `tail` zero bytes.
    static QByteArray Aprs(int tail = 0);
};

// One channel entry as these families write it: its W index, the fields up to the name, the name,
// then the `tail` bytes the version appends, all 0 but those given.
QByteArray LineChannel(int index, double rxMHz, const QByteArray& name, int tail, double offsetMHz = 0, int callId = 0);
// A channel section: the H2 count, then the entries.
QByteArray ChannelList(std::initializer_list<QByteArray> entries);
