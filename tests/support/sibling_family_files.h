#pragma once
// A smallest data file of each sibling family the open command knows, in its order, whose contact
// database holds the compressed records given (CompressedContact, in file order).
#include <QByteArray>

#include <span>

struct SiblingFamilyFile {
    const char* family;
    QByteArray (*withDatabase)(const QByteArray& records);
};

std::span<const SiblingFamilyFile> SiblingFamilyFiles();
