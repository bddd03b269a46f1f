/*
 * Draws the traverse of a folder into a PNG, an SVG or both from the command line. Arguments and
 * folder are checked before the application is made, so a wrong call ends early with a usage or
 * failure code. The sketch is built once and serves both files.
 */
#include "app/sketch/sketch_cli_tool.hpp"

#include <QGuiApplication>
#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "app/sketch/sketch_image_export.hpp"
#include "app/sketch/sketch_of_folder.hpp"
#include "cli/cli_dispatcher.hpp"
#include "cli/tool_arguments.hpp"
#include "core/errors.hpp"
#include "traverse_tools/folder_traverse.hpp"

namespace pelgor {

namespace {

// Text needs fonts, which need an application: one off screen, so that no
// display is wanted, living while the sketch is drawn (none is made when the
// caller already has one).
class OffscreenApplication {
  public:
    // The platform variable is read when the application is constructed, so it has to be set
    // before; a value already in the environment is kept.
    OffscreenApplication() {
        if (QCoreApplication::instance() == nullptr) {
            if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
                qputenv("QT_QPA_PLATFORM", "offscreen");
            }
            application_ = std::make_unique<QGuiApplication>(argc_, argv_);
        }
    }

  private:
    // QGuiApplication keeps referring to argc and argv for its whole life. They are therefore
    // members declared before application_, which is destroyed first. The array holds the 10
    // characters of the name and the closing zero.
    int argc_ = 1;
    char name_[11] = "pelgor-cli";
    char* argv_[2] = {name_, nullptr};
    std::unique_ptr<QGuiApplication> application_;
};

}  // namespace

int drawSketchTool(std::span<const std::string_view> arguments, std::ostream& out,
                   std::ostream& messages) {
    const auto read =
        readToolArguments(arguments, {"sketch", {}, {"--png", "--svg"}, "файла"}, messages);
    if (!read) {
        return CliUsage;
    }
    const std::string_view folder = read->folder;
    std::optional<std::filesystem::path> png;
    std::optional<std::filesystem::path> svg;
    if (const auto file = read->value("--png")) {
        png = std::filesystem::path(*file);
    }
    if (const auto file = read->value("--svg")) {
        svg = std::filesystem::path(*file);
    }
    if (!png && !svg) {
        return usageError(messages, "не указан файл рисунка: --png или --svg");
    }
    std::error_code error;
    if (!std::filesystem::is_directory(std::filesystem::path(folder), error)) {
        messages << "Каталог \"" << folder << "\" не найден\n";
        return CliFailed;
    }
    // Has to be a named object outside the try block, so that it lives until the last file is
    // drawn.
    const OffscreenApplication application;
    try {
        const TraverseSketch sketch =
            sketchOf(computeFolderTraverse(std::filesystem::path(folder), defaultTolerances()));
        // PNG goes first, and each name is printed only after its file is written; if the SVG then
        // fails, the PNG has already been reported.
        for (const auto& [file, write] :
             {std::pair{png, &writeSketchPng}, std::pair{svg, &writeSketchSvg}}) {
            if (!file) {
                continue;
            }
            write(*file, sketch);
            out << file->string() << '\n';
        }
    } catch (const IoError& e) {
        messages << e.what() << '\n';
        return CliFailed;
    }
    return CliCompleted;
}

}  // namespace pelgor
