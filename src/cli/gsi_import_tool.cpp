#include "cli/gsi_import_tool.hpp"

#include <ostream>

#include "core/number_format.hpp"
#include "core/text.hpp"
#include "gsi_import/gsi_import_command.hpp"

namespace pelgor {

namespace {

std::string byDefault(double value, int decimals) {
    return " (по умолчанию " + formatFixed(value, decimals) + ")";
}

// "A,B,C" as its names; blanks around a name are dropped.
std::vector<std::string> routeOf(std::string_view text) {
    std::vector<std::string> route;
    while (!text.empty()) {
        const std::size_t comma = text.find(',');
        route.emplace_back(trimmed(text.substr(0, comma)));
        text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
    }
    return route;
}

}  // namespace

std::vector<CliOption> gsiImportOptions() {
    const gsi::GsiLimits limits;
    return {
        {"--start-orientation", OptionKind::Text,
         "ориентирный пункт начала хода, когда первая станция видит несколько пунктов, не "
         "являющихся станциями"},
        {"--end-orientation", OptionKind::Text, "то же для конца хода, на последней станции"},
        {"--route", OptionKind::Text,
         "станции хода по порядку через запятую (А,Б,В), когда постановки прибора образуют "
         "сеть или станция занята прибором не один раз"},
        {"--max-collimation", OptionKind::Number,
         "допуск коллимационной ошибки приема, сек." + byDefault(limits.collimation, 0)},
        {"--max-index", OptionKind::Number,
         "допуск места зенита приема, сек." + byDefault(limits.indexError, 0)},
        {"--max-spread", OptionKind::Number,
         "допуск расхождения углов из разных приемов, сек." + byDefault(limits.spread, 0)},
        {"--max-leg-difference", OptionKind::Number,
         "допуск расхождения линии, измеренной с двух концов, м" +
             byDefault(limits.legDifference, 3)},
    };
}

CommandResult importGsiTool(CliContext& context) {
    const CliInvocation& invocation = context.invocation;
    RawImportRequest request;
    request.folder = context.form.session.WorkingDirectory;
    request.rawFile = std::filesystem::absolute(invocation.arguments.front());
    request.orientation = {invocation.text("--start-orientation"),
                           invocation.text("--end-orientation"),
                           routeOf(invocation.text("--route").value_or(""))};
    gsi::GsiLimits& limits = request.limits;
    limits.collimation = invocation.number("--max-collimation").value_or(limits.collimation);
    limits.indexError = invocation.number("--max-index").value_or(limits.indexError);
    limits.spread = invocation.number("--max-spread").value_or(limits.spread);
    limits.legDifference = invocation.number("--max-leg-difference").value_or(limits.legDifference);
    std::vector<std::filesystem::path> written;
    const CommandResult result = runRawImport(context.form, request, &written);
    for (const auto& file : written) {
        context.out << file.string() << '\n';
    }
    return result;
}

}  // namespace pelgor
