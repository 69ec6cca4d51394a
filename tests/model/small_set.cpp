/*
 * Builds one table set on first use and, on each call, clears its listed tables and resets its
 * contact database before handing it out.
 */
#include "small_set.h"

#include "model/codeplug.h"

#include <algorithm>
#include <memory>

namespace {

template <class Table>
void Clear(Table& table) {
    std::fill(table.begin(), table.end(), typename Table::value_type{});
}

}   // namespace

Codeplug& ClearedSmallSet() {
    // Built once; every later call reuses and clears this same set.
    static const std::unique_ptr<Codeplug> set = [] {
        auto s = Codeplug::Create();
        s->RX_Contacts.Resize(2000);
        return s;
    }();
    Clear(set->ChannelDadas);
    Clear(set->Persons);
    Clear(set->Zones);
    Clear(set->Scans);
    Clear(set->CBs);
    Clear(set->Contacts);
    set->RX_Contacts.Reset();
    Clear(set->GCall_List);
    Clear(set->Wander_CHs);
    Clear(set->RomaZones);
    return *set;
}
