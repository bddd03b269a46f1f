#pragma once

#include <iosfwd>
#include <span>
#include <string_view>

namespace pelgor {

// pelgor-cli export DIR [--csv] [--dxf] [--control]: the exchange files of
// the traverse computed in DIR (both when neither is asked for).
int runExportTool(std::span<const std::string_view> arguments, std::ostream& out,
                  std::ostream& messages);

// pelgor-cli diagnose DIR [--angular N] [--abs M]: the blunder finding as text.
int runDiagnoseTool(std::span<const std::string_view> arguments, std::ostream& out,
                    std::ostream& messages);

// pelgor-cli sketch DIR [--png FILE] [--svg FILE]: drawing needs the window's
// toolkit, so the drawing tool is handed in by a pelgor-cli built with it;
// without one the command says it is not available.
int runSketchTool(std::span<const std::string_view> arguments, std::ostream& out,
                  std::ostream& messages);
void setSketchDrawingTool(int (*tool)(std::span<const std::string_view> arguments,
                                      std::ostream& out, std::ostream& messages));

}  // namespace pelgor
