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

}  // namespace

ReportHeaderFields reportHeaderFields(const Window& window) {
    ReportHeaderFields header;
    header.lines = {
        fieldOf(window, "Объект:", Control::Edit6),
        fieldOf(window, "Расположение объекта:", Control::Edit7),
        fieldOf(window, "Заказчик:", Control::Edit8),
        fieldOf(window, "Подрядчик:", Control::Edit9),
        fieldOf(window, "Договор:", Control::Edit10),
        // The instrument's model is the caption of its field's label.
        fieldOf(window, "Прибор:", Control::Edit11, "Leica TCR 405 Pover, s/n "),
        fieldOf(window, "Система координат:", Control::Edit27),
        fieldOf(window, "Система высот:", Control::Edit28),
    };
    header.computedBy = fieldOf(window, "Вычислил", Control::Edit12);
    header.checkedBy = fieldOf(window, "Проверил", Control::Edit13);
    return header;
}

}  // namespace pelgor
