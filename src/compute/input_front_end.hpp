#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "files/file_digest.hpp"
#include "traverse/sheet_layout.hpp"

namespace pelgor {

// What the normalizations of the input files told the command that ran them.
struct NormalizedInputs {
    std::int32_t stationCount = 0;          // counted by the sheet normalization
    StartKind start = StartKind::Oriented;  // how the sheet ties its ends to known points
    EndKind end = EndKind::Oriented;
    // The catalogue as the normalization last wrote it: a catalogue holding
    // these bytes is known to be in its normal layout.
    std::optional<NormalizedFile> catalogue;
};

// What a command that reads the input files needs from the front end that
// runs it. In the window and in pelgor-cli the normalizations are the
// window's two buttons, clicked as a user would (they show both files in
// their panes); messages go to information boxes or standard error.
class InputFrontEnd {
  public:
    virtual ~InputFrontEnd() = default;

    // Both normalizations, run once both files are known to be there.
    // Nothing when a normalization refused its file: the command stops
    // there, as the normalization alone does, and writes nothing further.
    virtual std::optional<NormalizedInputs> normalizeInputs() = 0;

    // An expected condition or a warning, shown to the user in turn.
    virtual void inform(const std::string& message) = 0;

    // Whether a traverse whose end point the catalogue lacks is computed as
    // an open one, without a check: the window asks the user, pelgor-cli
    // answers with its --open.
    virtual bool agreeToOpenEnd(const std::string& endName) = 0;
};

}  // namespace pelgor
