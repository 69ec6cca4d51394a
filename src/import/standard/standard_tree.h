#pragma once
// The Standard tree: the model-neutral carrier between a sibling family's writer and the one
// conversion into our tables (standard_import.h).
//
// A writer empties the tree (Standard_Init) and adds one node per section, record, field and list
// member, each with a name and a value text; the conversion then walks it by index. Nodes are never
// removed one by one: node i is the (i+1)-th node added and keeps its index, links and texts until
// the tree is emptied. Root nodes form one chain that starts at node 0; the children of a node form
// one chain from its FirstChild to its LastChild, linked through Prev and Next; -1 is "none".
//
// Storage. An import with a full contact database adds millions of nodes, nearly all of them
// carrying one of a few dozen names: names are interned (a node holds the number of its name) and
// value texts are copied into one arena of large blocks. Nodes live in fixed-size blocks too, taken
// only as the writer needs them, so nothing moves when the tree grows and a small import costs
// little. Release (and Standard_Init, which a writer calls first) hands every block back.
#include <QString>
#include <QStringView>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// One node as stored. Texts are reached through the tree: Name(i) and Value(i).
struct StandardNode {
    int32_t Name = -1;     // number of the interned name
    int32_t Prev = -1;     // previous sibling
    int32_t Next = -1;     // next sibling
    int32_t Parent = -1;   // -1 = a root node
    int32_t FirstChild = -1;
    int32_t LastChild = -1;
    int32_t Index = -1;   // the node's own index
    uint32_t ValueLength = 0;
    const char16_t* ValueChars = nullptr;
};

class StandardTree {
public:
    // How a node is placed relative to the reference node.
    enum class Relation { Root, Child, Last, First };

    // Nodes per storage block; the node count grows the storage one block at a time.
    static constexpr int32_t NodeBlock = 1 << 16;

    StandardTree() = default;
    StandardTree(const StandardTree&) = delete;
    StandardTree& operator=(const StandardTree&) = delete;

    // Empties the tree and hands its storage back; the next node added is node 0.
    void Standard_Init() { Release(); }
    void Release();

    // Adds a node: the name passes through RTrimAtNul, the value is kept as given. The relation
    // text is compared exactly: "Child" (the last child of ref), "Last" (after the last sibling of
    // ref), "First" (before the first sibling of ref); any other text adds a root node at the end
    // of the root chain and ref is not used. Returns the new index, or -1 (nothing added) for a
    // name that is empty after trimming. A ref that is no node throws std::out_of_range.
    int32_t Standard_Add_Node(QStringView name, QStringView value, QStringView relation, int32_t ref);
    int32_t Standard_Add_Node(QStringView name, QStringView value, Relation relation, int32_t ref);

    int32_t Standard_Add_Root(QStringView name, QStringView value);
    int32_t Standard_Add_Child(QStringView name, QStringView value, int32_t parent);
    int32_t Standard_Add_Last(QStringView name, QStringView value, int32_t ref);
    int32_t Standard_Add_First(QStringView name, QStringView value, int32_t ref);
    // Stores a node with the given links at index Count() (the links are not checked).
    int32_t Standard_New_Node(QStringView name, QStringView value, int32_t prev, int32_t next, int32_t parent,
                              int32_t firstChild, int32_t lastChild);

    // The ends of the sibling chain that node i stands in.
    int32_t Standard_First_Sibling(int32_t i) const;
    int32_t Standard_Last_Sibling(int32_t i) const;

    int32_t Count() const { return count_; }
    // Nodes the storage taken so far can hold.
    int32_t Capacity() const { return static_cast<int32_t>(blocks_.size()) * NodeBlock; }
    // Node i; i must lie in 0..Count()-1 (At checks and throws std::out_of_range).
    const StandardNode& Node(int32_t i) const { return blocks_[i >> BlockShift][i & BlockMask]; }
    const StandardNode& At(int32_t i) const;
    QStringView Name(int32_t i) const;
    QStringView Value(int32_t i) const {
        const StandardNode& n = Node(i);
        return QStringView(n.ValueChars, static_cast<qsizetype>(n.ValueLength));
    }

    // Interned names: their number, and the number of a name (-1 when no node carries it).
    int32_t NameCount() const { return static_cast<int32_t>(names_.size()); }
    QStringView NameText(int32_t id) const;
    int32_t FindName(QStringView name) const;

    // Bytes the tree holds: node blocks, value arena and name table.
    size_t MemoryBytes() const;

private:
    static constexpr int BlockShift = 16;
    static constexpr int32_t BlockMask = NodeBlock - 1;
    static_assert(NodeBlock == 1 << BlockShift);
    static constexpr size_t ArenaBlock = size_t{1} << 20;   // characters per arena block

    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::u16string_view s) const { return std::hash<std::u16string_view>{}(s); }
    };

    StandardNode& Mutable(int32_t i);
    StandardNode& Checked(int32_t i);
    int32_t Intern(std::u16string_view name);
    const char16_t* StoreValue(QStringView value);

    std::vector<std::unique_ptr<StandardNode[]>> blocks_;
    int32_t count_ = 0;
    std::vector<std::unique_ptr<char16_t[]>> arena_;
    std::vector<std::unique_ptr<char16_t[]>> large_;   // texts too long to share a block
    size_t arenaUsed_ = 0;                             // characters used in the last arena block
    size_t arenaBytes_ = 0;
    std::vector<std::u16string> names_;
    std::unordered_map<std::u16string, int32_t, NameHash, std::equal_to<>> nameIds_;
};
