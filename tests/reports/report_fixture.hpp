#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "compute/listing_sections.hpp"
#include "core/file_system.hpp"
#include "core/text.hpp"
#include "form/window.hpp"
#include "support/form_fixture.hpp"
#include "support/temp_folder.hpp"

namespace pelgor::testing {

// The header fields as the report takes them, starting from their initial
// texts. The blanks before the two signature names are counted by hand: the
// name right-aligned in 50 bytes.
struct ReportFields {
    std::string object =
        "Многоэтажный многоквартирный жилой дом с подземной автопарковкой и аквапарком";
    std::string location = "по ул. Водная в Советском районе г. Челябинска";
    std::string customer = "ООО Строители";
    std::string contractor = "ИП Образцов Н.Н.";
    std::string contract = "Договор № 359/20 от 30 января 2026 г.";
    std::string instrumentModel = "Прибор: Leica TCR 405 Pover, s/n";
    std::string instrumentLabel =
        " Прибор: Leica TCR 405 Pover, s/n ";  // 40 bytes: no blank before
    std::string instrument = "635246, 2008 г.в.";
    std::string coordinateSystem = "МСК 74-2";
    std::string heightSystem = "Балтийская 1977 г.";
    std::string computedBy = "_____________";
    std::size_t computedByBlanks = 37;
    std::string checkedBy = "Н.Н. Образцов";
    std::size_t checkedByBlanks = 27;
};

inline void typeFields(Window& window, const ReportFields& f) {
    window.setText(Control::Edit6, f.object);
    window.setText(Control::Edit7, f.location);
    window.setText(Control::Edit8, f.customer);
    window.setText(Control::Edit9, f.contractor);
    window.setText(Control::Edit10, f.contract);
    window.setText(Control::Label16, f.instrumentModel);
    window.setText(Control::Edit11, f.instrument);
    window.setText(Control::Edit27, f.coordinateSystem);
    window.setText(Control::Edit28, f.heightSystem);
    window.setText(Control::Edit12, f.computedBy);
    window.setText(Control::Edit13, f.checkedBy);
}

inline std::string blanks(std::size_t count) {
    return std::string(count, ' ');
}

// The report's lines with the blanks the layout gives each fixed text.
inline std::vector<std::string> expectedReportLines(const ReportFields& f,
                                                    const std::vector<std::string>& body) {
    std::vector<std::string> lines = {
        blanks(38) + "ВЕДОМОСТЬ",
        "вычисления координат точек отдельного теодолитного хода",
        "",
        blanks(8) + "Объект: " + f.object,
        "Расположение объекта: " + f.location,
        blanks(4) + "Заказчик: " + f.customer,
        blanks(2) + "Подрядчик: " + f.contractor,
        blanks(6) + "Договор: " + f.contract + f.instrumentLabel + f.instrument,
        "Система координат: " + f.coordinateSystem,
        "Система высот: " + f.heightSystem,
    };
    lines.insert(lines.end(), body.begin(), body.end());
    lines.insert(lines.end(),
                 {"Стобар-5, Pelgor_r", "Теодолитный ход (рулетка, инвар)", "v 6.0",
                  blanks(24) + "Вычислил" + blanks(f.computedByBlanks) + f.computedBy, "",
                  blanks(24) + "Проверил" + blanks(f.checkedByBlanks) + f.checkedBy});
    return lines;
}

inline std::string expectedReport(const ReportFields& f, const std::vector<std::string>& body) {
    return joinLinesCrLf(expectedReportLines(f, body));
}

// The lines of a computed listing that follow the title of its last section.
inline std::vector<std::string> adjustmentSectionBody(const std::string& listing) {
    auto sections = listingSections(listing);
    EXPECT_EQ(sections.size(), 3u);
    if (sections.size() != 3) {
        return {};
    }
    return {sections[2].begin() + 1, sections[2].end()};
}

// Every replacement of `name` in the folder fails from now on.
inline void blockReplacement(const TempFolder& folder, const std::string& name) {
    files::failReplacementOf(folder / name);
}

// A session in which the test example has been written and computed from
// the window; the boxes shown on the way are forgotten.
class ComputedExample : public FormFixture {
  protected:
    void SetUp() override {
        window.pickNext(folder.path());
        window.answerNext(true);
        ASSERT_EQ(form.press(Control::Button10), ClickOutcome::Completed);
        ASSERT_EQ(form.press(Control::Button3), ClickOutcome::Completed);
        listing = folder.read("Thlst.txt");
        window.clearShown();
    }

    std::string listing;
};

}  // namespace pelgor::testing
