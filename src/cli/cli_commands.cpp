#include "cli/cli_commands.hpp"

#include "cli/adjust_tool.hpp"
#include "cli/cli_tools.hpp"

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
        {"report",
         Control::Button6,
         "отчет для печати из листинга Thlst.txt (записывается вместо него); каждый запуск "
         "pelgor-cli — новый запуск программы без вычисления, поэтому отчет пишется, только "
         "если --checked-by задает проверившего, отличного от «Н.Н. Образцов»; повторный "
         "запуск над готовым отчетом дает отчет без строк хода — сначала снова compute",
         {{"--object", Control::Edit6, "объект (по умолчанию текст поля «Объект:»)"},
          {"--location", Control::Edit7,
           "расположение объекта (по умолчанию текст поля «Расположение объекта:»)"},
          {"--customer", Control::Edit8, "заказчик (по умолчанию «ООО Строители»)"},
          {"--contractor", Control::Edit9, "подрядчик (по умолчанию «ИП Образцов Н.Н.»)"},
          {"--contract", Control::Edit10, "договор (по умолчанию текст поля «Договор:»)"},
          {"--instrument", Control::Edit11,
           "заводской номер и год выпуска прибора (по умолчанию «635246, 2008 г.в.»)"},
          {"--coordinate-system", Control::Edit27, "система координат (по умолчанию «МСК 74-2»)"},
          {"--height-system", Control::Edit28, "система высот (по умолчанию «Балтийская 1977 г.»)"},
          {"--computed-by", Control::Edit12, "вычислил (по умолчанию «_____________»)"},
          {"--checked-by", Control::Edit13,
           "проверил (по умолчанию «Н.Н. Образцов», с ним отчет не пишется)"}}},
        {"word",
         Control::Button12,
         "отчет для Word: копия отчета Thlst.txt в Pelgor.txt.doc, после чего Thlst.txt удаляется",
         {}},
        {"add-point",
         Control::Button4,
         "добавить пункт ИМЯ с координатами X, Y и высотой H, м, в каталог Obcat.txt (без "
         "каталога он создается) и упорядочить каталог; в числах точка или десятичный "
         "разделитель системы",
         {},
         {{"ИМЯ", Control::Edit1},
          {"X", Control::Edit2},
          {"Y", Control::Edit3},
          {"H", Control::Edit4}}},
        {"delete-point",
         Control::Button5,
         "удалить пункт ИМЯ из каталога Obcat.txt (копия obcat.bak) и упорядочить каталог",
         {},
         {{"ИМЯ", Control::Edit5}}},
        {"stations-to-catalogue",
         Control::Button18,
         "дописать точки хода из Pelgor.txt в каталог Obcat.txt и упорядочить каталог",
         {}},
        {"export",
         Control::Button2,
         "записать вычисленные точки хода в Pelgor.csv и Pelgor.dxf (по Pelgor.txt, Thdat.txt "
         "и Obcat.txt)\n"
         "      --csv      только Pelgor.csv\n"
         "      --dxf      только Pelgor.dxf\n"
         "      --control  в Pelgor.csv и исходные пункты",
         {},
         {},
         &runExportTool},
        {"diagnose",
         Control::Button2,
         "найти вероятную грубую ошибку в угле или в линии вычисленного хода\n"
         "      --angular ЗНАЧЕНИЕ  допуск угловой невязки, сек. на корень из числа углов "
         "(по умолчанию 20)\n"
         "      --abs ЗНАЧЕНИЕ      допуск абсолютной линейной невязки, м (по умолчанию 0.10)",
         {},
         {},
         &runDiagnoseTool},
        {"sketch",
         Control::Button2,
         "нарисовать схему вычисленного хода с невязками и найденной ошибкой\n"
         "      --png ФАЙЛ  записать рисунок PNG\n"
         "      --svg ФАЙЛ  записать рисунок SVG",
         {},
         {},
         &runSketchTool},
        {"adjust",
         Control::Button2,
         "уравнять ход по методу наименьших квадратов: СКО m0 и ее проверка, эллипсы ошибок, "
         "слабый пункт, числа избыточности и нормированные поправки в Pelgor_mnk.txt\n"
         "      --sigma-angle ЗНАЧЕНИЕ     СКО угла, сек. (по умолчанию половина --angular)\n"
         "      --sigma-distance ЗНАЧЕНИЕ  постоянная часть СКО линии, мм (по умолчанию 0)\n"
         "      --sigma-ppm ЗНАЧЕНИЕ       часть СКО линии на километр длины, мм/км (по "
         "умолчанию 1000000 / (2 * --rel))\n"
         "      --angular, --abs, --rel    допуски, как у compute (по умолчанию 20, 0.10, "
         "3000)\n"
         "      --json ФАЙЛ                то же для программ в файл JSON",
         {},
         {},
         &runAdjustTool},
    };
    return commands;
}

}  // namespace pelgor
