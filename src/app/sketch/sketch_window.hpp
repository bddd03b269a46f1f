#pragma once

#include <QWidget>
#include <filesystem>

#include "app/sketch/sketch_of_folder.hpp"

namespace pelgor {

class SketchView;

// "Схема хода": the view with buttons to fit it and to save it as PNG or SVG.
class SketchWindow : public QWidget {
    Q_OBJECT
  public:
    SketchWindow(TraverseSketch sketch, std::filesystem::path folder, QWidget* parent = nullptr);

    SketchView* view() const { return view_; }

  private:
    void save(const QString& filter, const QString& suffix);

    SketchView* view_;
    std::filesystem::path folder_;
};

}  // namespace pelgor
