#pragma once

#include <string>
#include <vector>

#include "gsi/limits.hpp"
#include "gsi/traverse_chain.hpp"
#include "raw/raw_format.hpp"

namespace pelgor::gsi {

// What a raw file gives: its format, the traverse of its setups, the
// readings beyond their limits and the sheet in its normal layout (CR LF).
// The protocol is written from these (writeProtocol).
struct RawImport {
    RawFormat format = RawFormat::Gsi;
    GsiTraverse traverse;
    std::vector<LimitExcess> excesses;
    std::string sheet;
};

// The setups of a raw file of any format the readers know, told by its
// content. Refuses (raw::RawRefusal) a file of no known format, naming what
// its first line looks like, and whatever its format's reader refuses.
raw::Survey readSurvey(std::string_view text, RawFormat* format = nullptr);

// Reads, reduces, chains and checks; refuses (raw::RawRefusal,
// OrientationChoice, RouteChoice) as the steps do, before anything is
// returned. The text is let go as soon as it is read.
RawImport importRaw(std::string text, const ChainOptions& options, const GsiLimits& limits);

}  // namespace pelgor::gsi
