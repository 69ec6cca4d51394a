/*
 * Creates the scratch set on first call; every later call returns that same pointer.
 */
#include "files/scratch_set.h"

#include "model/codeplug.h"

std::unique_ptr<Codeplug>& FilesScratchSet() {
    static std::unique_ptr<Codeplug> set = Codeplug::Create();
    return set;
}
