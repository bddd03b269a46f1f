#include "cli/sketch_tool.hpp"

#include "cli/cli_tools.hpp"
#include "render/sketch_files.hpp"

namespace pelgor {

CommandResult sketchRow(CliContext& context) {
    const SketchRequest request{context.form.session.WorkingDirectory,
                                context.invocation.file("--png"), context.invocation.file("--svg"),
                                context.invocation.has(OpenEndOption)};
    return showWritten(context, drawFolderSketch(request));
}

}  // namespace pelgor
