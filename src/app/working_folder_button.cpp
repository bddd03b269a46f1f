#include "app/working_folder_button.hpp"

#include <QLayout>
#include <QMenu>
#include <QToolButton>

#include <filesystem>
#include <system_error>

#include "app/project_memory.hpp"
#include "app/tf_main.hpp"

namespace pelgor {

namespace {

std::filesystem::path currentFolder() {
    std::error_code ignored;
    return std::filesystem::current_path(ignored);
}

void pickAndChange(TfMain& window) {
    if (window.commandRunning()) {
        return;
    }
    const auto chosen = window.pickFolder({"Выберите рабочий каталог", currentFolder()});
    if (chosen) {
        window.changeWorkingFolder(chosen->string());
    }
}

// The menu lists the folders as they are when it opens.
void fillRecentFolders(TfMain& window, QMenu& menu) {
    menu.clear();
    for (const std::string& folder : recentWorkingFolders()) {
        menu.addAction(QString::fromStdString(folder),
                       [&window, folder] { window.changeWorkingFolder(folder); });
    }
    if (menu.isEmpty()) {
        menu.addAction(QStringLiteral("(последних каталогов нет)"))->setEnabled(false);
    }
}

}  // namespace

QToolButton* addWorkingFolderButton(TfMain& window) {
    QWidget* panel = window.widget(Control::Panel1);
    auto* button = new QToolButton(panel);
    button->setObjectName(QStringLiteral("WorkingFolderButton"));
    button->setText(QString::fromUtf8(WorkingFolderCaption.data(),
                                      static_cast<qsizetype>(WorkingFolderCaption.size())));
    button->setToolTip(QStringLiteral("Перейти в другой рабочий каталог без перезапуска"));
    button->setPopupMode(QToolButton::MenuButtonPopup);
    // Out of the form's Tab order, which the keyboard flow keeps as designed.
    button->setFocusPolicy(Qt::NoFocus);
    auto* menu = new QMenu(button);
    menu->setObjectName(QStringLiteral("RecentFoldersMenu"));
    button->setMenu(menu);
    QObject::connect(menu, &QMenu::aboutToShow, button,
                     [&window, menu] { fillRecentFolders(window, *menu); });
    QObject::connect(button, &QToolButton::clicked, button, [&window] { pickAndChange(window); });
    panel->layout()->addWidget(button);
    return button;
}

}  // namespace pelgor
