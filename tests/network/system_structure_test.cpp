#include "network/system_structure.hpp"

#include <gtest/gtest.h>

#include <optional>

#include "network/rigorous_adjustment.hpp"

namespace pelgor {
namespace {

// A sheet whose figures do not matter to its structure.
SystemSheet sheet(const std::string& file, std::optional<std::string> startOrientation,
                  std::vector<std::string> points, std::optional<std::string> endOrientation) {
    SystemSheet result;
    result.file = file;
    int line = 0;
    if (startOrientation) {
        result.startOrientation = SheetName{*startOrientation, ++line};
    }
    result.start = {points.front(), ++line};
    for (std::size_t i = 1; i + 1 < points.size(); ++i) {
        ++line;
        result.stations.push_back({{points[i], ++line}, {180, 0, 0}});
    }
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        result.distances.push_back(100);
    }
    result.end = {points.back(), line + 2};
    if (endOrientation) {
        result.endOrientation = SheetName{*endOrientation, line + 3};
    }
    return result;
}

TraverseSystem withCatalogue(std::vector<SystemSheet> sheets) {
    TraverseSystem system;
    system.catalogue = {{"K1", 0, 0, 0},
                        {"O1", -100, 0, 0},
                        {"K2", 500, 500, 0},
                        {"O2", 600, 600, 0},
                        {"K3", 0, 900, 0}};
    system.sheets = std::move(sheets);
    return system;
}

TEST(SystemStructure, ReadsNodalPointsJunctionStationsAndDirectionSets) {
    const auto outcome = analyseSystem(withCatalogue({
        sheet("a.txt", "O1", {"K1", "A1", "A2", "N1"}, "M"),
        sheet("b.txt", "M", {"N1", "B1", "K2"}, "O2"),
        sheet("c.txt", "A1", {"N1", "C1", "K3"}, std::nullopt),
    }));
    ASSERT_TRUE(std::holds_alternative<SystemStructure>(outcome))
        << std::get<SystemRefusal>(outcome).message;
    const auto& structure = std::get<SystemStructure>(outcome);
    ASSERT_EQ(structure.nodal.size(), 1u);
    EXPECT_EQ(structure.points[structure.nodal[0]].name, "N1");
    ASSERT_EQ(structure.directionSets.size(), 1u);
    EXPECT_EQ(structure.directionSets[0].target, "M");
    EXPECT_EQ(structure.directionSets[0].angles, 2);
    int junctionStations = 0;
    for (const auto& point : structure.points) {
        if (point.kind == SystemPointKind::Station && point.junction) {
            EXPECT_EQ(point.name, "A1");
            ++junctionStations;
        }
    }
    EXPECT_EQ(junctionStations, 1);
    EXPECT_EQ(structure.junctionUnknowns, 2 * 2 + 1);
}

// Each rule, broken once: the refusal names the sheet and line, or the part.
TEST(SystemStructure, RefusesEachBrokenRuleByName) {
    const struct {
        const char* what;
        std::vector<SystemSheet> sheets;
        std::string message;
    } cases[] = {
        {"no sheets", {}, "В системе нет ни одного листа"},
        {"open end",
         {sheet("a.txt", "O1", {"K1", "A1", "N1"}, std::nullopt),
          sheet("b.txt", "O2", {"K2", "B1", "K1"}, "O1")},
         "Лист a.txt, строка 6: точка N1 не найдена в каталоге и начинает или кончает только "
         "этот лист; висячий ход в системе не допускается"},
        {"station on a catalogue point",
         {sheet("a.txt", "O1", {"K1", "K3", "K2"}, "O2")},
         "Лист a.txt, строка 4: станция K3 — это пункт каталога; станция системы стоит в одном "
         "листе и не может быть пунктом каталога или узловой точкой. Удалите пункт K3 из каталога "
         "Obcat.txt или восстановите каталог из его копии obcat.bak"},
        {"station on a nodal point",
         {sheet("a.txt", "O1", {"K1", "N1"}, "O2"), sheet("b.txt", "O2", {"K2", "N1"}, "O1"),
          sheet("c.txt", "O1", {"K1", "N1", "K3"}, std::nullopt)},
         "Лист c.txt, строка 4: станция N1 — это узловая точка"},
        {"station in two sheets",
         {sheet("a.txt", "O1", {"K1", "A1", "K2"}, "O2"),
          sheet("b.txt", "O2", {"K2", "A1", "K3"}, std::nullopt)},
         "Лист b.txt, строка 4: станция A1 — она уже стоит станцией в листе a.txt"},
        {"station that ends another sheet",
         {sheet("a.txt", "O1", {"K1", "A1", "K2"}, "O2"),
          sheet("b.txt", "O2", {"K2", "B1", "A1"}, std::nullopt)},
         "Лист a.txt, строка 4: станция A1 служит началом или концом листа b.txt"},
        {"direction seen by one sheet",
         {sheet("a.txt", "O1", {"K1", "A1", "N1"}, "M"),
          sheet("b.txt", "O2", {"K2", "B1", "N1"}, std::nullopt)},
         "Лист a.txt, строка 7: направление на M из точки N1 измерено только в этом листе"},
        {"orientation on its own point",
         {sheet("a.txt", "K1", {"K1", "A1", "K2"}, "O2")},
         "Лист a.txt, строка 1: ориентирный пункт K1 совпадает с точкой, на которой измерен угол"},
        {"part without the catalogue",
         {sheet("a.txt", "O1", {"K1", "A1", "K2"}, "O2"),
          sheet("b.txt", "P", {"N1", "B1", "N2"}, "Q"),
          sheet("c.txt", "P", {"N1", "C1", "N2"}, "Q")},
         "Система не определена: часть из листов b.txt, c.txt не начинается и не кончается ни на "
         "одном пункте каталога"},
        {"part that may turn",
         {sheet("a.txt", std::nullopt, {"K1", "A1", "N1"}, std::nullopt),
          sheet("b.txt", std::nullopt, {"N1", "B1", "N1"}, std::nullopt)},
         "Система не определена: часть из листов a.txt, b.txt опирается на один пункт каталога "
         "без ориентирования на пункт каталога, и её поворот не определён"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto outcome = analyseSystem(withCatalogue(c.sheets));
        ASSERT_TRUE(std::holds_alternative<SystemRefusal>(outcome));
        EXPECT_EQ(std::get<SystemRefusal>(outcome).message.rfind(c.message, 0), 0u)
            << std::get<SystemRefusal>(outcome).message;
    }
}

// A system that passes the rules but that its observations do not fix:
// N1 hangs on two unoriented legs from two known points, on either side of
// their line. The adjustment refuses it by name rather than print figures.
TEST(SystemStructure, AnUndeterminedSystemIsRefusedByTheAdjustment) {
    auto system = withCatalogue({sheet("a.txt", std::nullopt, {"K1", "N1"}, std::nullopt),
                                 sheet("b.txt", std::nullopt, {"N1", "K2"}, std::nullopt)});
    const auto outcome = adjustSystem(system, {3, 3, 0});
    ASSERT_TRUE(std::holds_alternative<SystemRefusal>(outcome));
    EXPECT_EQ(std::get<SystemRefusal>(outcome).message.rfind("Система не определена", 0), 0u)
        << std::get<SystemRefusal>(outcome).message;
}

}  // namespace
}  // namespace pelgor
