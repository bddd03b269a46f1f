#include "app/sketch/sketch_of_folder.hpp"

#include "traverse_tools/blunder_location.hpp"

namespace pelgor {

TraverseSketch sketchOfFolder(const std::filesystem::path& folder,
                              const BlunderTolerances& tolerances) {
    const TraverseRecord record = readTraverseRecord(folder);
    return buildSketch(record, locateBlunder(record, tolerances), SketchPageWidth,
                       SketchPageHeight);
}

}  // namespace pelgor
