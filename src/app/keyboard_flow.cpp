#include "app/keyboard_flow.hpp"

#include <algorithm>
#include <array>
#include <utility>

namespace pelgor {

namespace {

using enum Control;
using Kind = EnterInField::Kind;

constexpr std::array EnterActions = {
    // Adding a point: name, X, Y, H, then the add command.
    std::pair{Edit1, EnterInField{Kind::NextField, Edit2}},
    std::pair{Edit2, EnterInField{Kind::NextField, Edit3}},
    std::pair{Edit3, EnterInField{Kind::NextField, Edit4}},
    std::pair{Edit4, EnterInField{Kind::Press, Button4}},
    std::pair{Edit5, EnterInField{Kind::Press, Button5}},
    // The three steps of a new sheet, each ending in its button.
    std::pair{Edit14, EnterInField{Kind::NextField, Edit15}},
    std::pair{Edit15, EnterInField{Kind::NextField, Edit16}},
    std::pair{Edit16, EnterInField{Kind::NextField, Edit17}},
    std::pair{Edit17, EnterInField{Kind::Press, Button13}},
    std::pair{Edit18, EnterInField{Kind::NextField, Edit19}},
    std::pair{Edit19, EnterInField{Kind::NextField, Edit20}},
    std::pair{Edit20, EnterInField{Kind::Press, Button14}},
    std::pair{Edit21, EnterInField{Kind::NextField, Edit22}},
    std::pair{Edit22, EnterInField{Kind::NextField, Edit23}},
    std::pair{Edit23, EnterInField{Kind::Press, Button15}},
};

constexpr std::array FocusAfter = {
    // Entry sequences go on with their next field.
    std::pair{Button4, FocusAfterPress{Edit1, false}},    // the next point to add
    std::pair{Button19, FocusAfterPress{Edit14, false}},  // the start of the traverse
    std::pair{Button13, FocusAfterPress{Edit18, true}},   // the first station
    std::pair{Button14, FocusAfterPress{Edit18, false}},  // the next station
    std::pair{Button9, FocusAfterPress{Edit6, false}},    // the uncovered report header
    // Buttons that disable or hide themselves hand the focus to what they show.
    std::pair{Button15, FocusAfterPress{Memo2, true}},
    std::pair{Button16, FocusAfterPress{Memo2, true}},
    std::pair{Button17, FocusAfterPress{Memo2, true}},
    std::pair{Button11, FocusAfterPress{Memo3, true}},
    std::pair{Button6, FocusAfterPress{Memo3, true}},
    std::pair{Button12, FocusAfterPress{Memo3, true}},
    std::pair{Button18, FocusAfterPress{Memo1, true}},
};

template <typename Table>
auto lookUp(const Table& table, Control control)
    -> std::optional<typename Table::value_type::second_type> {
    const auto it = std::find_if(table.begin(), table.end(),
                                 [control](const auto& entry) { return entry.first == control; });
    if (it == table.end()) {
        return std::nullopt;
    }
    return it->second;
}

}  // namespace

EnterInField enterInField(Control field) {
    return lookUp(EnterActions, field).value_or(EnterInField{});
}

std::optional<FocusAfterPress> focusAfterPress(Control button) {
    return lookUp(FocusAfter, button);
}

}  // namespace pelgor
