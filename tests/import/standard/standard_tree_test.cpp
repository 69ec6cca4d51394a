// The Standard tree: where each relation puts a node, what happens to names and values, and that
// growth and release keep their promises (indexes stable, storage handed back).
#include "import/standard/standard_tree.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace {

using Rel = StandardTree::Relation;

// The names of a chain, from node `first` along Next.
std::vector<QString> Chain(const StandardTree& t, int32_t first) {
    std::vector<QString> names;
    for (int32_t i = first; i >= 0; i = t.Node(i).Next) names.push_back(t.Name(i).toString());
    return names;
}
std::vector<QString> Children(const StandardTree& t, int32_t parent) { return Chain(t, t.Node(parent).FirstChild); }

TEST(StandardTree, NamesAreTrimmedValuesKeptAsGiven) {
    StandardTree t;
    const QChar nul(0);
    struct Case {
        QString name;
        int32_t index;
        QString stored;
    };
    const Case cases[] = {
        {"   ", -1, {}},
        {"", -1, {}},
        {QString(nul) + "abc", -1, {}},
        {"Zones  ", 0, "Zones"},
        {QString("Ab ") + nul + "cd", 1, "Ab "},   // blanks before the NUL stay
    };
    for (const Case& c : cases) {
        EXPECT_EQ(t.Standard_Add_Node(c.name, u"  v  ", u"", 0), c.index) << c.index;
        if (c.index >= 0) {
            EXPECT_EQ(t.Name(c.index), c.stored);
            EXPECT_EQ(t.Value(c.index), u"  v  ");
        }
    }
    EXPECT_EQ(t.Count(), 2);
    // One interned name per distinct text.
    const int32_t again = t.Standard_Add_Node(u"Zones", u"", u"", 0);
    EXPECT_EQ(t.Node(again).Name, t.Node(0).Name);
    EXPECT_EQ(t.NameCount(), 2);
    EXPECT_EQ(t.FindName(u"Zones"), t.Node(0).Name);
    EXPECT_EQ(t.FindName(u"zones"), -1);
}

TEST(StandardTree, RelationsLinkAsTheWritersExpect) {
    StandardTree t;
    const int32_t root = t.Standard_Add_Node(u"Channel", u"", u"", -1);
    ASSERT_EQ(root, 0);
    EXPECT_EQ(t.Node(0).Prev, -1);
    EXPECT_EQ(t.Node(0).Next, -1);
    EXPECT_EQ(t.Node(0).Parent, -1);
    EXPECT_EQ(t.Node(0).FirstChild, -1);
    EXPECT_EQ(t.Node(0).LastChild, -1);

    // The first child of a childless node is both ends of its chain.
    const int32_t a = t.Standard_Add_Node(u"a", u"", u"Child", root);
    EXPECT_EQ(t.Node(root).FirstChild, a);
    EXPECT_EQ(t.Node(root).LastChild, a);
    EXPECT_EQ(t.Node(a).Prev, -1);
    EXPECT_EQ(t.Node(a).Next, -1);
    EXPECT_EQ(t.Node(a).Parent, root);
    EXPECT_EQ(t.Node(a).Index, a);

    t.Standard_Add_Node(u"b", u"", u"Last", a);
    t.Standard_Add_Node(u"c", u"", u"Last", a + 1);
    // "Last" relative to the first of three siblings goes after the third.
    const int32_t d = t.Standard_Add_Node(u"d", u"", u"Last", a);
    EXPECT_EQ(Children(t, root), (std::vector<QString>{"a", "b", "c", "d"}));
    EXPECT_EQ(t.Node(root).LastChild, d);
    EXPECT_EQ(t.Node(d).Parent, root);
    // "First" relative to the last sibling goes before the first.
    const int32_t z = t.Standard_Add_Node(u"z", u"", u"First", d);
    EXPECT_EQ(Children(t, root), (std::vector<QString>{"z", "a", "b", "c", "d"}));
    EXPECT_EQ(t.Node(root).FirstChild, z);

    // A relation in other letters is no relation: a root at the end of the root chain.
    const int32_t r2 = t.Standard_Add_Node(u"Zones", u"", u"child", a);
    EXPECT_EQ(t.Node(r2).Parent, -1);
    EXPECT_EQ(Chain(t, 0), (std::vector<QString>{"Channel", "Zones"}));
    // "First" relative to a root stands before node 0, where the root walk never looks.
    t.Standard_Add_Node(u"Hidden", u"", u"First", r2);
    EXPECT_EQ(Chain(t, 0), (std::vector<QString>{"Channel", "Zones"}));
    EXPECT_EQ(t.Standard_First_Sibling(r2), t.Count() - 1);
    EXPECT_EQ(t.Standard_Last_Sibling(0), r2);
}

TEST(StandardTree, AReferenceThatIsNoNodeThrows) {
    StandardTree t;
    t.Standard_Add_Node(u"Channel", u"", u"", 0);
    for (const char16_t* rel : {u"Child", u"Last", u"First"}) {
        EXPECT_THROW(t.Standard_Add_Node(u"CH", u"0", rel, 1), std::out_of_range)
            << QStringView(rel).toString().toStdString();
        EXPECT_THROW(t.Standard_Add_Node(u"CH", u"0", rel, -1), std::out_of_range);
    }
    EXPECT_EQ(t.Count(), 1);
    // A root ignores its reference.
    EXPECT_EQ(t.Standard_Add_Node(u"Zones", u"", u"", 99), 1);
}

TEST(StandardTree, GrowthKeepsIndexesAndReleaseHandsStorageBack) {
    StandardTree t;
    EXPECT_EQ(t.Capacity(), 0);
    const QString longText(300000, u'x');   // longer than a shared arena block holds well
    int32_t parent = t.Standard_Add_Node(u"RX_Contacts", longText, Rel::Root, -1);
    int32_t prev = t.Standard_Add_Node(u"RX_Contact", u"0", Rel::Child, parent);
    for (int32_t i = 1; i <= StandardTree::NodeBlock; ++i)
        prev = t.Standard_Add_Node(u"RX_Contact", QString::number(i), Rel::Last, prev);
    EXPECT_EQ(t.Count(), StandardTree::NodeBlock + 2);
    EXPECT_EQ(t.Capacity(), 2 * StandardTree::NodeBlock);
    // Nodes added before the growth keep index, links and texts.
    EXPECT_EQ(t.Value(0), longText);
    EXPECT_EQ(t.Value(1), u"0");
    EXPECT_EQ(t.Node(1).Next, 2);
    EXPECT_EQ(t.Value(StandardTree::NodeBlock - 1), QString::number(StandardTree::NodeBlock - 2));
    EXPECT_EQ(t.Node(0).LastChild, prev);
    EXPECT_EQ(t.Value(prev), QString::number(StandardTree::NodeBlock));
    EXPECT_EQ(t.NameCount(), 2);
    EXPECT_GT(t.MemoryBytes(), size_t{StandardTree::NodeBlock} * sizeof(StandardNode));

    t.Standard_Init();
    EXPECT_EQ(t.Count(), 0);
    EXPECT_EQ(t.Capacity(), 0);
    EXPECT_EQ(t.NameCount(), 0);
    EXPECT_EQ(t.MemoryBytes(), 0u);
    // The next node is node 0 again, a root with no links.
    EXPECT_EQ(t.Standard_Add_Node(u"Zones", u"", u"", 5), 0);
    EXPECT_EQ(t.Node(0).Next, -1);
    EXPECT_EQ(t.Node(0).FirstChild, -1);
}

}   // namespace
