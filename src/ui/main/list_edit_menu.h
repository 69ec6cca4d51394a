#pragma once
// Which items of the list-edit context menu a right-click offers, by list and row. The table is the
// same for every grid; the list operations themselves still refuse what they cannot do.
#include <cstdint>

struct Codeplug;

struct ListEditEnable {
    bool copy = false;
    bool paste = false;
    bool cut = false;
    bool del = false;
    bool insert = false;
    bool up = false;
    bool down = false;
    bool operator==(const ListEditEnable&) const = default;
};

// `row` is the grid row (record number; on the contact database the row within ContactPage).
ListEditEnable GetListEditEnable(const Codeplug& set, int16_t list, int32_t row);
