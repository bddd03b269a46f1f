#include "cli/cli_tools.hpp"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <ostream>
#include <string>

#include "cli/cli_commands.hpp"
#include "cli/cli_dispatcher.hpp"
#include "core/errors.hpp"
#include "traverse_tools/blunder_location.hpp"
#include "traverse_tools/csv_export.hpp"
#include "traverse_tools/dxf_export.hpp"
#include "traverse_tools/finding_text.hpp"

namespace pelgor {

namespace {

int usage(std::ostream& messages, const std::string& problem) {
    messages << "pelgor-cli: " << problem << "\nСправка: pelgor-cli --help\n";
    return CliUsage;
}

// The folder's traverse, or the status when the folder or a file fails.
std::optional<TraverseRecord> readRecord(std::string_view folder, std::ostream& messages,
                                         int& status) {
    std::error_code error;
    if (!std::filesystem::is_directory(std::filesystem::path(folder), error)) {
        messages << "Каталог \"" << folder << "\" не найден\n";
        status = CliFailed;
        return std::nullopt;
    }
    try {
        return readTraverseRecord(std::filesystem::path(folder));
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
    bool csv = false;
    bool dxf = false;
    bool control = false;
    std::string_view folder;
    for (const std::string_view argument : arguments) {
        if (argument == "--csv") {
            csv = true;
        } else if (argument == "--dxf") {
            dxf = true;
        } else if (argument == "--control") {
            control = true;
        } else if (argument.starts_with("--")) {
            return usage(messages,
                         "неизвестный параметр " + std::string(argument) + " команды export");
        } else if (folder.empty()) {
            folder = argument;
        } else {
            return usage(messages, "лишний аргумент " + std::string(argument));
        }
    }
    if (folder.empty()) {
        return usage(messages, "не указан каталог");
    }
    int status = CliCompleted;
    const auto record = readRecord(folder, messages, status);
    if (!record) {
        return status;
    }
    const bool both = !csv && !dxf;
    try {
        if (csv || both) {
            out << writeTraverseCsv(std::filesystem::path(folder), *record, control).string()
                << '\n';
        }
        if (dxf || both) {
            out << writeTraverseDxf(std::filesystem::path(folder), *record).string() << '\n';
        }
    } catch (const IoError& e) {
        messages << e.what() << '\n';
        return CliFailed;
    }
    return CliCompleted;
}

int runDiagnoseTool(std::span<const std::string_view> arguments, std::ostream& out,
                    std::ostream& messages) {
    BlunderTolerances tolerances;
    std::string_view folder;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i];
        if (argument == "--angular" || argument == "--abs") {
            double& value = argument == "--abs" ? tolerances.absolute : tolerances.angularFactor;
            if (i + 1 >= arguments.size() || !readNumber(arguments[i + 1], value)) {
                return usage(messages, "у параметра " + std::string(argument) + " нет числа");
            }
            ++i;
        } else if (argument.starts_with("--")) {
            return usage(messages,
                         "неизвестный параметр " + std::string(argument) + " команды diagnose");
        } else if (folder.empty()) {
            folder = argument;
        } else {
            return usage(messages, "лишний аргумент " + std::string(argument));
        }
    }
    if (folder.empty()) {
        return usage(messages, "не указан каталог");
    }
    int status = CliCompleted;
    const auto record = readRecord(folder, messages, status);
    if (!record) {
        return status;
    }
    for (const auto& line : findingLines(locateBlunder(*record, tolerances))) {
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
