// The Standard tree at its largest: a full contact database of 500000 RX_Contact items (about 6.5
// million nodes) written into the tree the way a family writer writes it, then converted into a
// codeplug. Baseline: the same 500000 contacts built straight into plain records, alternating with
// the subject so that both see the same load. Prints the tree's memory and the peak resident size.
#include "import/standard/standard_import.h"
#include "import/standard/standard_tree.h"
#include "model/codeplug.h"

#include <QCoreApplication>
#include "bench_support.h"

#include <sys/resource.h>

#include <cstdio>

namespace {

constexpr int32_t Count = ContactDatabase::DefaultSize;

// One contact as a writer puts it: the item, then every field "Last" after the one before.
void WriteContact(StandardTree& t, int32_t section, const ContactRecord& r, int32_t position) {
    using Rel = StandardTree::Relation;
    const int32_t last = t.Node(section).LastChild;
    const QString value = QString::number(position);
    const int32_t item = last < 0 ? t.Standard_Add_Node(u"RX_Contact", value, Rel::Child, section)
                                  : t.Standard_Add_Node(u"RX_Contact", value, Rel::Last, last);
    int32_t f = t.Standard_Add_Node(u"ID", QString::number(r.ID), Rel::Child, item);
    f = t.Standard_Add_Node(u"Valid", QString::number(r.Valid), Rel::Last, f);
    f = t.Standard_Add_Node(u"Call_Type", QString::number(r.Call_Type), Rel::Last, f);
    f = t.Standard_Add_Node(u"Name", r.Name.Text(), Rel::Last, f);
    f = t.Standard_Add_Node(u"City", r.City.Text(), Rel::Last, f);
    f = t.Standard_Add_Node(u"Code", QString::number(r.Code), Rel::Last, f);
    f = t.Standard_Add_Node(u"Ring", QString::number(r.Ring), Rel::Last, f);
    f = t.Standard_Add_Node(u"CallSign", r.CallSign.Text(), Rel::Last, f);
    f = t.Standard_Add_Node(u"Prov", r.Prov.Text(), Rel::Last, f);
    f = t.Standard_Add_Node(u"Country", r.Country.Text(), Rel::Last, f);
    f = t.Standard_Add_Node(u"Remarks", r.Remarks.Text(), Rel::Last, f);
    t.Standard_Add_Node(u"MyFriend", QString::number(r.MyFriend), Rel::Last, f);
}

}   // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    auto image = Codeplug::Create();
    auto plain = Codeplug::Create();
    StandardTree tree;
    size_t treeBytes = 0;
    int32_t nodes = 0;
    double convertMs = 0;

    const auto subject = [&] {
        tree.Standard_Init();
        const int32_t section = tree.Standard_Add_Node(u"RX_Contacts", u"", u"", -1);
        ContactRecord r;
        for (int32_t i = 0; i < Count; ++i) {
            FillTypicalContact(r, i);
            WriteContact(tree, section, r, i);
        }
        convertMs = TimeMs([&] { TZ6240_Data_From_Standard(tree, StandardOwnModel, *image); });
        nodes = tree.Count();
        treeBytes = tree.MemoryBytes();
        tree.Release();
    };
    const auto baseline = [&] {
        for (int32_t i = 0; i < Count; ++i) FillTypicalContact(plain->RX_Contacts[i], i);
    };

    const auto [ms, baseMs] = MedianPair(3, subject, baseline);
    Check(image->RX_Contacts[Count - 1] == plain->RX_Contacts[Count - 1], "the conversion of the last contact");
    Check(image->RX_Contacts[0] == plain->RX_Contacts[0], "the conversion of the first contact");

    struct rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("tree: %d nodes, %.1f MB; peak resident %.1f MB (two codeplugs of %.1f MB included)\n", nodes,
                treeBytes / (1024.0 * 1024.0), usage.ru_maxrss / 1024.0, image->MemoryBytes() / (1024.0 * 1024.0));
    PrintRatio("500000 contacts written to the tree and converted", ms, "the same built as plain records", baseMs);
    std::printf("of which the conversion alone (last run): %.1f ms\n", convertMs);
    return 0;
}
