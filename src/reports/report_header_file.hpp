#pragma once

#include <filesystem>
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
// one; a line of an unknown field, or one that is not UTF-8, is passed over,
// and a file that cannot be read leaves the header as it is.
void loadReportHeaderFile(ReportHeader& header, const std::filesystem::path& folder);

// The same for the form's header fields.
void saveReportHeaderFile(const Window& window, const std::filesystem::path& folder);
void loadReportHeaderFile(Window& window, const std::filesystem::path& folder);

}  // namespace pelgor
