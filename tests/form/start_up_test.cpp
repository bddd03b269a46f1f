/*
 * Pins down the form as it stands at start-up, before a working directory is chosen. The fixture
 * tests take the live window and hold its enabled flags and texts against the design table, so
 * they show where start-up code departs from the design. The last test needs no window and checks
 * the static tables alone: control names, listing placements and tab order.
 */
#include <gtest/gtest.h>

#include "form/form_design.hpp"
#include "support/form_fixture.hpp"

namespace pelgor {
namespace {

using StartUp = testing::FormFixture;

TEST_F(StartUp, OnlyTheReadCommandsTheTestExampleAndExitCanBePressed) {
    std::vector<Control> enabledButtons;
    for (const auto& design : formDesign()) {
        const bool button =
            design.kind == ControlKind::Button || design.kind == ControlKind::CloseButton;
        if (button && window.isEnabled(design.control)) {
            enabledButtons.push_back(design.control);
        }
    }
    // Sorting makes the result independent of the table's order, so the expected list has to be
    // written in the enum's order.
    std::sort(enabledButtons.begin(), enabledButtons.end());
    EXPECT_EQ(enabledButtons, (std::vector<Control>{Control::Button1, Control::Button2,
                                                    Control::Button10, Control::BitBtn1}));
    EXPECT_EQ(window.text(Control::Label34), "Рабочий каталог: (не выбран)");
}

TEST_F(StartUp, FormCreateDisablesFiveCommandsTheFormHasEnabled) {
    for (Control c : {Control::Button3, Control::Button7, Control::Button8, Control::Button11,
                      Control::Button19}) {
        SCOPED_TRACE(std::string(controlName(c)));
        // The design says enabled and the window says disabled, so the change comes from code run
        // at start-up and not from the table.
        EXPECT_TRUE(designOf(c).enabled);
        EXPECT_FALSE(window.isEnabled(c));
    }
}

TEST_F(StartUp, EditableFieldsAreTheAddDeleteHeaderAndToleranceFields) {
    for (int i = 0; i < ControlCount; ++i) {
        const auto control = static_cast<Control>(i);
        if (designOf(control).kind != ControlKind::Edit) {
            continue;
        }
        // Label16, the instrument's caption, is a field of the header too.
        const auto name = std::string(controlName(control));
        // "Edit14" gives 14 and is expected disabled; a caption such as Label16 gives 0, which
        // lies outside 14 to 23, so it is expected enabled.
        const int number = name.starts_with("Edit") ? std::stoi(name.substr(4)) : 0;
        const bool sheetEntryField = number >= 14 && number <= 23;
        EXPECT_EQ(window.isEnabled(control), !sheetEntryField) << name;
    }
    EXPECT_EQ(window.text(Control::Edit24), "20");
    EXPECT_EQ(window.text(Control::Edit26), "0.10");
    EXPECT_EQ(window.text(Control::Edit25), "3000");
}

TEST(FormDesign, NamesEveryControlOnceAndKeepsTheListingLayouts) {
    // A set drops duplicates, so a name used twice would leave it smaller than ControlCount.
    std::set<std::string_view> names;
    for (const auto& design : formDesign()) {
        names.insert(controlName(design.control));
    }
    EXPECT_EQ(names.size(), static_cast<std::size_t>(ControlCount));
    EXPECT_TRUE(names.contains("Button19") && names.contains("Label34") && names.contains("Memo3"));

    const auto listing = listingPlacement(ListingLayout::Listing);
    const auto header = listingPlacement(ListingLayout::Header);
    EXPECT_EQ((std::array{listing.memoTop, listing.memoHeight, listing.labelTop}),
              (std::array{50, 500, 36}));
    EXPECT_EQ((std::array{header.memoTop, header.memoHeight, header.labelTop}),
              (std::array{220, 240, 205}));
    EXPECT_EQ(tabOrder().front(), Control::Button1);
    EXPECT_EQ(tabOrder().back(), Control::BitBtn1);
}

}  // namespace
}  // namespace pelgor
