#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace pelgor {

// The files of a working folder a system can be made of: every ".txt" file
// (in any case) whose text reads as one sheet of a system, typed or in the
// normal layout, in the order of their names. The catalogue and the files
// the program writes are never offered, even when their lines happen to fit
// a sheet. A file that cannot be read is left out; a folder that cannot be
// listed throws IoError.
std::vector<std::string> systemSheetFiles(const std::filesystem::path& folder);

}  // namespace pelgor
