#include "model/clipboard.h"

#include "model/edit_state.h"
#include "model/table_sets.h"

ListClipboard Clip;

bool ClipboardHolds(int16_t list) {
    if (list >= ListMessages9 && list <= ListPrefabMessages) {
        for (int k = ListMessages9; k <= ListPrefabMessages; ++k)
            if (ClipFlag[static_cast<size_t>(k)]) return true;
        return false;
    }
    return list >= 0 && list < GridListCount && ClipFlag[static_cast<size_t>(list)];
}

void Clear_SMS_ClipFlags() {
    for (int k = ListMessages9; k <= ListPrefabMessages; ++k) ClipFlag[static_cast<size_t>(k)] = false;
}
