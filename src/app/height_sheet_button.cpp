#include "app/height_sheet_button.hpp"

#include <QLayout>
#include <QPointer>
#include <QPushButton>

#include "app/form_button_clicks.hpp"
#include "app/height_sheet_window.hpp"
#include "app/tf_main.hpp"
#include "compute/height_sheet_normalization.hpp"

namespace pelgor {

namespace {

class HeightSheetOpener : public QObject {
  public:
    HeightSheetOpener(TfMain& window, QPushButton* button)
        : QObject(button), window_(window), button_(button) {}

    void open() {
        const std::filesystem::path folder = window_.form.session.WorkingDirectory;
        if (folder.empty()) {
            return;
        }
        if (sheet_ && sheet_->folder() != folder) {
            sheet_->close();  // another folder's
        }
        if (!sheet_) {
            sheet_ = new HeightSheetWindow(
                folder, [this, folder](const std::string& typed) { return save(folder, typed); },
                &window_);
            sheet_->setAttribute(Qt::WA_DeleteOnClose);
        } else {
            sheet_->reload();
        }
        sheet_->show();
        sheet_->raise();
        sheet_->activateWindow();
    }

    void refresh() {
        const bool chosen = !window_.form.session.WorkingDirectory.empty();
        button_->setEnabled(chosen);
        if (sheet_ && sheet_->folder() != window_.form.session.WorkingDirectory) {
            sheet_->close();
        }
    }

  private:
    std::optional<std::string> save(const std::filesystem::path& folder, const std::string& typed) {
        std::optional<std::string> saved;
        window_.form.perform([&] {
            auto result = saveFolderHeightSheet(folder, typed);
            if (const auto* stop = std::get_if<Stop>(&result)) {
                window_.form.window.inform(stop->message);
                return CommandResult::Stopped;
            }
            saved = std::move(std::get<std::string>(result));
            return CommandResult::Completed;
        });
        return saved;
    }

    TfMain& window_;
    QPushButton* button_;
    QPointer<HeightSheetWindow> sheet_;
};

}  // namespace

QPushButton* addHeightSheetButton(TfMain& window) {
    QWidget* panel = window.widget(Control::Panel1);
    auto* button = new QPushButton(QStringLiteral("Ведомость высот…"), panel);
    button->setObjectName(QStringLiteral("HeightSheetButton"));
    button->setToolTip(
        QStringLiteral("Набрать ведомость высот Thdat_h.txt рядом с ведомостью Thdat.txt"));
    // Out of the form's Tab order, which the keyboard flow keeps as designed.
    button->setFocusPolicy(Qt::NoFocus);
    // As wide as its caption: the status text keeps the rest of the line.
    button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    button->setMinimumWidth(button->sizeHint().width());
    auto* opener = new HeightSheetOpener(window, button);
    opener->refresh();
    afterFormButtonClicks(window, opener, [opener] { opener->refresh(); });
    QObject::connect(button, &QPushButton::clicked, opener, [opener] { opener->open(); });
    panel->layout()->addWidget(button);
    return button;
}

}  // namespace pelgor
