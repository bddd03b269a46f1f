#pragma once

#include <string_view>

#include "files/file_names.hpp"
#include "form/main_form.hpp"

namespace pelgor {

// The printable report is built under the sheet normalization's scratch name
// before it replaces the listing; neither command leaves the file behind.
inline constexpr std::string_view ReportScratchFile = SheetScratchFile;

// True when "Thlst.txt" exists; otherwise tells the user that the computation
// has to run first. Both report commands start with this check.
bool ReportInputPresent(MainForm& form);

}  // namespace pelgor
