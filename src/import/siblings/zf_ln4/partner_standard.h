#pragma once
// The one writer of the two partner families (ZF-LN4 and its successor) into the Standard tree:
// the same node stream for both, the few places where they differ switched on the family.
//
// The flag bytes of the option record are bit sets; UnpackFlags spreads them into the option
// fields named after their nodes once the payload is read, so the node tables only read fields.
// The contact database reaches our tables through the loader, as the older sibling's does.
#include "import/siblings/sibling_engine.h"
#include "import/standard/standard_tree.h"

#include <span>

namespace Partner {

enum class Kind : uint8_t { ZfLn4, ZfLn4x };

// The option fields fed by the bits of "FlagByte1" and "FlagByte2".
void UnpackFlags(Sibling::Records& records, Kind kind);

std::span<const Sibling::NodeStep> StandardSteps(Kind kind);

// Empties the tree and writes the family's records.
void WriteStandard(const Sibling::Records& records, const Sibling::FamilyDescriptor& family, Kind kind,
                   StandardTree& tree);

}   // namespace Partner
