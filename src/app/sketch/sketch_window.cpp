#include "app/sketch/sketch_window.hpp"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/sketch/sketch_view.hpp"
#include "core/errors.hpp"
#include "render/sketch_image_export.hpp"

namespace pelgor {

SketchWindow::SketchWindow(std::shared_ptr<const ComputedTraverse> computed,
                           std::filesystem::path folder, QWidget* parent)
    : QWidget(parent, Qt::Window),
      computed_(std::move(computed)),
      view_(new SketchView(sketchOf(*computed_), this)),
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
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(fit);
    buttons->addWidget(png);
    buttons->addWidget(svg);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(view_, 1);
    resize(1000, 760);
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

void SketchWindow::save(const QString& filter, const QString& suffix) {
    const QString suggested = QString::fromStdString((folder_ / "Pelgor_sketch").string()) + suffix;
    QString file = QFileDialog::getSaveFileName(this, windowTitle(), suggested, filter);
    if (file.isEmpty()) {
        return;
    }
    if (!file.endsWith(suffix, Qt::CaseInsensitive)) {
        file += suffix;
    }
    const std::filesystem::path path = file.toStdString();
    try {
        if (suffix == QStringLiteral(".png")) {
            writeSketchPng(path, view_->sketch());
        } else {
            writeSketchSvg(path, view_->sketch());
        }
    } catch (const IoError& error) {
        QMessageBox::warning(this, windowTitle(), QString::fromStdString(error.what()));
    }
}

}  // namespace pelgor
