#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <QPdfWriter>

#include "../compute/traverse_files.hpp"
#include "../traverse_tools/example_traverse.hpp"
#include "core/file_system.hpp"
#include "core/text.hpp"
#include "formats/listing_writer.hpp"
#include "render/computation_sheet_pdf.hpp"
#include "render/offscreen_application.hpp"
#include "support/cli_run.hpp"
#include "support/pdf_text.hpp"
#include "support/temp_folder.hpp"
#include "support/test_data.hpp"

namespace pelgor {
namespace {

using testing::outputOf;
using testing::pagesOf;
using testing::pdfPageSizes;
using testing::pdfText;
using testing::runPelgorCli;
using testing::TempFolder;
using testing::temporariesIn;
namespace fs = std::filesystem;

std::vector<std::string> numbersIn(const std::string& text) {
    static const std::regex number(R"(-?\d+(\.\d+)?)");
    std::vector<std::string> found;
    for (std::sregex_iterator i(text.begin(), text.end(), number), end; i != end; ++i) {
        found.push_back(i->str());
    }
    return found;
}

std::string twoDigits(const std::string& part) {
    const auto point = part.find('.');
    return (point == std::string::npos ? part.size() : point) < 2 ? "0" + part : part;
}

// An angle as the sheet prints it from the listing's degrees, minutes and
// seconds (the sign, where any part has one, in front).
std::string angle(std::string degrees, std::string minutes, std::string seconds) {
    bool negative = false;
    for (std::string* part : {&degrees, &minutes, &seconds}) {
        if (part->starts_with('-')) {
            negative = true;
            part->erase(0, 1);
        }
    }
    return (negative ? "-" : "") + degrees + "°" + twoDigits(minutes) + "′" + twoDigits(seconds) +
           "″";
}

// What the sheet must show for one line of the listing's adjustment
// section: its coordinates, directions, lengths, computed increments and
// tolerances. The misclosures and corrections are the sheet's own, from its
// printed columns, and may differ from the listing's by the rounding.
std::vector<std::string> expectedFor(const std::string& line) {
    const std::string name(trimmed(cutToBytes(line, 8)));
    const std::vector<std::string> n =
        numbersIn(line.substr(std::min<std::size_t>(8, line.size())));
    if (line.find("Sqrt") != std::string::npos) {  // S3: the factor
        return {numbersIn(line)[0] + "″"};
    }
    if (line.starts_with("mb(доп.) =")) {  // S2: the tolerance and the theoretical sums
        const auto all = numbersIn(line.substr(line.find('=')));
        return {angle(all[0], all[1], all[2]), all[3], all[4]};
    }
    if (line.starts_with("      mb =")) {  // S1: P
        return {numbersIn(line.substr(line.find('=')))[3]};
    }
    if (line.find("f(abs доп.)") != std::string::npos) {  // S5: the tolerances
        const auto all = numbersIn(line.substr(line.find('=')));
        return {all[0], "1 : " + all.back()};
    }
    if (line.find("f(abs)") != std::string::npos) {  // S4: the sheet's own
        return {};
    }
    // The measured angles are checked against the sheet: the listing rounds
    // their seconds, the printed sheet keeps the tenths.
    if (line.ends_with("(kontrol)")) {  // the end point by the walk
        return {name, n[4], n[5]};
    }
    if (!name.empty() && n.size() == 3) {  // a control point
        return {name, n[0], n[1], n[2]};
    }
    if (!name.empty()) {  // a station: X, Y (and the start's H)
        std::vector<std::string> expected = {name, n[6], n[7]};
        if (n.size() > 8) {
            expected.push_back(n[8]);
        }
        return expected;
    }
    // A direction with, on a leg, its length and computed increments.
    std::vector<std::string> expected = {angle(n.at(0), n.at(1), n.at(2))};
    expected.insert(expected.end(), n.begin() + 3, n.end());
    return expected;
}

class ComputationSheetPdf : public ::testing::Test {
  protected:
    void SetUp() override {
        folder.write("Obcat.txt", testing::readTestData("example/Obcat.typed.txt"));
        folder.write("Thdat.txt", testing::readTestData("example/Thdat.typed.txt"));
        ASSERT_EQ(runPelgorCli({"compute", dir()}).status, 0);
    }

    std::string dir() const { return folder.path().string(); }

    TempFolder folder;
};

TEST_F(ComputationSheetPdf, HoldsEveryFigureOfTheListingsAdjustmentSectionAndTheHeader) {
    const std::string listing = folder.read("Thlst.txt");
    const auto run = runPelgorCli({"pdf", dir(), "--object", "Съемка квартала 12", "--computed-by",
                                   "Иванов И.И.", "--checked-by", "Петров П.П."});
    ASSERT_EQ(run.status, 0) << run.messages;
    EXPECT_EQ(run.out, (folder / "Pelgor.pdf").string() + "\n");
    EXPECT_EQ(folder.read("Thlst.txt"), listing) << "pdf writes nothing but the PDF";

    const std::string text = pdfText(folder / "Pelgor.pdf");
    const std::vector<std::string> lines = splitLines(listing);
    auto line = std::find(lines.begin(), lines.end(), sectionTitleLine(Section::Adjustment));
    ASSERT_NE(line, lines.end());
    int figures = 0;
    for (++line; line != lines.end(); ++line) {
        if (line->empty() || line->starts_with("---") || line->find('|') != std::string::npos) {
            continue;
        }
        for (const std::string& figure : expectedFor(*line)) {
            EXPECT_NE(text.find(figure), std::string::npos) << figure << " of\n" << *line;
            ++figures;
        }
    }
    EXPECT_GT(figures, 60);
    // The sheet's own sums and misclosures, from its printed columns.
    for (const char* figure : {"-368.327", "247.666", "fx = -0.027 м", "fy = 0.016 м",
                               "f(abs) = 0.031 м", "1 : 20847", "fβ = -0°00′24.3″"}) {
        EXPECT_NE(text.find(figure), std::string::npos) << figure;
    }
    // The angle lines of the sheet: a name and three numbers.
    int angles = 0;
    for (const std::string& sheetLine : splitLines(folder.read("Thdat.txt"))) {
        const auto n = numbersIn(sheetLine.substr(std::min<std::size_t>(8, sheetLine.size())));
        if (n.size() == 3) {
            const std::string measured = angle(n[0], n[1], n[2]);
            EXPECT_NE(text.find(measured), std::string::npos) << measured;
            ++angles;
        }
    }
    EXPECT_EQ(angles, 9);

    for (const char* header : {"ВЕДОМОСТЬ", "Съемка квартала 12",
                               "Заказчик:", "Договор:", "Система высот:", "Лист 1 из "}) {
        EXPECT_NE(text.find(header), std::string::npos) << header;
    }
    // Fields left as the form's samples are blanks to fill in on paper; no
    // folder path is printed anywhere.
    const std::vector<std::string> absent = {"по ул. Водная в Советском районе г. Челябинска",
                                             "ООО Строители",
                                             "ИП Образцов Н.Н.",
                                             "Leica TCR 405",
                                             "МСК 74-2",
                                             "Балтийская 1977 г.",
                                             "Рабочий каталог",
                                             dir()};
    for (const std::string& sample : absent) {
        EXPECT_EQ(text.find(sample), std::string::npos) << sample;
    }
    EXPECT_EQ(text.find("Вид хода"), std::string::npos) << "oriented at both ends: no kind line";
    const std::regex signature("Вычислил +Иванов И\\.И\\. +Подпись +Дата");
    EXPECT_TRUE(std::regex_search(text, signature)) << text;
    EXPECT_TRUE(std::regex_search(text, std::regex("Проверил +Петров П\\.П\\. +Подпись +Дата")));
    // The example's table, its sums, the control points and the signatures
    // share the first page; the sketch page at a round scale follows, then
    // the accuracy page.
    const std::vector<std::string> pages = pagesOf(text);
    ASSERT_EQ(pages.size(), 3u);
    for (const char* closing : {"Σβ изм.", "f(отн.)", "Исходный пункт", "Вычислил", "Проверил"}) {
        EXPECT_NE(pages[0].find(closing), std::string::npos) << closing << "\n" << pages[0];
    }
    EXPECT_TRUE(std::regex_search(pages[1], std::regex("Масштаб 1:(1|2|5)0*\n")));
    EXPECT_NE(text.find("СКО единицы веса m0 = "), std::string::npos);
    EXPECT_NE(text.find("Слабый пункт хода"), std::string::npos);
}

TEST_F(ComputationSheetPdf, IsA4WithEveryFontEmbedded) {
    ASSERT_EQ(runPelgorCli({"pdf", dir(), "--out", dir() + "/sheet.pdf"}).status, 0);
    const fs::path pdf = folder / "sheet.pdf";
    EXPECT_FALSE(folder.has("Pelgor.pdf"));
    const std::string info = outputOf("pdfinfo -f 1 -l 100 '" + pdf.string() + "'");
    std::istringstream infoLines(info);
    int pages = 0;
    for (std::string line; std::getline(infoLines, line);) {
        if (line.starts_with("Page") && line.find(" size:") != std::string::npos) {
            EXPECT_NE(line.find("(A4)"), std::string::npos) << line;
            ++pages;
        }
    }
    // The sheet, the sketch and the accuracy page, at least.
    EXPECT_GE(pages, 3) << info;
    EXPECT_NE(info.find("Pages:           " + std::to_string(pages) + "\n"), std::string::npos);

    std::istringstream fonts(outputOf("pdffonts '" + pdf.string() + "'"));
    std::vector<std::string> rows;
    for (std::string line; std::getline(fonts, line);) {
        rows.push_back(line);
    }
    ASSERT_GT(rows.size(), 2u);
    for (std::size_t i = 2; i < rows.size(); ++i) {
        std::istringstream words(rows[i]);
        std::vector<std::string> w{std::istream_iterator<std::string>(words), {}};
        ASSERT_GE(w.size(), 5u) << rows[i];
        EXPECT_EQ(w[w.size() - 5], "yes") << "not embedded: " << rows[i];
    }
}

// 300 stations run over many pages: each page of the table repeats its
// heads, every page says which of how many it is, and every station is there.
TEST(ComputationSheetPdfLong, RunsOverPagesWithTheHeadsRepeated) {
    TempFolder folder;
    constexpr int Stations = 300;
    constexpr double Leg = 50;
    using testing::AngleRow;
    std::vector<AngleRow> stations;
    std::vector<double> distances(Stations + 1, Leg);
    for (int i = 1; i <= Stations; ++i) {
        stations.push_back({"S" + std::to_string(i), 180, 0, i % 7 == 0 ? 3.0 : 0.0});
    }
    const double endX = Leg * (Stations + 1);
    folder.write("Obcat.txt",
                 testing::normalCatalogue(
                     {{"A", -100, 0}, {"B", 0, 0}, {"C", endX, 0.2}, {"D", endX + 100, 0.2}}));
    folder.write("Thdat.txt", testing::normalSheet("A", {"B", 180, 0, 0}, stations, distances,
                                                   {"C", 180, 0, 0}, "D"));
    const auto run = runPelgorCli({"pdf", folder.path().string()});
    ASSERT_EQ(run.status, 0) << run.messages;
    const std::vector<std::string> pages = pagesOf(pdfText(folder / "Pelgor.pdf"));
    ASSERT_GT(pages.size(), 10u);
    const std::string of = " из " + std::to_string(pages.size());
    std::size_t tablePages = 0;
    for (std::size_t i = 0; i < pages.size(); ++i) {
        EXPECT_NE(pages[i].find("Лист " + std::to_string(i + 1) + of), std::string::npos) << i;
        if (std::regex_search(pages[i], std::regex("\\bS\\d+ +180°0"))) {
            ++tablePages;
            EXPECT_NE(pages[i].find("Дирекционные"), std::string::npos) << "page " << i + 1;
            EXPECT_NE(pages[i].find("Приращения вычисленные"), std::string::npos);
        }
    }
    EXPECT_GT(tablePages, 5u);
    // Each page of the table opens with a point's row (its correction may
    // stand above it), never with the leg that leaves the point at the foot
    // of the page before; the sums stand on the page of the last row.
    const std::regex firstRow(R"(точки[^\n]*\n(?: *(?:[-+]?[\d.]+ *)*\n)*( *)(\S+))");
    const std::regex pointName(R"(A|B|C|D|S\d+)");
    for (const std::string& page : pages) {
        std::smatch row;
        if (page.find("точки") != std::string::npos) {
            ASSERT_TRUE(std::regex_search(page, row, firstRow)) << page;
            EXPECT_TRUE(row[1].length() == 0 && std::regex_match(row[2].str(), pointName))
                << row[0];
        }
    }
    const auto sums = std::find_if(pages.begin(), pages.end(), [](const std::string& page) {
        return std::regex_search(page, std::regex(R"(\nΣ )"));
    });
    ASSERT_NE(sums, pages.end());
    EXPECT_TRUE(std::regex_search(*sums, std::regex(R"(\nD +[\d.]+ +[\d.]+ *\nΣ )"))) << *sums;
    const std::string all = pdfText(folder / "Pelgor.pdf");
    for (int i = 1; i <= Stations; ++i) {
        EXPECT_TRUE(std::regex_search(all, std::regex("\\bS" + std::to_string(i) + " ")))
            << "S" << i;
    }
}

// A traverse of another kind says under the header which checks it has,
// and leaves out the rows of the orientation points it lacks.
TEST(ComputationSheetPdfKinds, NamesTheKindAndTheChecksItHas) {
    TempFolder folder;
    folder.write("Obcat.txt", "2\r\nB 0 0 0\r\nC 100.05 100.05 0\r\n");
    folder.write("Thdat.txt", "B\r\n100\r\nT1 90 0 0\r\n100\r\nC\r\n");
    ASSERT_EQ(runPelgorCli({"compute", folder.path().string()}).status, 0);
    const auto run = runPelgorCli({"pdf", folder.path().string()});
    ASSERT_EQ(run.status, 0) << run.messages;
    const std::vector<std::string> pages = pagesOf(pdfText(folder / "Pelgor.pdf"));
    ASSERT_FALSE(pages.empty());
    EXPECT_NE(pages[0].find("Вид хода: Ход без ориентирных пунктов, повернут по замыкающей: "
                            "контроль — только ее длина"),
              std::string::npos)
        << pages[0];
    EXPECT_NE(pages[0].find("ход повернут вокруг начального пункта на угол 90°00′00.0″"),
              std::string::npos);
    // Its angles are not corrected, so no correction stands above them.
    EXPECT_FALSE(std::regex_search(pages[0], std::regex(R"(\n *[-+]?\d+\.\d *\n)"))) << pages[0];
}

// A straight traverse B → C of 50 m legs with its orientation points A and
// D 100 m beyond its ends, running north or east.
void writeStraightTraverse(const TempFolder& folder, bool eastward, double length) {
    constexpr double Leg = 50;
    using testing::AngleRow;
    using testing::PointRow;
    std::vector<AngleRow> stations;
    const int legs = static_cast<int>(length / Leg);
    for (int i = 1; i < legs; ++i) {
        stations.push_back({"S" + std::to_string(i), 180, 0, 0});
    }
    const auto point = [&](const std::string& name, double along, double across) {
        return eastward ? PointRow{name, across, along} : PointRow{name, along, across};
    };
    folder.write("Obcat.txt", testing::normalCatalogue({point("A", -100, 0), point("B", 0, 0),
                                                        point("C", length, 0.02),
                                                        point("D", length + 100, 0.02)}));
    folder.write("Thdat.txt",
                 testing::normalSheet("A", {"B", 180, 0, 0}, stations,
                                      std::vector<double>(static_cast<std::size_t>(legs), Leg),
                                      {"C", 180, 0, 0}, "D"));
}

// The page of pdftotext's output holding the sketch's scale line.
std::size_t sketchPageOf(const std::vector<std::string>& pages) {
    for (std::size_t i = 0; i < pages.size(); ++i) {
        if (pages[i].find("Масштаб 1:") != std::string::npos) {
            return i;
        }
    }
    return pages.size();
}

constexpr const char* Portrait = "595 x 842 pts (A4)";
constexpr const char* Landscape = "842 x 595 pts (A4)";

// The sketch page is turned the way that takes the larger round scale (the
// smaller denominator); when both take the same it stays across. The
// sheet's pages stay across.
TEST(ComputationSheetPdfSketchPage, IsTurnedTheWayThatTakesTheLargerScale) {
    struct Case {
        bool eastward;
        double length;  // the ground spans 200 m more
        const char* page;
        const char* scale;
    };
    // Upright: 1:5000 fits, across only 1:10000. East–west 450 m: across
    // 1:2000, upright 1:5000. East–west 700 m: 1:5000 either way.
    for (const Case& c : {Case{false, 500, Portrait, "Масштаб 1:5000\n"},
                          Case{true, 250, Landscape, "Масштаб 1:2000\n"},
                          Case{true, 500, Landscape, "Масштаб 1:5000\n"}}) {
        SCOPED_TRACE((c.eastward ? "east, " : "north, ") + std::to_string(c.length));
        TempFolder folder;
        writeStraightTraverse(folder, c.eastward, c.length);
        const auto run = runPelgorCli({"pdf", folder.path().string()});
        ASSERT_EQ(run.status, 0) << run.messages;
        const fs::path pdf = folder / "Pelgor.pdf";
        const std::vector<std::string> pages = pagesOf(pdfText(pdf));
        const std::size_t sketch = sketchPageOf(pages);
        ASSERT_LT(sketch, pages.size());
        EXPECT_TRUE(std::regex_search(pages[sketch], std::regex(c.scale))) << pages[sketch];
        const std::vector<std::string> sizes = pdfPageSizes(pdf);
        ASSERT_EQ(sizes.size(), pages.size());
        for (std::size_t i = 0; i < sizes.size(); ++i) {
            EXPECT_EQ(sizes[i], i == sketch ? c.page : Landscape) << "page " << i + 1;
        }
    }
}

// A PDF writer that, like some printers, cannot turn its page once printing
// has begun.
class UnturnablePdfWriter : public QPdfWriter {
  public:
    using QPdfWriter::QPdfWriter;
    bool setPageLayout(const QPageLayout& layout) override {
        return !paintingActive() && QPdfWriter::setPageLayout(layout);
    }
};

// Such a device gets the upright sketch page drawn turned on its page: the
// same pages, the same scale.
TEST(ComputationSheetPdfSketchPage, IsDrawnTurnedOnADeviceThatCannotTurnItsPage) {
    TempFolder folder;
    writeStraightTraverse(folder, false, 500);
    const OffscreenApplication application;
    const SheetDocument document = sheetDocument(testing::computedFolder(folder), nullptr,
                                                 ReportHeaderFields{}, folder.path().string());
    ASSERT_EQ(document.sketchOrientation, PageOrientation::Portrait);
    writeSheetDocumentPdf(document, folder / "turned.pdf", files::AtLink::Output);
    {
        UnturnablePdfWriter writer(QString::fromStdString((folder / "kept.pdf").string()));
        writer.setResolution(600);
        ASSERT_TRUE(paintSheetDocument(writer, document));
    }
    const std::vector<std::string> turned = pdfPageSizes(folder / "turned.pdf");
    const std::vector<std::string> kept = pdfPageSizes(folder / "kept.pdf");
    ASSERT_EQ(kept.size(), turned.size());
    EXPECT_EQ(std::count(turned.begin(), turned.end(), Portrait), 1);
    EXPECT_EQ(kept, std::vector<std::string>(turned.size(), Landscape));
    const std::vector<std::string> pages = pagesOf(pdfText(folder / "kept.pdf"));
    const std::size_t sketch = sketchPageOf(pages);
    ASSERT_LT(sketch, pages.size());
    EXPECT_NE(pages[sketch].find("Масштаб 1:5000"), std::string::npos) << pages[sketch];
    EXPECT_NE(pages[sketch].find("Лист " + std::to_string(sketch + 1) + " из "), std::string::npos);
    // Its words run up the page.
    const std::string page = std::to_string(sketch + 1);
    const std::string words = outputOf("pdftotext -bbox -f " + page + " -l " + page + " '" +
                                       (folder / "kept.pdf").string() + "' -");
    std::smatch box;
    ASSERT_TRUE(std::regex_search(words, box,
                                  std::regex("xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" "
                                             "xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">Масштаб<")))
        << words;
    EXPECT_GT(std::stod(box[4]) - std::stod(box[2]), std::stod(box[3]) - std::stod(box[1]));
}

// As every export: a link at the name is replaced, never followed; a failing
// medium at any step gives status 2 and leaves the old file whole and no
// temporary behind.
TEST_F(ComputationSheetPdf, AFailingMediumOrAPlantedLinkLeavesNoHalfFile) {
    TempFolder outside;
    outside.write("kept", "outside");
    fs::create_symlink(outside / "kept", folder / "Pelgor.pdf");
    ASSERT_EQ(runPelgorCli({"pdf", dir()}).status, 0);
    EXPECT_FALSE(fs::is_symlink(folder / "Pelgor.pdf"));
    EXPECT_EQ(outside.read("kept"), "outside");
    EXPECT_TRUE(folder.read("Pelgor.pdf").starts_with("%PDF-"));

    int failures = 0;
    for (int n = 1; n < 100; ++n) {
        SCOPED_TRACE("failing operation " + std::to_string(n));
        folder.write("Pelgor.pdf", "old sheet");
        files::failOperation(n);
        const auto run = runPelgorCli({"pdf", dir()});
        const bool struck = files::operationFailed();
        files::failOperation(0);
        if (!struck) {
            EXPECT_EQ(run.status, 0);
            break;
        }
        ++failures;
        EXPECT_EQ(run.status, 2) << run.messages;
        EXPECT_EQ(folder.read("Pelgor.pdf"), "old sheet");
        EXPECT_EQ(temporariesIn(folder.path()), std::vector<std::string>{});
    }
    EXPECT_GT(failures, 0);
}

// In a folder the user may only read, the sheet is refused with the
// input/output error and nothing is left there.
TEST_F(ComputationSheetPdf, AReadOnlyFolderIsRefused) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "switching to an ordinary user needs root";
    }
    fs::permissions(folder.path(), fs::perms(0555));
    const pid_t child = ::fork();
    if (child == 0) {
        if (::setgid(65534) != 0 || ::setuid(65534) != 0) {
            ::_exit(100);
        }
        const auto run = runPelgorCli({"pdf", dir()});
        ::_exit(run.status == 2 && run.messages.find("Pelgor.pdf") != std::string::npos ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    fs::permissions(folder.path(), fs::perms(0755));
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_FALSE(folder.has("Pelgor.pdf"));
    EXPECT_EQ(temporariesIn(folder.path()), std::vector<std::string>{});
}

// The header the window kept in the folder stands where no option is given.
TEST_F(ComputationSheetPdf, TakesTheFoldersSavedHeaderWhereNoOptionIsGiven) {
    folder.write("Pelgor_header.txt",
                 "Объект: Склад № 4\r\nЗаказчик: АО Заказчик\r\nПроверил: Сидоров С.С.\r\n");
    ASSERT_EQ(runPelgorCli({"pdf", dir(), "--customer", "ООО Дом"}).status, 0);
    const std::string text = pdfText(folder / "Pelgor.pdf");
    EXPECT_NE(text.find("Склад № 4"), std::string::npos);
    EXPECT_NE(text.find("ООО Дом"), std::string::npos);
    EXPECT_EQ(text.find("АО Заказчик"), std::string::npos);
    EXPECT_TRUE(std::regex_search(text, std::regex("Проверил +Сидоров С\\.С\\. +Подпись")));
}

TEST_F(ComputationSheetPdf, AMissingSheetStopsBeforeAnythingIsWritten) {
    fs::remove(folder / "Thdat.txt");
    const auto run = runPelgorCli({"pdf", dir()});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.messages.find("Thdat.txt"), std::string::npos) << run.messages;
    EXPECT_FALSE(folder.has("Pelgor.pdf"));
    EXPECT_EQ(runPelgorCli({"pdf", dir(), "--angular", "2O"}).status, 64);
}

}  // namespace
}  // namespace pelgor
