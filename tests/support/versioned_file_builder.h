#pragma once
// The frame of a sibling family's versioned data-file builder: the head texts, the sections a test
// replaced, and the container around the payload the family builds from them.
#include <QByteArray>
#include <QString>

#include <cstdint>
#include <map>

struct VersionedFileBuilder {
    int version = 0;
    QByteArray model;
    int16_t band = 0;
    QByteArray modelVersion = "V102";
    std::map<QString, QByteArray> sections;

    VersionedFileBuilder& Set(const QString& name, const QByteArray& bytes) {
        sections[name] = bytes;
        return *this;
    }
    // The bytes a test set for the section, if any.
    const QByteArray* Replaced(const QString& name) const {
        const auto it = sections.find(name);
        return it == sections.end() ? nullptr : &it->second;
    }
    virtual QByteArray Payload() const = 0;
    // The container: version text, payload length, payload, version text.
    QByteArray File() const;
    QByteArray VersionText() const { return "V" + QByteArray::number(version); }

protected:
    VersionedFileBuilder(int v, const QByteArray& m) : version(v), model(m) {}
    ~VersionedFileBuilder() = default;
};
