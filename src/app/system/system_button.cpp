#include "app/system/system_button.hpp"

#include <QPointer>
#include <QPushButton>
#include <filesystem>
#include <map>

#include "app/form_button_clicks.hpp"
#include "app/sketch/sketch_button.hpp"
#include "app/system/system_points_keeper.hpp"
#include "app/system/system_window.hpp"
#include "app/tf_main.hpp"
#include "core/errors.hpp"
#include "form_commands/tolerance_fields.hpp"

namespace pelgor {

namespace {

// The one system window of the main window and the sheets last computed
// in each folder this session.
class SystemOpener : public QObject {
  public:
    SystemOpener(TfMain& window, QPushButton* button)
        : QObject(button), window_(window), button_(button) {}

    void open() {
        const std::filesystem::path folder = window_.form.session.WorkingDirectory;
        if (folder.empty()) {
            return;
        }
        Tolerances tolerances;
        try {
            tolerances = readTolerances(window_);
        } catch (const ConversionError& error) {
            window_.showError(error.what());
            return;
        }
        if (system_ && system_->folder() != folder) {
            system_->close();  // another folder's
        }
        if (!system_) {
            system_ = new SystemWindow(folder, tolerances, &window_);
            system_->setAttribute(Qt::WA_DeleteOnClose);
            system_->tickSheets(lastRun_[folder.string()]);
            system_->setCatalogueKeeper(
                [this](const SystemPointsForCatalogue& points) { return addToCatalogue(points); });
            system_->setBoundaryMessages(
                {[this](const std::string& text) { window_.inform(text); },
                 [this](const std::string& text) { window_.showError(text); }});
            QObject::connect(system_, &SystemWindow::started, this,
                             [this, key = folder.string()](const std::vector<std::string>& sheets) {
                                 lastRun_[key] = sheets;
                             });
        } else {
            system_->refreshSheets();
        }
        system_->setObject(enteredObject(window_));
        system_->show();
        system_->raise();
        system_->activateWindow();
    }

    void refresh() { button_->setEnabled(!window_.form.session.WorkingDirectory.empty()); }

  private:
    // Through the main form, as "Точки ТТ в ob.cat" goes: its folder lock,
    // its question box and its catalogue pane, which then shows the
    // normalized catalogue.
    bool addToCatalogue(const SystemPointsForCatalogue& points) {
        MainForm& form = window_.form;
        return form.perform([&] { return keepSystemPoints(form, points); }) ==
               ClickOutcome::Completed;
    }

    TfMain& window_;
    QPushButton* button_;
    QPointer<SystemWindow> system_;
    std::map<std::string, std::vector<std::string>> lastRun_;
};

}  // namespace

QPushButton* addSystemButton(TfMain& window) {
    auto* button = new QPushButton(QStringLiteral("Система ходов…"), &window);
    button->setObjectName(QStringLiteral("SystemButton"));
    // Free space of the form: under "То же, в файл  Pelgor.doc", as wide and
    // as high, above the status line (the row of "Схема хода" is full).
    button->setGeometry(972, 573, 195, 19);
    // Out of the form's Tab order, which the keyboard flow keeps as designed.
    button->setFocusPolicy(Qt::NoFocus);

    auto* opener = new SystemOpener(window, button);
    opener->refresh();
    // The folder is chosen by a button of the form.
    afterFormButtonClicks(window, opener, [opener] { opener->refresh(); });
    QObject::connect(button, &QPushButton::clicked, opener, [opener] { opener->open(); });
    return button;
}

}  // namespace pelgor
