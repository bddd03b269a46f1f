#include "traverse_tools/folder_traverse.hpp"

#include <string>
#include <utility>

#include "core/errors.hpp"
#include "files/folder_traverse_reading.hpp"

namespace pelgor {

OrStop<ComputedTraverse> computeFolderTraverse(const std::filesystem::path& folder,
                                               const Tolerances& tolerances, bool openEnd) {
    OrStop<Traverse> traverse = readNormalFolderTraverse(folder, openEnd);
    if (auto* stop = std::get_if<Stop>(&traverse)) {
        return std::move(*stop);
    }
    auto computed = adjustByCompassRule(std::get<Traverse>(traverse), tolerances);
    if (!computed) {
        return Stop{std::string(ZeroLengthTraverseMessage)};
    }
    for (const StageResult* stage :
         {&computed->angular, &computed->increments, &computed->adjustment}) {
        if (!isFinite(stage->walk) || !isFinite(*stage)) {
            throw IoError("Ошибка ввода-вывода: " + std::string(OverflowingTraverseMessage));
        }
    }
    return std::move(*computed);
}

}  // namespace pelgor
