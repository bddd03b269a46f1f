/*
 * Turns an enum value into its name by indexing an array built from the same list as the enum.
 */
#include "form/controls.hpp"

#include <array>

namespace pelgor {

std::string_view controlName(Control control) {
    static constexpr std::array<std::string_view, ControlCount> names = {
#define PELGOR_CONTROL_NAME(name) #name,
        PELGOR_CONTROLS(PELGOR_CONTROL_NAME)
#undef PELGOR_CONTROL_NAME
    };
    return names.at(static_cast<std::size_t>(control));
}

}  // namespace pelgor
