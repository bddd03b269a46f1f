#include "files/folder_traverse_reading.hpp"

#include <cstdint>
#include <string>
#include <utility>

#include "core/errors.hpp"
#include "core/file_system.hpp"
#include "core/text.hpp"
#include "files/file_names.hpp"
#include "files/sheet_normalization.hpp"
#include "files/sheet_reading.hpp"

namespace pelgor {

namespace {

constexpr std::string_view ComputeFirst =
    "Выполните вычисление (\"ВЫЧИСЛИТЬ в файл Pelgor.txt\") и повторите";

// The stations of a sheet in the normal layout, which has 2k + 5 lines and
// no empty one; nothing for a sheet in another layout.
std::optional<std::int32_t> normalStationCount(std::string_view bytes, std::size_t& lineCount) {
    LineCursor lines(bytes);
    std::string_view line;
    lineCount = 0;
    bool emptyLine = false;
    while (lines.next(line)) {
        ++lineCount;
        emptyLine = emptyLine || trimmed(line).empty();
    }
    if (lineCount < 5 || lineCount % 2 == 0 || emptyLine) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>((lineCount - 5) / 2);
}

}  // namespace

std::optional<Stop> missingTraverseFile(const std::filesystem::path& folder) {
    for (const std::string_view name : {CatalogueFile, SheetFile}) {
        if (!files::exists(folder / name)) {
            return Stop{"В каталоге нет файла " + std::string(name)};
        }
    }
    return std::nullopt;
}

std::array<ControlPoint*, 4> controlPointsOf(Traverse& traverse) {
    return {&traverse.startOrientation, &traverse.start, &traverse.end, &traverse.endOrientation};
}

std::optional<Stop> lookUpControlPoints(const CatalogueLookups& catalogue,
                                        std::span<ControlPoint* const> points) {
    for (ControlPoint* point : points) {
        const auto found = catalogue.find(point->name);
        if (!found) {
            return Stop{pointNotFoundMessage(point->name)};
        }
        point->x = found->x;
        point->y = found->y;
        point->h = found->h;
    }
    return std::nullopt;
}

OrStop<Traverse> readNormalFolderTraverse(const std::filesystem::path& folder) {
    if (auto missing = missingTraverseFile(folder)) {
        return *std::move(missing);
    }
    std::string bytes = files::readBytes(folder / SheetFile);
    std::size_t lineCount = 0;
    const auto stations = normalStationCount(bytes, lineCount);
    if (!stations) {
        return Stop{sheetStructureMessage(lineCount) + "\n" + std::string(ComputeFirst)};
    }
    Traverse traverse;
    try {
        traverse = readSheet(std::move(bytes), std::string(SheetFile), *stations);
    } catch (const IoError& error) {
        // A computation would refuse the line too, saying more.
        throw IoError(std::string(error.what()) + "\n" + std::string(ComputeFirst));
    }
    const CatalogueLookups catalogue(folder / CatalogueFile,
                                     {traverse.startOrientation.name, traverse.start.name,
                                      traverse.end.name, traverse.endOrientation.name});
    if (auto missing = lookUpControlPoints(catalogue, controlPointsOf(traverse))) {
        return *std::move(missing);
    }
    return traverse;
}

}  // namespace pelgor
