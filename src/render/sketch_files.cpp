#include "render/sketch_files.hpp"

#include <QGuiApplication>
#include <memory>
#include <utility>

#include "core/errors.hpp"
#include "render/sketch_image_export.hpp"
#include "render/sketch_page.hpp"
#include "traverse_tools/folder_traverse.hpp"

namespace pelgor {

namespace {

// Text needs fonts, which need an application: one off screen, so that no
// display is wanted, living while the sketch is drawn (none is made when the
// caller already has one).
class OffscreenApplication {
  public:
    OffscreenApplication() {
        if (QCoreApplication::instance() == nullptr) {
            if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
                qputenv("QT_QPA_PLATFORM", "offscreen");
            }
            application_ = std::make_unique<QGuiApplication>(argc_, argv_);
        }
    }

  private:
    int argc_ = 1;
    char name_[11] = "pelgor-cli";
    char* argv_[2] = {name_, nullptr};
    std::unique_ptr<QGuiApplication> application_;
};

}  // namespace

void writeSketchFiles(const ComputedTraverse& computed, const std::filesystem::path& folder,
                      const std::optional<std::filesystem::path>& png,
                      const std::optional<std::filesystem::path>& svg) {
    const OffscreenApplication application;
    const TraverseSketch sketch = sketchOf(computed);
    const SketchTitle title{"", folder.string(), todayText()};
    if (png) {
        writeSketchPng(*png, sketch, title);
    }
    if (svg) {
        writeSketchSvg(*svg, sketch, title);
    }
}

OrStop<std::vector<std::filesystem::path>> drawFolderSketch(const SketchRequest& request) {
    auto computed = computeFolderTraverse(request.folder, defaultTolerances());
    if (auto* stop = std::get_if<Stop>(&computed)) {
        return std::move(*stop);
    }
    writeSketchFiles(std::get<ComputedTraverse>(computed), request.folder, request.png,
                     request.svg);
    std::vector<std::filesystem::path> written;
    for (const auto& file : {request.png, request.svg}) {
        if (file) {
            written.push_back(*file);
        }
    }
    return written;
}

}  // namespace pelgor
