#include "commands/handler_table.hpp"

#include <array>

#include "catalogue/point_addition.hpp"
#include "catalogue/point_deletion.hpp"
#include "catalogue/point_fields.hpp"
#include "catalogue/stations_to_catalogue.hpp"
#include "example/test_example_command.hpp"
#include "form_commands/computation_button.hpp"
#include "input_file_commands/catalogue_normalization.hpp"
#include "input_file_commands/input_file_display.hpp"
#include "input_file_commands/sheet_normalization.hpp"
#include "reports/printable_report.hpp"
#include "reports/report_header.hpp"
#include "reports/word_report.hpp"
#include "sheet/sheet_edit_lock.hpp"
#include "sheet/sheet_entry.hpp"

namespace pelgor {

std::span<const HandlerEntry> handlerTable() {
    static constexpr std::array table = {
        HandlerEntry{Control::Button1, &showCatalogueFile},
        HandlerEntry{Control::Button2, &showSheetFile},
        HandlerEntry{Control::Button3, &computeCoordinates},
        HandlerEntry{Control::Button7, &normalizeCatalogue},
        HandlerEntry{Control::Button8, &normalizeSheet},
        HandlerEntry{Control::Button10, &writeTestExample},
        HandlerEntry{Control::Button4, &addPoint},
        HandlerEntry{Control::Button5, &deletePoint},
        HandlerEntry{Control::Button18, &addStationsToCatalogue},
        HandlerEntry{Control::Edit1, &enableAddingWhenFilled},
        HandlerEntry{Control::Edit2, &enableAddingWhenFilled},
        HandlerEntry{Control::Edit3, &enableAddingWhenFilled},
        HandlerEntry{Control::Edit4, &enableAddingWhenFilled},
        HandlerEntry{Control::Button19, &createSheet},
        HandlerEntry{Control::Button13, &writeSheetStart},
        HandlerEntry{Control::Button14, &addSheetStation},
        HandlerEntry{Control::Button15, &writeSheetEnd},
        HandlerEntry{Control::Button16, &unlockSheet},
        HandlerEntry{Control::Button17, &saveEditedSheet},
        HandlerEntry{Control::Button9, &openReportHeader},
        HandlerEntry{Control::Button11, &saveReportHeader},
        HandlerEntry{Control::Button6, &writePrintableReport},
        HandlerEntry{Control::Button12, &handOverToWord},
    };
    return table;
}

}  // namespace pelgor
