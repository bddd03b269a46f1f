#include "cli/cli_commands.hpp"

#include <algorithm>

#include "catalogue/stations_to_catalogue.hpp"
#include "cli/adjust_tool.hpp"
#include "cli/cli_tools.hpp"
#include "cli/gsi_import_tool.hpp"
#include "cli/network_tool.hpp"
#include "cli/report_tools.hpp"
#include "files/file_names.hpp"
#include "formats/export_table.hpp"
#include "traverse/tolerances.hpp"

#ifdef PELGOR_CLI_DRAWS_SKETCH
#include "cli/pdf_tool.hpp"
#include "cli/sketch_tool.hpp"
#endif

namespace pelgor {

namespace {

std::string byDefault(std::string_view text) {
    return " (по умолчанию " + std::string(text) + ")";
}

const std::string AngularToleranceHelp =
    "допуск угловой невязки, сек. на корень из числа углов" + byDefault(DefaultAngularFactorText);
const std::string AbsoluteToleranceHelp =
    "допуск абсолютной линейной невязки, м" + byDefault(DefaultAbsoluteToleranceText);
const std::string HeightToleranceHelp =
    "коэффициент допуска невязки превышений fh(доп.) = K * S / (100 * Sqrt(n)) м, при файле "
    "высот Thdat_h.txt (по умолчанию 0.04)";
const std::string RelativeToleranceHelp =
    "знаменатель допуска относительной линейной невязки" + byDefault(DefaultRelativeToleranceText);

// Where the report header's fields come from when no option gives them.
const std::string HeaderDefaultsHelp = "поля шапки, не заданные параметрами, берутся из " +
                                       std::string(ReportHeaderFile) +
                                       " каталога (его пишет окно), иначе это начальные тексты "
                                       "формы";

// The flag that answers the question of an open traverse, which every
// command that computes the traverse may ask.
CliOption openEndOption() {
    return {OpenEndOption, OptionKind::Flag,
            "вычислить ход, конечного пункта которого нет в каталоге, как висячий (без контроля)"};
}

std::vector<CliOption> withOpenEnd(std::vector<CliOption> options) {
    options.push_back(openEndOption());
    return options;
}

// The window's command, with the question about a traverse out of tolerance
// answered by --force.
CommandResult addStationsFromTheCommandLine(CliContext& context) {
    return addStationsToCatalogue(
        context.form,
        context.invocation.has("--force") ? OutOfTolerance::Add : OutOfTolerance::Refuse,
        context.invocation.has(OpenEndOption));
}

// The weights of a least-squares adjustment and the tolerances they default
// from, as `adjust` and `network` take them, followed by the command's own.
std::vector<CliOption> weightedOptions(std::vector<CliOption> own) {
    std::vector<CliOption> options{
        {"--sigma-angle", OptionKind::Number, "СКО угла, сек. (по умолчанию половина --angular)"},
        {"--sigma-distance", OptionKind::Number, "постоянная часть СКО линии, мм (по умолчанию 0)"},
        {"--sigma-ppm", OptionKind::Number,
         "часть СКО линии на километр длины, мм/км (по умолчанию 1000000 / (2 * --rel))"},
        {"--angular", OptionKind::Number, AngularToleranceHelp},
        {"--abs", OptionKind::Number, AbsoluteToleranceHelp},
        {"--rel", OptionKind::Number, RelativeToleranceHelp},
        {"--sigma-height", OptionKind::Number,
         "СКО превышения по линии 100 м, м, если есть ведомость высот (по умолчанию половина "
         "--height)"},
        {"--height", OptionKind::Number, HeightToleranceHelp}};
    options.insert(options.end(), own.begin(), own.end());
    return options;
}

std::vector<CliOption> withReportHeader(std::vector<CliOption> options) {
    for (CliOption& option : reportHeaderOptions()) {
        options.push_back(std::move(option));
    }
    return options;
}

// One flag for each exchange file of the export table, then the choices of
// what they hold.
std::vector<CliOption> exportOptions() {
    std::vector<CliOption> options;
    for (const ExportFormat& format : exportFormats()) {
        options.push_back({format.option, OptionKind::Flag, "только " + std::string(format.file)});
    }
    options.push_back({"--control", OptionKind::Flag, "в Pelgor.csv и исходные пункты"});
    options.push_back({"--adjusted", OptionKind::Flag,
                       "координаты, уравненные по МНК, с mX, mY, a, b и направлением a в "
                       "Pelgor.csv и эллипсы ошибок на своем слое Pelgor.dxf (СКО по допускам по "
                       "умолчанию)"});
    return options;
}

}  // namespace

bool CliInvocation::has(std::string_view flag) const {
    return std::find(flags.begin(), flags.end(), flag) != flags.end();
}

std::optional<double> CliInvocation::number(std::string_view option) const {
    std::optional<double> found;
    for (const auto& [name, value] : numbers) {
        if (name == option) {
            found = value;
        }
    }
    return found;
}

std::optional<std::string> CliInvocation::text(std::string_view option) const {
    std::optional<std::string> found;
    for (const auto& [name, value] : texts) {
        if (name == option) {
            found = value;
        }
    }
    return found;
}

std::optional<std::filesystem::path> CliInvocation::file(std::string_view option) const {
    std::optional<std::filesystem::path> found;
    for (const auto& [name, value] : files) {
        if (name == option) {
            found = value;
        }
    }
    return found;
}

const std::vector<CliCommand>& cliCommands() {
    static const std::vector<CliCommand> commands = {
        {"normalize-catalogue",
         "проверить каталог Obcat.txt и переписать его в нормальном виде (копия obcat.bak)",
         {},
         {},
         Control::Button7},
        {"normalize-sheet",
         "переписать ведомость Thdat.txt в нормальном виде и сосчитать точки хода "
         "(копия Thdat.bak)",
         {},
         {},
         Control::Button8},
        {"example",
         "записать тестовый пример: каталог Obcat.txt и ведомость Thdat.txt",
         {},
         {},
         Control::Button10},
        {"compute",
         "вычислить ход: листинг Thlst.txt и координаты точек хода Pelgor.txt; с файлом высот "
         "Thdat_h.txt также высоты (листинг Thlst_h.txt, H в Pelgor.txt)",
         withOpenEnd({{"--angular", OptionKind::Number, AngularToleranceHelp},
                      {"--abs", OptionKind::Number, AbsoluteToleranceHelp},
                      {"--rel", OptionKind::Number, RelativeToleranceHelp},
                      {"--height", OptionKind::Number, HeightToleranceHelp}}),
         {},
         std::nullopt,
         &computeRow},
        {"report",
         "отчет для печати из листинга Thlst.txt (записывается вместо него); " +
             HeaderDefaultsHelp +
             "; каждый запуск pelgor-cli — новый запуск программы "
             "без вычисления, поэтому отчет пишется, только если проверивший отличен от «Н.Н. "
             "Образцов»; повторный запуск над готовым отчетом дает отчет без строк хода — сначала "
             "снова compute",
         withReportHeader(withOpenEnd({})),
         {},
         std::nullopt,
         &printableReportRow},
        {"word",
         "отчет для Word: копия отчета Thlst.txt в Pelgor.txt.doc, после чего Thlst.txt удаляется",
         {},
         {},
         Control::Button12},
        {"add-point",
         "добавить пункт ИМЯ с координатами X, Y и высотой H, м, в каталог Obcat.txt (без "
         "каталога он создается) и упорядочить каталог; в числах точка или десятичный "
         "разделитель системы",
         {},
         {{"ИМЯ", Control::Edit1},
          {"X", Control::Edit2},
          {"Y", Control::Edit3},
          {"H", Control::Edit4}},
         Control::Button4},
        {"delete-point",
         "удалить пункт ИМЯ из каталога Obcat.txt (копия obcat.bak) и упорядочить каталог",
         {},
         {{"ИМЯ", Control::Edit5}},
         Control::Button5},
        {"import",
         "записать ведомость Thdat.txt по измерениям электронного тахеометра из файла Leica GSI "
         "(GSI-8 или GSI-16), Carlson/SurvCE RW5, Sokkia SDR33, Nikon RAW или Trimble M5 (формат "
         "определяется по содержимому; станции хода — постановки прибора по порядку записи или "
         "по --route) и протокол полевого журнала Pelgor_gsi.txt; прежняя ведомость сохраняется "
         "в Thdat.bak (с --yes); измерения сверх допусков названы, импорт при этом выполняется",
         gsiImportOptions(),
         {{"ФАЙЛ", std::nullopt}},
         std::nullopt,
         &importGsiTool},
        {"import-gsi",
         "то же, что import (прежнее имя команды)",
         gsiImportOptions(),
         {{"ФАЙЛ", std::nullopt}},
         std::nullopt,
         &importGsiTool},
        {"stations-to-catalogue",
         "дописать точки хода из Pelgor.txt в каталог Obcat.txt и упорядочить каталог, когда "
         "Pelgor.txt вычислен по Thdat.txt и Obcat.txt и ход в допуске",
         withOpenEnd({{"--force", OptionKind::Flag,
                       "дописать и точки хода не в допуске или висячего хода"}}),
         {},
         std::nullopt,
         &addStationsFromTheCommandLine},
        {"export",
         "записать точки хода, вычисленные по упорядоченным Thdat.txt и Obcat.txt, в Pelgor.csv "
         "и Pelgor.dxf",
         withOpenEnd(exportOptions()),
         {},
         std::nullopt,
         &exportRow},
        {"diagnose",
         "найти вероятную грубую ошибку в угле или в линии хода; рядом — вывод уравнивания по "
         "МНК: слабый пункт и измерения с наибольшей нормированной поправкой |w|",
         withOpenEnd({{"--angular", OptionKind::Number, AngularToleranceHelp},
                      {"--abs", OptionKind::Number, AbsoluteToleranceHelp}}),
         {},
         std::nullopt,
         &diagnoseRow},
#ifdef PELGOR_CLI_DRAWS_SKETCH
        {"sketch",
         "нарисовать схему хода с невязками, найденной ошибкой и эллипсами ошибок уравнивания по "
         "МНК (нужен хотя бы один файл)",
         withOpenEnd({{"--png", OptionKind::File, "записать рисунок PNG"},
                      {"--svg", OptionKind::File, "записать рисунок SVG"}}),
         {},
         std::nullopt,
         &sketchRow,
         true},
        {"pdf",
         "ведомость вычисления координат в PDF (A4): таблица хода с невязками, подписи, схема "
         "хода в масштабе и оценка точности по МНК; ход вычисляется в памяти по упорядоченным "
         "Obcat.txt и Thdat.txt, пишется только файл PDF; " +
             HeaderDefaultsHelp,
         withReportHeader(withOpenEnd({{"--out", OptionKind::File,
                                        "записать в ФАЙЛ (по умолчанию Pelgor.pdf "
                                        "в каталоге)"},
                                       {"--angular", OptionKind::Number, AngularToleranceHelp},
                                       {"--abs", OptionKind::Number, AbsoluteToleranceHelp},
                                       {"--rel", OptionKind::Number, RelativeToleranceHelp}})),
         {},
         std::nullopt,
         &writeSheetPdfCommand},
#endif
        {"adjust",
         "уравнять ход по методу наименьших квадратов: СКО m0 и ее проверка, эллипсы ошибок, "
         "слабый пункт, числа избыточности и нормированные поправки в Pelgor_mnk.txt",
         withOpenEnd(
             weightedOptions({{"--json", OptionKind::File, "то же для программ в файл JSON"}})),
         {},
         std::nullopt,
         &adjustRow},
        {"network",
         "уравнять систему ходов с узловыми точками (листы ЛИСТ каталога, пункты из Obcat.txt): "
         "строго по МНК и классическим методом узловых точек; координаты в Pelgor_net.txt, "
         "ведомость в Thlst_net.txt",
         weightedOptions(
             {{"--classic", OptionKind::Flag,
               "в Pelgor_net.txt координаты классического метода (если он применим)"},
              {"--csv", OptionKind::Flag, "пункты с СКО и эллипсами в Pelgor_net.csv"},
              {"--dxf", OptionKind::Flag,
               "чертеж системы с эллипсами ошибок в Pelgor_net.dxf (узловые точки на слое "
               "PELGOR_NODES)"},
              {"--json", OptionKind::File, "результаты для программ в файл JSON"}}),
         {},
         std::nullopt,
         &adjustSystemOfTraverses,
         false,
         "ЛИСТ"},
    };
    return commands;
}

}  // namespace pelgor
