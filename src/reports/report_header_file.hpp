#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "files/file_names.hpp"
#include "form/window.hpp"
#include "reports/report_header_texts.hpp"

namespace pelgor {

// The report header of a project kept in its working folder, so that a later
// session in that folder starts with it: one "Поле: текст" line (UTF-8, CR LF)
// for each header field.

// Writes the header into the file of `folder` (replaced whole).
void saveReportHeaderFile(const ReportHeader& header, const std::filesystem::path& folder);

// Puts into `header` every field the file of `folder` names, when there is
// one; a line of an unknown field is passed over, and a file that cannot be
// read leaves the header as it is. The warning that names the file: larger
// than any header (not read), or lines not in UTF-8 (passed over).
std::optional<std::string> loadReportHeaderFile(ReportHeader& header,
                                                const std::filesystem::path& folder);

// The same for the form's header fields; the warning is shown.
void saveReportHeaderFile(const Window& window, const std::filesystem::path& folder);
void loadReportHeaderFile(Window& window, const std::filesystem::path& folder);

}  // namespace pelgor
