#pragma once

#include <array>
#include <string>
#include <vector>

#include "form/window.hpp"

namespace pelgor {

// A Window that keeps the state of every control in memory, starting from
// the form design: enabled states, texts, pane lines, the read-only switch
// and the listing layout. The console of pelgor-cli and the recording double
// of the tests add the boxes and dialogs on top of it.
class StateWindow : public Window {
  public:
    StateWindow();

    void setEnabled(Control control, bool enabled) override;
    bool isEnabled(Control control) const override;
    std::string text(Control control) const override;
    void setText(Control control, const std::string& text) override;
    bool isChecked(Control control) const override;
    void setChecked(Control control, bool checked) override;
    std::vector<std::string> paneLines(Control pane) const override;
    void setPaneLines(Control pane, PaneText lines) override;
    void addPaneLine(Control pane, const std::string& line) override;
    void setPaneReadOnly(Control pane, bool readOnly) override;
    bool isPaneReadOnly(Control pane) const override;
    void setListingLayout(ListingLayout layout) override;
    void focus(Control control) override;

    ListingLayout listingLayout() const { return layout_; }
    Control focused() const { return focused_; }

  private:
    struct ControlState {
        bool enabled = true;
        bool readOnly = true;
        bool checked = false;
        std::string text;
        PaneText lines;
    };
    ControlState& state(Control control);
    const ControlState& state(Control control) const;

    std::array<ControlState, ControlCount> states_;
    ListingLayout layout_ = ListingLayout::Listing;
    Control focused_ = Control::Button1;
};

}  // namespace pelgor
