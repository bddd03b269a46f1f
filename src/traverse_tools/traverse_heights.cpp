/*
 * Connects a traverse with the classic height computation: it reads the height sheet lying beside
 * the traverse's sheet, fits its observations to the legs, and supplies the catalogue heights of
 * the two ends. readFolderHeightLegs joins the reading and the fitting, and its legs are what
 * heightsOfTraverse expects. A folder without a height sheet is an ordinary empty answer, while a
 * refused sheet travels up as a Stop.
 */
#include "traverse_tools/traverse_heights.hpp"

#include <string>

#include "core/file_system.hpp"
#include "files/height_sheet_file.hpp"

namespace pelgor {

std::optional<double> knownHeight(const ControlPoint& point) {
    // The comparison is exact: 0.001 and -0.5 are known heights, only 0 itself means none.
    if (point.h == 0) {
        return std::nullopt;
    }
    return point.h;
}

OrStop<std::optional<HeightSheet>> readFolderHeightSheet(const std::filesystem::path& folder,
                                                         std::string_view sheetFile) {
    const std::string heightFile = heightSheetName(sheetFile);
    const auto path = folder / heightFile;
    // Checked before reading, so that a folder without the sheet gives an empty optional and not
    // an error.
    if (!files::exists(path)) {
        return std::nullopt;
    }
    auto sheet = readHeightSheet(files::readBytes(path), heightFile);
    if (auto* stop = std::get_if<Stop>(&sheet)) {
        return std::move(*stop);
    }
    return std::move(std::get<HeightSheet>(sheet));
}

OrStop<std::vector<LegObservations>> heightLegsOf(const HeightSheet& sheet,
                                                  const Traverse& traverse,
                                                  std::string_view sheetFile) {
    return legObservationsOf(sheet, traverse.pointNames(), heightSheetName(sheetFile), sheetFile);
}

OrStop<std::optional<std::vector<LegObservations>>> readFolderHeightLegs(
    const std::filesystem::path& folder, const Traverse& traverse, std::string_view sheetFile) {
    auto sheet = readFolderHeightSheet(folder, sheetFile);
    if (auto* stop = std::get_if<Stop>(&sheet)) {
        return std::move(*stop);
    }
    const auto& read = std::get<std::optional<HeightSheet>>(sheet);
    // Passes the absence on before `*read` is dereferenced; an empty optional here is still not a
    // Stop.
    if (!read) {
        return std::nullopt;
    }
    auto legs = heightLegsOf(*read, traverse, sheetFile);
    if (auto* stop = std::get_if<Stop>(&legs)) {
        return std::move(*stop);
    }
    return std::move(std::get<std::vector<LegObservations>>(legs));
}

OrStop<ClassicHeights> heightsOfTraverse(const Traverse& traverse,
                                         const std::vector<LegObservations>& legs,
                                         double toleranceCoefficient) {
    HeightTraverseInput input;
    // Lengths and observations are paired by index, so `legs` must follow the traverse's order and
    // hold no more legs than it has.
    for (std::size_t leg = 0; leg < legs.size(); ++leg) {
        input.lengths.push_back(traverse.distanceOf(leg));
    }
    input.legs = legs;
    input.startHeight = knownHeight(traverse.start);
    // The end's stored height counts only when the kind says the end is a known point.
    if (traverse.kind.endKnown()) {
        input.endHeight = knownHeight(traverse.end);
    }
    input.toleranceCoefficient = toleranceCoefficient;
    return classicHeights(input);
}

UncheckedHeights uncheckedHeightsOf(const Traverse& traverse) {
    // The start is tested first, so a traverse with neither height reports NoStartHeight. Call
    // this only when the heights are known to be unchecked: with both heights present it would
    // still answer NoEndHeight.
    if (!knownHeight(traverse.start)) {
        return UncheckedHeights::NoStartHeight;
    }
    return traverse.kind.openEnd ? UncheckedHeights::OpenEnd : UncheckedHeights::NoEndHeight;
}

std::vector<double> newPointHeights(const Traverse& traverse, const ClassicHeights& heights) {
    std::vector<double> result;
    // Index 0 is the start point. With 3 stations the loop covers points 1 to 3, and 1 to 4 when
    // the open end is a new point too.
    const std::size_t last = traverse.stations.size() + (traverse.kind.openEnd ? 1 : 0);
    for (std::size_t point = 1; point <= last; ++point) {
        result.push_back(heights.metres(heights.heights[point]));
    }
    return result;
}

}  // namespace pelgor
