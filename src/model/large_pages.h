#pragma once
// Memory of tens of megabytes that is written at once (a contact database, a file's payload): in
// large pages its first write costs a few page faults instead of thousands. Where the system has no
// such pages, or declines, nothing changes.
#include <cstddef>

// Asks for large pages for the whole 2 MiB pages within `bytes` from `data`.
void AdviseLargePages(void* data, size_t bytes);
