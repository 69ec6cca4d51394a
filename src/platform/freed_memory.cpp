#include "platform/freed_memory.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

void ReturnFreedMemory() {
#if defined(__GLIBC__)
    // Every arena, the worker threads' too, and free pages inside them as well as at their tops.
    malloc_trim(0);
#endif
}
