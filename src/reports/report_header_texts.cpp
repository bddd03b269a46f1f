#include "reports/report_header_texts.hpp"

#include "form/form_design.hpp"

namespace pelgor {

namespace {

struct HeaderControl {
    Control field;
    std::string_view name;
};

// In the order of HeaderItem.
constexpr HeaderControl HeaderControls[HeaderItemCount] = {
    {Control::Edit6, "Объект"},
    {Control::Edit7, "Расположение объекта"},
    {Control::Edit8, "Заказчик"},
    {Control::Edit9, "Подрядчик"},
    {Control::Edit10, "Договор"},
    {Control::Label16, "Прибор"},
    {Control::Edit11, "Заводской номер прибора"},
    {Control::Edit27, "Система координат"},
    {Control::Edit28, "Система высот"},
    {Control::Edit12, "Вычислил"},
    {Control::Edit13, "Проверил"},
};

const HeaderControl& controlOf(HeaderItem item) {
    return HeaderControls[static_cast<std::size_t>(item)];
}

}  // namespace

const std::string& ReportHeader::operator[](HeaderItem item) const {
    return texts_[static_cast<std::size_t>(item)];
}

std::string& ReportHeader::operator[](HeaderItem item) {
    return texts_[static_cast<std::size_t>(item)];
}

std::array<HeaderItem, HeaderItemCount> headerItems() {
    std::array<HeaderItem, HeaderItemCount> items{};
    for (std::size_t i = 0; i < HeaderItemCount; ++i) {
        items[i] = static_cast<HeaderItem>(i);
    }
    return items;
}

std::string_view headerItemName(HeaderItem item) {
    return controlOf(item).name;
}

ReportHeader initialReportHeader() {
    ReportHeader header;
    for (const HeaderItem item : headerItems()) {
        header[item] = designOf(controlOf(item).field).text;
    }
    return header;
}

ReportHeader reportHeaderOf(const Window& window) {
    ReportHeader header;
    for (const HeaderItem item : headerItems()) {
        header[item] = window.text(controlOf(item).field);
    }
    return header;
}

void showReportHeader(Window& window, const ReportHeader& header) {
    for (const HeaderItem item : headerItems()) {
        const Control field = controlOf(item).field;
        if (window.text(field) != header[item]) {  // a field left alone keeps its cursor
            window.setText(field, header[item]);
        }
    }
}

}  // namespace pelgor
