#include "cli/report_tools.hpp"

#include "reports/printable_report.hpp"
#include "reports/report_header_file.hpp"

namespace pelgor {

namespace {

struct HeaderOption {
    std::string_view name;
    HeaderItem item;
    std::string_view help;
};

constexpr HeaderOption HeaderOptions[] = {
    {"--object", HeaderItem::Object, "объект (по умолчанию текст поля «Объект:»)"},
    {"--location", HeaderItem::Location,
     "расположение объекта (по умолчанию текст поля «Расположение объекта:»)"},
    {"--customer", HeaderItem::Customer, "заказчик (по умолчанию «ООО Строители»)"},
    {"--contractor", HeaderItem::Contractor, "подрядчик (по умолчанию «ИП Образцов Н.Н.»)"},
    {"--contract", HeaderItem::Contract, "договор (по умолчанию текст поля «Договор:»)"},
    {"--instrument-model", HeaderItem::InstrumentModel,
     "прибор (по умолчанию «Прибор: Leica TCR 405 Pover, s/n»)"},
    {"--instrument", HeaderItem::Instrument,
     "заводской номер и год выпуска прибора (по умолчанию «635246, 2008 г.в.»)"},
    {"--coordinate-system", HeaderItem::CoordinateSystem,
     "система координат (по умолчанию «МСК 74-2»)"},
    {"--height-system", HeaderItem::HeightSystem,
     "система высот (по умолчанию «Балтийская 1977 г.»)"},
    {"--computed-by", HeaderItem::ComputedBy, "вычислил (по умолчанию «_____________»)"},
    {"--checked-by", HeaderItem::CheckedBy, "проверил (по умолчанию «Н.Н. Образцов»)"},
};

}  // namespace

std::vector<CliOption> reportHeaderOptions() {
    std::vector<CliOption> options;
    for (const HeaderOption& option : HeaderOptions) {
        options.push_back({option.name, OptionKind::Value, std::string(option.help)});
    }
    return options;
}

ReportHeader reportHeaderOf(const CliContext& context) {
    ReportHeader header = initialReportHeader();
    if (const auto warning = loadReportHeaderFile(header, context.form.session.WorkingDirectory)) {
        context.form.window.inform(*warning);
    }
    for (const HeaderOption& option : HeaderOptions) {
        if (auto text = context.invocation.text(option.name)) {
            header[option.item] = std::move(*text);
        }
    }
    return header;
}

CommandResult printableReportRow(CliContext& context) {
    return writePrintableReport(context.form, reportHeaderOf(context));
}

}  // namespace pelgor
