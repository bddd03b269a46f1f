#include "cli/sketch_tool.hpp"

#include <ostream>

#include "render/sketch_files.hpp"
#include "traverse_tools/folder_traverse.hpp"

namespace pelgor {

CommandResult drawSketch(CliContext& context) {
    const auto png = context.invocation.file("--png");
    const auto svg = context.invocation.file("--svg");
    writeSketchFiles(
        computeFolderTraverse(context.form.session.WorkingDirectory, defaultTolerances()), png,
        svg);
    for (const auto& file : {png, svg}) {
        if (file) {
            context.out << file->string() << '\n';
        }
    }
    return CommandResult::Completed;
}

}  // namespace pelgor
