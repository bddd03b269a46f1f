#pragma once

#include <QWidget>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "compute/export_command.hpp"
#include "core/command_boundary.hpp"
#include "render/computation_sheet_pages.hpp"
#include "render/sketch_page.hpp"
#include "reports/report_header_fields.hpp"

class QCheckBox;
class QLabel;
class QPagedPaintDevice;

namespace pelgor {

class AdjustmentPanel;
class SketchView;

// "Схема хода": the view with buttons to fit it, to save it as PNG or SVG,
// to write the computation sheet as a PDF and to print it, the
// least-squares adjustment's panel beside it (its ellipses and marks are
// drawn in the view), and a status line; Esc and Ctrl+W close it.
class SketchWindow : public QWidget {
    Q_OBJECT
  public:
    SketchWindow(std::shared_ptr<const ComputedTraverse> computed, std::filesystem::path folder,
                 QWidget* parent = nullptr);

    SketchView* view() const { return view_; }
    AdjustmentPanel* adjustmentPanel() const { return panel_; }
    QString status() const;
    // The computation drawn.
    const std::shared_ptr<const ComputedTraverse>& computed() const { return computed_; }
    // Shows (and raises) the window with this computation.
    void showTraverse(std::shared_ptr<const ComputedTraverse> computed);
    // The object the saved pictures' title block names; empty for none.
    void setObject(std::string object) { object_ = std::move(object); }

    // Where the writes of this window (its pictures, the adjustment's
    // listing) show a refusal or an error; by default boxes over this window.
    void setBoundaryMessages(BoundaryMessages messages);

    // Where the computation sheet takes its report header from when written:
    // the form's fields as they stand then.
    void setReportHeaderSource(std::function<ReportHeaderFields()> source) {
        headerSource_ = std::move(source);
    }

    // Writes the sketch with its title block under the folder's lock; a
    // failure shows the error box with its reason, and the status line says
    // what became of it.
    bool saveAs(const std::filesystem::path& file);

    // Writes the computation sheet (with the adjustment the panel shows) as
    // a PDF; the status line names the file or says why it was not written.
    bool saveSheetPdf(const std::filesystem::path& file);
    // Paints the same pages on a printer.
    bool printSheet(QPagedPaintDevice& printer);

    // The station (in traverse order) marked on the drawing and centred.
    void chooseStation(std::size_t index);
    // Writes the exchange files asked for from the traverse shown, under the
    // folder's lock; a stop or a failure is shown in its box, and the status
    // line names the files written.
    bool exportFiles(const ExportRequest& request);
    // Shows or hides the error ellipses.
    void showEllipses(bool shown);

  private:
    // Draws the computation anew with the panel's adjustment, the ellipses
    // as chosen and the chosen station marked, keeping the zoom.
    void redraw();
    void save(const QString& filter, const QString& suffix);
    void chooseSheetPdf();
    void print();

    std::shared_ptr<const ComputedTraverse> computed_;
    SketchView* view_;
    AdjustmentPanel* panel_;
    QLabel* status_;
    QCheckBox* ellipses_;
    std::optional<std::size_t> chosenStation_;
    std::filesystem::path folder_;
    std::string object_;
    BoundaryMessages messages_;
    std::function<ReportHeaderFields()> headerSource_;
    SheetDocument sheetDocument() const;
};

}  // namespace pelgor
