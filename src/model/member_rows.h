#pragma once
// Member-list rows from the list views the fillers build.
#include "model/choice_fillers.h"
#include "model/member_pair.h"

#include <vector>

std::vector<MemberRow> RowsOf(const ListViewEntries& entries);
