#pragma once

#include <string>
#include <vector>

namespace pelgor {

class TfMain;

// The one thing kept outside the project folder, in the user's settings: the
// last working folder, where the file and folder pickers start.

// Makes the last working folder (when it still exists) the process's current
// folder, where the pickers start; called once at start-up.
void enterLastWorkingFolder();

// The working folders of the last runs and of this one, the newest first,
// those that still exist.
std::vector<std::string> recentWorkingFolders();

// After a command: when the command chose another working folder, that folder
// is remembered and its report header ("Pelgor_header.txt"), if it keeps one,
// fills the header fields. `known` is the folder seen after the last command.
void followWorkingFolder(TfMain& window, std::string& known);

}  // namespace pelgor
