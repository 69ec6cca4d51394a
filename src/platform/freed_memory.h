#pragma once
// Memory a big job freed, given back to the system. The allocator keeps freed blocks for reuse, and
// after a job that passed tens of megabytes through buffers (a CSV import, a save with the contact
// database) it would keep them resident for the rest of the run; the next such job gets fresh pages
// at the cost of a few page faults, which is small beside its own work.
void ReturnFreedMemory();

// Gives freed memory back when the scope ends: declared before a job's locals, it runs after their
// destructors have freed them.
struct ReturnFreedMemoryAtExit {
    ReturnFreedMemoryAtExit() = default;
    ReturnFreedMemoryAtExit(const ReturnFreedMemoryAtExit&) = delete;
    ReturnFreedMemoryAtExit& operator=(const ReturnFreedMemoryAtExit&) = delete;
    ~ReturnFreedMemoryAtExit() { ReturnFreedMemory(); }
};
