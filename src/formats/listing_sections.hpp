#pragma once

#include "formats/listing_writer.hpp"
#include "traverse/compass_rule.hpp"

namespace pelgor {

// The lines of a section from the traverse and the figures of its stage.

// The section's head: the empty lines before sections 2 and 3, the title,
// the column header and the control block of the start.
void writeSectionHead(ListingWriter& listing, Section section, const Traverse& traverse,
                      const Walk& walk);

// The station line and the leg line of every point from the start point to
// the last station.
void writeWalkLines(ListingWriter& listing, const Traverse& traverse, const Walk& walk,
                    const WalkCorrections& corrections);

// The rest of the section: the end point's check line, the closing
// direction, the control block of the end, the summary and the warnings.
void writeSectionTail(ListingWriter& listing, Section section, const Traverse& traverse,
                      const StageResult& stage, const WalkCorrections& corrections,
                      const Tolerances& tolerances);

}  // namespace pelgor
