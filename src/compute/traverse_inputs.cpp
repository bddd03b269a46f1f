#include "compute/traverse_inputs.hpp"

#include <algorithm>
#include <initializer_list>
#include <utility>

#include "core/file_system.hpp"
#include "files/file_digest.hpp"
#include "files/file_names.hpp"
#include "files/folder_traverse_reading.hpp"
#include "files/sheet_reading.hpp"

namespace pelgor {

Traverse readTraverseSheet(const std::filesystem::path& folder, const NormalizedInputs& inputs) {
    SheetLayout layout;
    layout.start = inputs.start;
    layout.end = inputs.end;
    layout.stationCount = static_cast<std::size_t>(std::max(inputs.stationCount, 0));
    return readSheet(folder / SheetFile, layout);
}

CatalogueLookups controlPointLookups(const std::filesystem::path& folder,
                                     const NormalizedInputs& inputs, const Traverse& traverse) {
    const auto file = folder / CatalogueFile;
    std::string bytes = files::readBytes(file);
    // The catalogue the normalization has just written is known to be in
    // the normal layout: only the matching records need reading.
    const auto layout = holdsNormalizedBytes(inputs.catalogue, file, bytes)
                            ? CatalogueLookups::Layout::Normal
                            : CatalogueLookups::Layout::AsFound;
    return CatalogueLookups(
        std::move(bytes), std::string(CatalogueFile),
        std::initializer_list<std::string_view>{traverse.startOrientation.name, traverse.start.name,
                                                traverse.end.name, traverse.endOrientation.name},
        layout);
}

bool lookUpControlPoints(InputFrontEnd& frontEnd, const CatalogueLookups& catalogue,
                         std::span<ControlPoint* const> points) {
    if (const auto missing = lookUpControlPoints(catalogue, points)) {
        frontEnd.inform(missing->message);
        return false;
    }
    return true;
}

std::optional<Traverse> readNormalizedTraverse(const std::filesystem::path& folder,
                                               InputFrontEnd& frontEnd) {
    const auto inputs = frontEnd.normalizeInputs();
    if (!inputs) {
        return std::nullopt;
    }
    if (const auto missing = missingTraverseFile(folder)) {
        frontEnd.inform(missing->message);
        return std::nullopt;
    }
    Traverse traverse = readTraverseSheet(folder, *inputs);
    if (traverse.kind != TraverseKind{}) {
        frontEnd.inform(std::string(KindNotComputedYetMessage));
        return std::nullopt;
    }
    const CatalogueLookups catalogue = controlPointLookups(folder, *inputs, traverse);
    if (!lookUpControlPoints(frontEnd, catalogue, controlPointsOf(traverse))) {
        return std::nullopt;
    }
    return traverse;
}

}  // namespace pelgor
