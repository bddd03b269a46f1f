#pragma once

#include <QWidget>
#include <filesystem>
#include <memory>

#include "render/sketch_page.hpp"

namespace pelgor {

class SketchView;

// "Схема хода": the view with buttons to fit it and to save it as PNG or SVG.
class SketchWindow : public QWidget {
    Q_OBJECT
  public:
    SketchWindow(std::shared_ptr<const ComputedTraverse> computed, std::filesystem::path folder,
                 QWidget* parent = nullptr);

    SketchView* view() const { return view_; }
    // The computation drawn.
    const std::shared_ptr<const ComputedTraverse>& computed() const { return computed_; }
    void showTraverse(std::shared_ptr<const ComputedTraverse> computed);

  private:
    void save(const QString& filter, const QString& suffix);

    std::shared_ptr<const ComputedTraverse> computed_;
    SketchView* view_;
    std::filesystem::path folder_;
};

}  // namespace pelgor
