#pragma once
// Builders of a family's payload and node steps (sibling_engine.h): the tables read as the layout
// does, nested where the layout nests, and every Body count follows from the nesting.
#include "import/siblings/sibling_engine.h"

#include <initializer_list>
#include <vector>

namespace Sibling::Build {

using Steps = std::vector<PayloadStep>;
using Nodes = std::vector<NodeStep>;

inline Steps Cat(std::initializer_list<Steps> parts) {
    Steps all;
    for (const Steps& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

// One field in a code: B, W, Hn, Fn/s, Tn, Zn, Tc; element k of an array field, every element, or
// the member being read.
inline Steps Read(Code how, const char* field, int width = 0, int scale = 0, int element = 0) {
    PayloadStep s;
    s.How = how;
    s.Field = field;
    s.Width = static_cast<int16_t>(width);
    s.Scale = static_cast<int8_t>(scale);
    s.Element = element;
    return {s};
}
inline Steps B(const char* f, int element = 0) { return Read(Code::B, f, 1, 0, element); }
inline Steps W(const char* f, int element = 0) { return Read(Code::W, f, 2, 0, element); }
inline Steps H(int n, const char* f, int element = 0) { return Read(Code::H, f, n, 0, element); }
inline Steps F(int n, int scale, const char* f, int element = 0) { return Read(Code::F, f, n, scale, element); }
inline Steps T(int n, const char* f) { return Read(Code::T, f, n); }
inline Steps Z(int n, const char* f) { return Read(Code::Z, f, n); }
inline Steps Tc(const char* f) { return Read(Code::Tc, f); }
inline Steps Bs(std::initializer_list<const char*> fields) {
    Steps all;
    for (const char* f : fields) all.push_back(B(f)[0]);
    return all;
}

// Read from `version` on; older files give every field of the run `older`.
inline Steps From(int version, double older, Steps run) {
    for (PayloadStep& s : run) {
        s.From = version;
        s.HasOlder = true;
        s.Older = older;
    }
    return run;
}
inline Steps FromCall(int version, OlderRule rule, Steps run) {
    run.front().From = version;
    run.front().OlderCall = rule;
    return run;
}
inline Steps Until(int version, Steps run) {
    for (PayloadStep& s : run) s.Until = version;
    return run;
}
// A list read from `version` on whose table older files still reset, as an empty list would.
inline Steps ResetFrom(int version, Steps list) {
    list.front().From = version;
    list.front().ResetOlder = true;
    return list;
}
// Marks a whole nested run (its first step) with a version gate and nothing older.
inline Steps FromOn(int version, Steps run) {
    run.front().From = version;
    return run;
}

inline Steps Nest(PayloadStep head, const Steps& body) {
    head.Body = static_cast<int>(body.size());
    Steps all{head};
    all.insert(all.end(), body.begin(), body.end());
    return all;
}

// The fields of a single record (or of every entry of a table in turn).
inline Steps Record(const char* table, const Steps& body) {
    PayloadStep s;
    s.Do = Op::Each;
    s.Table = table;
    return Nest(s, body);
}
// A counted list: the count, the reset of the table, then entries led by their index.
inline Steps List(const char* table, const Steps& body, Code count = Code::B, int countWidth = 1, Code index = Code::B,
                  int indexWidth = 1) {
    PayloadStep s;
    s.Do = Op::List;
    s.Table = table;
    s.How = count;
    s.Width = static_cast<int16_t>(countWidth);
    s.IndexHow = index;
    s.IndexWidth = static_cast<int8_t>(indexWidth);
    return Nest(s, body);
}
// The members of the entry being read: as many as its count field says, at most `max`.
inline Steps Members(const char* countField, int max, const Steps& body) {
    PayloadStep s;
    s.Do = Op::Members;
    s.Field = countField;
    s.MemberMax = max;
    return Nest(s, body);
}
inline Steps If(Op test, const char* table, const char* field, const Steps& body) {
    PayloadStep s;
    s.Do = test;
    s.Table = table;
    s.Field = field;
    return Nest(s, body);
}
// A compressed contact block into a table, or (nullptr) into the contact database.
inline Steps Compressed(const char* table) {
    PayloadStep s;
    s.Do = Op::Compressed;
    s.Table = table;
    return {s};
}
inline Steps Friends() {
    PayloadStep s;
    s.Do = Op::Friends;
    return {s};
}
// The contact database's size as the file gives it, a count in `how` of `width` bytes (0: `whenZero`).
inline Steps DatabaseSize(Code how, int width, int whenZero) {
    PayloadStep s;
    s.Do = Op::DatabaseSize;
    s.How = how;
    s.Width = static_cast<int16_t>(width);
    s.MemberMax = whenZero;
    return {s};
}

// ---- Nodes -----------------------------------------------------------------------------------

inline Nodes Cat(std::initializer_list<Nodes> parts) {
    Nodes all;
    for (const Nodes& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}
inline Nodes NestNode(NodeStep head, const Nodes& body) {
    head.Body = static_cast<int>(body.size());
    Nodes all{head};
    all.insert(all.end(), body.begin(), body.end());
    return all;
}
// Field nodes named as their fields; `element` for the member being walked (Member).
inline Nodes Fs(std::initializer_list<const char*> names, int element = 0) {
    Nodes all;
    for (const char* n : names) {
        NodeStep s;
        s.Name = n;
        s.Element = element;
        all.push_back(s);
    }
    return all;
}
inline Nodes FieldOf(const char* table, std::initializer_list<const char*> names) {
    Nodes all = Fs(names);
    for (NodeStep& s : all) s.Table = table;
    return all;
}
// The fields' texts as held, every character (ValueText trims them).
inline Nodes Whole(Nodes run) {
    for (NodeStep& s : run) s.Whole = true;
    return run;
}
inline Nodes Root(const char* name, const char* table, const Nodes& body, RootValue value = RootValue::Empty,
                  const char* field = nullptr) {
    NodeStep s;
    s.Do = Node::Root;
    s.Name = name;
    s.Table = table;
    s.Value = value;
    s.Field = field;
    return NestNode(s, body);
}
inline Nodes Group(const char* name, const char* table, const Nodes& body) {
    NodeStep s;
    s.Do = Node::Group;
    s.Name = name;
    s.Table = table;
    return NestNode(s, body);
}
inline Nodes Items(const char* name, const char* table, bool inUse, const Nodes& body) {
    NodeStep s;
    s.Do = Node::Items;
    s.Name = name;
    s.Table = table;
    s.InUse = inUse;
    return NestNode(s, body);
}
// One node per entry of the table, named by its index, with the field's value.
inline Nodes IndexLeaves(const char* table, const char* field) {
    NodeStep s;
    s.Do = Node::Items;
    s.Name = field;
    s.Table = table;
    s.Field = field;
    return {s};
}
inline Nodes MemberNodes(const char* countField, int max, const Nodes& body) {
    NodeStep s;
    s.Do = Node::Members;
    s.Name = countField;
    s.MemberMax = static_cast<int16_t>(max);
    return NestNode(s, body);
}
// The elements of an array field as nodes: named `name` + k, k, the key names, or all `name`.
inline Nodes Row(const char* name, const char* field, RowNames names) {
    NodeStep s;
    s.Do = Node::Row;
    s.Name = name;
    s.Field = field;
    s.Names = names;
    return {s};
}

}   // namespace Sibling::Build
