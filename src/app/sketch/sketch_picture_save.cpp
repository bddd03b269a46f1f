/*
 * Takes a sketch from the choice of a file name to the written picture. The name is first compared
 * with the folder's own files, and only then does the write start at the command boundary. Both
 * steps report through the same messages and leave a line for the status.
 */
#include "app/sketch/sketch_picture_save.hpp"

#include <QFileDialog>

#include "output_guard/output_paths.hpp"

namespace pelgor {

std::optional<std::filesystem::path> askPictureFile(QWidget* owner, const QString& caption,
                                                    const std::filesystem::path& suggested,
                                                    const QString& filter, const QString& suffix) {
    QString file = QFileDialog::getSaveFileName(
        owner, caption, QString::fromStdString(suggested.string()) + suffix, filter);
    if (file.isEmpty()) {
        return std::nullopt;
    }
    // With the suffix ".png", "plan" becomes "plan.png" and "plan.PNG" stays as typed, while
    // "plan.svg" becomes "plan.svg.png".
    if (!file.endsWith(suffix, Qt::CaseInsensitive)) {
        file += suffix;
    }
    return std::filesystem::path(file.toStdString());
}

// The status line is changed only on a refusal; otherwise the caller has to set it.
bool refusedOverFolderFile(const std::filesystem::path& folder, const std::filesystem::path& file,
                           const BoundaryMessages& messages, QString& statusLine) {
    const auto kept = folderFileAt(folder, file);
    if (kept) {
        messages.inform(overFolderFileMessage(file, *kept));
        statusLine = QStringLiteral("Не записано: ") + QString::fromStdString(file.string());
    }
    return kept.has_value();
}

bool saveSketchPictureAt(const std::filesystem::path& folder, const std::filesystem::path& file,
                         const TraverseSketch& sketch, const SketchTitle& title,
                         const BoundaryMessages& messages, QString& statusLine) {
    // A refusal has already told the user and set the status line, so nothing more is reported
    // here.
    if (refusedOverFolderFile(folder, file, messages, statusLine)) {
        return false;
    }
    const bool written = writeAtBoundary(
                             folder,
                             [&] {
                                 writeSketchPicture(file, sketch, title);
                                 return CommandResult::Completed;
                             },
                             messages) == ClickOutcome::Completed;
    const QString name = QString::fromStdString(file.string());
    statusLine = written ? QStringLiteral("Сохранено: ") + name
                         : QStringLiteral("Не удалось записать ") + name;
    return written;
}

}  // namespace pelgor
