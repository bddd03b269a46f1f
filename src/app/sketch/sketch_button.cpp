#include "app/sketch/sketch_button.hpp"

#include <QPointer>
#include <QPushButton>
#include <filesystem>

#include "app/form_button_clicks.hpp"
#include "app/sketch/sketch_window.hpp"
#include "app/tf_main.hpp"
#include "core/errors.hpp"
#include "core/text.hpp"
#include "files/file_names.hpp"
#include "form/form_design.hpp"
#include "form_commands/tolerance_fields.hpp"
#include "reports/report_header_fields.hpp"
#include "traverse_tools/folder_traverse.hpp"

namespace pelgor {

namespace {

// The one sketch window of the main window, and what keeps it current.
class SketchOpener : public QObject {
  public:
    SketchOpener(TfMain& window, QPushButton* button)
        : QObject(button), window_(window), button_(button) {}

    void open() {
        const std::filesystem::path folder = window_.form.session.WorkingDirectory;
        try {
            auto computed = window_.form.session.LastComputation;
            if (!computed) {
                // The finding follows the tolerances the surveyor has typed,
                // as the computation's warnings do.
                // Every kind; an end point the catalogue lacks is drawn as
                // the open end the computation asked about.
                auto fromFolder = computeFolderTraverse(folder, readTolerances(window_), true);
                if (const auto* stop = std::get_if<Stop>(&fromFolder)) {
                    window_.inform(stop->message);
                    return;
                }
                computed = std::make_shared<const ComputedTraverse>(
                    std::get<ComputedTraverse>(std::move(fromFolder)));
            }
            if (sketch_ && sketch_->computed() != computed) {
                sketch_->close();  // another folder's or another computation's
            }
            if (!sketch_) {
                sketch_ = new SketchWindow(computed, folder, &window_);
                sketch_->setAttribute(Qt::WA_DeleteOnClose);
                // Its writes show their refusals and errors as the main
                // window's commands do.
                sketch_->setBoundaryMessages(
                    {[this](const std::string& text) { window_.inform(text); },
                     [this](const std::string& text) { window_.showError(text); }});
            }
            sketch_->setObject(enteredObject(window_));
            sketch_->setReportHeaderSource(
                [&window = window_] { return reportHeaderFields(reportHeaderOf(window)); });
            sketch_->showTraverse(computed);
        } catch (const IoError& error) {
            window_.showError(error.what());
        } catch (const ConversionError& error) {
            window_.showError(error.what());
        }
    }

    // After a click of the main window: the button follows the folder, an
    // open sketch follows a new computation and closes when the one it drew
    // is no longer the session's.
    void refresh() {
        const auto& session = window_.form.session;
        button_->setEnabled(session.LastComputation ||
                            folderHasTraverseFiles(session.WorkingDirectory));
        if (!sketch_ || sketch_->computed() == session.LastComputation) {
            return;
        }
        if (session.LastComputation) {
            sketch_->showTraverse(session.LastComputation);
        } else {
            sketch_->close();
        }
    }

  private:
    TfMain& window_;
    QPushButton* button_;
    QPointer<SketchWindow> sketch_;
};

}  // namespace

std::string enteredObject(const TfMain& window) {
    const std::string object(trimmed(window.text(Control::Edit6)));
    return object == designOf(Control::Edit6).text ? std::string() : object;
}

bool folderHasTraverseFiles(const std::string& folder) {
    if (folder.empty()) {
        return false;
    }
    const std::filesystem::path dir(folder);
    std::error_code error;
    for (const auto name : {SheetFile, CatalogueFile}) {
        if (!std::filesystem::is_regular_file(dir / name, error)) {
            return false;
        }
    }
    return true;
}

QPushButton* addSketchButton(TfMain& window) {
    auto* button = new QPushButton(QStringLiteral("Схема хода"), &window);
    button->setObjectName(QStringLiteral("SketchButton"));
    // Free space of the form: right of the version label, left of
    // "Импорт измерений…" (which ends before the tolerances' captions).
    button->setGeometry(140, 566, 105, 22);

    auto* opener = new SketchOpener(window, button);
    opener->refresh();
    afterFormButtonClicks(window, opener, [opener] { opener->refresh(); });
    QObject::connect(button, &QPushButton::clicked, opener, [opener] { opener->open(); });
    return button;
}

}  // namespace pelgor
