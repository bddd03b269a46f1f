// How fast the window shows a catalogue of a million points: showCatalogueFile
// through the real TfMain, from the click to the first paint of the pane, and
// how long a repaint takes when the user scrolls through it. An ordinary
// QPlainTextEdit filled with the same text is timed beside it.

#include <QAbstractButton>
#include <QApplication>
#include <QPlainTextEdit>
#include <QScrollBar>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/application_setup.hpp"
#include "app/large_text_view.hpp"
#include "app/text_pane.hpp"
#include "app/tf_main.hpp"
#include "core/file_system.hpp"

namespace {

using pelgor::Control;

constexpr int PointCount = 1'000'000;

// A folder holding "Obcat.txt" with a million points in the normal layout
// (about 42 MB), removed at the end of the run.
class CatalogueFolder {
  public:
    CatalogueFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "pelgor-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            std::perror("mkdtemp");
            std::exit(1);
        }
        path_ = pattern;
        std::ofstream out(path_ / "Obcat.txt", std::ios::binary);
        out << "     " << PointCount << "\r\n";
        char line[64];
        for (int i = 0; i < PointCount; ++i) {
            const std::string name = "P" + std::to_string(i);
            const int length = std::snprintf(line, sizeof line, "%8s%11.3f%12.3f%9.3f\r\n",
                                             name.c_str(), 588240.0 + i * 0.137,
                                             2254100.0 + i * 0.071, 322.5 + (i % 1000) * 0.01);
            out.write(line, length);
        }
    }
    ~CatalogueFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

const CatalogueFolder& catalogue() {
    static const CatalogueFolder folder;
    return folder;
}

// The window with the catalogue's folder chosen as the working directory.
struct ShownWindow {
    ShownWindow() {
        window.form.session.WorkingDirectory = catalogue().path().string();
        window.show();
        QApplication::processEvents();
    }
    pelgor::TfMain window;
};

void BM_Button1ClickShowsMillionPointCatalogue(benchmark::State& state) {
    ShownWindow shown;
    auto* button = qobject_cast<QAbstractButton*>(shown.window.widget(Control::Button1));
    QWidget* viewport = shown.window.pane(Control::Memo1)->view()->viewport();
    for (auto _ : state) {
        button->click();
        viewport->repaint();
    }
    if (shown.window.paneLines(Control::Memo1).size() != PointCount + 1) {
        state.SkipWithError("the pane does not hold the whole catalogue");
    }
}
BENCHMARK(BM_Button1ClickShowsMillionPointCatalogue)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ScrollMillionPointCatalogueByPages(benchmark::State& state) {
    ShownWindow shown;
    qobject_cast<QAbstractButton*>(shown.window.widget(Control::Button1))->click();
    pelgor::LargeTextView* view = shown.window.pane(Control::Memo1)->view();
    QScrollBar* bar = view->verticalScrollBar();
    for (auto _ : state) {
        bar->setValue(
            bar->value() + bar->pageStep() > bar->maximum() ? 0 : bar->value() + bar->pageStep());
        view->viewport()->repaint();
    }
}
BENCHMARK(BM_ScrollMillionPointCatalogueByPages)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_PlainTextEditFilledWithMillionPointCatalogue(benchmark::State& state) {
    const QString text =
        QString::fromStdString(pelgor::files::readBytes(catalogue().path() / "Obcat.txt"));
    QPlainTextEdit edit;
    edit.setReadOnly(true);
    edit.setLineWrapMode(QPlainTextEdit::NoWrap);
    edit.resize(307, 382);
    edit.show();
    for (auto _ : state) {
        edit.setPlainText(text);
        edit.viewport()->repaint();
    }
}
BENCHMARK(BM_PlainTextEditFilledWithMillionPointCatalogue)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);

}  // namespace

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    pelgor::setUpApplication(application);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
