#pragma once
// Table sets and helpers of the payload-section tests.
#include "files/payload_sections.h"
#include "model/codeplug.h"
#include "support/fake_messages.h"

#include <cstdint>
#include <memory>
#include <vector>

// A set whose contact database has 64 entries (a parse resets every entry, so a small database
// keeps the many parses of the version tests fast), every field at its program-start value.
std::unique_ptr<Codeplug> SmallSet();
// One full-size set (500000 database entries) per test executable.
Codeplug& SharedFullSet();

// Non-default values in every table and record of sections 10 to 36, within what each stored
// field holds; about a third of the entries of each list in use, the first and the last always.
void FillSections(Codeplug& cp);

// Sections 10 to 36 of the set, written at a version (texts in code page 1252). A given walk is
// the writer's start and comes back with what it counted; without one the contact list is compressed.
std::vector<uint8_t> WriteSections(Codeplug& cp, int version = 1304, PayloadWalkContext* walk = nullptr);
// Reads sections 10 to 36 of a file of that version into the set; the bytes must end with them.
void ReadSections(const std::vector<uint8_t>& bytes, int version, Codeplug& cp, PayloadWalkContext walk = {},
                  Reporter& reporter = NoMessagesExpected());

// One section in one direction, on its own bytes.
template <class Section>
std::vector<uint8_t> WriteOne(Section section, Codeplug& cp, int version = 1304, PayloadWalkContext* walk = nullptr) {
    FileCursor c;
    c.codePage = 1252;
    PayloadWriter w(c, version, walk ? *walk : PayloadWalkContext{});
    section(w, cp);
    w.Finish();
    if (walk) *walk = w.Walk();
    return c.FileDataBuffer;
}
template <class Section>
void ReadOne(Section section, const std::vector<uint8_t>& bytes, Codeplug& cp, int version = 1304,
             PayloadWalkContext walk = {}, Reporter& reporter = NoMessagesExpected()) {
    FileCursor c(bytes);
    c.codePage = 1252;
    PayloadReader r(c, version, reporter, walk);
    section(r, cp);
    r.Finish();
}

// The message of the TzError that f throws, or "(nothing thrown)".
template <class F>
QString ThrownMessage(F f) {
    try {
        f();
    } catch (const TzError& e) {
        return e.message();
    }
    return QStringLiteral("(nothing thrown)");
}

// A section as a callable for WriteOne and ReadOne.
#define SECTION_FN(name) [](auto& io, Codeplug& set) { name(io, set); }
