#include "reports/report_header.hpp"

#include <string_view>

#include "core/text.hpp"
#include "reports/report_header_file.hpp"

namespace pelgor {

namespace {

// The value the computation leaves in AuthorizationMarker.
constexpr std::string_view SampleReviewer = "Н.Н. Образцов";

struct MandatoryField {
    Control field;
    std::string_view sample;
    std::string_view message;
};

// In the order the check names them. The sample of Edit12 is not its initial
// text, so an untouched Edit12 is not reported.
constexpr MandatoryField MandatoryFields[] = {
    {Control::Edit9, "ИП Образцов Н.Н.",
     "Для авторизации необходимо заполнить обязательные поля: Подрядчик"},
    {Control::Edit11, "635246, 2008 г.в.",
     "Для авторизации необходимо заполнить обязательные поля: Прибор"},
    {Control::Edit12, "Е.Ж. Ладов",
     "Для авторизации необходимо заполнить обязательные поля: Вычислил"},
    {Control::Edit13, SampleReviewer,
     "Для авторизации необходимо заполнить обязательные поля: Проверил"},
};

bool holdsSample(const Window& window, Control field, std::string_view sample) {
    return trimmed(window.text(field)) == sample;
}

}  // namespace

CommandResult openReportHeader(MainForm& form) {
    form.window.setListingLayout(ListingLayout::Header);
    return CommandResult::Completed;
}

CommandResult saveReportHeader(MainForm& form) {
    // Kept in the folder first, so that nothing typed is lost whatever the
    // checks below say.
    if (!form.session.WorkingDirectory.empty()) {
        saveReportHeaderFile(form.window, form.session.WorkingDirectory);
    }
    if (form.session.AuthorizationMarker != ComputedMarker) {
        for (const MandatoryField& mandatory : MandatoryFields) {
            if (holdsSample(form.window, mandatory.field, mandatory.sample)) {
                form.window.inform(std::string(mandatory.message));
            }
        }
    }
    if (!ProjectAuthorized(form, reportHeaderOf(form.window))) {
        return CommandResult::Stopped;  // the panel stays open for the reviewer's name
    }
    form.window.setListingLayout(ListingLayout::Listing);
    return CommandResult::Completed;
}

bool ProjectAuthorized(const MainForm& form, const ReportHeader& header) {
    return form.session.AuthorizationMarker == ComputedMarker ||
           trimmed(header[HeaderItem::CheckedBy]) != SampleReviewer;
}

}  // namespace pelgor
