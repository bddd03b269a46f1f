#include "cli/cli_tools.hpp"

#include <ostream>
#include <string>

#include "compute/diagnosis_command.hpp"
#include "compute/export_command.hpp"
#include "form_commands/computation_button.hpp"

namespace pelgor {

namespace {

std::filesystem::path folderOf(const CliContext& context) {
    return context.form.session.WorkingDirectory;
}

}  // namespace

Tolerances tolerancesOf(const CliInvocation& invocation) {
    Tolerances tolerances = defaultTolerances();
    tolerances.angularFactor = invocation.number("--angular").value_or(tolerances.angularFactor);
    tolerances.absolute = invocation.number("--abs").value_or(tolerances.absolute);
    tolerances.relativeDenominator =
        invocation.number("--rel").value_or(tolerances.relativeDenominator);
    tolerances.heightFactor = invocation.number("--height").value_or(tolerances.heightFactor);
    return tolerances;
}

CommandResult showWritten(CliContext& context,
                          const OrStop<std::vector<std::filesystem::path>>& written) {
    if (const auto* stop = std::get_if<Stop>(&written)) {
        context.form.window.inform(stop->message);
        return CommandResult::Stopped;
    }
    for (const auto& file : std::get<std::vector<std::filesystem::path>>(written)) {
        context.out << file.string() << '\n';
    }
    return CommandResult::Completed;
}

CommandResult computeRow(CliContext& context) {
    return computeCoordinates(context.form, tolerancesOf(context.invocation));
}

CommandResult exportRow(CliContext& context) {
    const CliInvocation& invocation = context.invocation;
    ExportRequest request;
    request.folder = folderOf(context);
    for (const ExportFormat& format : exportFormats()) {
        if (invocation.has(format.option)) {
            request.formats.push_back(&format);
        }
    }
    request.withControlPoints = invocation.has("--control");
    request.adjustment = invocation.has("--adjusted") ? ExportedAdjustment::LeastSquares
                                                      : ExportedAdjustment::CompassRule;
    request.openEnd = invocation.has(OpenEndOption);
    return showWritten(context, exportTraverse(request));
}

CommandResult diagnoseRow(CliContext& context) {
    const auto lines = diagnoseTraverse({folderOf(context), tolerancesOf(context.invocation),
                                         context.invocation.has(OpenEndOption)});
    if (const auto* stop = std::get_if<Stop>(&lines)) {
        context.form.window.inform(stop->message);
        return CommandResult::Stopped;
    }
    for (const auto& line : std::get<std::vector<std::string>>(lines)) {
        context.out << line << '\n';
    }
    return CommandResult::Completed;
}

}  // namespace pelgor
