#pragma once

#include <optional>
#include <string>
#include <vector>

class QWidget;

namespace pelgor::boxes {

// The items in a list under the text, each with a tick box, and buttons that
// move the current item up and down: the ticked items in the list's order,
// or nothing when the user cancels.
std::optional<std::vector<std::string>> chooseOrdered(QWidget* owner, const std::string& title,
                                                      const std::string& text,
                                                      const std::vector<std::string>& items);

}  // namespace pelgor::boxes
