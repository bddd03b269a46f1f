#pragma once

#include <string_view>

#include "raw/raw_survey.hpp"

namespace pelgor::gsi {

using raw::Reading;
using raw::Setup;

// The setups of a GSI file in file order, read block by block. A setup
// starts at a code block (41) naming the station in its word 42, or at a
// block with the station's coordinates (84–86) or instrument height (88) and
// no reading. Words the field book does not use are skipped, and so are
// blocks that hold nothing it uses. Refuses (raw::RawRefusal) a line that is not
// GSI, a word it cannot read, a file without setups (saying how many
// readings it holds), a reading before the first setup, a block without the
// point name it needs, a distance that is not positive and a slope distance
// without the zenith angle that reduces it.
raw::Survey readFieldBook(std::string_view gsiText);

}  // namespace pelgor::gsi
