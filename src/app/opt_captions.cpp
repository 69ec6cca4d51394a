/*
 * Maps the dialog's list indices and key-function codes to language keys by arithmetic over fixed
 * ranges, with a small table of exceptions. Keys() collects every caption key so that all of them
 * can be listed at once.
 */
#include "app/opt_captions.h"

#include <algorithm>

namespace OptCaption {

int32_t ListLabel(int i) {
    // Six labels of the auto-repeater and power-on pages took newer texts in place of their range keys.
    static constexpr struct {
        int list;
        int32_t key;
    } kRenamed[] = {{135, 302001}, {136, 302002}, {137, 302006}, {138, 302009}, {139, 302010}, {140, 302011}};
    for (const auto& r : kRenamed)
        if (r.list == i) return r.key;
    // The renamed indices are checked before the range test; all of them lie inside 0..172.
    if (i < 0 || i >= ListCount) return 0;
    if (i < 80) return 30120 + i;
    // The ranges are: 0..79 gives 30120..30199, 80..154 gives 39100..39174, and 155..172 gives
    // 302500..302517. For example, list 85 gives 39105.
    if (i < 155) return 39100 + (i - 80);
    return 302500 + (i - 155);
}

std::vector<int32_t> Keys() {
    std::vector<int32_t> keys{Form,          PowerOnText,         PowerOnPassword,
                              AprsFrequency, MelodyFrequencyHead, MelodyDurationHead};
    for (int i = 0; i < LimitBoxCount; ++i) keys.push_back(LimitLabel(i));
    for (int k = 0; k < PageCount; ++k) keys.push_back(Page(k));
    for (int m = 0; m < MelodyCount; ++m) keys.push_back(MelodyFrame(m));
    for (int s = 0; s < MelodySteps; ++s) keys.push_back(MelodyStep(s));
    for (int i = 0; i < ListCount; ++i) keys.push_back(ListLabel(i));
    // Sorting and then removing adjacent repeats leaves each key once, in ascending order.
    std::sort(keys.begin(), keys.end());
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
    return keys;
}

}   // namespace OptCaption

int32_t GetKeyFunLangKey(int32_t code) {
    if (code == 0) return 39006;
    if (code >= 1 && code <= 30) return 30049 + code;
    // Code 31 gives 39200 and code 58 gives 39227.
    if (code >= 31 && code < kKeyFunctionCodes) return 39169 + code;
    return 0;
}
