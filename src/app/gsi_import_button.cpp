#include "app/gsi_import_button.hpp"

#include <QPushButton>

#include "app/tf_main.hpp"
#include "gsi_import/gsi_import_command.hpp"

namespace pelgor {

QPushButton* addGsiImportButton(TfMain& window) {
    static const std::string Caption = "Импорт измерений…";
    auto* button = new QPushButton(QString::fromStdString(Caption), &window);
    button->setObjectName(QStringLiteral("GsiImportButton"));
    // Free space of the form: right of "Схема хода", left of the captions of
    // the tolerances.
    // The whole width up to them: the caption is long.
    button->setGeometry(247, 566, 115, 22);
    // Out of the form's Tab order, which the keyboard flow keeps as designed.
    button->setFocusPolicy(Qt::NoFocus);
    QObject::connect(button, &QPushButton::clicked, &window,
                     [&window] { window.runCommand(Caption, importMeasurementsFromWindow); });
    return button;
}

}  // namespace pelgor
