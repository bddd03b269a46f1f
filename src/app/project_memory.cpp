#include "app/project_memory.hpp"

#include <QSettings>
#include <QString>
#include <QStringList>
#include <filesystem>
#include <system_error>

#include "app/tf_main.hpp"
#include "core/errors.hpp"
#include "reports/report_header_file.hpp"

namespace pelgor {

namespace {

constexpr auto LastFolderKey = "lastWorkingFolder";
constexpr auto RecentFoldersKey = "recentWorkingFolders";
constexpr qsizetype RecentFoldersKept = 8;

// Puts `folder` first in the list of recent folders.
void rememberRecentFolder(QSettings& settings, const QString& folder) {
    QStringList recent = settings.value(QLatin1String(RecentFoldersKey)).toStringList();
    recent.removeAll(folder);
    recent.prepend(folder);
    settings.setValue(QLatin1String(RecentFoldersKey), recent.mid(0, RecentFoldersKept));
}

}  // namespace

std::vector<std::string> recentWorkingFolders() {
    const QSettings settings(QStringLiteral("pelgor"), QStringLiteral("pelgor"));
    std::vector<std::string> folders;
    for (const QString& folder : settings.value(QLatin1String(RecentFoldersKey)).toStringList()) {
        std::error_code ignored;
        if (std::filesystem::is_directory(folder.toStdString(), ignored)) {
            folders.push_back(folder.toStdString());
        }
    }
    return folders;
}

void enterLastWorkingFolder() {
    const QSettings settings(QStringLiteral("pelgor"), QStringLiteral("pelgor"));
    const std::string folder =
        settings.value(QLatin1String(LastFolderKey)).toString().toStdString();
    std::error_code ignored;
    if (!folder.empty() && std::filesystem::is_directory(folder, ignored)) {
        std::filesystem::current_path(folder, ignored);
    }
}

void followWorkingFolder(TfMain& window, std::string& known) {
    const std::string& folder = window.form.session.WorkingDirectory;
    if (folder.empty() || folder == known) {
        return;
    }
    known = folder;
    QSettings settings(QStringLiteral("pelgor"), QStringLiteral("pelgor"));
    settings.setValue(QLatin1String(LastFolderKey), QString::fromStdString(folder));
    rememberRecentFolder(settings, QString::fromStdString(folder));
    try {
        loadReportHeaderFile(window, folder);
    } catch (const IoError&) {
        // A header that cannot be read leaves the fields as they were.
    }
}

}  // namespace pelgor
