#include "cli/network_tool.hpp"

#include <ostream>

#include "cli/adjust_tool.hpp"
#include "cli/cli_tools.hpp"
#include "network_command/network_command.hpp"

namespace pelgor {

CommandResult adjustSystemOfTraverses(CliContext& context) {
    const CliInvocation& invocation = context.invocation;
    NetworkRequest request;
    request.folder = context.form.session.WorkingDirectory;
    request.sheets = invocation.names;
    request.weights = weightsOf(invocation);
    request.tolerances = tolerancesOf(invocation);
    request.classic = invocation.has("--classic");
    request.csv = invocation.has("--csv");
    request.dxf = invocation.has("--dxf");
    request.json = invocation.file("--json");
    const NetworkOutcome outcome = adjustNetwork(request);
    if (const auto* refusal = std::get_if<SystemRefusal>(&outcome)) {
        context.form.window.inform(refusal->message);
        return CommandResult::Stopped;
    }
    const auto& result = std::get<NetworkResult>(outcome);
    if (!result.newPoints.empty()) {
        context.form.window.inform(result.newPoints);
    }
    if (result.notice) {
        context.form.window.inform(*result.notice);
    }
    for (const auto& path : result.written) {
        context.out << path.string() << '\n';
    }
    return CommandResult::Completed;
}

}  // namespace pelgor
