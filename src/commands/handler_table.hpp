#pragma once

#include <span>

#include "form/main_form.hpp"

namespace pelgor {

// Every handler of the main window, by the control whose click (or change)
// runs it. The Qt window, pelgor-cli and the tests all use this one table.
std::span<const HandlerEntry> handlerTable();

}  // namespace pelgor
