#pragma once

#include <filesystem>

#include "form/main_form.hpp"

namespace pelgor {

// The folder or file the program is started with (`pelgor FOLDER-OR-FILE`,
// as a file manager opens it): a folder becomes the working directory as
// the folder picker makes it; a file's folder becomes it as the file picker
// makes it, and then a raw instrument file (told by its content) is
// imported, and the catalogue or the sheet is shown in its pane. A name
// that is neither a folder nor a file is refused with a message, and the
// program goes on without a working directory.
CommandResult openStartPath(MainForm& form, const std::filesystem::path& given);

}  // namespace pelgor
