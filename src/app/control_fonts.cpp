#include "app/control_fonts.hpp"

#include <QFontDatabase>
#include <QStringList>

#include "form/form_design.hpp"

namespace pelgor {

namespace {

constexpr int CaptionPixelSize = 11;

// The first of the families that is installed, else the fallback's family.
QString firstInstalled(const QStringList& families, const QFont& fallback) {
    const QStringList installed = QFontDatabase::families();
    for (const QString& family : families) {
        if (installed.contains(family, Qt::CaseInsensitive)) {
            return family;
        }
    }
    return fallback.family();
}

}  // namespace

QFont paneFont() {
    const auto preferred =
        QString::fromUtf8(PaneFontFamily.data(), static_cast<qsizetype>(PaneFontFamily.size()));
    QFont font(firstInstalled({preferred, "DejaVu Sans Mono", "Liberation Mono", "Noto Sans Mono"},
                              QFontDatabase::systemFont(QFontDatabase::FixedFont)));
    font.setPixelSize(PaneFontPixelHeight);
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    return font;
}

QFont captionFont() {
    QFont font(firstInstalled({"Liberation Sans", "Arimo", "Arial", "DejaVu Sans"},
                              QFontDatabase::systemFont(QFontDatabase::GeneralFont)));
    font.setPixelSize(CaptionPixelSize);
    return font;
}

}  // namespace pelgor
