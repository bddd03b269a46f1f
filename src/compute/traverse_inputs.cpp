#include "compute/traverse_inputs.hpp"

#include <algorithm>
#include <initializer_list>
#include <utility>

#include "core/file_system.hpp"
#include "files/catalogue_normalization.hpp"
#include "files/file_names.hpp"
#include "files/folder_traverse_reading.hpp"
#include "files/sheet_reading.hpp"

namespace pelgor {

bool normalizeTraverseInputs(MainForm& form) {
    // A file that is missing is said by the presence check after; one the
    // normalization refuses stops the command here.
    for (const auto& [control, file] :
         {std::pair{Control::Button7, CatalogueFile}, std::pair{Control::Button8, SheetFile}}) {
        if (form.click(control) != CommandResult::Completed && files::exists(form.file(file))) {
            return false;
        }
    }
    return true;
}

bool traverseInputsPresent(MainForm& form) {
    if (const auto missing = missingTraverseFile(form.session.WorkingDirectory)) {
        form.window.inform(missing->message);
        return false;
    }
    return true;
}

Traverse readTraverseSheet(const MainForm& form) {
    SheetLayout layout;
    layout.start = form.session.SheetStart;
    layout.end = form.session.SheetEnd;
    layout.stationCount = static_cast<std::size_t>(std::max(form.session.StationCount, 0));
    return readSheet(form.file(SheetFile), layout);
}

CatalogueLookups controlPointLookups(const MainForm& form, const Traverse& traverse) {
    std::string bytes = files::readBytes(form.file(CatalogueFile));
    // The catalogue the normalization has just written is known to be in
    // the normal layout: only the matching records need reading.
    const auto layout = isLastNormalizedCatalogue(form, bytes) ? CatalogueLookups::Layout::Normal
                                                               : CatalogueLookups::Layout::AsFound;
    return CatalogueLookups(
        std::move(bytes), std::string(CatalogueFile),
        std::initializer_list<std::string_view>{traverse.startOrientation.name, traverse.start.name,
                                                traverse.end.name, traverse.endOrientation.name},
        layout);
}

bool lookUpControlPoints(Window& window, const CatalogueLookups& catalogue,
                         std::span<ControlPoint* const> points) {
    if (const auto missing = lookUpControlPoints(catalogue, points)) {
        window.inform(missing->message);
        return false;
    }
    return true;
}

std::optional<Traverse> readNormalizedTraverse(MainForm& form) {
    if (!normalizeTraverseInputs(form) || !traverseInputsPresent(form)) {
        return std::nullopt;
    }
    Traverse traverse = readTraverseSheet(form);
    if (traverse.kind != TraverseKind{}) {
        form.window.inform(std::string(KindNotComputedYetMessage));
        return std::nullopt;
    }
    const CatalogueLookups catalogue = controlPointLookups(form, traverse);
    if (!lookUpControlPoints(form.window, catalogue, controlPointsOf(traverse))) {
        return std::nullopt;
    }
    return traverse;
}

}  // namespace pelgor
