#include "cli/sketch_tool.hpp"

#include <ostream>

#include "render/sketch_files.hpp"
#include "traverse_tools/folder_traverse.hpp"

namespace pelgor {

CommandResult drawSketch(CliContext& context) {
    const auto png = context.invocation.file("--png");
    const auto svg = context.invocation.file("--svg");
    const std::filesystem::path folder = context.form.session.WorkingDirectory;
    writeSketchFiles(computeFolderTraverse(folder, defaultTolerances()), folder, png, svg);
    for (const auto& file : {png, svg}) {
        if (file) {
            context.out << file->string() << '\n';
        }
    }
    return CommandResult::Completed;
}

}  // namespace pelgor
