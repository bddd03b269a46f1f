#include "cli/adjust_tool.hpp"

#include <filesystem>
#include <ostream>
#include <string>

#include "cli/cli_dispatcher.hpp"
#include "cli/console_window.hpp"
#include "cli/tool_arguments.hpp"
#include "commands/handler_table.hpp"
#include "compute/adjustment_command.hpp"
#include "compute/adjustment_listing.hpp"
#include "core/entry_number.hpp"
#include "core/errors.hpp"
#include "core/working_directory.hpp"

namespace pelgor {

namespace {

// The weights of the command line: the tolerances' defaults, overridden by
// the weights given. Nothing when an option holds no finite number.
std::optional<AdjustmentWeights> weightsOf(const ToolArguments& read, std::ostream& messages) {
    Tolerances tolerances = defaultTolerances();
    AdjustmentWeights given;
    const std::pair<std::string_view, double*> numbers[] = {
        {"--angular", &tolerances.angularFactor},   {"--abs", &tolerances.absolute},
        {"--rel", &tolerances.relativeDenominator}, {"--sigma-angle", &given.angle},
        {"--sigma-distance", &given.distanceA},     {"--sigma-ppm", &given.distancePpm}};
    for (const auto& [option, value] : numbers) {
        if (const auto text = read.value(option)) {
            const auto number = parseEntryNumber(*text, regionalDecimalSeparator());
            if (!number) {
                usageError(messages, "у параметра " + std::string(option) + " не число: \"" +
                                         std::string(*text) + "\"");
                return std::nullopt;
            }
            *value = *number;
        }
    }
    AdjustmentWeights weights = defaultWeights(tolerances);
    if (read.value("--sigma-angle")) {
        weights.angle = given.angle;
    }
    if (read.value("--sigma-distance")) {
        weights.distanceA = given.distanceA;
    }
    if (read.value("--sigma-ppm")) {
        weights.distancePpm = given.distancePpm;
    }
    return weights;
}

}  // namespace

int runAdjustTool(std::span<const std::string_view> arguments, std::ostream& out,
                  std::ostream& messages) {
    const auto read = readToolArguments(arguments,
                                        {"adjust",
                                         {},
                                         {"--sigma-angle", "--sigma-distance", "--sigma-ppm",
                                          "--angular", "--abs", "--rel", "--json"},
                                         "значения"},
                                        messages);
    if (!read) {
        return CliUsage;
    }
    AdjustmentRequest request;
    if (const auto weights = weightsOf(*read, messages)) {
        request.weights = *weights;
    } else {
        return CliUsage;
    }
    if (const auto json = read->value("--json")) {
        request.json = std::filesystem::path(*json);
    }
    const std::filesystem::path folder(read->folder);
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error)) {
        messages << "Каталог \"" << read->folder << "\" не найден\n";
        return CliFailed;
    }
    ConsoleWindow window(messages, false);
    MainForm form(window, handlerTable());
    form.FormCreate();
    form.session.WorkingDirectory = std::filesystem::absolute(folder).lexically_normal().string();
    EnableSessionCommands(form);
    try {
        if (adjustFolderTraverse(form, request) == CommandResult::Stopped) {
            return CliStopped;
        }
    } catch (const IoError& e) {
        messages << e.what() << '\n';
        return CliFailed;
    } catch (const ConversionError& e) {
        messages << e.what() << '\n';
        return CliFailed;
    }
    out << form.file(AdjustmentListingFile).string() << '\n';
    if (request.json) {
        out << request.json->string() << '\n';
    }
    return CliCompleted;
}

}  // namespace pelgor
