#include "app/application_setup.hpp"

#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QStyleFactory>
#include <QTranslator>

#include "core/program_version.hpp"

namespace pelgor {

void setUpApplication(QApplication& application) {
    application.setApplicationName(QStringLiteral("pelgor"));
    application.setApplicationVersion(
        QString::fromUtf8(ProgramVersion.data(), static_cast<qsizetype>(ProgramVersion.size())));
    // The desktop entry and the icon the package installs; a window system
    // finds the program's icon and menu entry through them.
    QGuiApplication::setDesktopFileName(QStringLiteral("ru.pelgor.Pelgor"));
    QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("pelgor")));
    if (QStyle* style = QStyleFactory::create(QStringLiteral("Fusion"))) {
        QApplication::setStyle(style);
    }
    auto* translator = new QTranslator(&application);
    if (translator->load(QStringLiteral("qtbase_ru"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QApplication::installTranslator(translator);
    }
}

}  // namespace pelgor
