#include "compute/traverse_inputs.hpp"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <utility>

#include "core/file_system.hpp"
#include "files/file_digest.hpp"
#include "files/file_names.hpp"
#include "files/folder_traverse_reading.hpp"
#include "files/sheet_reading.hpp"
#include "traverse/traverse_walk.hpp"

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

namespace {

// An end by coordinates only is a known point when the catalogue holds it;
// otherwise the traverse is open when the user agrees.
bool settleCoordinateEnd(InputFrontEnd& frontEnd, const CatalogueLookups& catalogue,
                         Traverse& traverse, std::optional<bool>& openEndAnswer) {
    if (const auto found = catalogue.find(traverse.end.name)) {
        traverse.end.x = found->x;
        traverse.end.y = found->y;
        traverse.end.h = found->h;
        return true;
    }
    traverse.kind.openEnd = true;
    if (orientationRefusal(traverse)) {
        return true;  // told by the caller: nothing to ask
    }
    if (!openEndAnswer) {
        openEndAnswer = frontEnd.agreeToOpenEnd(traverse.end.name);
    }
    return *openEndAnswer;
}

}  // namespace

bool lookUpPointsBeforeTheWalk(InputFrontEnd& frontEnd, const CatalogueLookups& catalogue,
                               Traverse& traverse, std::optional<bool>& openEndAnswer) {
    Traverse& t = traverse;
    const auto lookUp = [&](std::initializer_list<ControlPoint*> points) {
        return lookUpControlPoints(frontEnd, catalogue,
                                   std::span<ControlPoint* const>(points.begin(), points.size()));
    };
    if (t.kind.startOriented() ? !lookUp({&t.startOrientation, &t.start}) : !lookUp({&t.start})) {
        return false;
    }
    if (t.kind.closed()) {
        t.end = t.start;  // the polygon closes on its start point
    } else if (t.kind.end == EndKind::Coordinates) {
        if (!settleCoordinateEnd(frontEnd, catalogue, t, openEndAnswer)) {
            return false;
        }
    } else if (!t.kind.startOriented() && !lookUp({&t.end, &t.endOrientation})) {
        return false;
    }
    if (const auto refusal = orientationRefusal(t)) {
        frontEnd.inform(*refusal);
        return false;
    }
    return true;
}

std::optional<NormalizedInputs> normalizeFolderInputs(const std::filesystem::path& folder,
                                                      InputFrontEnd& frontEnd) {
    if (const auto missing = missingTraverseFile(folder)) {
        frontEnd.inform(missing->message);
        return std::nullopt;
    }
    return frontEnd.normalizeInputs();
}

std::optional<Traverse> readNormalizedTraverse(const std::filesystem::path& folder,
                                               InputFrontEnd& frontEnd) {
    const auto inputs = normalizeFolderInputs(folder, frontEnd);
    if (!inputs) {
        return std::nullopt;
    }
    Traverse traverse = readTraverseSheet(folder, *inputs);
    const CatalogueLookups catalogue = controlPointLookups(folder, *inputs, traverse);
    std::optional<bool> openEndAnswer;
    if (!lookUpPointsBeforeTheWalk(frontEnd, catalogue, traverse, openEndAnswer)) {
        return std::nullopt;
    }
    if (traverse.kind == TraverseKind{} &&
        !lookUpControlPoints(frontEnd, catalogue,
                             std::array{&traverse.end, &traverse.endOrientation})) {
        return std::nullopt;
    }
    return traverse;
}

}  // namespace pelgor
