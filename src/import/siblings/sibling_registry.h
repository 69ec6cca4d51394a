#pragma once
// The sibling families File > Open knows, in the order it asks them, and the older sibling's
// whole-record files; every open (the last file's at start-up included) goes through these.
#include <QString>

#include <span>

struct FilesHooks;

namespace Sibling {

struct TableFamily;

// The families in the order the open command asks them.
std::span<const TableFamily* const> Families();
// The family of that name (its descriptor's Family text); nullptr when there is none.
const TableFamily* FamilyNamed(const QString& name);
// Puts every family into the open command's list, in order, with the older sibling's whole-record
// loader; a second call changes nothing.
void RegisterSiblingImporters(FilesHooks& hooks);

}   // namespace Sibling
