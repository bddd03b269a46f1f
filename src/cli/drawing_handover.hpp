#pragma once

#include <span>
#include <string_view>

namespace pelgor {

// pelgor-cli itself loads no drawing library, so that the commands that draw
// nothing start as fast as the process can: `pdf`, `sketch` and the full
// --help belong to the drawing program installed beside it, which runs the
// same command table with them. True when this program runs the command
// line itself (the arguments without the program name).
bool runsWithoutDrawing(std::span<const std::string_view> arguments);

// Replaces this process by the drawing program with the same command line
// (`argv` as main got it). Returns only when it cannot be started, with the
// exit status after a message on standard error.
int handOverToDrawingProgram(char** argv);

}  // namespace pelgor
