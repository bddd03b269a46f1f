#include "reports/report_header_fields.hpp"

#include "core/text.hpp"

namespace pelgor {

namespace {

HeaderField fieldOf(const ReportHeader& header, std::string label, HeaderItem item) {
    static const ReportHeader initial = initialReportHeader();
    const std::string_view text = trimmed(header[item]);
    return {std::move(label), std::string(text), text == trimmed(initial[item])};
}

// The instrument as its two fields hold it: the model (typed after the
// caption "Прибор:", which the sheet prints as the line's label) and the
// serial number. It is a sample while the serial number is.
HeaderField instrumentField(const ReportHeader& header) {
    constexpr std::string_view Caption = "Прибор:";
    std::string_view model = trimmed(header[HeaderItem::InstrumentModel]);
    if (model.starts_with(Caption)) {
        model = trimmed(model.substr(Caption.size()));
    }
    HeaderField field = fieldOf(header, std::string(Caption), HeaderItem::Instrument);
    if (!model.empty()) {
        field.text = std::string(model) + " " + field.text;
    }
    return field;
}

}  // namespace

ReportHeaderFields reportHeaderFields(const ReportHeader& header) {
    ReportHeaderFields fields;
    fields.lines = {
        fieldOf(header, "Объект:", HeaderItem::Object),
        fieldOf(header, "Расположение объекта:", HeaderItem::Location),
        fieldOf(header, "Заказчик:", HeaderItem::Customer),
        fieldOf(header, "Подрядчик:", HeaderItem::Contractor),
        fieldOf(header, "Договор:", HeaderItem::Contract),
        instrumentField(header),
        fieldOf(header, "Система координат:", HeaderItem::CoordinateSystem),
        fieldOf(header, "Система высот:", HeaderItem::HeightSystem),
    };
    fields.computedBy = fieldOf(header, "Вычислил", HeaderItem::ComputedBy);
    fields.checkedBy = fieldOf(header, "Проверил", HeaderItem::CheckedBy);
    return fields;
}

}  // namespace pelgor
