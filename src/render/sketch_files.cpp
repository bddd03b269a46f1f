#include "render/sketch_files.hpp"

#include <QGuiApplication>
#include <memory>

#include "core/errors.hpp"
#include "render/sketch_image_export.hpp"
#include "render/sketch_page.hpp"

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
    if (png && !writeSketchPng(*png, sketch, title)) {
        throw IoError("Не удалось записать " + png->string());
    }
    if (svg && !writeSketchSvg(*svg, sketch, title)) {
        throw IoError("Не удалось записать " + svg->string());
    }
}

}  // namespace pelgor
