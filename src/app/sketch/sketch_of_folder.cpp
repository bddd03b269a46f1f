#include "app/sketch/sketch_of_folder.hpp"

#include "traverse_tools/blunder_location.hpp"

namespace pelgor {

TraverseSketch sketchOfFolder(const std::filesystem::path& folder) {
    const TraverseRecord record = readTraverseRecord(folder);
    return buildSketch(record, locateBlunder(record, {}), SketchPageWidth, SketchPageHeight);
}

}  // namespace pelgor
