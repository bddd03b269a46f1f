#include "cli/cli_tools.hpp"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <ostream>
#include <string>

#include "cli/cli_commands.hpp"
#include "cli/cli_dispatcher.hpp"
#include "cli/tool_arguments.hpp"
#include "core/errors.hpp"
#include "traverse_tools/blunder_location.hpp"
#include "traverse_tools/csv_export.hpp"
#include "traverse_tools/dxf_export.hpp"
#include "traverse_tools/finding_text.hpp"
#include "traverse_tools/folder_traverse.hpp"
#include "traverse_tools/traverse_points.hpp"

namespace pelgor {

namespace {

// The folder's traverse, or the status when the folder or a file fails.
std::optional<ComputedTraverse> readTraverse(std::string_view folder,
                                             const Tolerances& tolerances, std::ostream& messages,
                                             int& status) {
    std::error_code error;
    if (!std::filesystem::is_directory(std::filesystem::path(folder), error)) {
        messages << "Каталог \"" << folder << "\" не найден\n";
        status = CliFailed;
        return std::nullopt;
    }
    try {
        return computeFolderTraverse(std::filesystem::path(folder), tolerances);
    } catch (const IoError& e) {
        messages << e.what() << '\n';
        status = CliFailed;
        return std::nullopt;
    }
}

bool readNumber(std::string_view text, double& value) {
    std::string copy(text);
    std::replace(copy.begin(), copy.end(), ',', '.');
    const auto [end, error] = std::from_chars(copy.data(), copy.data() + copy.size(), value);
    return error == std::errc{} && end == copy.data() + copy.size();
}

}  // namespace

int runExportTool(std::span<const std::string_view> arguments, std::ostream& out,
                  std::ostream& messages) {
    const auto read =
        readToolArguments(arguments, {"export", {"--csv", "--dxf", "--control"}, {}, ""}, messages);
    if (!read) {
        return CliUsage;
    }
    const bool csv = read->has("--csv");
    const bool dxf = read->has("--dxf");
    const bool control = read->has("--control");
    const std::string_view folder = read->folder;
    int status = CliCompleted;
    // The coordinates do not depend on the tolerances.
    const auto computed = readTraverse(folder, defaultTolerances(), messages, status);
    if (!computed) {
        return status;
    }
    const TraversePoints points = traversePoints(*computed);
    const bool both = !csv && !dxf;
    try {
        if (csv || both) {
            out << writeTraverseCsv(std::filesystem::path(folder), points, control).string()
                << '\n';
        }
        if (dxf || both) {
            out << writeTraverseDxf(std::filesystem::path(folder), points).string() << '\n';
        }
    } catch (const IoError& e) {
        messages << e.what() << '\n';
        return CliFailed;
    }
    return CliCompleted;
}

int runDiagnoseTool(std::span<const std::string_view> arguments, std::ostream& out,
                    std::ostream& messages) {
    const auto read =
        readToolArguments(arguments, {"diagnose", {}, {"--angular", "--abs"}, "числа"}, messages);
    if (!read) {
        return CliUsage;
    }
    Tolerances tolerances = defaultTolerances();
    for (const auto& [option, text] : read->values) {
        double& value = option == "--abs" ? tolerances.absolute : tolerances.angularFactor;
        if (!readNumber(text, value)) {
            return usageError(messages, "у параметра " + std::string(option) + " нет числа");
        }
    }
    const std::string_view folder = read->folder;
    int status = CliCompleted;
    const auto computed = readTraverse(folder, tolerances, messages, status);
    if (!computed) {
        return status;
    }
    for (const auto& line : findingLines(locateBlunder(*computed))) {
        out << line << '\n';
    }
    return CliCompleted;
}

namespace {

CliTool sketchDrawingTool = nullptr;

}  // namespace

int runSketchTool(std::span<const std::string_view> arguments, std::ostream& out,
                  std::ostream& messages) {
    if (!sketchDrawingTool) {
        messages << "pelgor-cli собран без окна Pelgor: схема хода недоступна\n";
        return CliFailed;
    }
    return sketchDrawingTool(arguments, out, messages);
}

void setSketchDrawingTool(CliTool tool) {
    sketchDrawingTool = tool;
}

}  // namespace pelgor
