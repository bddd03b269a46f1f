#pragma once

#include <QAbstractScrollArea>
#include <QPixmap>
#include <QPointF>
#include <QTimer>

#include "traverse_tools/sketch_model.hpp"

namespace pelgor {

// Shows a sketch: the wheel zooms about the cursor, dragging and the scroll
// bars pan, and fitToWindow shows the whole page again. Zoom and pan change
// the drawing's scale and place only; symbols, labels and the overlays in
// the corners keep their size and place on screen. Where one paint of the
// drawing is too slow to follow the wheel or the hand (a large system), the
// view shows the last painted drawing moved and scaled while the user zooms
// or pans, and paints it anew once they pause.
class SketchView : public QAbstractScrollArea {
    Q_OBJECT
  public:
    explicit SketchView(TraverseSketch sketch, QWidget* parent = nullptr);

    const TraverseSketch& sketch() const { return sketch_; }
    double zoom() const { return zoom_; }
    QPointF offset() const { return offset_; }
    // How the page shows in the view now.
    SketchViewport sketchViewport() const;

    // Shows another sketch, fitted to the window.
    void setSketch(TraverseSketch sketch);
    // Shows the same traverse's page drawn anew (another adjustment), as
    // zoomed and panned as before.
    void updateSketch(TraverseSketch sketch);

    void fitToWindow();
    // Multiplies the zoom by `factor`, keeping the page point under `anchor` in place.
    void zoomAbout(QPointF anchor, double factor);
    void panBy(QPointF delta);
    // Pans, at the same zoom, so that this page point is in the view's centre.
    void centreOn(const PagePoint& page);

  signals:
    // The left button was pressed and released without a drag, here in
    // the view's own units.
    void clicked(QPointF at);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

  private:
    // Keeps the page where some of it shows and the scroll bars in step.
    void placePage();
    // The user zooms or pans: a slow drawing is followed by its picture
    // until they pause.
    void userMoves();
    void paintDrawing(QPainter& painter);

    // The drawing as last painted, and the zoom and offset it was painted at.
    QPixmap drawing_;
    double drawnZoom_ = 1;
    QPointF drawnOffset_;
    bool slowDrawing_ = false;  // the last paint took longer than a frame may
    bool moving_ = false;       // showing the picture while the user moves
    QTimer pause_;
    TraverseSketch sketch_;
    double zoom_ = 1;
    QPointF offset_;  // where the page's corner is shown
    QPointF dragFrom_;
    QPointF pressedAt_;
    bool dragging_ = false;
    bool fitted_ = true;  // follows the window's size until zoomed or panned
    bool placing_ = false;
};

}  // namespace pelgor
