#pragma once

#include <filesystem>
#include <vector>

#include "core/stop.hpp"
#include "formats/export_table.hpp"
#include "traverse/compass_rule.hpp"

namespace pelgor {

// Which coordinates of the stations an exchange file holds.
enum class ExportedAdjustment {
    CompassRule,   // those of the computation's listing and Pelgor.txt
    LeastSquares,  // the rigorous ones, with accuracies and ellipses
};

struct ExportRequest {
    std::filesystem::path folder;
    std::vector<const ExportFormat*> formats;  // in the table's order; none: all of them
    bool withControlPoints = false;
    ExportedAdjustment adjustment = ExportedAdjustment::CompassRule;
    bool openEnd = false;  // an end point the catalogue lacks is an open end (--open)
};

// What an exchange file shows of a computed traverse. The least-squares
// choice adjusts it with the weights its tolerances imply; a traverse that
// cannot be adjusted is the stop, with the reason.
OrStop<ExportData> exportData(const ComputedTraverse& computed, ExportedAdjustment adjustment,
                              bool withControlPoints);

// The exchange files of the folder's traverse, computed from its normalized
// files as the tools read them: the files written, in order, or the stop.
// A file that cannot be written throws IoError.
OrStop<std::vector<std::filesystem::path>> exportTraverse(const ExportRequest& request);

// The same for a traverse already computed (the one a window shows), into
// the request's folder.
OrStop<std::vector<std::filesystem::path>> exportComputedTraverse(const ComputedTraverse& computed,
                                                                  const ExportRequest& request);

}  // namespace pelgor
