// Column widths scaled so that together they fill a given room, in the
// proportions of the widths given: each becomes Floor(width / (total /
// room)). A total of 0 gives equal widths; no room leaves them as they are.
//
// With minimums (one per width), no column ends below its minimum: a column
// that would is raised to it, and the pixels that takes come from the columns
// above their minimums, in proportion to what they have above it. When the
// minimums alone exceed the room, every column gets its minimum.
#pragma once

#include <cstdint>

#include "foundation/types.h"

TIntArray ProportionalWidths(const TIntArray& widths, int32_t available, const TIntArray& minimums = {});
