#pragma once

#include "form/main_form.hpp"
#include "gsi_import/gsi_import_use_case.hpp"

namespace pelgor {

// The import as the window and pelgor-cli run it: asks before replacing an
// existing sheet, lets the user choose an orientation point the file does
// not make unique, then shows the new sheet in Memo2 (locked for editing)
// and the protocol in Memo3, and names every reading beyond its limit.
// `written` receives the files written.
CommandResult runGsiImport(MainForm& form, GsiImportRequest request,
                           std::vector<std::filesystem::path>* written = nullptr);

// "Импорт GSI…": picks the GSI file (when no working directory is chosen
// yet, the file's folder becomes it) and imports it with the default limits.
CommandResult importGsiFromWindow(MainForm& form);

// The same import of a file already chosen, such as one the file manager
// opens the program with.
CommandResult importGsiInto(MainForm& form, const std::filesystem::path& gsiFile);

}  // namespace pelgor
