/*
 * Runs the window in which sheets of a folder are ticked, computed as one system and shown as a
 * drawing, a summary and three tables. The compute button gathers the ticks and weights into a
 * request, a worker thread turns it into one shared result, and the finish handler takes that
 * result over in the window's thread. Tables, drawing, file writing and the transfer to the
 * catalogue all read this one result, and do nothing but report when there is none. The request it
 * came from is kept beside it, so files are written for what is shown and not for ticks changed
 * since.
 */
#include "app/system/system_window.hpp"

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QShortcut>
#include <QSplitter>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>
#include <new>
#include <set>

#include "app/help_window.hpp"
#include "app/message_boxes.hpp"
#include "app/sketch/sketch_picture_save.hpp"
#include "app/sketch/sketch_view.hpp"
#include "app/sketch/weight_fields.hpp"
#include "app/system/network_table_view.hpp"
#include "core/errors.hpp"
#include "network_command/network_listing.hpp"
#include "network_command/network_sketch.hpp"
#include "network_command/network_tables.hpp"
#include "network_command/system_sheet_list.hpp"
#include "render/sketch_page.hpp"
#include "render/sketch_painter.hpp"

namespace pelgor {

namespace {

QString text(const std::string& utf8) {
    return QString::fromStdString(utf8);
}

// The computation on a worker thread, with its tables and drawing:
// whatever stops it comes back as a refusal in words, never as an exception
// across the thread.
SystemWindowOutcome computeOffThread(const NetworkRequest& request) {
    // Outcome, tables and drawing travel in one object, so the window can take them over together
    // without copying.
    auto shown = std::make_shared<ShownSystem>();
    try {
        // The outcome is stored before the tables and the drawing are made from it. If making them
        // throws, a refusal replaces it, so a computation is not returned with half of its tables.
        shown->outcome = computeNetwork(request);
        if (const auto* c = std::get_if<NetworkComputation>(&shown->outcome)) {
            shown->tables = networkTables(*c);
            shown->sketch = networkSketch(*c, SketchPageWidth, SketchPageHeight);
        }
    } catch (const IoError& error) {
        shown->outcome = SystemRefusal{error.what()};
    } catch (const std::bad_alloc&) {
        // This handler has to stand before the one for std::exception, which is a base of
        // bad_alloc and would catch it first.
        shown->outcome = SystemRefusal{"Недостаточно памяти для вычисления системы"};
    } catch (const std::exception& error) {
        shown->outcome = SystemRefusal{std::string("Внутренняя ошибка: ") + error.what()};
    }
    return shown;
}

// The page shown before a computation (the view stays hidden until then).
TraverseSketch blankPage() {
    TraverseSketch page;
    page.width = SketchPageWidth;
    page.height = SketchPageHeight;
    page.scale = 1;
    return page;
}

}  // namespace

// Builds the whole window in its empty state. The widgets get this window as parent, directly or
// through a layout, so Qt deletes them with it and no member pointer needs a delete.
SystemWindow::SystemWindow(std::filesystem::path folder, Tolerances tolerances, QWidget* parent)
    : QWidget(parent, Qt::Window),
      folder_(std::move(folder)),
      tolerances_(tolerances),
      sheets_(new QListWidget(this)),
      weights_(new WeightFields(this)),
      computeButton_(new QPushButton(QStringLiteral("Вычислить"), this)),
      classic_(new QCheckBox(QStringLiteral("Классический метод в Pelgor_net.txt"), this)),
      toCatalogue_(new QPushButton(QStringLiteral("Точки в каталог"), this)),
      view_(new SketchView(blankPage(), this)),
      placeholder_(new QLabel(QStringLiteral("Схема системы появится после вычисления"), this)),
      summary_(new QLabel(this)),
      points_(new NetworkTableView("SystemPointsTable", this)),
      sheetTable_(new NetworkTableView("SystemSheetsTable", this)),
      observations_(new NetworkTableView("SystemObservationsTable", this)),
      status_(new QLabel(this)) {
    setWindowTitle(QStringLiteral("Система ходов"));
    // Messages of file writing appear over this window unless setBoundaryMessages puts others in
    // their place.
    messages_ = {[this](const std::string& message) { boxes::inform(this, message); },
                 [this](const std::string& message) { boxes::showError(this, message); }};
    sheets_->setObjectName(QStringLiteral("SystemSheetList"));
    computeButton_->setObjectName(QStringLiteral("ComputeSystemButton"));
    classic_->setObjectName(QStringLiteral("ClassicChoice"));
    auto* all = new QPushButton(QStringLiteral("Выбрать все"), this);
    all->setObjectName(QStringLiteral("TickAllButton"));
    auto* results = new QPushButton(QStringLiteral("Записать результаты"), this);
    results->setObjectName(QStringLiteral("WriteResultsButton"));
    auto* exchange = new QPushButton(QStringLiteral("Экспорт…"), this);
    exchange->setObjectName(QStringLiteral("ExportButton"));
    exchange->setToolTip(QStringLiteral("Pelgor_net.csv и Pelgor_net.dxf в рабочем каталоге"));
    connect(all, &QPushButton::clicked, this, &SystemWindow::tickAll);
    connect(computeButton_, &QPushButton::clicked, this, [this] { compute(); });
    connect(results, &QPushButton::clicked, this, [this] { writeResults(); });
    connect(exchange, &QPushButton::clicked, this, [this] { exportFiles(); });
    toCatalogue_->setObjectName(QStringLiteral("ToCatalogueButton"));
    toCatalogue_->setToolTip(QStringLiteral("Новые пункты системы в конец каталога Obcat.txt"));
    // Stays off until setCatalogueKeeper gives the window something that can take the points.
    toCatalogue_->setEnabled(false);
    connect(toCatalogue_, &QPushButton::clicked, this, [this] { addPointsToCatalogue(); });
    // Connected once, before any future is set, so even a very short computation cannot end
    // unnoticed. The handler runs in the window's thread and may touch widgets.
    connect(&watcher_, &QFutureWatcherBase::finished, this, &SystemWindow::finish);
    auto* fit = new QPushButton(QStringLiteral("Вписать в окно"), this);
    auto* png = new QPushButton(QStringLiteral("Сохранить PNG..."), this);
    auto* svg = new QPushButton(QStringLiteral("Сохранить SVG..."), this);
    connect(fit, &QPushButton::clicked, view_, &SketchView::fitToWindow);
    connect(png, &QPushButton::clicked, this,
            [this] { saveDrawing(QStringLiteral("Рисунок PNG (*.png)"), QStringLiteral(".png")); });
    connect(svg, &QPushButton::clicked, this,
            [this] { saveDrawing(QStringLiteral("Рисунок SVG (*.svg)"), QStringLiteral(".svg")); });
    connect(view_, &SketchView::clicked, this, [this](QPointF at) { selectSheetAt(at); });
    for (const QKeySequence& keys :
         {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)}) {
        auto* shortcut = new QShortcut(keys, this);
        // The keys work whichever control of this window has the focus, and not while another
        // window is active.
        shortcut->setContext(Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, this, &QWidget::close);
    }
    addGuideShortcut(*this, guide_section::System);
    // The fields start with the weights that follow from the tolerances; compute reads back
    // whatever they hold by then.
    weights_->showWeights(defaultWeights(tolerances_));

    auto* left = new QWidget(this);
    auto* leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    leftLayout->addWidget(new QLabel(QStringLiteral("<b>Листы системы</b>"), left));
    leftLayout->addWidget(sheets_, 1);
    leftLayout->addWidget(all);
    leftLayout->addWidget(weights_);
    leftLayout->addWidget(computeButton_);
    leftLayout->addWidget(classic_);
    leftLayout->addWidget(results);
    leftLayout->addWidget(exchange);
    leftLayout->addWidget(toCatalogue_);

    summary_->setObjectName(QStringLiteral("SystemSummary"));
    summary_->setWordWrap(true);
    summary_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* tabs = new QTabWidget(this);
    tabs->addTab(points_, QStringLiteral("Пункты"));
    tabs->addTab(sheetTable_, QStringLiteral("Листы"));
    tabs->addTab(observations_, QStringLiteral("Измерения"));
    auto* right = new QWidget(this);
    auto* rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    rightLayout->addWidget(summary_);
    rightLayout->addWidget(tabs, 1);

    auto* drawingButtons = new QHBoxLayout;
    drawingButtons->addWidget(fit);
    drawingButtons->addWidget(png);
    drawingButtons->addWidget(svg);
    drawingButtons->addStretch();
    auto* drawing = new QWidget(this);
    auto* drawingLayout = new QVBoxLayout(drawing);
    drawingLayout->setContentsMargins(0, 0, 0, 0);
    drawingLayout->addLayout(drawingButtons);
    drawingLayout->addWidget(view_, 1);
    placeholder_->setAlignment(Qt::AlignCenter);
    drawingLayout->addWidget(placeholder_, 1);

    auto* splitter = new QSplitter(Qt::Horizontal, this);
    splitter->addWidget(left);
    splitter->addWidget(drawing);
    splitter->addWidget(right);
    // Only the drawing and the results share the extra width when the window grows; the pane with
    // the sheets has no stretch factor.
    splitter->setStretchFactor(1, 1);
    splitter->setStretchFactor(2, 1);
    // The three widths add up to 1500, the width the window is given below.
    splitter->setSizes({230, 640, 630});
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(splitter, 1);
    layout->addWidget(status_);

    refreshSheets();
    // With no result yet this hides the drawing and shows the placeholder, the same state as after
    // a refusal.
    showComputation();
    status_->setText(QStringLiteral("Отметьте листы системы и нажмите «Вычислить»"));
    resize(1500, 850);
    if (parent != nullptr) {
        // Centred on the main window.
        const QRect over = parent->window()->frameGeometry();
        // Half the size is taken from the centre to get the corner: a centre at (960, 540) puts a
        // window of 1500 by 850 at (210, 115).
        move(over.center() - QPoint(width() / 2, height() / 2));
    }
}

// The window may be closed while a computation runs. The worker has its own copy of the request
// and uses no member of the window, so it can outlive it.
SystemWindow::~SystemWindow() {
    if (computing()) {
        // The worker finishes on its own; nothing waits for its result.
        watcher_.disconnect(this);
        // The wait cursor belongs to the whole application. finish will no longer run to take it
        // back, so it would stay after the window is gone.
        QApplication::restoreOverrideCursor();
    }
}

// Reads the folder again and carries the ticks over by name: a sheet that has gone loses its tick,
// a new one comes unticked. If the folder cannot be read the list is left empty.
void SystemWindow::refreshSheets() {
    // Has to be taken before the list is cleared, since the ticks are kept nowhere but in the
    // items.
    const auto ticked = tickedSheets();
    std::vector<std::string> names;
    try {
        names = systemSheetFiles(folder_);
    } catch (const IoError& error) {
        status_->setText(text(error.what()));
    }
    sheets_->clear();
    for (const auto& name : names) {
        // An item made with the list as its parent adds itself to it, and the list owns it.
        auto* item = new QListWidgetItem(text(name), sheets_);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
        item->setCheckState(Qt::Unchecked);
    }
    tickSheets(ticked);
}

std::vector<std::string> SystemWindow::listedSheets() const {
    std::vector<std::string> names;
    for (int i = 0; i < sheets_->count(); ++i) {
        names.push_back(sheets_->item(i)->text().toStdString());
    }
    return names;
}

// The names come in the order of the list, not in the order of ticking.
std::vector<std::string> SystemWindow::tickedSheets() const {
    std::vector<std::string> names;
    for (int i = 0; i < sheets_->count(); ++i) {
        if (sheets_->item(i)->checkState() == Qt::Checked) {
            names.push_back(sheets_->item(i)->text().toStdString());
        }
    }
    return names;
}

// Replaces the ticks rather than adding to them: names the list lacks are ignored, and an empty
// set clears every tick.
void SystemWindow::tickSheets(const std::vector<std::string>& sheets) {
    const std::set<std::string> wanted(sheets.begin(), sheets.end());
    for (int i = 0; i < sheets_->count(); ++i) {
        QListWidgetItem* item = sheets_->item(i);
        item->setCheckState(wanted.count(item->text().toStdString()) != 0 ? Qt::Checked
                                                                          : Qt::Unchecked);
    }
}

void SystemWindow::tickAll() {
    tickSheets(listedSheets());
}

// The flag is set before the worker starts and cleared only in finish, so a result that is ready
// but not yet taken over still counts as computing.
bool SystemWindow::computing() const {
    return computing_;
}

// Only starts the computation: true means that it is under way, and the result arrives later
// through finish and the computed signal. False leaves the earlier result in place, with the
// reason in the status line unless a run is already going on.
bool SystemWindow::compute() {
    if (computing()) {
        return false;
    }
    const auto weights = weights_->weights();
    if (const auto* wrong = std::get_if<QString>(&weights)) {
        status_->setText(*wrong);
        return false;
    }
    NetworkRequest request;
    request.folder = folder_;
    request.sheets = tickedSheets();
    if (request.sheets.empty()) {
        status_->setText(QStringLiteral("Не отмечен ни один лист"));
        return false;
    }
    request.weights = std::get<AdjustmentWeights>(weights);
    // The heights' weight has no field: the height tolerance gives it.
    request.weights.heightPer100m = defaultWeights(tolerances_).heightPer100m;
    request.tolerances = tolerances_;
    // Kept apart from request_ until the result is there. The earlier tables stay usable during
    // the run, and writing them must go with the request they came from.
    pending_ = request;
    computing_ = true;
    // Sent before the outcome is known, so a listener learns of the sheets even when the
    // computation is then refused.
    emit started(request.sheets);
    computeButton_->setEnabled(false);
    // Each override must be matched by one restore, made in finish or, if the window goes first,
    // in the destructor.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    status_->setText(QStringLiteral("Вычисление системы из ") +
                     QString::number(request.sheets.size()) + QStringLiteral(" листов…"));
    // The request is copied for the worker, so nothing the user changes in the meantime reaches
    // the running computation.
    watcher_.setFuture(QtConcurrent::run(computeOffThread, request));
    return true;
}

// Takes over the result in the window's thread, whether computed or refused, and first undoes the
// busy state that compute set.
void SystemWindow::finish() {
    computing_ = false;
    QApplication::restoreOverrideCursor();
    computeButton_->setEnabled(true);
    const SystemWindowOutcome outcome = watcher_.result();
    if (const auto* refusal = std::get_if<SystemRefusal>(&outcome->outcome)) {
        // The tables of an earlier computation would belong to other sheets.
        shown_.reset();
        // Comes before the texts below, because showing the empty state clears the summary and
        // would wipe out the refusal.
        showComputation();
        status_->setText(QStringLiteral("Система не вычислена: ") + text(refusal->message));
        summary_->setText(text(refusal->message));
    } else {
        shown_ = outcome;
        // From here on the request belongs to the result shown, and both ways of writing files
        // start from a copy of it.
        request_ = pending_;
        showComputation();
        // Not null here, as the outcome was just stored and is no refusal.
        const NetworkComputation& c = *computation();
        const std::string newPoints = newPointsNotice(c);
        status_->setText(
            QStringLiteral("Система вычислена: листов ") + QString::number(c.system.sheets.size()) +
            QStringLiteral(", узловых точек ") + QString::number(c.structure.nodal.size()) +
            QStringLiteral(", новых пунктов ") + QString::number(c.rigorous.points.size()) +
            (newPoints.empty() ? QString() : QStringLiteral(". ") + text(newPoints)));
    }
    // Sent after a refusal too; a listener has to ask computation() which of the two it was.
    emit computed();
}

// Null before the first result and after a refusal. The pointer leads into shown_, so it must not
// be kept beyond the next finish.
const NetworkComputation* SystemWindow::computation() const {
    return shown_ ? std::get_if<NetworkComputation>(&shown_->outcome) : nullptr;
}

// Brings the tables, summary and drawing in line with shown_, and has to be called after every
// change of it.
void SystemWindow::showComputation() {
    const NetworkComputation* c = computation();
    if (c == nullptr) {
        for (NetworkTableView* table : {points_, sheetTable_, observations_}) {
            table->showTable(nullptr);
        }
        summary_->clear();
    } else {
        // The tables share the computation's lifetime.
        const NetworkTables& tables = shown_->tables;
        // Each pair makes a shared pointer to one table that owns the whole result, so a table
        // view stays valid even after shown_ is reset.
        points_->showTable({shown_, &tables.points});
        sheetTable_->showTable({shown_, &tables.sheets});
        observations_->showTable({shown_, &tables.observations});
        QStringList lines;
        for (const auto& line : tables.summary) {
            lines.push_back(text(line));
        }
        summary_->setText(lines.join(QLatin1Char('\n')));
        view_->setSketch(shown_->sketch);
    }
    // Without a computation there is nothing to draw (nor a scale to show).
    view_->setVisible(c != nullptr);
    placeholder_->setVisible(c == nullptr);
}

// Turns a click on the drawing into a selected sheet and returns its index. Nothing is returned,
// and the selection stays, without a computation or when the click meets no leg of a sheet.
std::optional<int> SystemWindow::selectSheetAt(QPointF inView) {
    if (computation() == nullptr) {
        return std::nullopt;
    }
    const TraverseSketch& sketch = view_->sketch();
    const auto leg =
        legNear(sketch, view_->sketchViewport(), {inView.x(), inView.y()}, SketchSymbolSize);
    // A negative chain marks a leg that belongs to no sheet; used as an index it would read
    // outside the list of sheets.
    if (!leg || sketch.legs[*leg].chain < 0) {
        return std::nullopt;
    }
    selectSheet(sketch.legs[*leg].chain);
    // Selecting changes only the marks of the legs, so the index found before still leads to the
    // same leg.
    return sketch.legs[*leg].chain;
}

// Needs a computation and a valid index into its sheets; neither is checked here, and
// selectSheetAt makes sure of the first before calling.
void SystemWindow::selectSheet(int sheet) {
    for (NetworkTableView* table : {points_, sheetTable_, observations_}) {
        table->selectRowsOfSheet(sheet);
    }
    // The chain selected stands out in the drawing, as zoomed as before.
    TraverseSketch sketch = view_->sketch();
    for (SketchLeg& leg : sketch.legs) {
        // Every leg is set anew, so going from sheet 0 to sheet 2 also takes the marks off sheet
        // 0.
        leg.marked = leg.chain == sheet;
    }
    view_->updateSketch(std::move(sketch));
    status_->setText(QStringLiteral("Лист ") + text(computation()->system.sheets[sheet].file) +
                     QStringLiteral(": его строки выделены в таблицах"));
}

// Saves the drawing as the view holds it, so a selected sheet stands out in the picture too.
bool SystemWindow::saveDrawingAs(const std::filesystem::path& file) {
    if (computation() == nullptr) {
        status_->setText(QStringLiteral("Сначала вычислите систему"));
        return false;
    }
    SketchTitle title{object_, todayText()};
    title.heading = "Схема системы теодолитных ходов";
    // Filled in by the save and shown either way, so the status line tells of a failure as well as
    // of a success.
    QString line;
    const bool written =
        saveSketchPictureAt(folder_, file, view_->sketch(), title, messages_, line);
    status_->setText(line);
    return written;
}

void SystemWindow::saveDrawing(const QString& filter, const QString& suffix) {
    // Without a chosen file nothing is saved and the status line keeps its text.
    if (const auto file =
            askPictureFile(this, windowTitle(), folder_ / "Pelgor_net_sketch", filter, suffix)) {
        saveDrawingAs(*file);
    }
}

QString SystemWindow::summary() const {
    return summary_->text();
}

QString SystemWindow::status() const {
    return status_->text();
}

// The common path of both write buttons: the computation comes from the window, and the request
// says which files to make of it. True only if the writing completed.
bool SystemWindow::write(const NetworkRequest& request) {
    const NetworkComputation* c = computation();
    if (c == nullptr) {
        status_->setText(QStringLiteral("Сначала вычислите систему"));
        return false;
    }
    // Stands outside the lambda, which can return only a CommandResult; the names of the files and
    // the notice come back through it.
    NetworkResult result;
    const bool written = writeAtBoundary(
                             folder_,
                             [&] {
                                 result = writeNetworkFiles(*c, request);
                                 return CommandResult::Completed;
                             },
                             messages_) == ClickOutcome::Completed;
    if (!written) {
        status_->setText(QStringLiteral("Файлы не записаны"));
        return false;
    }
    QStringList names;
    for (const auto& path : result.written) {
        names.push_back(text(path.filename().string()));
    }
    QString line = QStringLiteral("Записано: ") + names.join(QStringLiteral(", "));
    if (result.notice) {
        line += QStringLiteral(". ") + text(*result.notice);
    }
    status_->setText(line);
    return true;
}

bool SystemWindow::writeResults() {
    // Works on a copy of the request behind the tables, so sheets ticked or weights typed since
    // then play no part. Only the classic choice is read at this moment, and it needs no new
    // computation.
    NetworkRequest request = request_;
    request.classic = classic_->isChecked();
    return write(request);
}

bool SystemWindow::exportFiles() {
    // The switches are set on a copy; set on request_ itself they would also turn off the results
    // of the next writeResults.
    NetworkRequest request = request_;
    request.results = false;
    request.csv = true;
    request.dxf = true;
    return write(request);
}

void SystemWindow::setCatalogueKeeper(CatalogueKeeper keeper) {
    catalogueKeeper_ = std::move(keeper);
    // An empty keeper turns the button off again.
    toCatalogue_->setEnabled(static_cast<bool>(catalogueKeeper_));
}

// Prepares the points and leaves the questions and the writing to the keeper. The result is its
// answer, which is also false when the user declines.
bool SystemWindow::addPointsToCatalogue() {
    const NetworkComputation* c = computation();
    if (c == nullptr) {
        status_->setText(QStringLiteral("Сначала вычислите систему"));
        return false;
    }
    if (!catalogueKeeper_) {
        return false;
    }
    // The classic box counts here too: it is passed on when the points are prepared, as it stands
    // at the click.
    const bool added = catalogueKeeper_(systemPointsForCatalogue(*c, classic_->isChecked()));
    status_->setText(added ? QStringLiteral("Пункты системы дописаны в каталог Obcat.txt")
                           : QStringLiteral("Пункты системы не дописаны в каталог"));
    return added;
}

}  // namespace pelgor
