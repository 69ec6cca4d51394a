#include "ui/main/list_edit_menu.h"

#include "model/clipboard.h"
#include "model/codeplug.h"
#include "model/edit_state.h"
#include "model/list_ops.h"

ListEditEnable GetListEditEnable(const Codeplug& set, int16_t list, int32_t row) {
    const ListKindInfo& info = GetListKindInfo(list);
    const ListEditOffer& offer = info.offer;
    // VFO rows are copied but never pasted over, cut or deleted; an insert never pushes the last
    // channel before the VFOs out.
    const bool vfo = info.vfoRow > 0 && row >= info.vfoRow;
    const bool used = List_RowInUse(set, list, row, Editing().ContactPage);
    ListEditEnable e;
    e.copy = offer.copy;
    e.paste = offer.paste && ClipboardHolds(list) && !vfo;
    switch (offer.remove) {
    case RemoveOffer::Never:
        break;
    case RemoveOffer::DeleteInUse:
        e.del = used;
        break;
    case RemoveOffer::InUse:
        e.cut = e.del = used && !vfo;
        break;
    case RemoveOffer::Always:
        e.cut = e.del = true;
        break;
    }
    // The last group-call contact in use stays.
    if (list == ListContacts && IsLastContactOfType1(set, row - 1)) e.cut = e.del = false;
    e.insert = offer.insert && (info.vfoRow == 0 || row < info.vfoRow - 1);
    e.up = e.down = offer.move;
    return e;
}
