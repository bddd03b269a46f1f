#pragma once

#include "form/main_form.hpp"
#include "gsi_import/gsi_import_use_case.hpp"

namespace pelgor {

// The import as the window and pelgor-cli run it: asks before replacing an
// existing sheet, lets the user choose an orientation point the file does
// not make unique, then shows the new sheet in Memo2 (locked for editing)
// and the protocol in Memo3, and names every reading beyond its limit.
// `written` receives the files written.
CommandResult runRawImport(MainForm& form, RawImportRequest request,
                           std::vector<std::filesystem::path>* written = nullptr);

// "Импорт измерений…": picks the raw file, offering each format by name
// (when no working directory is chosen yet, the file's folder becomes it),
// and imports it with the default limits.
CommandResult importMeasurementsFromWindow(MainForm& form);

// The same import of a file already chosen, such as one the file manager
// opens the program with.
CommandResult importRawInto(MainForm& form, const std::filesystem::path& rawFile);

}  // namespace pelgor
