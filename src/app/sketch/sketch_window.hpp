#pragma once

#include <QWidget>
#include <filesystem>

#include "traverse_tools/sketch_model.hpp"

namespace pelgor {

class SketchView;

// The page the sketch is laid out on, in pixels of the PNG.
inline constexpr double SketchPageWidth = 1400;
inline constexpr double SketchPageHeight = 1000;

// The sketch of the traverse computed in `folder`, laid out on the page.
// Throws IoError when the folder's files cannot be read.
TraverseSketch sketchOfFolder(const std::filesystem::path& folder);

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
