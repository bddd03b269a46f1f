#pragma once

#include <QFutureWatcher>
#include <QWidget>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/command_boundary.hpp"
#include "network_command/network_command.hpp"
#include "network_command/network_tables.hpp"
#include "network_command/system_to_catalogue.hpp"
#include "traverse_tools/sketch_model.hpp"

class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace pelgor {

class NetworkTableView;
class SketchView;
class WeightFields;

// What a computation of the system window ends in, with its tables and
// drawing built on the worker thread too: the interface thread only shows them.
struct ShownSystem {
    NetworkComputationOutcome outcome;
    NetworkTables tables;
    TraverseSketch sketch;
};
using SystemWindowOutcome = std::shared_ptr<const ShownSystem>;

// "Система ходов": the folder's sheets to tick, the weights, "Вычислить"
// (run off the interface thread), the drawing of the system (zoom and pan
// as in the sketch; a click on a sheet's chain selects its rows), the
// tables of the points, the sheets and the observations with m0 and the
// findings, and the writes of the results, the exchange files and the
// drawing through the folder's lock. Esc and Ctrl+W close it.
class SystemWindow : public QWidget {
    Q_OBJECT
  public:
    SystemWindow(std::filesystem::path folder, Tolerances tolerances, QWidget* parent = nullptr);
    ~SystemWindow() override;

    const std::filesystem::path& folder() const { return folder_; }
    // Lists the folder's sheets again, keeping the ticks of those still there.
    void refreshSheets();
    std::vector<std::string> listedSheets() const;
    std::vector<std::string> tickedSheets() const;
    void tickSheets(const std::vector<std::string>& sheets);
    void tickAll();

    // Starts the computation of the ticked sheets with the weights typed;
    // false (and the status says why) when none is ticked, a weight is
    // wrong or a computation runs.
    bool compute();
    bool computing() const;
    // The last computation that succeeded; none before one or after a refusal.
    const NetworkComputation* computation() const;

    // "Записать результаты": Pelgor_net.txt (the classic coordinates when
    // asked and the method applies) and Thlst_net.txt, as pelgor-cli network
    // writes them for the same sheets and weights.
    bool writeResults();
    // "Экспорт…": Pelgor_net.csv and Pelgor_net.dxf.
    bool exportFiles();
    // "Точки в каталог": the new points (the coordinates "Записать
    // результаты" would write) handed to the catalogue's keeper, which checks
    // and appends them; true when they went in. The button stays disabled
    // until a keeper is given.
    using CatalogueKeeper = std::function<bool(const SystemPointsForCatalogue& points)>;
    void setCatalogueKeeper(CatalogueKeeper keeper);
    bool addPointsToCatalogue();

    // The object the saved drawing's title block names; empty for none.
    void setObject(std::string object) { object_ = std::move(object); }
    // Writes the drawing with its title block as PNG or SVG (by the name).
    bool saveDrawingAs(const std::filesystem::path& file);
    // Selects the rows of the sheet whose chain is drawn at this place of
    // the view; its index, or none when no chain is near.
    std::optional<int> selectSheetAt(QPointF inView);
    void selectSheet(int sheet);

    SketchView* view() const { return view_; }
    QListWidget* sheetList() const { return sheets_; }
    NetworkTableView* pointsTable() const { return points_; }
    NetworkTableView* sheetsTable() const { return sheetTable_; }
    NetworkTableView* observationsTable() const { return observations_; }
    QCheckBox* classicChoice() const { return classic_; }
    QString summary() const;
    QString status() const;
    void setBoundaryMessages(BoundaryMessages messages) { messages_ = std::move(messages); }

  signals:
    // A computation ended: with its tables, or with its refusal in the status.
    void computed();
    // A computation of these sheets started.
    void started(const std::vector<std::string>& sheets);

  private:
    void finish();
    void saveDrawing(const QString& filter, const QString& suffix);
    void showComputation();
    bool write(const NetworkRequest& request);

    std::filesystem::path folder_;
    Tolerances tolerances_;
    NetworkRequest pending_;  // what the running computation was asked for
    NetworkRequest request_;  // what the computation shown was asked for
    SystemWindowOutcome shown_;
    QFutureWatcher<SystemWindowOutcome> watcher_;
    QListWidget* sheets_;
    WeightFields* weights_;
    QPushButton* computeButton_;
    QCheckBox* classic_;
    QPushButton* toCatalogue_;
    CatalogueKeeper catalogueKeeper_;
    SketchView* view_;
    QLabel* placeholder_;
    QLabel* summary_;
    NetworkTableView* points_;
    NetworkTableView* sheetTable_;
    NetworkTableView* observations_;
    QLabel* status_;
    BoundaryMessages messages_;
    std::string object_;
    bool computing_ = false;  // from the start until the result is shown
};

}  // namespace pelgor
