#pragma once

#include <functional>
#include <span>

#include "form/controls.hpp"

class QWidget;

namespace pelgor {

// The report header panel: the controls that the listing pane covers in its
// listing layout and uncovers in the header layout.
std::span<const Control> reportHeaderControls();
bool isOnReportHeader(Control control);

// A caption of the panel and the field it names.
struct HeaderCaption {
    Control label;
    Control field;
};
std::span<const HeaderCaption> reportHeaderCaptions();

// Fits the panel to the window's font: each caption takes the width of its
// text and ends just before its field (moving left where the designed place
// would run into the field; where that would reach the control before it on
// the row, the field gives up those pixels on its left instead), and the
// row under the contract starts below it and ends above the listing's
// column titles in the header layout. Places that already fit stay as
// designed.
void fitReportHeader(const std::function<QWidget*(Control)>& widget);

}  // namespace pelgor
