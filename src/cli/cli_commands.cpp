#include "cli/cli_commands.hpp"

namespace pelgor {

const std::vector<CliCommand>& cliCommands() {
    static const std::vector<CliCommand> commands = {
        {"normalize-catalogue",
         Control::Button7,
         "проверить каталог Obcat.txt и переписать его в нормальном виде (копия obcat.bak)",
         {}},
        {"normalize-sheet",
         Control::Button8,
         "переписать ведомость Thdat.txt в нормальном виде и сосчитать точки хода "
         "(копия Thdat.bak)",
         {}},
    };
    return commands;
}

}  // namespace pelgor
