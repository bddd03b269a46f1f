#include "app/sketch/sketch_window.hpp"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

#include "app/sketch/sketch_view.hpp"
#include "render/sketch_image_export.hpp"

namespace pelgor {

SketchWindow::SketchWindow(std::shared_ptr<const ComputedTraverse> computed,
                           std::filesystem::path folder, QWidget* parent)
    : QWidget(parent, Qt::Window),
      computed_(std::move(computed)),
      view_(new SketchView(sketchOf(*computed_), this)),
      status_(new QLabel(this)),
      folder_(std::move(folder)) {
    setWindowTitle(QStringLiteral("Схема хода"));
    auto* fit = new QPushButton(QStringLiteral("Вписать в окно"), this);
    auto* png = new QPushButton(QStringLiteral("Сохранить PNG..."), this);
    auto* svg = new QPushButton(QStringLiteral("Сохранить SVG..."), this);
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
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(fit);
    buttons->addWidget(png);
    buttons->addWidget(svg);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(view_, 1);
    layout->addWidget(status_);
    status_->setText(QStringLiteral("Колесо мыши — масштаб, перетаскивание — сдвиг"));
    resize(1000, 760);
    if (parent != nullptr) {
        // Centred on the main window.
        const QRect over = parent->window()->frameGeometry();
        move(over.center() - QPoint(width() / 2, height() / 2));
    }
}

QString SketchWindow::status() const {
    return status_->text();
}

void SketchWindow::showTraverse(std::shared_ptr<const ComputedTraverse> computed) {
    if (computed != computed_) {
        computed_ = std::move(computed);
        view_->setSketch(sketchOf(*computed_));
    }
    show();
    raise();
    activateWindow();
}

bool SketchWindow::saveAs(const std::filesystem::path& file) {
    const SketchTitle title{object_, folder_.string(), todayText()};
    const bool png = file.extension() == ".png" || file.extension() == ".PNG";
    const bool written = png ? writeSketchPng(file, view_->sketch(), title)
                             : writeSketchSvg(file, view_->sketch(), title);
    const QString name = QString::fromStdString(file.string());
    status_->setText(written ? QStringLiteral("Сохранено: ") + name
                             : QStringLiteral("Не удалось записать ") + name);
    return written;
}

void SketchWindow::save(const QString& filter, const QString& suffix) {
    const QString suggested = QString::fromStdString((folder_ / "Pelgor_sketch").string()) + suffix;
    QString file = QFileDialog::getSaveFileName(this, windowTitle(), suggested, filter);
    if (file.isEmpty()) {
        return;
    }
    if (!file.endsWith(suffix, Qt::CaseInsensitive)) {
        file += suffix;
    }
    if (!saveAs(file.toStdString())) {
        QMessageBox::warning(this, windowTitle(), QStringLiteral("Не удалось записать ") + file);
    }
}

}  // namespace pelgor
