#include "cli/pdf_tool.hpp"

#include <ostream>

#include "cli/cli_tools.hpp"
#include "cli/report_tools.hpp"
#include "render/computation_sheet_pdf.hpp"
#include "reports/report_header_fields.hpp"
#include "traverse_tools/folder_traverse.hpp"

namespace pelgor {

CommandResult writeSheetPdfCommand(CliContext& context) {
    Window& window = context.form.window;
    const auto computed = computeFolderTraverse(context.form.session.WorkingDirectory,
                                                tolerancesOf(context.invocation),
                                                context.invocation.has(OpenEndOption));
    if (const auto* stop = std::get_if<Stop>(&computed)) {
        window.inform(stop->message);
        return CommandResult::Stopped;
    }
    SheetPdfRequest request;
    request.header = reportHeaderFields(reportHeaderOf(context));
    request.folder = context.form.session.WorkingDirectory;
    request.file = context.invocation.file("--out").value_or(context.form.file(SheetPdfFile));
    const SheetPdfResult result = writeSheetPdf(std::get<ComputedTraverse>(computed), request);
    if (result.withoutAccuracy) {
        window.inform("Страница точности не выведена: " + *result.withoutAccuracy);
    }
    context.out << result.file.string() << '\n';
    return CommandResult::Completed;
}

}  // namespace pelgor
