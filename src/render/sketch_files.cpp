/*
 * Draws a traverse's sketch into the picture files asked for. drawFolderSketch computes the
 * traverse from its folder and hands it to writeSketchFiles, which renders each picture to bytes
 * and commits them through one write plan.
 */
#include "render/sketch_files.hpp"

#include <utility>

#include "core/errors.hpp"
#include "core/write_plan.hpp"
#include "render/offscreen_application.hpp"
#include "render/sketch_image_export.hpp"
#include "render/sketch_page.hpp"
#include "traverse_tools/folder_traverse.hpp"

namespace pelgor {

void writeSketchFiles(const ComputedTraverse& computed,
                      const std::optional<std::filesystem::path>& png,
                      const std::optional<std::filesystem::path>& svg) {
    // Has to come before the pictures are drawn and stay until they are done, as their text needs
    // fonts.
    const OffscreenApplication application;
    const TraverseSketch sketch = sketchOf(computed);
    const SketchTitle title{"", todayText()};
    // Both pictures drawn and checked before either replaces its file.
    files::WritePlan plan;
    if (png) {
        plan.add(*png, sketchPngBytes(*png, sketch, title), files::AtLink::Output);
    }
    if (svg) {
        plan.add(*svg, sketchSvgBytes(*svg, sketch, title), files::AtLink::Output);
    }
    plan.commit();
}

OrStop<std::vector<std::filesystem::path>> drawFolderSketch(const SketchRequest& request) {
    auto computed = computeFolderTraverse(request.folder, defaultTolerances(), request.openEnd);
    // A stop returns before anything is drawn, so no picture is touched.
    if (auto* stop = std::get_if<Stop>(&computed)) {
        return std::move(*stop);
    }
    writeSketchFiles(std::get<ComputedTraverse>(computed), request.png, request.svg);
    std::vector<std::filesystem::path> written;
    // Reached only when the commit did not throw; PNG comes before SVG.
    for (const auto& file : {request.png, request.svg}) {
        if (file) {
            written.push_back(*file);
        }
    }
    return written;
}

}  // namespace pelgor
