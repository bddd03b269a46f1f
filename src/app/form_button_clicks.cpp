#include "app/form_button_clicks.hpp"

#include <QPushButton>

#include "app/tf_main.hpp"
#include "form/form_design.hpp"

namespace pelgor {

void afterFormButtonClicks(TfMain& window, QObject* context, const std::function<void()>& then) {
    for (const ControlDesign& design : formDesign()) {
        if (design.kind == ControlKind::Button) {
            if (auto* button = qobject_cast<QPushButton*>(window.widget(design.control))) {
                QObject::connect(button, &QPushButton::clicked, context, then);
            }
        }
    }
    QObject::connect(&window, &TfMain::workingFolderChanged, context, then);
}

}  // namespace pelgor
