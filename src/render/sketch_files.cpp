#include "render/sketch_files.hpp"

#include "core/errors.hpp"
#include "render/offscreen_application.hpp"
#include "render/sketch_image_export.hpp"
#include "render/sketch_page.hpp"

namespace pelgor {

void writeSketchFiles(const ComputedTraverse& computed, const std::filesystem::path& folder,
                      const std::optional<std::filesystem::path>& png,
                      const std::optional<std::filesystem::path>& svg) {
    const OffscreenApplication application;
    const TraverseSketch sketch = sketchOf(computed);
    const SketchTitle title{"", folder.string(), todayText()};
    if (png && !writeSketchPng(*png, sketch, title)) {
        throw IoError("Не удалось записать " + png->string());
    }
    if (svg && !writeSketchSvg(*svg, sketch, title)) {
        throw IoError("Не удалось записать " + svg->string());
    }
}

}  // namespace pelgor
