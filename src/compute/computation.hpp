#pragma once

#include <filesystem>
#include <memory>
#include <string_view>

#include "compute/input_front_end.hpp"
#include "core/command_result.hpp"
#include "heights/classic_heights.hpp"
#include "traverse/compass_rule.hpp"

namespace pelgor {

// What the computation is asked to do: the folder of the files and the
// tolerances the figures are judged by.
struct ComputationRequest {
    std::filesystem::path folder;
    Tolerances tolerances;
};

// What the computation tells its front end while it runs, besides the
// normalizations and the messages: the listing "Thlst.txt" as it grows,
// section by section (the window's listing pane holds the whole file
// without reading it again).
class ComputationFrontEnd : public InputFrontEnd {
  public:
    // The normalizations before a stage ran (the report commands may follow
    // even when the computation then stops).
    virtual void inputsNormalized() = 0;
    virtual void clearListing() = 0;
    virtual void addListingLine(std::string_view line) = 0;
};

struct ComputationResult {
    CommandResult outcome = CommandResult::Stopped;
    // The traverse and every figure of the three stages, when the
    // computation ran to its end.
    std::shared_ptr<const ComputedTraverse> computed;
    // The classic heights, when the folder has a height sheet and a known
    // height to start from.
    std::optional<ClassicHeights> heights;
};

// "ВЫЧИСЛИТЬ в файл Pelgor.txt": normalizes both input files before each of
// three walks of the traverse, writes the listing "Thlst.txt" section by
// section and the adjusted stations to "Pelgor.txt". Expected conditions
// (a missing file or point, a traverse without length) are told and stop
// it; a file that fails, or coordinates that overflow, throw IoError.
ComputationResult computeTraverse(const ComputationRequest& request, ComputationFrontEnd& frontEnd);

}  // namespace pelgor
