#include "traverse_tools/folder_traverse.hpp"

#include <string>
#include <utility>

#include "compute/traverse_inputs.hpp"
#include "core/errors.hpp"
#include "core/file_system.hpp"
#include "core/text.hpp"
#include "files/file_names.hpp"
#include "files/point_lookup.hpp"
#include "files/sheet_reading.hpp"
#include "traverse/sheet_layout.hpp"

namespace pelgor {

namespace {

constexpr std::string_view ComputeFirst =
    "Выполните вычисление (\"ВЫЧИСЛИТЬ в файл Pelgor.txt\") и повторите";

std::size_t lineCountOf(std::string_view bytes) {
    LineCursor lines(bytes);
    std::string_view line;
    std::size_t count = 0;
    while (lines.next(line)) {
        ++count;
    }
    return count;
}

void lookUp(const CatalogueLookups& catalogue, ControlPoint& point) {
    const auto found = catalogue.find(point.name);
    if (!found) {
        throw IoError(pointNotFoundMessage(point.name));
    }
    point.x = found->x;
    point.y = found->y;
    point.h = found->h;
}

}  // namespace

ComputedTraverse computeFolderTraverse(const std::filesystem::path& folder,
                                       const Tolerances& tolerances) {
    const auto sheetFile = folder / SheetFile;
    const auto catalogueFile = folder / CatalogueFile;
    for (const auto& file : {catalogueFile, sheetFile}) {
        if (!files::exists(file)) {
            throw IoError("В каталоге нет файла " + file.filename().string());
        }
    }
    Traverse traverse;
    try {
        std::string bytes = files::readBytes(sheetFile);
        const auto layout = layoutOfNormalSheet(bytes);
        if (!layout) {
            throw IoError(sheetStructureMessage(lineCountOf(bytes)));
        }
        traverse = readSheet(std::move(bytes), std::string(SheetFile), *layout);
    } catch (const IoError& error) {
        throw IoError(std::string(error.what()) + "\n" + std::string(ComputeFirst));
    }
    if (traverse.kind != TraverseKind{}) {
        throw IoError(std::string(KindNotComputedYetMessage));
    }
    const CatalogueLookups catalogue(
        catalogueFile, {traverse.startOrientation.name, traverse.start.name, traverse.end.name,
                        traverse.endOrientation.name});
    for (ControlPoint* point :
         {&traverse.startOrientation, &traverse.start, &traverse.end, &traverse.endOrientation}) {
        lookUp(catalogue, *point);
    }
    auto computed = adjustByCompassRule(traverse, tolerances);
    if (!computed) {
        throw IoError(std::string(ZeroLengthTraverseMessage));
    }
    for (const StageResult* stage :
         {&computed->angular, &computed->increments, &computed->adjustment}) {
        if (!isFinite(stage->walk) || !isFinite(*stage)) {
            throw IoError(std::string(OverflowingTraverseMessage));
        }
    }
    return std::move(*computed);
}

}  // namespace pelgor
