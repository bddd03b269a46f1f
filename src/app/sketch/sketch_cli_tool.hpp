#pragma once

#include <iosfwd>
#include <span>
#include <string_view>

namespace pelgor {

// pelgor-cli sketch DIR [--png FILE] [--svg FILE], at least one file: the
// sketch of the traverse computed in DIR drawn off screen.
int drawSketchTool(std::span<const std::string_view> arguments, std::ostream& out,
                   std::ostream& messages);

}  // namespace pelgor
