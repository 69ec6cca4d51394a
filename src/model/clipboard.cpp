/*
 * Tracks which lists hold a clipboard record, by clipboard slot. Lists of the same slot share one
 * record, so a copy sets its list's flag and clears the flags of the slot's other lists.
 */
#include "model/clipboard.h"

#include "model/edit_state.h"
#include "model/table_sets.h"

ListClipboard Clip;

namespace {

ClipSlot SlotOf(int16_t list) { return GetListKindInfo(list).clip; }

}   // namespace

bool ClipboardHolds(int16_t list) {
    const ClipSlot slot = SlotOf(list);
    if (slot == ClipSlot::None) return false;
    for (int16_t k = 0; k < ListKindCount; ++k)
        if (SlotOf(k) == slot && ClipFlag[static_cast<size_t>(k)]) return true;
    return false;
}

void TakeClipSlot(int16_t list) {
    const ClipSlot slot = SlotOf(list);
    for (int16_t k = 0; k < ListKindCount; ++k)
        if (SlotOf(k) == slot) ClipFlag[static_cast<size_t>(k)] = false;
    // This is set after the loop, because the loop clears this list's flag as well.
    ClipFlag[static_cast<size_t>(list)] = true;
}

void Clear_SMS_ClipFlags() {
    for (int k = ListMessages9; k <= ListPrefabMessages; ++k) ClipFlag[static_cast<size_t>(k)] = false;
}
