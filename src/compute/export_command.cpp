#include "compute/export_command.hpp"

#include <algorithm>
#include <utility>

#include "core/file_system.hpp"
#include "core/write_plan.hpp"
#include "files/file_names.hpp"
#include "traverse_tools/folder_traverse.hpp"
#include "traverse_tools/sketch_adjustment.hpp"
#include "traverse_tools/traverse_heights.hpp"

namespace pelgor {

OrStop<ExportData> exportData(const ComputedTraverse& computed, ExportedAdjustment adjustment,
                              bool withControlPoints) {
    ExportData data{traversePoints(computed), withControlPoints, std::nullopt, std::nullopt};
    if (adjustment == ExportedAdjustment::CompassRule) {
        return data;
    }
    AdjustmentOutcome outcome =
        adjustByLeastSquares(computed.traverse, defaultWeights(computed.tolerances));
    if (const auto* refusal = std::get_if<AdjustmentRefusal>(&outcome)) {
        return Stop{refusal->message};
    }
    auto& adjusted = data.adjustment.emplace(std::get<LeastSquaresAdjustment>(std::move(outcome)));
    for (std::size_t i = 0; i < data.points.stations.size(); ++i) {
        data.points.stations[i].x = adjusted.stations[i].x;
        data.points.stations[i].y = adjusted.stations[i].y;
    }
    if (data.points.kind.openEnd) {
        data.points.end.x = adjusted.stations.back().x;
        data.points.end.y = adjusted.stations.back().y;
    }
    data.ellipses = DxfEllipses{groundEllipseFactor(adjusted, data.points), adjusted.stations};
    return data;
}

OrStop<std::vector<std::filesystem::path>> exportTraverse(const ExportRequest& request) {
    // The coordinates do not depend on the tolerances.
    auto computed = computeFolderTraverse(request.folder, defaultTolerances(), request.openEnd);
    if (auto* stop = std::get_if<Stop>(&computed)) {
        return std::move(*stop);
    }
    return exportComputedTraverse(std::get<ComputedTraverse>(computed), request);
}

namespace {

// The heights of the folder's height sheet on the new points, as the
// computation writes them into "Pelgor.txt"; nothing without a height sheet
// or a known height to start from.
std::optional<Stop> putHeights(ExportData& data, const ComputedTraverse& computed,
                               const std::filesystem::path& folder) {
    auto legs = readFolderHeightLegs(folder, computed.traverse, SheetFile);
    if (auto* stop = std::get_if<Stop>(&legs)) {
        return std::move(*stop);
    }
    const auto& read = std::get<std::optional<std::vector<LegObservations>>>(legs);
    if (!read) {
        return std::nullopt;
    }
    const auto heights =
        heightsOfTraverse(computed.traverse, *read, computed.tolerances.heightFactor);
    const auto* classic = std::get_if<ClassicHeights>(&heights);
    if (!classic) {
        return std::nullopt;
    }
    const std::vector<double> newHeights = newPointHeights(computed.traverse, *classic);
    for (std::size_t i = 0; i < data.points.stations.size(); ++i) {
        data.points.stations[i].h = newHeights[i];
    }
    if (data.points.kind.openEnd) {
        data.points.end.h = newHeights.back();
    }
    data.withHeights = true;
    return std::nullopt;
}

}  // namespace

OrStop<std::vector<std::filesystem::path>> exportComputedTraverse(const ComputedTraverse& computed,
                                                                  const ExportRequest& request) {
    auto data = exportData(computed, request.adjustment, request.withControlPoints);
    if (auto* stop = std::get_if<Stop>(&data)) {
        return std::move(*stop);
    }
    if (auto stop = putHeights(std::get<ExportData>(data), computed, request.folder)) {
        return std::move(*stop);
    }
    // Every file checked before any is written; none replaced unless all are.
    files::WritePlan plan;
    for (const ExportFormat& format : exportFormats()) {
        const bool asked = request.formats.empty() ||
                           std::find(request.formats.begin(), request.formats.end(), &format) !=
                               request.formats.end();
        if (asked) {
            plan.add(request.folder / format.file,
                     [&] { return format.render(std::get<ExportData>(data)); });
        }
    }
    return plan.commit();
}

}  // namespace pelgor
