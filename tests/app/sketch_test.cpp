#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QFontMetricsF>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <sstream>

#include "app/help_window.hpp"
#include "app/sketch/adjustment_panel.hpp"
#include "app/sketch/sketch_view.hpp"
#include "app/sketch/sketch_window.hpp"
#include "core/errors.hpp"
#include "core/file_system.hpp"
#include "core/number_format.hpp"
#include "form/form_design.hpp"
#include "render/sketch_image_export.hpp"
#include "render/sketch_painter.hpp"
#include "scripted_tf_main.hpp"
#include "support/cli_run.hpp"
#include "support/pdf_text.hpp"
#include "support/temp_folder.hpp"
#include "support/test_data.hpp"
#include "traverse_tools/example_traverse.hpp"
#include "traverse_tools/folder_traverse.hpp"
#include "traverse_tools/sketch_adjustment.hpp"

namespace pelgor::testing {
namespace {

class SketchTest : public ::testing::Test {
  protected:
    SketchTest() { writeNormalExample(folder); }
    // Choosing the folder makes it the current directory: give the next
    // test the one it had, not a removed temporary folder.
    ~SketchTest() override { std::filesystem::current_path(startFolder); }

    const std::filesystem::path startFolder = std::filesystem::current_path();

    std::shared_ptr<const ComputedTraverse> folderTraverse() const {
        return std::make_shared<const ComputedTraverse>(testing::computedFolder(folder));
    }

    // The example's sheet with the angle at T3 one degree too large.
    void misreadTheAngleAtT3() {
        std::string sheet = folder.read("Thdat.txt");
        const std::string line = "      T3 195 12  0.0";
        sheet.replace(sheet.find(line), line.size(), "      T3 196 12  0.0");
        folder.write("Thdat.txt", sheet);
    }

    static bool marksT3(const SketchWindow& window) {
        for (const SketchPoint& point : window.view()->sketch().points) {
            if (point.marked) {
                return point.name == "T3";
            }
        }
        return false;
    }

    TempFolder folder;
};

TEST_F(SketchTest, TheViewFitsZoomsAboutTheCursorAndPans) {
    SketchView view(sketchOf(*folderTraverse()));
    view.resize(700, 700);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    view.fitToWindow();
    // The traverse fills the window, larger than the whole page would show
    // it: every point in the view with room for its label, above the legend,
    // and each label shown.
    const double pageZoom = std::min(700 / SketchPageWidth, 700 / SketchPageHeight);
    EXPECT_GT(view.zoom(), pageZoom * 1.2);
    const double legendTop =
        700 - LegendLineStep * static_cast<double>(view.sketch().legend.size());
    double lowest = 0;
    for (const SketchPoint& point : view.sketch().points) {
        const PagePoint at = view.sketchViewport().toScreen(point.at);
        EXPECT_GE(at.x, 20) << point.name;
        EXPECT_LE(at.x, 700 - 80) << point.name;
        EXPECT_GE(at.y, 60) << point.name;
        lowest = std::max(lowest, at.y);
    }
    EXPECT_LT(lowest, legendTop);
    EXPECT_EQ(placeLabels(view.sketch(), view.sketchViewport(), sketchFont(view.font())).size(),
              view.sketch().points.size());

    const QPointF anchor(200, 150);
    const QPointF pageBefore = (anchor - view.offset()) / view.zoom();
    const double fitted = view.zoom();
    view.zoomAbout(anchor, 2);
    EXPECT_NEAR(view.zoom(), 2 * fitted, 1e-12);
    const QPointF pageAfter = (anchor - view.offset()) / view.zoom();
    EXPECT_NEAR(pageAfter.x(), pageBefore.x(), 1e-9);
    EXPECT_NEAR(pageAfter.y(), pageBefore.y(), 1e-9);

    const QPointF offset = view.offset();
    view.panBy({30, -20});
    EXPECT_EQ(view.offset(), offset + QPointF(30, -20));
}

TEST_F(SketchTest, PngAndSvgHoldTheDrawing) {
    const TraverseSketch sketch = sketchOf(*folderTraverse());
    const SketchTitle title{"Дом на Водной", "16.12.2026"};
    writeSketchPng(folder / "s.png", sketch, title);
    QImage image(QString::fromStdString((folder / "s.png").string()));
    ASSERT_EQ(image.size(),
              QSize(static_cast<int>(SketchPageWidth), static_cast<int>(SketchPageHeight)));
    // The first station is drawn where the model puts it: not left white.
    const PagePoint t1 = sketch.points[2].at;
    bool drawn = false;
    for (int dx = -6; dx <= 6 && !drawn; ++dx) {
        for (int dy = -6; dy <= 6 && !drawn; ++dy) {
            drawn = image.pixelColor(static_cast<int>(t1.x) + dx, static_cast<int>(t1.y) + dy) !=
                    QColor(Qt::white);
        }
    }
    EXPECT_TRUE(drawn);

    writeSketchSvg(folder / "s.svg", sketch, title);
    const std::string svg = folder.read("s.svg");
    EXPECT_NE(svg.find("<svg"), std::string::npos);
    EXPECT_NE(svg.find(">T7<"), std::string::npos);
    EXPECT_NE(svg.find("Угловая невязка"), std::string::npos);
    // The title block: the object, the date and the scale, and no folder.
    for (const char* text : {"Объект: Дом на Водной", "Дата: 16.12.2026", "Масштаб 1:"}) {
        EXPECT_NE(svg.find(text), std::string::npos) << text;
    }
    EXPECT_EQ(svg.find("Рабочий каталог"), std::string::npos);
    // A picture that cannot be written says why, in the system's words.
    try {
        writeSketchPng(folder / "no" / "such" / "s.png", sketch, title);
        ADD_FAILURE() << "no error";
    } catch (const IoError& error) {
        const std::string message = error.what();
        EXPECT_NE(message.find("s.png"), std::string::npos) << message;
        EXPECT_NE(message.find("файл или каталог не найден"), std::string::npos) << message;
    }
}

TEST_F(SketchTest, TheButtonFollowsTheFolderAndOpensTheSketch) {
    ScriptedTfMain window;
    auto* sketchButton = window.findChild<QPushButton*>(QStringLiteral("SketchButton"));
    ASSERT_NE(sketchButton, nullptr);
    EXPECT_FALSE(sketchButton->isEnabled());
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    for (const ControlDesign& design : formDesign()) {
        if (window.widget(design.control)->isVisible()) {
            EXPECT_FALSE(
                window.widget(design.control)->geometry().intersects(sketchButton->geometry()))
                << controlName(design.control);
        }
    }

    // Showing the catalogue sets the folder, which holds a traverse's files.
    window.picks.push_back(folder / "Obcat.txt");
    qobject_cast<QPushButton*>(window.widget(Control::Button1))->click();
    ASSERT_TRUE(sketchButton->isEnabled());
    sketchButton->click();
    auto* sketchWindow = window.findChild<SketchWindow*>();
    ASSERT_NE(sketchWindow, nullptr);
    EXPECT_EQ(sketchWindow->view()->sketch().points[2].name, "T1");
    EXPECT_TRUE(window.errors.empty());
    sketchWindow->close();

    std::filesystem::remove(folder / "Thdat.txt");
    qobject_cast<QPushButton*>(window.widget(Control::Button1))->click();
    EXPECT_FALSE(sketchButton->isEnabled());
}

TEST_F(SketchTest, TheWindowShowsTheFindingOfTheFolder) {
    misreadTheAngleAtT3();
    SketchWindow window(folderTraverse(), folder.path());
    const TraverseSketch& sketch = window.view()->sketch();
    for (const SketchPoint& point : sketch.points) {
        EXPECT_EQ(point.marked, point.name == "T3") << point.name;
    }
    EXPECT_NE(sketch.legend[2].find("на пункте T3"), std::string::npos) << sketch.legend[2];
}

TEST_F(SketchTest, F1OpensTheGuideAtTheSketchSection) {
    SketchWindow window(folderTraverse(), folder.path());
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QTest::keyClick(&window, Qt::Key_F1);
    QWidget* guide = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        guide = top->objectName() == QStringLiteral("UserGuide") && top->isVisible() ? top : guide;
    }
    ASSERT_NE(guide, nullptr);
    auto* text = guide->findChild<QTextBrowser*>(QStringLiteral("UserGuideText"));
    EXPECT_EQ(text->textCursor().block().text().toStdString(), guide_section::Sketch);
    guide->close();
}

// The button's sketch judges the traverse by the tolerances typed in the
// window: with a wide angular tolerance the wrong angle at T3 is no finding;
// a tolerance that is not a number gets the error box and no sketch.
TEST_F(SketchTest, TheButtonTakesTheTolerancesOfTheWindow) {
    misreadTheAngleAtT3();
    ScriptedTfMain window;
    window.picks.push_back(folder / "Obcat.txt");
    qobject_cast<QPushButton*>(window.widget(Control::Button1))->click();
    auto* sketchButton = window.findChild<QPushButton*>(QStringLiteral("SketchButton"));
    ASSERT_TRUE(sketchButton->isEnabled());

    window.setText(Control::Edit24, "2000");
    sketchButton->click();
    auto* sketchWindow = window.findChild<SketchWindow*>();
    ASSERT_NE(sketchWindow, nullptr);
    for (const SketchPoint& point : sketchWindow->view()->sketch().points) {
        EXPECT_FALSE(point.marked && point.name == "T3");
    }
    delete sketchWindow;

    window.setText(Control::Edit24, "двадцать");
    sketchButton->click();
    EXPECT_EQ(window.findChild<SketchWindow*>(), nullptr);
    ASSERT_EQ(window.errors.size(), 1u);
}

// The extent on screen of the station symbol drawn around `centre`.
QRect symbolExtent(const QImage& image, QPoint centre) {
    QRect extent;
    for (int x = centre.x() - 30; x <= centre.x() + 30; ++x) {
        for (int y = centre.y() - 30; y <= centre.y() + 30; ++y) {
            const QColor c = image.pixelColor(x, y);
            if (c.blue() > c.red() + 60) {  // the station blue, not black lines or labels
                extent |= QRect(x, y, 1, 1);
            }
        }
    }
    return extent;
}

// Zooming changes the drawing's scale only: a station's symbol and its label
// keep their size on screen.
TEST_F(SketchTest, SymbolsAndLabelsKeepTheirSizeOnScreen) {
    const TraverseSketch sketch = sketchOf(*folderTraverse());
    const PagePoint t4 = sketch.points[5].at;
    ASSERT_EQ(sketch.points[5].name, "T4");
    std::vector<QRect> symbols;
    std::vector<QSizeF> labels;
    for (const double zoom : {1.0, 12.0}) {
        const SketchViewport viewport{zoom, {300 - t4.x * zoom, 300 - t4.y * zoom}, 600, 600};
        QImage image(600, 600, QImage::Format_ARGB32);
        QPainter painter(&image);
        paintSketch(painter, sketch, viewport);
        painter.end();
        symbols.push_back(symbolExtent(image, QPoint(300, 300)));
        for (const PlacedLabel& label : placeLabels(sketch, viewport, sketchFont(QFont()))) {
            if (label.point == 5) {
                labels.push_back(label.box.size());
            }
        }
    }
    ASSERT_FALSE(symbols[0].isEmpty());
    EXPECT_EQ(symbols[0].size(), symbols[1].size());
    ASSERT_EQ(labels.size(), 2u);
    EXPECT_EQ(labels[0], labels[1]);
}

// A legend line longer than the view is broken between words, never cut:
// every word stays, in order, and each piece fits unless it is one word.
TEST_F(SketchTest, TheLegendWrapsToTheViewsWidth) {
    const QFont font = sketchFont(QFont());
    const QFontMetricsF metrics(font);
    const std::vector<std::string> legend{
        "Вероятная грубая ошибка в угле в точке T4: при исправлении угла на -0°01'00.0\" "
        "невязка уменьшается до 0.012 м",
        "  угол в точке T5, w = 4.12", "Невероятно_длинное_слово_без_пробелов_целиком"};
    for (const double width : {120.0, 260.0, 2000.0}) {
        SCOPED_TRACE(width);
        const std::vector<std::string> wrapped = wrappedLines(legend, font, width);
        QStringList words;
        for (const std::string& line : wrapped) {
            const QString text = QString::fromStdString(line);
            words += text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
            if (text.trimmed().contains(QLatin1Char(' '))) {
                EXPECT_LE(metrics.horizontalAdvance(text), width) << line;
            }
        }
        QStringList expected;
        for (const std::string& line : legend) {
            expected += QString::fromStdString(line).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        }
        EXPECT_EQ(words, expected);
        if (width == 2000.0) {
            EXPECT_EQ(wrapped, legend);
        } else {
            EXPECT_GT(wrapped.size(), legend.size());
            EXPECT_EQ(wrapped[1].rfind("  ", 0), 0u) << wrapped[1];  // a continuation is indented
        }
    }
}

// The legend keeps the lower left corner unless points stand there: then it
// goes where it covers none.
TEST_F(SketchTest, TheLegendStandsWhereItCoversTheFewestPoints) {
    const TraverseSketch sketch = sketchOf(*folderTraverse());
    const QFont font = sketchFont(QFont());
    double left = HUGE_VAL, top = HUGE_VAL, right = -HUGE_VAL, bottom = -HUGE_VAL;
    for (const SketchPoint& p : sketch.points) {
        left = std::min(left, p.at.x);
        right = std::max(right, p.at.x);
        top = std::min(top, p.at.y);
        bottom = std::max(bottom, p.at.y);
    }
    const auto covered = [&](const SketchViewport& viewport, const QRectF& box) {
        return std::count_if(sketch.points.begin(), sketch.points.end(), [&](const SketchPoint& p) {
            const PagePoint at = viewport.toScreen(p.at);
            return box.contains(QPointF(at.x, at.y));
        });
    };
    // The points in a 150-unit square whose lower left corner is `corner`.
    const auto pointsAt = [&](QPointF corner) {
        const double zoom = 150 / std::max(right - left, bottom - top);
        return SketchViewport{
            zoom, {corner.x() - left * zoom, corner.y() - bottom * zoom}, 900, 600};
    };
    const SketchViewport clear = pointsAt({400, 250});
    const PlacedLegend stays = placeLegend(sketch, clear, font, false);
    ASSERT_FALSE(stays.box.isEmpty());
    EXPECT_LT(stays.box.left(), OverlayMargin);
    EXPECT_GT(stays.box.bottom(), 500);

    const SketchViewport crowded = pointsAt({30, 580});
    ASSERT_GT(covered(crowded, stays.box), 0);  // the lower left corner would hide them
    const PlacedLegend moved = placeLegend(sketch, crowded, font, false);
    EXPECT_EQ(covered(crowded, moved.box), 0);
    EXPECT_GT(moved.box.left(), stays.box.left());
    EXPECT_EQ(moved.lines, stays.lines);
}

// Labels that would overlap are left out until the user zooms in.
TEST_F(SketchTest, CrowdedLabelsAppearAsTheUserZoomsIn) {
    const TraverseSketch sketch = sketchOf(*folderTraverse());
    const QFont font = sketchFont(QFont());
    const auto shown = [&](double zoom) {
        return placeLabels(sketch, {zoom, {0, 0}, sketch.width, sketch.height}, font).size();
    };
    EXPECT_LT(shown(0.1), 5u);  // the whole traverse in a few pixels
    EXPECT_EQ(shown(1), sketch.points.size());
    // Placed labels never overlap.
    const auto placed = placeLabels(sketch, {0.3, {0, 0}, 600, 600}, font);
    for (std::size_t i = 0; i < placed.size(); ++i) {
        for (std::size_t j = i + 1; j < placed.size(); ++j) {
            EXPECT_FALSE(placed[i].box.intersects(placed[j].box)) << i << " " << j;
        }
    }
}

TEST_F(SketchTest, OverlaysStayWhenTheViewPansAndScrollBarsFollow) {
    SketchView view(sketchOf(*folderTraverse()));
    view.resize(700, 500);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    view.zoomAbout({350, 250}, 6);
    const SketchOverlay before = overlayFor(view.sketch(), view.sketchViewport());
    const QPointF offset = view.offset();
    view.panBy({-40, 30});
    EXPECT_EQ(view.offset(), offset + QPointF(-40, 30));
    const SketchOverlay after = overlayFor(view.sketch(), view.sketchViewport());
    EXPECT_DOUBLE_EQ(after.northArrow.to.x, before.northArrow.to.x);
    EXPECT_DOUBLE_EQ(after.scaleBar.line.from.y, before.scaleBar.line.from.y);
    EXPECT_DOUBLE_EQ(after.legendStart.y, before.legendStart.y);
    // The scroll bars show where the view is on the page.
    EXPECT_GT(view.horizontalScrollBar()->maximum(), 0);
    EXPECT_EQ(view.horizontalScrollBar()->value(), static_cast<int>(-view.offset().x()));
    view.verticalScrollBar()->setValue(0);
    EXPECT_EQ(view.offset().y(), 0);
    // The page cannot be pushed out of sight.
    view.panBy({100000, 100000});
    EXPECT_EQ(view.offset(), QPointF(0, 0));
}

TEST_F(SketchTest, EscapeClosesTheWindowAndSavingIsConfirmed) {
    QWidget mainWindow;
    mainWindow.setGeometry(100, 80, 1310, 619);
    auto* window = new SketchWindow(folderTraverse(), folder.path(), &mainWindow);
    window->setAttribute(Qt::WA_DeleteOnClose);
    // Centred on the main window as far as the screen lets it be whole.
    const QRect available = mainWindow.screen()->availableGeometry();
    EXPECT_LT(std::abs(window->geometry().center().x() - mainWindow.frameGeometry().center().x()),
              4);
    EXPECT_TRUE(available.contains(window->geometry().adjusted(-8, -32, 8, 8)));
    {
        // On the small screen it shrinks to fit.
        QWidget onLaptop;
        onLaptop.setGeometry(1700, 50, 1000, 600);
        SketchWindow small(folderTraverse(), folder.path(), &onLaptop);
        const QRect laptop = onLaptop.screen()->availableGeometry();
        ASSERT_EQ(laptop.width(), 1280);
        EXPECT_TRUE(laptop.contains(small.geometry().adjusted(-8, -32, 8, 8)))
            << small.geometry().x() << "," << small.geometry().y() << " "
            << small.geometry().width() << "x" << small.geometry().height();
    }
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    ASSERT_TRUE(window->saveAs(folder / "saved.png"));
    EXPECT_EQ(window->status(), QStringLiteral("Сохранено: ") +
                                    QString::fromStdString((folder / "saved.png").string()));
    QPointer<SketchWindow> alive(window);
    QTest::keyClick(window, Qt::Key_Escape);
    QCoreApplication::processEvents();
    EXPECT_TRUE(alive.isNull() || !alive->isVisible());
}

// "Ведомость PDF…" and "Печать…" give the same pages, with the header as the
// form holds it when they are pressed; the status line names the file.
TEST_F(SketchTest, TheSheetGoesToAPdfAndToThePrinterWithTheFormsHeader) {
    ScriptedTfMain window;
    window.picks.push_back(folder / "Obcat.txt");
    qobject_cast<QPushButton*>(window.widget(Control::Button1))->click();
    window.findChild<QPushButton*>(QStringLiteral("SketchButton"))->click();
    auto* sketchWindow = window.findChild<SketchWindow*>();
    ASSERT_NE(sketchWindow, nullptr);
    EXPECT_NE(sketchWindow->findChild<QPushButton*>(QStringLiteral("SheetPdfButton")), nullptr);
    EXPECT_NE(sketchWindow->findChild<QPushButton*>(QStringLiteral("PrintButton")), nullptr);
    window.setText(Control::Edit6, "Съемка квартала 12");

    const std::filesystem::path pdf = folder / "Pelgor.pdf";
    ASSERT_TRUE(sketchWindow->saveSheetPdf(pdf));
    EXPECT_EQ(sketchWindow->status(),
              QStringLiteral("Ведомость записана: ") + QString::fromStdString(pdf.string()));
    const std::string text = pdfText(pdf);
    EXPECT_NE(text.find("Съемка квартала 12"), std::string::npos) << text;
    EXPECT_NE(text.find("СКО единицы веса"), std::string::npos);

    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString((folder / "printed.pdf").string()));
    ASSERT_TRUE(sketchWindow->printSheet(printer));
    const std::string printed = pdfText(folder / "printed.pdf");
    EXPECT_NE(printed.find("Съемка квартала 12"), std::string::npos);
    EXPECT_EQ(std::count(printed.begin(), printed.end(), '\f'),
              std::count(text.begin(), text.end(), '\f'));
    // The example runs north to south: its sketch page stands upright on
    // paper from either.
    const std::vector<std::string> sizes = pdfPageSizes(pdf);
    EXPECT_EQ(pdfPageSizes(folder / "printed.pdf"), sizes);
    EXPECT_EQ(std::count(sizes.begin(), sizes.end(), "595 x 842 pts (A4)"), 1);

    EXPECT_FALSE(sketchWindow->saveSheetPdf(folder / "no such folder" / "Pelgor.pdf"));
    EXPECT_TRUE(sketchWindow->status().contains(QStringLiteral("no such folder")))
        << sketchWindow->status().toStdString();
    // The reason is the system's, in the main window's error box.
    ASSERT_EQ(window.errors.size(), 1U);
    EXPECT_NE(window.errors[0].find("no such folder"), std::string::npos) << window.errors[0];
}

// After a computation the sketch shows it, whatever the sheet holds later;
// the one sketch window follows the next computation.
TEST_F(SketchTest, TheSketchShowsTheLastComputationAndFollowsTheNext) {
    ScriptedTfMain window;
    window.picks.push_back(folder / "Obcat.txt");
    qobject_cast<QPushButton*>(window.widget(Control::Button1))->click();
    auto* compute = qobject_cast<QPushButton*>(window.widget(Control::Button3));
    compute->click();
    ASSERT_TRUE(window.form.session.LastComputation);
    auto* sketchButton = window.findChild<QPushButton*>(QStringLiteral("SketchButton"));
    sketchButton->click();
    ASSERT_EQ(window.findChildren<SketchWindow*>().size(), 1);
    auto* sketchWindow = window.findChild<SketchWindow*>();
    EXPECT_EQ(sketchWindow->computed(), window.form.session.LastComputation);
    EXPECT_FALSE(marksT3(*sketchWindow));

    misreadTheAngleAtT3();  // edited after the computation
    sketchButton->click();
    ASSERT_EQ(window.findChildren<SketchWindow*>().size(), 1);
    EXPECT_FALSE(marksT3(*sketchWindow));

    compute->click();
    EXPECT_EQ(window.findChildren<SketchWindow*>().size(), 1);
    EXPECT_EQ(sketchWindow->computed(), window.form.session.LastComputation);
    EXPECT_TRUE(marksT3(*sketchWindow));
    EXPECT_TRUE(window.errors.empty());
}

TEST_F(SketchTest, TheCommandLineDrawsTheFilesAskedFor) {
    const std::string dir = folder.path().string();
    const CliRun both =
        runPelgorCli({"sketch", dir, "--png", dir + "/a.png", "--svg", dir + "/a.svg"});
    EXPECT_EQ(both.status, 0) << both.messages;
    EXPECT_EQ(both.out, dir + "/a.png\n" + dir + "/a.svg\n");
    EXPECT_TRUE(folder.has("a.png"));
    EXPECT_NE(folder.read("a.svg").find(">pp4444<"), std::string::npos);

    const CliRun none = runPelgorCli({"sketch", dir});
    EXPECT_EQ(none.status, 64);
    EXPECT_NE(none.messages.find("--png или --svg"), std::string::npos) << none.messages;
    EXPECT_EQ(runPelgorCli({"sketch", dir, "--png"}).status, 64);
    std::filesystem::remove(folder / "Thdat.txt");
    const CliRun missing = runPelgorCli({"sketch", dir, "--svg", dir + "/b.svg"});
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.messages.find("Thdat.txt"), std::string::npos) << missing.messages;
    EXPECT_FALSE(folder.has("b.svg"));
}

// A failing medium at every step of writing each picture: status 2, the old
// picture kept whole, no temporary left; a picture named through a link is
// written where the link leads, and the link stays.
TEST_F(SketchTest, EveryStepOfWritingAPictureCanFail) {
    const std::string dir = folder.path().string();
    TempFolder outside;
    for (const char* option : {"--png", "--svg"}) {
        SCOPED_TRACE(option);
        const std::string picture = dir + "/picture";
        std::filesystem::remove(picture);
        outside.write("kept", "outside");
        std::filesystem::create_symlink(outside / "kept", picture);
        const std::vector<std::string> words = {"sketch", dir, option, picture};
        const CliRun drawn = runPelgorCli(words);
        ASSERT_EQ(drawn.status, 0) << drawn.messages;
        EXPECT_TRUE(std::filesystem::is_symlink(picture));
        EXPECT_NE(outside.read("kept"), "outside");
        std::filesystem::remove(picture);
        std::filesystem::copy_file(outside / "kept", picture);
        const std::string whole = folder.read("picture");
        int failures = 0;
        for (int n = 1; n < 100; ++n) {
            folder.write("picture", "old picture");
            files::failOperation(n);
            const CliRun run = runPelgorCli(words);
            const bool struck = files::operationFailed();
            files::failOperation(0);
            if (!struck) {
                EXPECT_EQ(run.status, 0);
                break;
            }
            ++failures;
            EXPECT_EQ(run.status, 2);
            EXPECT_EQ(folder.read("picture"), "old picture");
            EXPECT_EQ(temporariesIn(folder.path()), std::vector<std::string>{});
        }
        EXPECT_GT(failures, 0);
        EXPECT_EQ(folder.read("picture").size(), whole.size());
    }
}

// The panel's table shows the figures of adjust's JSON to its decimals; the
// weights' fields recompute the adjustment, which the drawing follows without
// losing its zoom, and the listing written is the one adjust writes.
TEST_F(SketchTest, TheAdjustmentPanelAgreesWithAdjust) {
    SketchWindow window(folderTraverse(), folder.path());
    auto* table = window.findChild<QTableWidget*>(QStringLiteral("AdjustmentTable"));
    ASSERT_NE(table, nullptr);
    const auto agreesWithJson = [&](const std::vector<std::string>& weights) {
        std::vector<std::string> args{"adjust", folder.path().string(), "--json",
                                      (folder / "out.json").string()};
        args.insert(args.end(), weights.begin(), weights.end());
        ASSERT_EQ(runPelgorCli(args).status, CliCompleted);
        const auto json = nlohmann::json::parse(folder.read("out.json"));
        const auto& stations = json["stations"];
        ASSERT_EQ(table->rowCount(), static_cast<int>(stations.size()));
        const char* keys[] = {"x", "y", "mx", "my", "", "a", "b", "alpha", "dx", "dy"};
        const double halfUnits[] = {5e-4, 5e-4, 5e-5, 5e-5, 5e-5, 5e-5, 5e-5, 5e-3, 5e-5, 5e-5};
        for (int row = 0; row < table->rowCount(); ++row) {
            const auto& s = stations[static_cast<std::size_t>(row)];
            EXPECT_EQ(table->item(row, 0)->text().toStdString(), s["name"].get<std::string>());
            for (int k = 0; k < 10; ++k) {
                const double shown = table->item(row, k + 1)->text().toDouble();
                const double expected =
                    k == 4 ? std::hypot(s["mx"].get<double>(), s["my"].get<double>())
                           : s[keys[k]].get<double>();
                EXPECT_NEAR(shown, expected, halfUnits[k] * 1.001) << row << " " << k;
            }
        }
        const QString summary =
            window.findChild<QLabel*>(QStringLiteral("AdjustmentSummary"))->text();
        const std::string m0 = "m0 = " + formatFixed(json["m0"].get<double>(), 3);
        EXPECT_TRUE(summary.startsWith(QString::fromStdString(m0))) << summary.toStdString();
    };
    agreesWithJson({});
    // pelgor-cli sketch draws the page the window shows at the default weights.
    const TraverseSketch drawn = sketchOf(*folderTraverse());
    EXPECT_EQ(window.view()->sketch().legend, drawn.legend);
    EXPECT_EQ(drawn.ellipses.size(), 7u);
    EXPECT_EQ(window.findChild<QLineEdit*>(QStringLiteral("SigmaAngleField"))->text(), "10.00");
    ASSERT_EQ(window.view()->sketch().ellipses.size(), 7u);
    const double factor = window.view()->sketch().ellipseFactor;

    window.resize(1400, 800);
    window.view()->zoomAbout({100, 100}, 3);
    const double zoom = window.view()->zoom();
    window.findChild<QLineEdit*>(QStringLiteral("SigmaAngleField"))->setText("2");
    window.findChild<QLineEdit*>(QStringLiteral("SigmaDistanceField"))->setText("1");
    window.findChild<QLineEdit*>(QStringLiteral("SigmaPpmField"))->setText("10");
    window.findChild<QPushButton*>(QStringLiteral("RecomputeButton"))->click();
    agreesWithJson({"--sigma-angle", "2", "--sigma-distance", "1", "--sigma-ppm", "10"});
    EXPECT_DOUBLE_EQ(window.view()->zoom(), zoom);
    // Smaller σ: smaller ellipses, magnified more.
    EXPECT_GT(window.view()->sketch().ellipseFactor, factor);

    const std::string written = folder.read("Pelgor_mnk.txt");  // by adjust above
    std::filesystem::remove(folder / "Pelgor_mnk.txt");
    window.findChild<QPushButton*>(QStringLiteral("WriteListingButton"))->click();
    EXPECT_EQ(folder.read("Pelgor_mnk.txt"), written);
    EXPECT_TRUE(window.status().startsWith(QStringLiteral("Записано: ")))
        << window.status().toStdString();

    window.findChild<QLineEdit*>(QStringLiteral("SigmaAngleField"))->setText("x");
    window.findChild<QPushButton*>(QStringLiteral("RecomputeButton"))->click();
    EXPECT_EQ(window.status(), QStringLiteral("Неверное значение в поле «СКО угла»: x"));
    EXPECT_EQ(window.view()->sketch().ellipses.size(), 7u);  // the last adjustment stays
}

// An open traverse in the window: the panel adjusts it with no m0 and says
// so, its table and ellipses hold the open end, which the drawing marks.
TEST_F(SketchTest, TheWindowShowsAnOpenTraverse) {
    for (const char* file : {"Obcat.txt", "Thdat.txt"}) {
        folder.write(file, readTestData(std::string("kinds/oriented-open/") + file));
    }
    ASSERT_EQ(runPelgorCli({"compute", folder.path().string(), "--open"}).status, CliCompleted);
    auto read = computeFolderTraverse(folder.path(), defaultTolerances(), true);
    ASSERT_TRUE(std::holds_alternative<ComputedTraverse>(read));
    SketchWindow window(std::make_shared<const ComputedTraverse>(std::get<ComputedTraverse>(read)),
                        folder.path());
    auto* table = window.findChild<QTableWidget*>(QStringLiteral("AdjustmentTable"));
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->rowCount(), 6);
    EXPECT_EQ(table->item(5, 0)->text(), QStringLiteral("T6"));
    const QString summary = window.findChild<QLabel*>(QStringLiteral("AdjustmentSummary"))->text();
    EXPECT_TRUE(summary.startsWith(QStringLiteral("m0 нет: ход не контролируется")))
        << summary.toStdString();
    const TraverseSketch& sketch = window.view()->sketch();
    EXPECT_EQ(sketch.ellipses.size(), 6u);
    EXPECT_EQ(sketch.orientationLines.size(), 1u);
    EXPECT_TRUE(sketch.points[7].openEnd);
    EXPECT_TRUE(sketch.points[8].absent);
    // The computation sheet of the open traverse says it has no check.
    ASSERT_TRUE(window.saveSheetPdf(folder / "sheet.pdf"));
    const std::string sheet = pdfText(folder / "sheet.pdf");
    EXPECT_NE(sheet.find("T6 новый пункт: висячий ход, без контроля"), std::string::npos) << sheet;
    EXPECT_NE(sheet.find("Висячий ход: невязок нет, ход не контролируется"), std::string::npos);
}

// What the sketch window lets the user do with what it shows: a row of the
// table centres the drawing on its station and marks it, "Эллипсы" hides
// and shows the ellipses, Enter in a weight field adjusts again.
TEST_F(SketchTest, TheTableTheEllipsesAndEnterWorkOnTheDrawing) {
    SketchWindow window(folderTraverse(), folder.path());
    window.resize(1400, 800);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.view()->zoomAbout({100, 100}, 4);
    auto* table = window.findChild<QTableWidget*>(QStringLiteral("AdjustmentTable"));
    table->setCurrentCell(2, 0);  // T3
    const auto selected = [&] {
        std::vector<std::string> names;
        for (const SketchPoint& point : window.view()->sketch().points) {
            if (point.selected) {
                names.push_back(point.name);
            }
        }
        return names;
    };
    ASSERT_EQ(selected(), std::vector<std::string>{"T3"});
    const SketchViewport viewport = window.view()->sketchViewport();
    const PagePoint t3 = viewport.toScreen(window.view()->sketch().points[4].at);
    EXPECT_NEAR(t3.x, viewport.width / 2, 1);
    EXPECT_NEAR(t3.y, viewport.height / 2, 1);

    auto* ellipses = window.findChild<QCheckBox*>(QStringLiteral("EllipsesCheckBox"));
    ASSERT_NE(ellipses, nullptr);
    const auto legend = window.view()->sketch().legend;
    const std::string factorLine = ellipseFactorText(window.view()->sketch().ellipseFactor);
    ellipses->click();
    EXPECT_TRUE(window.view()->sketch().ellipses.empty());
    EXPECT_EQ(std::count(window.view()->sketch().legend.begin(),
                         window.view()->sketch().legend.end(), factorLine),
              0);
    EXPECT_EQ(selected(), std::vector<std::string>{"T3"});  // the choice stays
    ellipses->click();
    EXPECT_EQ(window.view()->sketch().ellipses.size(), 7u);
    EXPECT_EQ(window.view()->sketch().legend, legend);

    auto* sigma = window.findChild<QLineEdit*>(QStringLiteral("SigmaAngleField"));
    sigma->setText("2");
    QTest::keyClick(sigma, Qt::Key_Return);
    EXPECT_DOUBLE_EQ(window.findChild<AdjustmentPanel*>()->adjustment()->weights.angle, 2);
}

// "Экспорт…" writes the files of pelgor-cli export, byte for byte, from the
// traverse the window shows.
TEST_F(SketchTest, TheWindowExportsWhatTheCommandLineExports) {
    SketchWindow window(folderTraverse(), folder.path());
    ExportRequest request;
    request.folder = folder.path();
    request.withControlPoints = true;
    request.adjustment = ExportedAdjustment::LeastSquares;
    ASSERT_TRUE(window.exportFiles(request));
    EXPECT_TRUE(window.status().startsWith(QStringLiteral("Записано: ")))
        << window.status().toStdString();
    const std::string csv = folder.read("Pelgor.csv");
    const std::string dxf = folder.read("Pelgor.dxf");
    std::filesystem::remove(folder / "Pelgor.csv");
    std::filesystem::remove(folder / "Pelgor.dxf");
    ASSERT_EQ(runPelgorCli({"export", folder.path().string(), "--adjusted", "--control"}).status,
              CliCompleted);
    EXPECT_EQ(folder.read("Pelgor.csv"), csv);
    EXPECT_EQ(folder.read("Pelgor.dxf"), dxf);

    // Only the file asked for.
    std::filesystem::remove(folder / "Pelgor.dxf");
    request.formats = {&exportFormats()[0]};
    ASSERT_TRUE(window.exportFiles(request));
    EXPECT_FALSE(std::filesystem::exists(folder / "Pelgor.dxf"));
}

// A picture or the sheet's PDF named, in the save dialog, like one of the
// folder's own files is refused with a word: the catalogue and the sheet
// keep their bytes.
TEST_F(SketchTest, ASaveOverTheFoldersOwnFileIsRefused) {
    SketchWindow window(folderTraverse(), folder.path());
    std::vector<std::string> told;
    window.setBoundaryMessages({[&](const std::string& text) { told.push_back(text); },
                                [&](const std::string& text) { told.push_back(text); }});
    const std::string catalogue = folder.read("Obcat.txt");
    const std::string sheet = folder.read("Thdat.txt");
    EXPECT_FALSE(window.saveAs(folder / "Obcat.txt"));
    std::filesystem::create_directory(folder / "sub");
    EXPECT_FALSE(window.saveSheetPdf(folder / "sub" / ".." / "Thdat.txt"));
    EXPECT_EQ(folder.read("Obcat.txt"), catalogue);
    EXPECT_EQ(folder.read("Thdat.txt"), sheet);
    ASSERT_EQ(told.size(), 2u);
    EXPECT_NE(told[0].find("это файл Obcat.txt рабочего каталога"), std::string::npos) << told[0];
    EXPECT_NE(told[1].find("это файл Thdat.txt рабочего каталога"), std::string::npos) << told[1];
    EXPECT_TRUE(window.status().startsWith(QStringLiteral("Не записано: ")));
    // Any other name is written.
    EXPECT_TRUE(window.saveAs(folder / "Obcat.png"));
}

}  // namespace
}  // namespace pelgor::testing
