#include "app/sketch/sketch_button.hpp"

#include <QPushButton>
#include <filesystem>

#include "app/sketch/sketch_window.hpp"
#include "app/tf_main.hpp"
#include "compute/tolerances.hpp"
#include "core/errors.hpp"
#include "core/form_design.hpp"
#include "files/file_names.hpp"

namespace pelgor {

bool folderHasComputedTraverse(const std::string& folder) {
    if (folder.empty()) {
        return false;
    }
    const std::filesystem::path dir(folder);
    std::error_code error;
    for (const auto name : {ResultFile, SheetFile, CatalogueFile}) {
        if (!std::filesystem::is_regular_file(dir / name, error)) {
            return false;
        }
    }
    return true;
}

QPushButton* addSketchButton(TfMain& window) {
    auto* button = new QPushButton(QStringLiteral("Схема хода"), &window);
    button->setObjectName(QStringLiteral("SketchButton"));
    // Free space of the form: right of the version label, left of the tolerances.
    button->setGeometry(140, 566, 150, 22);

    const auto refresh = [&window, button] {
        button->setEnabled(folderHasComputedTraverse(window.form.session.WorkingDirectory));
    };
    refresh();
    // Connected after the window's own handlers, so it sees their outcome.
    for (const ControlDesign& design : formDesign()) {
        if (design.kind == ControlKind::Button) {
            if (auto* other = qobject_cast<QPushButton*>(window.widget(design.control))) {
                QObject::connect(other, &QPushButton::clicked, button, refresh);
            }
        }
    }
    QObject::connect(button, &QPushButton::clicked, &window, [&window] {
        const std::filesystem::path folder = window.form.session.WorkingDirectory;
        try {
            // The finding follows the tolerances the surveyor has typed, as
            // the computation's warnings do.
            const BlunderTolerances tolerances{angularToleranceFactor(window),
                                               absoluteLinearTolerance(window)};
            auto* sketch = new SketchWindow(sketchOfFolder(folder, tolerances), folder, &window);
            sketch->setAttribute(Qt::WA_DeleteOnClose);
            sketch->show();
        } catch (const IoError& error) {
            window.showError(error.what());
        } catch (const ConversionError& error) {
            window.showError(error.what());
        }
    });
    return button;
}

}  // namespace pelgor
