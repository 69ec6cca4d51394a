/*
 * Builds and reads the Standard tree from three stores. Nodes sit in blocks of NodeBlock entries,
 * and an index is split into block and slot. Names are interned into a vector and a hash map that
 * give each distinct name one number. Value texts are copied into arena blocks that are never
 * moved, so a node's ValueChars stays valid until Release. The Standard_Add_* helpers fix up
 * sibling and parent links around Standard_New_Node, which alone stores and counts a node. Checked
 * and At test the index and throw std::out_of_range; Node and Mutable index the blocks directly.
 */
#include "import/standard/standard_tree.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace {

// Views the UTF-16 units of the QStringView as char16_t without copying, so the result lives only
// as long as the viewed text.
std::u16string_view View(QStringView s) {
    return {reinterpret_cast<const char16_t*>(s.utf16()), static_cast<size_t>(s.size())};
}

// The name as the tree keeps it: trailing blanks off, then cut before the first NUL (RTrimAtNul).
std::u16string_view TrimmedName(QStringView name) {
    // Blanks are cut before the NUL search, so "AB\0 x " becomes "AB\0 x" and then "AB". A name of
    // blanks only comes out empty, which Standard_Add_Node answers with -1.
    std::u16string_view s = View(name);
    size_t end = s.size();
    while (end > 0 && s[end - 1] == u' ') --end;
    s = s.substr(0, end);
    const size_t nul = s.find(u'\0');
    return nul == std::u16string_view::npos ? s : s.substr(0, nul);
}

[[noreturn]] void NoSuchNode(int32_t i, int32_t count) {
    throw std::out_of_range("Standard tree: node " + std::to_string(i) + " of " + std::to_string(count));
}

}   // namespace

// Every vector is shrunk as well as cleared so its memory goes back. The name map can only be
// cleared. Indices and value pointers handed out before are unusable afterwards.
void StandardTree::Release() {
    blocks_.clear();
    blocks_.shrink_to_fit();
    count_ = 0;
    arena_.clear();
    arena_.shrink_to_fit();
    large_.clear();
    large_.shrink_to_fit();
    arenaUsed_ = 0;
    arenaBytes_ = 0;
    names_.clear();
    names_.shrink_to_fit();
    nameIds_.clear();
}

// The high bits pick the block and the low 16 bits the slot: node 70000 lies in block 1 at slot
// 4464.
StandardNode& StandardTree::Mutable(int32_t i) { return blocks_[i >> BlockShift][i & BlockMask]; }

StandardNode& StandardTree::Checked(int32_t i) {
    if (i < 0 || i >= count_) NoSuchNode(i, count_);
    return Mutable(i);
}

const StandardNode& StandardTree::At(int32_t i) const {
    if (i < 0 || i >= count_) NoSuchNode(i, count_);
    return Node(i);
}

QStringView StandardTree::Name(int32_t i) const { return NameText(Node(i).Name); }

QStringView StandardTree::NameText(int32_t id) const {
    // at() throws std::out_of_range for a number that no name has, unlike the unchecked Node.
    const std::u16string& s = names_.at(static_cast<size_t>(id));
    return QStringView(s.data(), static_cast<qsizetype>(s.size()));
}

int32_t StandardTree::FindName(QStringView name) const {
    const auto it = nameIds_.find(View(name));
    return it == nameIds_.end() ? -1 : it->second;
}

// An existing name returns its old number, so millions of nodes can share a few dozen entries. A
// new name gets the next position in names_, and the map key is a separate copy of the text.
int32_t StandardTree::Intern(std::u16string_view name) {
    const auto it = nameIds_.find(name);
    if (it != nameIds_.end()) return it->second;
    const auto id = static_cast<int32_t>(names_.size());
    names_.emplace_back(name);
    nameIds_.emplace(std::u16string(name), id);
    return id;
}

// An empty value stores nothing and returns nullptr. With ValueLength 0, Value(i) then yields an
// empty view.
const char16_t* StandardTree::StoreValue(QStringView value) {
    const auto n = static_cast<size_t>(value.size());
    if (n == 0) return nullptr;
    // Texts longer than a quarter of an arena block (262144 characters) get a block of exactly
    // their length, counted in arenaBytes_ like the shared blocks.
    if (n > ArenaBlock / 4) {
        // A long text gets a block of its own, so the shared block keeps its free room.
        large_.push_back(std::make_unique_for_overwrite<char16_t[]>(n));
        arenaBytes_ += n * sizeof(char16_t);
        std::memcpy(large_.back().get(), value.utf16(), n * sizeof(char16_t));
        return large_.back().get();
    }
    // A text that does not fit the room left opens a fresh block, and the tail of the old block
    // stays unused. Earlier blocks are held by unique_ptr and never move, so pointers into them
    // stay valid.
    if (arena_.empty() || arenaUsed_ + n > ArenaBlock) {
        arena_.push_back(std::make_unique_for_overwrite<char16_t[]>(ArenaBlock));
        arenaBytes_ += ArenaBlock * sizeof(char16_t);
        arenaUsed_ = 0;
    }
    char16_t* at = arena_.back().get() + arenaUsed_;
    std::memcpy(at, value.utf16(), n * sizeof(char16_t));
    arenaUsed_ += n;
    return at;
}

int32_t StandardTree::Standard_New_Node(QStringView name, QStringView value, int32_t prev, int32_t next, int32_t parent,
                                        int32_t firstChild, int32_t lastChild) {
    // Storage grows by one block only when every slot is taken. The check keeps count_ plus a new
    // block within int32_t, so Capacity() cannot overflow.
    if (count_ == Capacity()) {
        if (count_ > INT32_MAX - NodeBlock) throw std::length_error("Standard tree: too many nodes");
        blocks_.push_back(std::make_unique<StandardNode[]>(NodeBlock));
    }
    const int32_t i = count_;
    // Mutable is used because slot count_ is not counted yet. count_ rises only after every field
    // is set, so a throw in Intern or StoreValue leaves the tree as it was.
    StandardNode& n = Mutable(i);
    n.Name = Intern(View(name));
    n.Prev = prev;
    n.Next = next;
    n.Parent = parent;
    n.FirstChild = firstChild;
    n.LastChild = lastChild;
    n.Index = i;
    n.ValueLength = static_cast<uint32_t>(value.size());
    n.ValueChars = StoreValue(value);
    ++count_;
    return i;
}

// At checks each index on the walk, so a ref or link that is no node throws instead of reading
// outside the blocks.
int32_t StandardTree::Standard_First_Sibling(int32_t i) const {
    while (At(i).Prev >= 0) i = Node(i).Prev;
    return i;
}

int32_t StandardTree::Standard_Last_Sibling(int32_t i) const {
    while (At(i).Next >= 0) i = Node(i).Next;
    return i;
}

int32_t StandardTree::Standard_Add_Root(QStringView name, QStringView value) {
    // The first node becomes node 0, which starts the root chain. Every later root is found by
    // walking Next from node 0, so each addition walks all the roots added so far.
    if (count_ == 0) return Standard_New_Node(name, value, -1, -1, -1, -1, -1);
    const int32_t last = Standard_Last_Sibling(0);
    const int32_t i = Standard_New_Node(name, value, last, -1, -1, -1, -1);
    Mutable(last).Next = i;
    return i;
}

int32_t StandardTree::Standard_Add_Child(QStringView name, QStringView value, int32_t parent) {
    // The parent is checked before anything is stored, so a bad parent leaves the tree unchanged.
    // The new node goes after the old LastChild, and FirstChild is set only when the parent had no
    // children.
    const int32_t lastChild = Checked(parent).LastChild;
    const int32_t i = Standard_New_Node(name, value, lastChild, -1, parent, -1, -1);
    StandardNode& p = Mutable(parent);
    if (lastChild >= 0) Mutable(lastChild).Next = i;
    if (p.FirstChild < 0) p.FirstChild = i;
    p.LastChild = i;
    return i;
}

int32_t StandardTree::Standard_Add_Last(QStringView name, QStringView value, int32_t ref) {
    const int32_t last = Standard_Last_Sibling(ref);
    // The parent comes from the chain itself; for the root chain it is -1 and no parent link
    // changes.
    const int32_t parent = Node(last).Parent;
    const int32_t i = Standard_New_Node(name, value, last, -1, parent, -1, -1);
    Mutable(last).Next = i;
    if (parent >= 0) Mutable(parent).LastChild = i;
    return i;
}

int32_t StandardTree::Standard_Add_First(QStringView name, QStringView value, int32_t ref) {
    const int32_t first = Standard_First_Sibling(ref);
    const int32_t parent = Node(first).Parent;
    const int32_t i = Standard_New_Node(name, value, -1, first, parent, -1, -1);
    Mutable(first).Prev = i;
    if (parent >= 0) Mutable(parent).FirstChild = i;
    return i;
}

int32_t StandardTree::Standard_Add_Node(QStringView name, QStringView value, Relation relation, int32_t ref) {
    // Trimming and the empty-name test happen only here; the Standard_Add_* helpers store the name
    // as given.
    const std::u16string_view trimmed = TrimmedName(name);
    if (trimmed.empty()) return -1;
    const QStringView n(trimmed.data(), static_cast<qsizetype>(trimmed.size()));
    switch (relation) {
    case Relation::Child:
        return Standard_Add_Child(n, value, ref);
    case Relation::Last:
        return Standard_Add_Last(n, value, ref);
    case Relation::First:
        return Standard_Add_First(n, value, ref);
    // Root leaves the switch so that it shares the root addition at the end with any value the
    // cases do not name.
    case Relation::Root:
        break;
    }
    return Standard_Add_Root(n, value);
}

// The comparison is exact and case-sensitive: "child" or "Child " adds a root node, and ref is
// then not used.
int32_t StandardTree::Standard_Add_Node(QStringView name, QStringView value, QStringView relation, int32_t ref) {
    Relation r = Relation::Root;
    if (relation == u"Child")
        r = Relation::Child;
    else if (relation == u"Last")
        r = Relation::Last;
    else if (relation == u"First")
        r = Relation::First;
    return Standard_Add_Node(name, value, r, ref);
}

size_t StandardTree::MemoryBytes() const {
    size_t names = 0;
    // Each name is counted twice, for the vector entry and the map key, with room for a
    // terminator, plus a flat 64 bytes per name.
    for (const auto& s : names_) names += 2 * (s.capacity() + 1) * sizeof(char16_t) + 64;
    // Node blocks count in full whether or not their slots are filled.
    return blocks_.size() * NodeBlock * sizeof(StandardNode) + arenaBytes_ + names;
}
