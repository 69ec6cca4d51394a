/*
 * Collects the language keys the model can show, for the language-file test: the ranges of
 * ModelText::kAll expanded key by key, plus each grid's column captions, sorted and deduplicated.
 */
#include "model/text_keys.h"

#include "model/edit_state.h"
#include "model/grid_captions.h"

#include <algorithm>

std::vector<int32_t> ModelTextKeys() {
    std::vector<int32_t> keys;
    for (const TextKeyRange& range : ModelText::kAll)
        for (int32_t v = 0; v < range.count; ++v) keys.push_back(range.Key(v));
    // The last column of a grid is a filler without caption.
    for (int16_t list = 0; list < ListKindCount; ++list) {
        if (list == ListUnused14) continue;
        for (int16_t column = 0; column < GridColumnCount(list) - 1; ++column)
            keys.push_back(GridHeadCaptionKey(list, column));
    }
    // Ranges overlap, as ScanMode and RevertOff share 2430, so duplicates are removed after
    // sorting.
    std::sort(keys.begin(), keys.end());
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
    return keys;
}
