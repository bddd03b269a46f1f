#include "reports/report_header_fields.hpp"

#include <gtest/gtest.h>

#include "support/recording_window.hpp"

namespace pelgor {
namespace {

// A field still holding the form's initial text (blanks around it count as
// none) is a sample, printed greyed; a field typed over is not.
TEST(ReportHeaderFields, TheFormsInitialTextsAreSamples) {
    testing::RecordingWindow window;
    window.setText(Control::Edit6, "Съемка квартала 12");
    window.setText(Control::Edit8, "  ООО Строители ");
    window.setText(Control::Edit13, "Петров П.П.");
    const ReportHeaderFields header = reportHeaderFields(reportHeaderOf(window));
    ASSERT_EQ(header.lines.size(), 8u);
    EXPECT_EQ(header.lines[0].label, "Объект:");
    EXPECT_EQ(header.lines[0].text, "Съемка квартала 12");
    EXPECT_FALSE(header.lines[0].sample);
    EXPECT_EQ(header.lines[2].text, "ООО Строители");
    EXPECT_TRUE(header.lines[2].sample);
    EXPECT_EQ(header.lines[5].text, "Leica TCR 405 Pover, s/n 635246, 2008 г.в.");
    EXPECT_TRUE(header.lines[5].sample);
    EXPECT_EQ(header.lines[7].text, "Балтийская 1977 г.");
    // The model typed into the instrument's caption, with or without the word.
    for (const std::string model : {"Прибор: Sokkia CX-105, s/n", "  Sokkia CX-105, s/n"}) {
        window.setText(Control::Label16, model);
        window.setText(Control::Edit11, "112233");
        const HeaderField instrument = reportHeaderFields(reportHeaderOf(window)).lines[5];
        EXPECT_EQ(instrument.label, "Прибор:");
        EXPECT_EQ(instrument.text, "Sokkia CX-105, s/n 112233");
        EXPECT_FALSE(instrument.sample);
    }
    EXPECT_TRUE(header.computedBy.sample);
    EXPECT_EQ(header.computedBy.text, "_____________");
    EXPECT_EQ(header.checkedBy.text, "Петров П.П.");
    EXPECT_FALSE(header.checkedBy.sample);
}

}  // namespace
}  // namespace pelgor
