#include "cli/sketch_tool.hpp"

#include <ostream>

#include "cli/cli_tools.hpp"
#include "render/sketch_files.hpp"

namespace pelgor {

CommandResult drawSketch(CliContext& context) {
    const auto png = context.invocation.file("--png");
    const auto svg = context.invocation.file("--svg");
    const auto computed = folderTraverse(context, defaultTolerances());
    if (!computed) {
        return CommandResult::Stopped;
    }
    writeSketchFiles(*computed, context.form.session.WorkingDirectory, png, svg);
    for (const auto& file : {png, svg}) {
        if (file) {
            context.out << file->string() << '\n';
        }
    }
    return CommandResult::Completed;
}

}  // namespace pelgor
