#include "ui/main/list_edit_menu.h"

#include "model/codeplug.h"
#include "model/edit_state.h"
#include "model/list_ops.h"
#include "model/table_sets.h"

namespace {

bool Clip(int16_t list) { return ClipFlag[static_cast<size_t>(list)]; }

}  // namespace

ListEditEnable GetListEditEnable(const Codeplug& set, int16_t list, int32_t row) {
    ListEditEnable e;
    const bool used = List_RowInUse(set, list, row);
    switch (list) {
    case ListChannels:
        e.copy = true;
        e.paste = Clip(list) && row <= 4000;
        e.cut = used && row <= 4000;
        e.del = e.cut;
        e.insert = row < 4000;
        e.up = e.down = true;
        break;
    case ListRadioIds:
    case ListCallBook:
    case ListRoamingZones:
    case ListContactDatabase:
        e.del = used;
        break;
    case ListZones:
    case ListScanLists:
    case ListRxGroups:
        e.copy = true;
        e.paste = Clip(list);
        e.cut = e.del = used;
        break;
    case ListContacts:
        e.copy = true;
        e.paste = Clip(list);
        e.cut = e.del = used && !IsLastContactOfType1(set, row - 1);
        e.insert = e.up = e.down = true;
        break;
    case ListPrefabMessages:
        e.copy = true;
        e.paste = Clip(ListMessages9) || Clip(ListMessages10) || Clip(ListMessages11) || Clip(ListPrefabMessages);
        e.cut = e.del = used;
        break;
    case ListFmChannels:
        e.copy = true;
        e.paste = Clip(list) && row != Codeplug::FmCount;
        e.cut = used && row != Codeplug::FmCount;
        e.del = e.cut;
        break;
    case ListRoamingChannels:
    case ListEncryptionCodes:
        e.copy = true;
        e.paste = Clip(list);
        e.cut = e.del = true;
        break;
    default:
        // AES keys, auto-repeater offsets, and the zone bars and ARC4 keys, whose cut and delete
        // would only clear an entry of a legacy table that nothing shows: nothing to offer.
        break;
    }
    return e;
}
