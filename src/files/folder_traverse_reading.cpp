#include "files/folder_traverse_reading.hpp"

#include <string>
#include <utility>

#include "core/errors.hpp"
#include "core/file_system.hpp"
#include "core/text.hpp"
#include "files/file_names.hpp"
#include "files/sheet_reading.hpp"
#include "traverse/kind_texts.hpp"
#include "traverse/sheet_layout.hpp"
#include "traverse/traverse_walk.hpp"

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

}  // namespace

std::optional<Stop> missingTraverseFile(const std::filesystem::path& folder) {
    std::string message;
    for (const std::string_view name : {CatalogueFile, SheetFile}) {
        if (!files::exists(folder / name)) {
            message +=
                (message.empty() ? "" : "\n") + ("В каталоге нет файла " + std::string(name));
        }
    }
    if (message.empty()) {
        return std::nullopt;
    }
    return Stop{message + "\n" + std::string(MissingTraverseFileHint)};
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

OrStop<Traverse> readNormalFolderTraverse(const std::filesystem::path& folder, bool openEnd) {
    if (auto missing = missingTraverseFile(folder)) {
        return *std::move(missing);
    }
    std::string bytes = files::readBytes(folder / SheetFile);
    const auto layout = layoutOfNormalSheet(bytes);
    if (!layout) {
        return Stop{sheetStructureMessage(lineCountOf(bytes)) + "\n" + std::string(ComputeFirst)};
    }
    Traverse traverse;
    try {
        traverse = readSheet(std::move(bytes), std::string(SheetFile), *layout);
    } catch (const IoError& error) {
        // A computation would refuse the line too, saying more.
        throw IoError(std::string(error.what()) + "\n" + std::string(ComputeFirst));
    }
    const CatalogueLookups catalogue(folder / CatalogueFile,
                                     {traverse.startOrientation.name, traverse.start.name,
                                      traverse.end.name, traverse.endOrientation.name});
    if (traverse.kind.end == EndKind::Coordinates && openEnd &&
        !catalogue.find(traverse.end.name)) {
        traverse.kind.openEnd = true;
    }
    if (auto missing = lookUpControlPoints(catalogue, traverse.knownPoints())) {
        // Only the end point is missing where an open end could stand.
        if (traverse.kind.end == EndKind::Coordinates && traverse.kind.startOriented() &&
            missing->message == pointNotFoundMessage(traverse.end.name)) {
            missing->message += "\n" + openEndOptionHint(traverse.end.name);
        }
        return *std::move(missing);
    }
    if (auto refusal = orientationRefusal(traverse)) {
        return Stop{*std::move(refusal)};
    }
    return traverse;
}

}  // namespace pelgor
