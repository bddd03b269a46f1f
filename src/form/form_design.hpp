#pragma once

#include <span>
#include <string_view>

#include "form/controls.hpp"

namespace pelgor {

// The main window as its form describes it: every control with its place,
// caption or initial text and the enabled state the form gives it (before
// FormCreate changes five of them). The Qt window and the test doubles are
// both built from this one table.

enum class ControlKind { Button, CloseButton, CheckBox, Edit, Label, Memo, Panel };
enum class Alignment { Left, Right };

struct Geometry {
    int left = 0;
    int top = 0;
    int width = 0;  // 0 for a label that sizes itself to its caption
    int height = 0;
};

struct ControlDesign {
    Control control;
    ControlKind kind;
    Geometry geometry;
    std::string_view text;  // caption, initial text, or empty for panes
    bool enabled = true;
    int maxLength = 0;  // entry fields: 0 means no limit
    Alignment alignment = Alignment::Left;
};

inline constexpr int ClientWidth = 1310;
inline constexpr int ClientHeight = 619;
inline constexpr int StatusPanelHeight = 26;
inline constexpr int PaneFontPixelHeight = 11;
inline constexpr std::string_view PaneFontFamily = "Lucida Console";
inline constexpr std::string_view WindowCaption =
    "Pelgor_r v 6.0 — Вычисление координат точек отдельного теодолитного хода (рулетка, инвар)";

// Memo3 and its column-title line Label6 in their two placements.
enum class ListingLayout { Listing, Header };
struct ListingPlacement {
    int memoTop;
    int memoHeight;
    int labelTop;
};
ListingPlacement listingPlacement(ListingLayout layout);

std::span<const ControlDesign> formDesign();
const ControlDesign& designOf(Control control);

// Controls in the form's tab order.
std::span<const Control> tabOrder();

}  // namespace pelgor
