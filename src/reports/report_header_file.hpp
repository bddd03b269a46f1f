#pragma once

#include <filesystem>
#include <string_view>

#include "core/window.hpp"
#include "files/file_names.hpp"

namespace pelgor {

// The report header of a project kept in its working folder, so that a later
// session in that folder starts with it: one "Поле: текст" line (UTF-8, CR LF)
// for each header field.

// Writes the header fields into the file of `folder` (replaced whole).
void saveReportHeaderFile(const Window& window, const std::filesystem::path& folder);

// Fills the header fields from the file of `folder` when there is one; a line
// of an unknown field, or one that is not UTF-8, is passed over, and a file
// that cannot be read leaves the fields as they are.
void loadReportHeaderFile(Window& window, const std::filesystem::path& folder);

}  // namespace pelgor
