#include "traverse_tools/folder_traverse.hpp"

#include <string>
#include <utility>

#include "core/errors.hpp"
#include "core/file_system.hpp"
#include "core/text.hpp"
#include "files/file_names.hpp"
#include "files/point_lookup.hpp"
#include "files/sheet_normalization.hpp"
#include "files/sheet_reading.hpp"

namespace pelgor {

namespace {

constexpr std::string_view ComputeFirst =
    "Выполните вычисление (\"ВЫЧИСЛИТЬ в файл Pelgor.txt\") и повторите";

// The stations of a sheet in the normal layout, which has 2k + 5 lines and
// no empty one.
std::int32_t stationCountOf(std::string_view bytes) {
    LineCursor lines(bytes);
    std::string_view line;
    std::size_t count = 0;
    bool emptyLine = false;
    while (lines.next(line)) {
        ++count;
        emptyLine = emptyLine || trimmed(line).empty();
    }
    if (count < 5 || count % 2 == 0 || emptyLine) {
        throw IoError(sheetStructureMessage(count));
    }
    return static_cast<std::int32_t>((count - 5) / 2);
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
        const std::int32_t stations = stationCountOf(bytes);
        traverse = readSheet(std::move(bytes), std::string(SheetFile), stations);
    } catch (const IoError& error) {
        throw IoError(std::string(error.what()) + "\n" + std::string(ComputeFirst));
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
