#include "reports/report_input.hpp"

#include "core/file_system.hpp"

namespace pelgor {

bool ReportInputPresent(MainForm& form) {
    if (files::exists(form.file(ListingFile))) {
        return true;
    }
    form.window.inform("В каталоге нет файла  Thlst.txt ");
    form.window.inform("Необходимо выполнить \"ВЫЧИСЛИТЬ в файл Pelgor.txt\"");
    return false;
}

}  // namespace pelgor
