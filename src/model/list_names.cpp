/*
 * Decides whether a name is free in a list, ending the walk of used names at the first other
 * record that carries it.
 */
#include "model/list_names.h"

bool IsListNameFree(const Codeplug& set, int16_t list, bool withCallBook, std::u16string_view name, int32_t index) {
    bool free = true;
    ForEachUsedName(set, list, withCallBook, [&](int32_t i, StoredName stored) {
        // FirstDiffers turns away most fields before any trimming.
        if (i != index && !stored.FirstDiffers(name) && stored.Trimmed() == name) free = false;
        return free;
    });
    return free;
}
