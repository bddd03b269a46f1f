#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QThreadPool>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <cmath>
#include <iterator>
#include <map>
#include <set>
#include <sstream>

#include "app/sketch/sketch_view.hpp"
#include "app/system/network_table_view.hpp"
#include "app/system/system_window.hpp"
#include "cli/cli_dispatcher.hpp"
#include "core/folder_lock.hpp"
#include "core/number_format.hpp"
#include "core/text.hpp"
#include "form/form_design.hpp"
#include "network_command/network_listing.hpp"
#include "network_command/network_sketch.hpp"
#include "render/sketch_page.hpp"
#include "render/sketch_painter.hpp"
#include "scripted_tf_main.hpp"
#include "support/cli_run.hpp"
#include "support/temp_folder.hpp"
#include "support/test_data.hpp"

namespace pelgor::testing {
namespace {

const std::vector<std::string> SystemOneSheets = {"Thdat_01.txt", "Thdat_02.txt", "Thdat_03.txt"};

class SystemWindowTest : public ::testing::Test {
  protected:
    SystemWindowTest() {
        folder.write("Obcat.txt", readTestData("network/system-1/Obcat.txt"));
        for (const auto& sheet : SystemOneSheets) {
            folder.write(sheet, readTestData("network/system-1/" + sheet));
        }
    }
    ~SystemWindowTest() override { std::filesystem::current_path(startFolder); }

    // Computes the ticked sheets with σβ 3″, A 3 mm, B 0 and waits for the end.
    static void computeWithReferenceWeights(SystemWindow& window) {
        window.findChild<QLineEdit*>(QStringLiteral("SigmaAngleField"))->setText("3");
        window.findChild<QLineEdit*>(QStringLiteral("SigmaDistanceField"))->setText("3");
        window.findChild<QLineEdit*>(QStringLiteral("SigmaPpmField"))->setText("0");
        QSignalSpy done(&window, &SystemWindow::computed);
        ASSERT_TRUE(window.compute()) << window.status().toStdString();
        EXPECT_TRUE(window.computing());
        ASSERT_TRUE(done.wait(20000));
        EXPECT_FALSE(window.computing());
    }

    // What pelgor-cli network writes from the same sheets and weights, in a
    // copy of the folder.
    std::map<std::string, std::string> commandLineFiles(const std::vector<std::string>& sheets,
                                                        std::vector<std::string> options) {
        for (const auto& name : {"Obcat.txt", "Thdat_01.txt", "Thdat_02.txt", "Thdat_03.txt"}) {
            other.write(name, folder.read(name));
        }
        std::vector<std::string> arguments{"network", other.path().string()};
        arguments.insert(arguments.end(), sheets.begin(), sheets.end());
        for (const char* option :
             {"--sigma-angle", "3", "--sigma-distance", "3", "--sigma-ppm", "0"}) {
            arguments.push_back(option);
        }
        arguments.insert(arguments.end(), options.begin(), options.end());
        const CliRun run = runPelgorCli(arguments);
        EXPECT_EQ(run.status, CliCompleted) << run.messages;
        std::map<std::string, std::string> files;
        for (const auto& entry : std::filesystem::directory_iterator(other.path())) {
            const std::string name = entry.path().filename().string();
            if (name.rfind("Pelgor_net", 0) == 0 || name == "Thlst_net.txt" || name == "out.json") {
                files[name] = other.read(name);
            }
        }
        return files;
    }

    static std::string cell(const NetworkTableView& table, int row, int column) {
        return table.cellText(row, column).toStdString();
    }

    const std::filesystem::path startFolder = std::filesystem::current_path();
    TempFolder folder;
    TempFolder other;
};

// The list holds the sheets and nothing else of the folder: not the
// catalogue, not the listings and results, not a text that is no sheet.
TEST_F(SystemWindowTest, ListsExactlyTheSheets) {
    SystemWindow window(folder.path(), defaultTolerances());
    {
        // The program's own results beside them after a computation.
        window.tickAll();
        computeWithReferenceWeights(window);
        ASSERT_TRUE(window.writeResults());
        ASSERT_TRUE(window.exportFiles());
    }
    folder.write("Thlst.txt", "Ведомость\r\nстрока 2\r\n");
    folder.write("Pelgor.txt", "         2\r\nN1 1.000 2.000 0.000\r\nN2 3.000 4.000 0.000\r\n");
    folder.write("notes.txt", "позвонить заказчику\n");
    folder.write("Thdat.bak", readTestData("network/system-1/Thdat_01.txt"));
    folder.write("Pelgor_v.txt", readTestData("network/system-1/Thdat_01.txt"));
    folder.write("ход4.TXT", readTestData("network/system-1/Thdat_02.txt"));
    window.refreshSheets();
    const std::vector<std::string> expected = {"Thdat_01.txt", "Thdat_02.txt", "Thdat_03.txt",
                                               "ход4.TXT"};
    EXPECT_EQ(window.listedSheets(), expected);
    // The ticks stay on the sheets still there; "Выбрать все" ticks the rest.
    EXPECT_EQ(window.tickedSheets(),
              (std::vector<std::string>{"Thdat_01.txt", "Thdat_02.txt", "Thdat_03.txt"}));
    window.findChild<QPushButton*>(QStringLiteral("TickAllButton"))->click();
    EXPECT_EQ(window.tickedSheets(), expected);
}

// The tables show what pelgor-cli network --json gives for the same sheets
// and weights, at the listing's decimals; the suspects lead the observations.
TEST_F(SystemWindowTest, TablesEqualTheCommandLine) {
    const auto json = nlohmann::json::parse(
        commandLineFiles(SystemOneSheets, {"--json", (other / "out.json").string()})["out.json"]);
    SystemWindow window(folder.path(), defaultTolerances());
    window.tickSheets(SystemOneSheets);
    computeWithReferenceWeights(window);
    ASSERT_NE(window.computation(), nullptr) << window.status().toStdString();

    const NetworkTableView& points = *window.pointsTable();
    ASSERT_EQ(points.rows(), static_cast<int>(json["points"].size()));
    for (int r = 0; r < points.rows(); ++r) {
        const auto& p = json["points"][r];
        EXPECT_EQ(cell(points, r, 0), p["name"].get<std::string>());
        EXPECT_EQ(cell(points, r, 1),
                  r < static_cast<int>(json["nodes"].size()) ? "узловой" : "пункт хода");
        const std::pair<const char*, int> columns[] = {{"x", 3}, {"y", 3}, {"mx", 4},   {"my", 4},
                                                       {"a", 4}, {"b", 4}, {"alpha", 2}};
        const int at[] = {2, 3, 4, 5, 7, 8, 9};
        for (std::size_t k = 0; k < std::size(at); ++k) {
            EXPECT_EQ(cell(points, r, at[k]),
                      formatFixed(p[columns[k].first].get<double>(), columns[k].second))
                << p["name"] << " " << columns[k].first;
        }
        // Classic minus rigorous.
        const auto& classic = json["classic"][r];
        EXPECT_EQ(cell(points, r, 10),
                  formatFixed(classic["x"].get<double>() - p["x"].get<double>(), 4));
    }

    const NetworkTableView& observations = *window.observationsTable();
    ASSERT_EQ(observations.rows(), static_cast<int>(json["angles"].size() + json["legs"].size()));
    std::map<std::string, std::string> byAngle;  // sheet and station: v r w
    for (const auto& angle : json["angles"]) {
        byAngle[angle["sheet"].get<std::string>() + " " + angle["station"].get<std::string>()] =
            formatFixed(angle["v"].get<double>(), 2) + " " +
            formatFixed(angle["r"].get<double>(), 3) + " " +
            formatFixed(angle["w"].get<double>(), 2);
    }
    int angles = 0;
    for (int r = 0; r < observations.rows(); ++r) {
        if (cell(observations, r, 1) == "угол") {
            ++angles;
            EXPECT_EQ(cell(observations, r, 4) + " " + cell(observations, r, 5) + " " +
                          cell(observations, r, 6),
                      byAngle[cell(observations, r, 0) + " " + cell(observations, r, 2)]);
        }
    }
    EXPECT_EQ(angles, static_cast<int>(json["angles"].size()));

    // A click on a header sorts by the numbers, not by their text ("-0.5"
    // after "-0.05", "10.2" after "9.8").
    window.observationsTable()->sortByColumn(6, Qt::DescendingOrder);
    for (int r = 1; r < observations.rows(); ++r) {
        EXPECT_GE(std::stod(cell(observations, r - 1, 6)), std::stod(cell(observations, r, 6)))
            << r;
    }

    const NetworkTableView& sheets = *window.sheetsTable();
    ASSERT_EQ(sheets.rows(), 3);
    EXPECT_EQ(cell(sheets, 0, 0), "Thdat_01.txt");
    EXPECT_EQ(cell(sheets, 0, 4), "8");  // seven stations and the oriented start

    const std::string summary = window.summary().toStdString();
    EXPECT_NE(summary.find("m0 = " + formatFixed(json["m0"].get<double>(), 3)), std::string::npos)
        << summary;
    EXPECT_NE(summary.find(m0TestText(window.computation()->rigorous)), std::string::npos);
}

// A nodal point reached by one sheet: the refusal names the sheet, no table
// is left from before and nothing is written.
TEST_F(SystemWindowTest, ARefusalNamesTheSheetAndWritesNothing) {
    SystemWindow window(folder.path(), defaultTolerances());
    window.tickAll();
    computeWithReferenceWeights(window);
    ASSERT_GT(window.pointsTable()->rows(), 0);

    window.tickSheets({"Thdat_01.txt", "Thdat_02.txt"});
    computeWithReferenceWeights(window);
    EXPECT_EQ(window.computation(), nullptr);
    EXPECT_EQ(window.pointsTable()->rows(), 0);
    const std::string status = window.status().toStdString();
    EXPECT_NE(status.find("Система не вычислена"), std::string::npos) << status;
    EXPECT_NE(status.find("Thdat_01.txt"), std::string::npos) << status;
    EXPECT_FALSE(window.writeResults());
    EXPECT_FALSE(folder.has("Pelgor_net.txt"));
    EXPECT_FALSE(folder.has("Thlst_net.txt"));

    // Nothing ticked, a wrong weight: not started, said why.
    window.tickSheets({});
    EXPECT_FALSE(window.compute());
    EXPECT_EQ(window.status(), QStringLiteral("Не отмечен ни один лист"));
    window.tickAll();
    window.findChild<QLineEdit*>(QStringLiteral("SigmaAngleField"))->setText("0");
    EXPECT_FALSE(window.compute());
    EXPECT_TRUE(window.status().startsWith(QStringLiteral("Неверное значение")));
}

// "Записать результаты" and "Экспорт…" give the bytes of the command line,
// Pelgor_net.txt with the classic coordinates when ticked.
TEST_F(SystemWindowTest, WritesTheBytesOfTheCommandLine) {
    SystemWindow window(folder.path(), defaultTolerances());
    window.tickSheets(SystemOneSheets);
    computeWithReferenceWeights(window);
    for (const bool classic : {false, true}) {
        window.classicChoice()->setChecked(classic);
        ASSERT_TRUE(window.writeResults());
        auto expected =
            commandLineFiles(SystemOneSheets, classic ? std::vector<std::string>{"--classic"}
                                                      : std::vector<std::string>{});
        EXPECT_EQ(folder.read("Pelgor_net.txt"), expected["Pelgor_net.txt"]) << classic;
        EXPECT_EQ(folder.read("Thlst_net.txt"), expected["Thlst_net.txt"]);
    }
    EXPECT_FALSE(folder.has("Pelgor_net.csv"));
    ASSERT_TRUE(window.exportFiles());
    auto expected = commandLineFiles(SystemOneSheets, {"--csv", "--dxf"});
    EXPECT_EQ(folder.read("Pelgor_net.csv"), expected["Pelgor_net.csv"]);
    EXPECT_EQ(folder.read("Pelgor_net.dxf"), expected["Pelgor_net.dxf"]);
}

// Another program holding the folder: the write waits, then says so and
// leaves the folder as it was.
TEST_F(SystemWindowTest, WritesHoldTheFolderLock) {
    SystemWindow window(folder.path(), defaultTolerances());
    std::vector<std::string> informed;
    window.setBoundaryMessages({[&](const std::string& text) { informed.push_back(text); },
                                [&](const std::string& text) { informed.push_back(text); }});
    window.tickAll();
    computeWithReferenceWeights(window);
    FolderLock::setWait(std::chrono::milliseconds(100));
    {
        const FolderLock held(folder.path());
        EXPECT_FALSE(window.writeResults());
        EXPECT_FALSE(window.exportFiles());
    }
    FolderLock::setWait(std::chrono::milliseconds(5000));
    EXPECT_EQ(informed.size(), 2U);
    EXPECT_FALSE(folder.has("Pelgor_net.txt"));
    EXPECT_FALSE(folder.has("Pelgor_net.csv"));
    EXPECT_TRUE(window.writeResults());
}

// "Точки в каталог" goes through the main form as "Точки ТТ в ob.cat" does:
// a system out of tolerance asks first, the points that go in are those of
// Pelgor_net.txt, the catalogue is normalized, and a second time renews them.
TEST_F(SystemWindowTest, PointsGoIntoTheCatalogueThroughTheMainFormsGuard) {
    ScriptedTfMain main;
    main.picks.push_back(folder / "Obcat.txt");
    qobject_cast<QPushButton*>(main.widget(Control::Button1))->click();
    main.messages.clear();                                                 // the folder chosen
    qobject_cast<QLineEdit*>(main.widget(Control::Edit24))->setText("1");  // 1″·√n: out
    main.findChild<QPushButton*>(QStringLiteral("SystemButton"))->click();
    auto* window = main.findChild<SystemWindow*>();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->findChild<QPushButton*>(QStringLiteral("ToCatalogueButton"))->isEnabled());
    window->tickAll();
    computeWithReferenceWeights(*window);
    const std::string before = folder.read("Obcat.txt");

    EXPECT_FALSE(window->addPointsToCatalogue());  // the question answered No
    ASSERT_EQ(main.questions.size(), 1U);
    EXPECT_TRUE(
        main.questions[0].starts_with("Листы системы не в допуске: Thdat_01.txt (угловая "
                                      "невязка "))
        << main.questions[0];
    EXPECT_TRUE(main.questions[0].ends_with(". Добавить пункты системы в каталог?"));
    EXPECT_EQ(folder.read("Obcat.txt"), before);

    main.answers.push_back(true);
    EXPECT_TRUE(window->addPointsToCatalogue());
    ASSERT_TRUE(window->writeResults());
    const auto points = splitLines(folder.read("Pelgor_net.txt"));
    const auto catalogue = splitLines(folder.read("Obcat.txt"));
    const auto old = splitLines(before);
    ASSERT_GT(points.size(), 1U);
    EXPECT_EQ(std::stoul(catalogue[0]), std::stoul(old[0]) + std::stoul(points[0]));
    // The same name and figures, in the catalogue's own columns.
    const auto fields = [](const std::string& line) {
        std::istringstream in(line);
        return std::vector<std::string>(std::istream_iterator<std::string>(in), {});
    };
    std::set<std::vector<std::string>> catalogued;
    for (const auto& line : catalogue) {
        catalogued.insert(fields(line));
    }
    for (std::size_t i = 1; i < points.size(); ++i) {
        EXPECT_TRUE(catalogued.contains(fields(points[i]))) << points[i];
    }
    EXPECT_TRUE(main.messages.empty());

    // A second time renews them: no name stands twice.
    main.answers = {true, true};
    EXPECT_TRUE(window->addPointsToCatalogue());
    EXPECT_TRUE(main.messages.empty());
    EXPECT_EQ(splitLines(folder.read("Obcat.txt"))[0], catalogue[0]);
}

// After "Точки в каталог" the system computes again from its sheets: the
// points it put in are new points again, with the same coordinates. A
// corrected angle moves them, and "Точки в каталог" then replaces their
// lines, keeping their H, after a question naming the largest shifts.
TEST_F(SystemWindowTest, ASystemComputesAgainAfterItsPointsWentIntoTheCatalogue) {
    ScriptedTfMain main;
    main.picks.push_back(folder / "Obcat.txt");
    qobject_cast<QPushButton*>(main.widget(Control::Button1))->click();
    main.messages.clear();
    main.findChild<QPushButton*>(QStringLiteral("SystemButton"))->click();
    auto* window = main.findChild<SystemWindow*>();
    ASSERT_NE(window, nullptr);
    window->tickAll();
    computeWithReferenceWeights(*window);
    ASSERT_TRUE(window->writeResults());
    const std::string first = folder.read("Pelgor_net.txt");
    main.answers.push_back(true);  // whatever the tolerances ask
    ASSERT_TRUE(window->addPointsToCatalogue());
    EXPECT_NE(folder.read("Obcat_net.txt").find("\r\nS1_1\tThdat_01.txt\r\n"), std::string::npos);

    computeWithReferenceWeights(*window);
    ASSERT_TRUE(window->writeResults()) << window->status().toStdString();
    EXPECT_EQ(folder.read("Pelgor_net.txt"), first);

    // S2_8's H typed in by the surveyor stays.
    std::string catalogue = folder.read("Obcat.txt");
    const std::size_t s28 = catalogue.find("S2_8");
    const std::size_t end = catalogue.find("\r\n", s28);
    ASSERT_NE(s28, std::string::npos);
    ASSERT_EQ(catalogue.substr(end - 5, 5), "0.000");
    catalogue.replace(end - 5, 5, "7.125");
    folder.write("Obcat.txt", catalogue);
    std::string sheet = folder.read("Thdat_02.txt");
    const std::size_t angle = sheet.find("175 3   36.3");
    ASSERT_NE(angle, std::string::npos);
    sheet.replace(angle, 12, "175 3   56.3");  // 20″ more at S2_5
    folder.write("Thdat_02.txt", sheet);
    computeWithReferenceWeights(*window);
    ASSERT_TRUE(window->writeResults());
    const std::string moved = folder.read("Pelgor_net.txt");
    ASSERT_NE(moved, first);

    main.answers = {true, false};
    EXPECT_FALSE(window->addPointsToCatalogue());
    EXPECT_EQ(folder.read("Obcat.txt"), catalogue);
    main.answers = {true, true};
    main.questions.clear();
    ASSERT_TRUE(window->addPointsToCatalogue());
    ASSERT_FALSE(main.questions.empty());
    const std::string count = std::to_string(std::stoul(splitLines(first)[0]));
    const std::string& question = main.questions.back();
    EXPECT_TRUE(question.starts_with("Пункты системы уже есть в каталоге Obcat.txt: " + count +
                                     ". Сдвинулись "))
        << question;
    EXPECT_NE(question.find(", наибольшие сдвиги: S2_"), std::string::npos);
    EXPECT_TRUE(question.ends_with("\u00a0м. Заменить координаты этих пунктов в каталоге?"));
    EXPECT_TRUE(main.messages.empty());  // no name stands twice

    // Each point once, with its new X and Y; S2_8 keeps its H.
    const auto renewed = splitLines(folder.read("Obcat.txt"));
    EXPECT_EQ(renewed[0], splitLines(catalogue)[0]);
    std::map<std::string, std::vector<std::string>> byName;
    for (std::size_t i = 1; i < renewed.size(); ++i) {
        std::istringstream in(renewed[i]);
        std::vector<std::string> fields(std::istream_iterator<std::string>(in), {});
        EXPECT_TRUE(byName.emplace(fields[0], fields).second) << fields[0];
    }
    for (const auto& line : splitLines(moved)) {
        std::istringstream in(line);
        std::vector<std::string> fields(std::istream_iterator<std::string>(in), {});
        if (fields.size() == 4) {
            ASSERT_TRUE(byName.contains(fields[0])) << fields[0];
            EXPECT_EQ(byName[fields[0]][1], fields[1]);
            EXPECT_EQ(byName[fields[0]][2], fields[2]);
            EXPECT_EQ(byName[fields[0]][3], fields[0] == "S2_8" ? "7.125" : "0.000");
        }
    }
}

// A window closed while its computation runs: the worker ends on its own,
// the wait cursor goes, nothing is shown in a window that is gone.
TEST_F(SystemWindowTest, ClosingWhileComputingIsSafe) {
    auto* window = new SystemWindow(folder.path(), defaultTolerances());
    window->tickAll();
    ASSERT_TRUE(window->compute());
    EXPECT_NE(QApplication::overrideCursor(), nullptr);
    delete window;
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    QThreadPool::globalInstance()->waitForDone();
    QApplication::processEvents();
}

// The button waits for a folder, then opens the one window, its sheets
// ticked as they were last computed.
TEST_F(SystemWindowTest, TheButtonOpensTheWindowWithTheLastTicks) {
    ScriptedTfMain main;
    auto* button = main.findChild<QPushButton*>(QStringLiteral("SystemButton"));
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(button->isEnabled());
    main.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
    for (const ControlDesign& design : formDesign()) {
        if (main.widget(design.control)->isVisible()) {
            EXPECT_FALSE(main.widget(design.control)->geometry().intersects(button->geometry()))
                << controlName(design.control);
        }
    }
    for (const char* name : {"SketchButton", "GsiImportButton"}) {
        EXPECT_FALSE(main.findChild<QPushButton*>(QString::fromLatin1(name))
                         ->geometry()
                         .intersects(button->geometry()))
            << name;
    }
    main.picks.push_back(folder / "Obcat.txt");
    qobject_cast<QPushButton*>(main.widget(Control::Button1))->click();
    EXPECT_TRUE(button->isEnabled());
    button->click();
    auto* window = main.findChild<SystemWindow*>();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->listedSheets(), SystemOneSheets);
    EXPECT_TRUE(window->tickedSheets().empty());
    window->tickSheets({"Thdat_01.txt", "Thdat_03.txt"});
    QSignalSpy done(window, &SystemWindow::computed);
    ASSERT_TRUE(window->compute());
    ASSERT_TRUE(done.wait(20000));
    window->activateWindow();
    QTest::keyClick(window, Qt::Key_Escape);  // closes it
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(main.findChild<SystemWindow*>(), nullptr);

    button->click();
    window = main.findChild<SystemWindow*>();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->tickedSheets(), (std::vector<std::string>{"Thdat_01.txt", "Thdat_03.txt"}));
}

// The drawing: every point once with its kind, every leg with its sheet,
// the rays of the two sheets that see M1 from N1 along one direction, an
// ellipse for each new point.
TEST(NetworkSketch, DrawsTheSystemAsAdjusted) {
    TempFolder folder;
    folder.write("Obcat.txt", readTestData("network/system-1/Obcat.txt"));
    for (const auto& sheet : SystemOneSheets) {
        folder.write(sheet, readTestData("network/system-1/" + sheet));
    }
    NetworkRequest request;
    request.folder = folder.path();
    request.sheets = SystemOneSheets;
    request.weights = {3, 3, 0};
    request.tolerances = defaultTolerances();
    const auto outcome = computeNetwork(request);
    const auto& c = std::get<NetworkComputation>(outcome);
    const TraverseSketch sketch = networkSketch(c, SketchPageWidth, SketchPageHeight);

    std::map<std::string, const SketchPoint*> byName;
    for (const auto& point : sketch.points) {
        EXPECT_TRUE(byName.emplace(point.name, &point).second) << point.name;
        EXPECT_GE(point.at.x, 0);
        EXPECT_LE(point.at.x, SketchPageWidth);
        EXPECT_GE(point.at.y, 0);
        EXPECT_LE(point.at.y, SketchPageHeight);
    }
    // Four catalogue points, N1 and the stations; M1 has no place of its own.
    EXPECT_EQ(sketch.points.size(), 4 + c.rigorous.points.size());
    EXPECT_TRUE(byName.at("K1")->control);
    EXPECT_TRUE(byName.at("N1")->nodal);
    EXPECT_FALSE(byName.at("S1_1")->control || byName.at("S1_1")->nodal);
    EXPECT_EQ(byName.count("M1"), 0U);
    // North up: K2 lies north-west of K1.
    EXPECT_LT(byName.at("K2")->at.y, byName.at("K1")->at.y);
    EXPECT_LT(byName.at("K2")->at.x, byName.at("K1")->at.x);

    std::map<int, int> legsOf;
    for (const auto& leg : sketch.legs) {
        ++legsOf[leg.chain];
    }
    for (int s = 0; s < 3; ++s) {
        EXPECT_EQ(legsOf[s], static_cast<int>(c.system.sheets[s].distances.size())) << s;
    }
    EXPECT_EQ(sketch.ellipses.size(), c.rigorous.points.size());
    EXPECT_GT(sketch.ellipseFactor, 0);

    std::vector<double> raysFromN1;
    for (const auto& line : sketch.orientationLines) {
        const PagePoint n1 = byName.at("N1")->at;
        if (line.from.x == n1.x && line.from.y == n1.y) {
            raysFromN1.push_back(std::atan2(line.to.x - line.from.x, line.from.y - line.to.y));
        }
    }
    ASSERT_EQ(raysFromN1.size(), 2U);
    EXPECT_NEAR(std::remainder(raysFromN1[0] - raysFromN1[1], 2 * M_PI), 0, 1e-3);
}

// The nodal points keep their names at every zoom, however crowded.
TEST_F(SystemWindowTest, NodalPointsAreLabelledAtEveryZoom) {
    SystemWindow window(folder.path(), defaultTolerances());
    window.resize(1200, 700);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.tickAll();
    computeWithReferenceWeights(window);
    SketchView& view = *window.view();
    ASSERT_TRUE(view.isVisible());
    const TraverseSketch& sketch = view.sketch();
    std::size_t nodal = 0;
    for (std::size_t i = 0; i < sketch.points.size(); ++i) {
        nodal += sketch.points[i].nodal ? 1 : 0;
    }
    ASSERT_EQ(nodal, 1U);
    view.fitToWindow();
    for (const double factor : {0.05, 20.0, 50.0, 400.0}) {
        view.fitToWindow();
        // Zoomed about the nodal point, so that it stays in the view.
        for (const auto& point : sketch.points) {
            if (point.nodal) {
                const PagePoint at = view.sketchViewport().toScreen(point.at);
                view.zoomAbout({at.x, at.y}, factor);
            }
        }
        const auto placed = placeLabels(sketch, view.sketchViewport(), sketchFont(view.font()));
        std::size_t labelled = 0;
        for (const PlacedLabel& label : placed) {
            labelled += sketch.points[label.point].nodal ? 1 : 0;
        }
        EXPECT_EQ(labelled, nodal) << factor;
        if (factor == 0.05) {
            // Crowded: most stations lose their names, the nodal point keeps it.
            EXPECT_LT(placed.size(), sketch.points.size());
        }
    }
}

// A click on a sheet's chain selects that sheet's rows in every table; the
// drawing is saved with its title block.
TEST_F(SystemWindowTest, AClickOnAChainSelectsItsRowsAndTheDrawingSaves) {
    SystemWindow window(folder.path(), defaultTolerances());
    window.resize(1500, 850);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.tickAll();
    computeWithReferenceWeights(window);
    SketchView& view = *window.view();
    const TraverseSketch& sketch = view.sketch();
    const SketchLeg* leg = nullptr;
    for (const auto& candidate : sketch.legs) {
        if (candidate.chain == 1) {
            leg = &candidate;  // the last leg of Thdat_02.txt
        }
    }
    ASSERT_NE(leg, nullptr);
    const PagePoint from = view.sketchViewport().toScreen(leg->line.from);
    const PagePoint to = view.sketchViewport().toScreen(leg->line.to);
    const QPoint middle(static_cast<int>((from.x + to.x) / 2),
                        static_cast<int>((from.y + to.y) / 2));
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, middle);

    const auto selectedIn = [](const NetworkTableView& table) {
        std::set<std::string> names;
        for (const QModelIndex& index : table.selectionModel()->selectedRows()) {
            names.insert(table.cellText(index.row(), 0).toStdString());
        }
        return names;
    };
    EXPECT_EQ(selectedIn(*window.sheetsTable()), std::set<std::string>{"Thdat_02.txt"});
    EXPECT_EQ(selectedIn(*window.observationsTable()), std::set<std::string>{"Thdat_02.txt"});
    const std::set<std::string> points = selectedIn(*window.pointsTable());
    EXPECT_EQ(points.size(), 9U);  // S2_1 … S2_9: the sheet runs between catalogue points
    EXPECT_EQ(points.count("S2_1"), 1U);
    EXPECT_TRUE(window.status().contains(QStringLiteral("Thdat_02.txt")));
    for (const auto& drawn : view.sketch().legs) {
        EXPECT_EQ(drawn.marked, drawn.chain == 1);
    }
    // Far from every chain: nothing.
    EXPECT_FALSE(window.selectSheetAt({2, 2}).has_value());

    window.setObject("Дом на Водной");
    ASSERT_TRUE(window.saveDrawingAs(folder / "system.svg"));
    const std::string svg = folder.read("system.svg");
    for (const char* text : {"Схема системы теодолитных ходов", ">N1<", "Объект: Дом на Водной"}) {
        EXPECT_NE(svg.find(text), std::string::npos) << text;
    }
    EXPECT_EQ(svg.find("Рабочий каталог"), std::string::npos) << "no folder on a picture";
    ASSERT_TRUE(window.saveDrawingAs(folder / "system.png"));
    EXPECT_FALSE(QImage(QString::fromStdString((folder / "system.png").string())).isNull());
}

}  // namespace
}  // namespace pelgor::testing
