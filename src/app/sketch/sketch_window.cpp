#include "app/sketch/sketch_window.hpp"

#include <QCheckBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QSplitter>
#include <QVBoxLayout>

#include "app/help_window.hpp"
#include "app/message_boxes.hpp"
#include "app/sketch/adjustment_panel.hpp"
#include "app/sketch/export_dialog.hpp"
#include "app/sketch/sketch_picture_save.hpp"
#include "app/sketch/sketch_view.hpp"
#include "app/window_placement.hpp"
#include "render/computation_sheet_pdf.hpp"
#include "render/sketch_image_export.hpp"
#include "traverse_tools/sketch_adjustment.hpp"

namespace pelgor {

SketchWindow::SketchWindow(std::shared_ptr<const ComputedTraverse> computed,
                           std::filesystem::path folder, QWidget* parent)
    : QWidget(parent, Qt::Window),
      computed_(std::move(computed)),
      view_(new SketchView(sketchOf(*computed_, nullptr), this)),
      panel_(new AdjustmentPanel(folder, this)),
      status_(new QLabel(this)),
      ellipses_(new QCheckBox(QStringLiteral("Эллипсы"), this)),
      folder_(std::move(folder)) {
    setWindowTitle(QStringLiteral("Схема хода"));
    auto* fit = new QPushButton(QStringLiteral("Вписать в окно"), this);
    auto* png = new QPushButton(QStringLiteral("Сохранить PNG..."), this);
    auto* svg = new QPushButton(QStringLiteral("Сохранить SVG..."), this);
    auto* sheet = new QPushButton(QStringLiteral("Ведомость PDF…"), this);
    sheet->setObjectName(QStringLiteral("SheetPdfButton"));
    auto* print = new QPushButton(QStringLiteral("Печать…"), this);
    auto* exchange = new QPushButton(QStringLiteral("Экспорт…"), this);
    exchange->setObjectName(QStringLiteral("ExportButton"));
    connect(exchange, &QPushButton::clicked, this, [this] {
        if (const auto request = askExportRequest(this, folder_)) {
            exportFiles(*request);
        }
    });
    print->setObjectName(QStringLiteral("PrintButton"));
    connect(sheet, &QPushButton::clicked, this, &SketchWindow::chooseSheetPdf);
    connect(print, &QPushButton::clicked, this, &SketchWindow::print);
    connect(fit, &QPushButton::clicked, view_, &SketchView::fitToWindow);
    connect(png, &QPushButton::clicked, this,
            [this] { save(QStringLiteral("Рисунок PNG (*.png)"), QStringLiteral(".png")); });
    connect(svg, &QPushButton::clicked, this,
            [this] { save(QStringLiteral("Рисунок SVG (*.svg)"), QStringLiteral(".svg")); });
    for (const QKeySequence& keys :
         {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)}) {
        auto* shortcut = new QShortcut(keys, this);
        shortcut->setContext(Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, this, &QWidget::close);
    }
    addGuideShortcut(*this, guide_section::Sketch);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(fit);
    buttons->addWidget(png);
    buttons->addWidget(svg);
    buttons->addWidget(sheet);
    buttons->addWidget(print);
    buttons->addWidget(exchange);
    buttons->addWidget(ellipses_);
    buttons->addStretch();
    ellipses_->setObjectName(QStringLiteral("EllipsesCheckBox"));
    ellipses_->setChecked(true);
    connect(ellipses_, &QCheckBox::toggled, this, &SketchWindow::redraw);
    // The drawing follows the adjustment shown in the panel, keeping its zoom.
    connect(panel_, &AdjustmentPanel::adjusted, this, &SketchWindow::redraw);
    connect(panel_, &AdjustmentPanel::stationChosen, this, &SketchWindow::chooseStation);
    connect(panel_, &AdjustmentPanel::message, status_, &QLabel::setText);
    auto* splitter = new QSplitter(Qt::Horizontal, this);
    splitter->addWidget(view_);
    splitter->addWidget(panel_);
    splitter->setStretchFactor(0, 1);
    splitter->setSizes({740, 660});
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(splitter, 1);
    layout->addWidget(status_);
    panel_->setTraverse(computed_);
    status_->setText(QStringLiteral("Колесо мыши — масштаб, перетаскивание — сдвиг"));
    setBoundaryMessages({[this](const std::string& text) { boxes::inform(this, text); },
                         [this](const std::string& text) { boxes::showError(this, text); }});
    // Centred on the main window, and whole on a small screen.
    const QWidget* over = parent != nullptr ? parent->window() : nullptr;
    const QScreen* on = over != nullptr ? over->screen() : screen();
    const QRect available = on != nullptr ? on->availableGeometry() : QRect(0, 0, 1400, 800);
    setGeometry(keptOnScreen(QSize(1400, 800),
                             over != nullptr ? over->frameGeometry().center() : available.center(),
                             available));
}

QString SketchWindow::status() const {
    return status_->text();
}

void SketchWindow::showTraverse(std::shared_ptr<const ComputedTraverse> computed) {
    if (computed != computed_) {
        computed_ = std::move(computed);
        chosenStation_.reset();
        view_->setSketch(sketchOf(*computed_, nullptr));
        panel_->setTraverse(computed_);
    }
    show();
    raise();
    activateWindow();
}

void SketchWindow::redraw() {
    const auto& adjustment = panel_->adjustment();
    TraverseSketch sketch = sketchOf(*computed_, adjustment ? &*adjustment : nullptr);
    if (!ellipses_->isChecked()) {
        hideEllipses(sketch);
    }
    // Station i is sketch point i + 2 (after the start orientation and start points).
    if (chosenStation_ && *chosenStation_ + 2 < sketch.points.size()) {
        sketch.points[*chosenStation_ + 2].selected = true;
    }
    view_->updateSketch(std::move(sketch));
}

void SketchWindow::chooseStation(std::size_t index) {
    chosenStation_ = index;
    redraw();
    if (index + 2 < view_->sketch().points.size()) {
        view_->centreOn(view_->sketch().points[index + 2].at);
    }
}

bool SketchWindow::exportFiles(const ExportRequest& request) {
    QStringList written;
    const ClickOutcome outcome = writeAtBoundary(
        folder_,
        [&] {
            auto files = exportComputedTraverse(*computed_, request);
            if (const auto* stop = std::get_if<Stop>(&files)) {
                messages_.inform(stop->message);
                return CommandResult::Stopped;
            }
            for (const auto& file : std::get<std::vector<std::filesystem::path>>(files)) {
                written.push_back(QString::fromStdString(file.string()));
            }
            return CommandResult::Completed;
        },
        messages_);
    const bool done = outcome == ClickOutcome::Completed;
    status_->setText(done ? QStringLiteral("Записано: ") + written.join(QStringLiteral(", "))
                          : QStringLiteral("Экспорт не выполнен"));
    return done;
}

void SketchWindow::showEllipses(bool shown) {
    ellipses_->setChecked(shown);  // redraws through toggled when it changes
}

void SketchWindow::setBoundaryMessages(BoundaryMessages messages) {
    messages_ = messages;
    panel_->setBoundaryMessages(std::move(messages));
}

bool SketchWindow::saveAs(const std::filesystem::path& file) {
    QString line;
    const bool written = saveSketchPictureAt(folder_, file, view_->sketch(), {object_, todayText()},
                                             messages_, line);
    status_->setText(line);
    return written;
}

SheetDocument SketchWindow::sheetDocument() const {
    const auto& adjustment = panel_->adjustment();
    return pelgor::sheetDocument(*computed_, adjustment ? &*adjustment : nullptr,
                                 headerSource_ ? headerSource_() : ReportHeaderFields{},
                                 folder_.string());
}

bool SketchWindow::saveSheetPdf(const std::filesystem::path& file) {
    QString refused;
    if (refusedOverFolderFile(folder_, file, messages_, refused)) {
        status_->setText(refused);
        return false;
    }
    const bool written =
        writeAtBoundary(
            folder_,
            [&] {
                writeSheetDocumentPdf(sheetDocument(), file, files::AtLink::Output);
                return CommandResult::Completed;
            },
            messages_) == ClickOutcome::Completed;
    const QString name = QString::fromStdString(file.string());
    status_->setText(written ? QStringLiteral("Ведомость записана: ") + name
                             : QStringLiteral("Не удалось записать ") + name);
    return written;
}

bool SketchWindow::printSheet(QPagedPaintDevice& printer) {
    const bool printed = paintSheetDocument(printer, sheetDocument());
    status_->setText(printed ? QStringLiteral("Ведомость отправлена на печать")
                             : QStringLiteral("Ведомость не напечатана: принтер не готов"));
    return printed;
}

void SketchWindow::chooseSheetPdf() {
    const QString suggested = QString::fromStdString((folder_ / SheetPdfFile).string());
    QString file = QFileDialog::getSaveFileName(this, QStringLiteral("Ведомость PDF"), suggested,
                                                QStringLiteral("Документ PDF (*.pdf)"));
    if (file.isEmpty()) {
        return;
    }
    if (!file.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive)) {
        file += QStringLiteral(".pdf");
    }
    saveSheetPdf(file.toStdString());
}

void SketchWindow::print() {
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, this);
    dialog.setWindowTitle(QStringLiteral("Печать ведомости"));
    if (dialog.exec() == QDialog::Accepted && !printSheet(printer)) {
        QMessageBox::warning(this, windowTitle(), status_->text());
    }
}

void SketchWindow::save(const QString& filter, const QString& suffix) {
    if (const auto file =
            askPictureFile(this, windowTitle(), folder_ / "Pelgor_sketch", filter, suffix)) {
        saveAs(*file);
    }
}

}  // namespace pelgor
