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
        {"example",
         Control::Button10,
         "записать тестовый пример: каталог Obcat.txt и ведомость Thdat.txt",
         {}},
        {"compute",
         Control::Button3,
         "вычислить ход: листинг Thlst.txt и координаты точек хода Pelgor.txt",
         {{"--angular", Control::Edit24,
           "допуск угловой невязки, сек. на корень из числа углов (по умолчанию 20)"},
          {"--abs", Control::Edit26, "допуск абсолютной линейной невязки, м (по умолчанию 0.10)"},
          {"--rel", Control::Edit25,
           "знаменатель допуска относительной линейной невязки (по умолчанию 3000)"}}},
    };
    return commands;
}

}  // namespace pelgor
