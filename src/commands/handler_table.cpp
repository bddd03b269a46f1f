#include "commands/handler_table.hpp"

#include <array>

#include "catalogue/point_addition.hpp"
#include "catalogue/point_deletion.hpp"
#include "catalogue/point_fields.hpp"
#include "catalogue/stations_to_catalogue.hpp"
#include "compute/computation_command.hpp"
#include "example/test_example_command.hpp"
#include "files/catalogue_normalization.hpp"
#include "files/input_file_display.hpp"
#include "files/sheet_normalization.hpp"
#include "reports/printable_report.hpp"
#include "reports/report_header.hpp"
#include "reports/word_report.hpp"
#include "sheet/sheet_edit_lock.hpp"
#include "sheet/sheet_entry.hpp"

namespace pelgor {

std::span<const HandlerEntry> handlerTable() {
    static constexpr std::array table = {
        HandlerEntry{Control::Button1, &Button1Click},
        HandlerEntry{Control::Button2, &Button2Click},
        HandlerEntry{Control::Button3, &Button3Click},
        HandlerEntry{Control::Button7, &Button7Click},
        HandlerEntry{Control::Button8, &Button8Click},
        HandlerEntry{Control::Button10, &Button10Click},
        HandlerEntry{Control::Button4, &Button4Click},
        HandlerEntry{Control::Button5, &Button5Click},
        HandlerEntry{Control::Button18, &Button18Click},
        HandlerEntry{Control::Edit1, &Edit1Change},
        HandlerEntry{Control::Edit2, &Edit2Change},
        HandlerEntry{Control::Edit3, &Edit3Change},
        HandlerEntry{Control::Edit4, &Edit4Change},
        HandlerEntry{Control::Button19, &Button19Click},
        HandlerEntry{Control::Button13, &Button13Click},
        HandlerEntry{Control::Button14, &Button14Click},
        HandlerEntry{Control::Button15, &Button15Click},
        HandlerEntry{Control::Button16, &Button16Click},
        HandlerEntry{Control::Button17, &Button17Click},
        HandlerEntry{Control::Button9, &Button9Click},
        HandlerEntry{Control::Button11, &Button11Click},
        HandlerEntry{Control::Button6, &Button6Click},
        HandlerEntry{Control::Button12, &Button12Click},
    };
    return table;
}

}  // namespace pelgor
