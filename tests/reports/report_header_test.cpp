#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "form/form_design.hpp"
#include "form/working_directory.hpp"
#include "support/form_fixture.hpp"

namespace pelgor {
namespace {

using testing::FormFixture;

const std::string Contractor = "Для авторизации необходимо заполнить обязательные поля: Подрядчик";
const std::string Instrument = "Для авторизации необходимо заполнить обязательные поля: Прибор";
const std::string ComputedBy = "Для авторизации необходимо заполнить обязательные поля: Вычислил";
const std::string Reviewer = "Для авторизации необходимо заполнить обязательные поля: Проверил";

// A folder is chosen and the header panel is open; no computation yet.
class ReportHeader : public FormFixture {
  protected:
    void SetUp() override {
        chooseFolder();
        EnableSessionCommands(form);
        form.click(Control::Button9);
    }
};

TEST(ReportHeaderCheck, MessagesAndLayoutForEachStartingState) {
    struct Case {
        const char* name;
        std::vector<std::pair<Control, std::string>> typed;
        bool computed;
        std::vector<std::string> messages;
        ListingLayout layout;
    };
    const Case cases[] = {
        {"initial_texts_hold_the_panel_open",
         {},
         false,
         {Contractor, Instrument, Reviewer},
         ListingLayout::Header},
        {"reviewer_changed_closes_the_panel_after_the_messages",
         {{Control::Edit13, "П.П. Петров"}},
         false,
         {Contractor, Instrument},
         ListingLayout::Listing},
        {"computed_by_holding_its_sample",
         {{Control::Edit12, "Е.Ж. Ладов"}, {Control::Edit13, "П.П. Петров"}},
         false,
         {Contractor, Instrument, ComputedBy},
         ListingLayout::Listing},
        {"samples_with_blanks_around_still_count",
         {{Control::Edit9, "  ИП Образцов Н.Н.\t"}, {Control::Edit13, " Н.Н. Образцов  "}},
         false,
         {Contractor, Instrument, Reviewer},
         ListingLayout::Header},
        {"another_letter_case_is_not_the_sample",
         {{Control::Edit13, "н.н. образцов"}},
         false,
         {Contractor, Instrument},
         ListingLayout::Listing},
        {"every_mandatory_field_filled",
         {{Control::Edit9, "ООО Геодезия"},
          {Control::Edit11, "112233, 2015 г.в."},
          {Control::Edit13, "П.П. Петров"}},
         false,
         {},
         ListingLayout::Listing},
        {"after_a_computation_no_field_is_examined",
         {{Control::Edit12, "Е.Ж. Ладов"}},
         true,
         {},
         ListingLayout::Listing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing::RecordingWindow window;
        MainForm form(window, handlerTable());
        form.FormCreate();
        EnableSessionCommands(form);
        form.click(Control::Button9);
        for (const auto& [field, text] : c.typed) {
            window.setText(field, text);
        }
        if (c.computed) {
            form.session.AuthorizationMarker = "kzm";
        }
        window.clearShown();

        const bool heldOpen = c.layout == ListingLayout::Header;
        EXPECT_EQ(form.press(Control::Button11),
                  heldOpen ? ClickOutcome::Stopped : ClickOutcome::Completed);
        EXPECT_EQ(window.messages(), c.messages);
        EXPECT_EQ(window.listingLayout(), c.layout);
    }
}

TEST_F(ReportHeader, OpeningAndClosingThePanelSetTheTwoPlacements) {
    EXPECT_EQ(window.listingLayout(), ListingLayout::Header);
    form.click(Control::Button9);  // a second press changes nothing
    EXPECT_EQ(window.listingLayout(), ListingLayout::Header);
    EXPECT_TRUE(window.shown().empty());

    window.setText(Control::Edit13, "П.П. Петров");
    form.press(Control::Button11);
    const ListingPlacement placement = listingPlacement(window.listingLayout());
    EXPECT_EQ(placement.memoTop, 50);
    EXPECT_EQ(placement.memoHeight, 500);
    EXPECT_EQ(placement.labelTop, 36);
    // The fields are read, never changed.
    EXPECT_EQ(window.text(Control::Edit9), "ИП Образцов Н.Н.");
}

TEST_F(ReportHeader, AStoppedComputationAuthorizesTheProject) {
    // No catalogue: the computation stops at once, after setting the marker.
    EXPECT_EQ(form.press(Control::Button3), ClickOutcome::Stopped);
    window.clearShown();
    form.click(Control::Button9);
    EXPECT_EQ(form.press(Control::Button11), ClickOutcome::Completed);
    EXPECT_TRUE(window.messages().empty());
    EXPECT_EQ(window.listingLayout(), ListingLayout::Listing);
}

}  // namespace
}  // namespace pelgor
