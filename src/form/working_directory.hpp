#pragma once

#include <string>
#include <vector>

#include "form/main_form.hpp"

namespace pelgor {

// The file picker of the read commands; the chosen file's full path, or empty
// text when the user cancels.
std::string PickInputFile(MainForm& form);

// The folder picker of the test example. On success the folder becomes the
// working directory and the current directory, and true is returned.
bool PickWorkingDirectory(MainForm& form);

// Makes the folder of `path` (a file path, which need not exist) the working
// directory: current directory, status line, the message listing its .txt and
// .bak files, and the commands that need a folder.
void ApplyWorkingDirectory(MainForm& form, const std::string& path);

void EnableSessionCommands(MainForm& form);

// The folder part of a path without its trailing separator; the root "/"
// stays "/".
std::string folderOfPath(const std::string& path);

// The message that names the session's folder and lists its files.
std::string workingDirectoryMessage(const std::string& folder,
                                    const std::vector<std::string>& entries);

}  // namespace pelgor
