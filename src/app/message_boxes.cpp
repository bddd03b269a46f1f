#include "app/message_boxes.hpp"

#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QStringList>

namespace pelgor::boxes {

namespace {

const QString BoxTitle = QStringLiteral("Pelgor_r");
const QString ErrorTitle = QStringLiteral("Ошибка");

QString qt(const std::string& text) {
    return QString::fromStdString(text);
}

std::optional<std::filesystem::path> chosenPath(const QString& path) {
    if (path.isEmpty()) {
        return std::nullopt;
    }
    return std::filesystem::path(path.toStdString());
}

void showBox(QWidget* owner, QMessageBox::Icon icon, const QString& title, const QString& text) {
    QMessageBox box(icon, title, text, QMessageBox::Ok, owner);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

}  // namespace

void inform(QWidget* owner, const std::string& message) {
    showBox(owner, QMessageBox::Information, BoxTitle, qt(message));
}

bool ask(QWidget* owner, const std::string& title, const std::string& text) {
    QMessageBox box(QMessageBox::Question, qt(title), qt(text), QMessageBox::Yes | QMessageBox::No,
                    owner);
    box.setTextFormat(Qt::PlainText);
    box.button(QMessageBox::Yes)->setText(QStringLiteral("Да"));
    box.button(QMessageBox::No)->setText(QStringLiteral("Нет"));
    box.setDefaultButton(QMessageBox::Yes);
    return box.exec() == QMessageBox::Yes;
}

void showError(QWidget* owner, const std::string& message) {
    showBox(owner, QMessageBox::Critical, ErrorTitle, qt(message));
}

std::optional<std::filesystem::path> pickFile(QWidget* owner, const FileDialogRequest& request) {
    QStringList filters;
    for (const auto& filter : request.filters) {
        filters << nameFilter(filter);
    }
    QFileDialog dialog(owner, qt(request.title), QString::fromStdString(request.initialFolder));
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setNameFilters(filters);
    if (!filters.isEmpty()) {
        dialog.selectNameFilter(filters.front());
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    return chosenPath(dialog.selectedFiles().front());
}

std::optional<std::filesystem::path> pickFolder(QWidget* owner,
                                                const FolderDialogRequest& request) {
    // The dialog offers the creation of a new folder.
    return chosenPath(QFileDialog::getExistingDirectory(
        owner, qt(request.title), QString::fromStdString(request.initialFolder),
        QFileDialog::ShowDirsOnly));
}

std::optional<std::string> choose(QWidget* owner, const std::string& title, const std::string& text,
                                  const std::vector<std::string>& items) {
    QStringList list;
    for (const auto& item : items) {
        list << qt(item);
    }
    bool chosen = false;
    const QString item = QInputDialog::getItem(owner, qt(title), qt(text), list, 0, false, &chosen);
    if (!chosen) {
        return std::nullopt;
    }
    return item.toStdString();
}

QString nameFilter(const FileFilter& filter) {
    QString caption = qt(filter.caption);
    const qsizetype bracket = caption.indexOf(QLatin1Char('('));
    if (bracket >= 0) {
        caption = caption.left(bracket);
    }
    QStringList patterns;
    for (const auto& pattern : filter.patterns) {
        patterns << qt(pattern);
    }
    return caption.trimmed() + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) +
           QLatin1Char(')');
}

}  // namespace pelgor::boxes
