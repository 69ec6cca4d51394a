#include "model/friends.h"

#include "model/codeplug.h"
#include "model/table_sets.h"

#include <algorithm>

int32_t Friend_Count(const Codeplug& set) {
    return static_cast<int32_t>(std::count_if(set.RX_Contacts.begin(), set.RX_Contacts.end(), IsFriend));
}

int32_t Friend_Count() { return Friend_Count(FileImage()); }
