#include "commands/handler_table.hpp"

#include <array>

#include "compute/computation_command.hpp"
#include "example/test_example_command.hpp"
#include "files/catalogue_normalization.hpp"
#include "files/input_file_display.hpp"
#include "files/sheet_normalization.hpp"

namespace pelgor {

std::span<const HandlerEntry> handlerTable() {
    static constexpr std::array table = {
        HandlerEntry{Control::Button1, &Button1Click},
        HandlerEntry{Control::Button2, &Button2Click},
        HandlerEntry{Control::Button3, &Button3Click},
        HandlerEntry{Control::Button7, &Button7Click},
        HandlerEntry{Control::Button8, &Button8Click},
        HandlerEntry{Control::Button10, &Button10Click},
    };
    return table;
}

}  // namespace pelgor
