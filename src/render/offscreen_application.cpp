/*
 * Starts a Qt GUI application unless one exists, choosing the offscreen platform only when
 * QT_QPA_PLATFORM is unset or empty.
 */
#include "render/offscreen_application.hpp"

namespace pelgor {

OffscreenApplication::OffscreenApplication() {
    if (QCoreApplication::instance() == nullptr) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
            qputenv("QT_QPA_PLATFORM", "offscreen");
        }
        application_ = std::make_unique<QGuiApplication>(argc_, argv_);
    }
}

}  // namespace pelgor
