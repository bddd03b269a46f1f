#include "reports/report_header_fields.hpp"

#include "core/form_design.hpp"
#include "core/text.hpp"

namespace pelgor {

namespace {

HeaderField fieldOf(const Window& window, std::string label, Control control,
                    std::string_view prefix = {}) {
    const std::string typed = window.text(control);
    const std::string_view text = trimmed(typed);
    return {std::move(label), std::string(prefix) + std::string(text),
            text == trimmed(designOf(control).text)};
}

// The instrument as its two fields hold it: the model (typed after the
// caption "Прибор:", which the sheet prints as the line's label) and the
// serial number. It is a sample while the serial number is.
HeaderField instrumentField(const Window& window) {
    constexpr std::string_view Caption = "Прибор:";
    const std::string typed = window.text(Control::Label16);
    std::string_view model = trimmed(typed);
    if (model.starts_with(Caption)) {
        model = trimmed(model.substr(Caption.size()));
    }
    HeaderField field = fieldOf(window, std::string(Caption), Control::Edit11);
    if (!model.empty()) {
        field.text = std::string(model) + " " + field.text;
    }
    return field;
}

}  // namespace

ReportHeaderFields reportHeaderFields(const Window& window) {
    ReportHeaderFields header;
    header.lines = {
        fieldOf(window, "Объект:", Control::Edit6),
        fieldOf(window, "Расположение объекта:", Control::Edit7),
        fieldOf(window, "Заказчик:", Control::Edit8),
        fieldOf(window, "Подрядчик:", Control::Edit9),
        fieldOf(window, "Договор:", Control::Edit10),
        instrumentField(window),
        fieldOf(window, "Система координат:", Control::Edit27),
        fieldOf(window, "Система высот:", Control::Edit28),
    };
    header.computedBy = fieldOf(window, "Вычислил", Control::Edit12);
    header.checkedBy = fieldOf(window, "Проверил", Control::Edit13);
    return header;
}

}  // namespace pelgor
