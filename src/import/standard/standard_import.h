#pragma once
// The Standard import: a filled Standard tree into the codeplug it is handed (the file image, in
// the program), the second half of every sibling import.
//
// The root nodes are sections, applied in chain order; a list section first sets Valid 0 in every
// record of its table, then each item sets the fields its nodes name in the record at its position.
// Whatever the tree does not carry keeps the value the codeplug had, so the caller first makes the
// image equal to the working codeplug, and afterwards copies it back and tidies the member lists.
// The vocabulary is in standard_vocabulary.cpp.
//
// Failures: a value that is no number or lies outside its field's range, a member past its list's
// end and a tone-tip step outside its melody throw TzError (BadData) and end the conversion at that
// node; what was written so far stays, and the caller puts the image back. An item outside its
// table and a name outside the vocabulary are passed over without a word.
#include "import/standard/standard_tree.h"

#include <QStringView>

struct Codeplug;

// The model code under which the tree is converted; any other converts nothing.
inline constexpr char16_t StandardOwnModel[] = u"VE62402";

// What a scan list's 51st channel member does: end the conversion (every import but one), or end
// that list's member walk with the first 50 kept and the count set to 50 (the TZ7020 imports, whose
// files carry longer scan lists).
enum class ScanMembers { FailPastCapacity, KeepFirst };

void TZ6240_Data_From_Standard(const StandardTree& tree, QStringView model, Codeplug& image,
                               ScanMembers scanMembers = ScanMembers::FailPastCapacity);

// Resolves every table of the vocabulary against our records; a name or path that does not fit
// throws (Bug). The import does it once on first use.
void CheckStandardVocabulary();
