#include "commands/handler_table.hpp"

#include <array>

#include "files/input_file_display.hpp"

namespace pelgor {

std::span<const HandlerEntry> handlerTable() {
    static constexpr std::array table = {
        HandlerEntry{Control::Button1, &Button1Click},
        HandlerEntry{Control::Button2, &Button2Click},
    };
    return table;
}

}  // namespace pelgor
