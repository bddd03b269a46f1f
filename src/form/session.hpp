#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "files/file_digest.hpp"
#include "traverse/sheet_layout.hpp"

namespace pelgor {

struct ComputedTraverse;

// The values that live for one run of the program. Nothing here is saved.
// The marker the computation leaves for the report commands.
inline constexpr std::string_view ComputedMarker = "kzm";

struct Session {
    // The chosen folder without a trailing separator; empty until chosen.
    std::string WorkingDirectory;
    // "kzm" once a computation has run.
    std::string AuthorizationMarker;
    // Traverse stations counted by the last sheet normalization.
    std::int32_t StationCount = 0;
    // How the sheet's traverse starts and ends, by the same normalization.
    StartKind SheetStart = StartKind::Oriented;
    EndKind SheetEnd = EndKind::Oriented;
    // The traverse and every figure of the last computation that ran to its
    // end in the current folder: what the sketch, the blunder location and
    // the exports show. Nothing before one, or after a computation stopped.
    std::shared_ptr<const ComputedTraverse> LastComputation;
    // Let a normalization of an unchanged catalogue or sheet skip rewriting it.
    std::optional<NormalizedFile> LastNormalizedCatalogue;
    std::optional<NormalizedFile> LastNormalizedSheet;
};

}  // namespace pelgor
