/*
 * Asks in a modal dialog what an export shall write and turns the boxes' final state into a
 * request. The boxes for the files are built from the export table, so a format added there
 * appears here by itself. The request is filled only after the user accepts; cancelling gives
 * nothing.
 */
#include "app/sketch/export_dialog.hpp"

#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QVBoxLayout>
#include <utility>
#include <vector>

namespace pelgor {

std::optional<ExportRequest> askExportRequest(QWidget* parent,
                                              const std::filesystem::path& folder) {
    QDialog dialog(parent);
    dialog.setWindowTitle(QStringLiteral("Экспорт"));
    auto* layout = new QVBoxLayout(&dialog);
    // Pairs each box with its table entry by pointer, so the entries must outlive the dialog and
    // the request built from them.
    std::vector<std::pair<QCheckBox*, const ExportFormat*>> files;
    for (const ExportFormat& format : exportFormats()) {
        auto* box = new QCheckBox(
            QString::fromUtf8(format.file.data(), static_cast<qsizetype>(format.file.size())),
            &dialog);
        // All files start chosen, which agrees with the write button being enabled before the
        // first toggle.
        box->setChecked(true);
        layout->addWidget(box);
        files.emplace_back(box, &format);
    }
    auto* control = new QCheckBox(QStringLiteral("Исходные пункты в Pelgor.csv"), &dialog);
    auto* adjusted = new QCheckBox(
        QStringLiteral("Координаты по МНК с СКО и эллипсами ошибок (веса по допускам)"), &dialog);
    layout->addWidget(control);
    layout->addWidget(adjusted);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("Записать"));
    layout->addWidget(buttons);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    // Writing nothing is no export.
    for (const auto& [box, format] : files) {
        // Each toggle looks at all the file boxes again: with two ticked, clearing one leaves the
        // button enabled, clearing the second disables it. The two option boxes below the files do
        // not count.
        QObject::connect(box, &QCheckBox::toggled, &dialog, [&files, buttons] {
            bool any = false;
            for (const auto& file : files) {
                any = any || file.first->isChecked();
            }
            buttons->button(QDialogButtonBox::Ok)->setEnabled(any);
        });
    }
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    ExportRequest request;
    request.folder = folder;
    for (const auto& [box, format] : files) {
        if (box->isChecked()) {
            request.formats.push_back(format);
        }
    }
    request.withControlPoints = control->isChecked();
    request.adjustment =
        adjusted->isChecked() ? ExportedAdjustment::LeastSquares : ExportedAdjustment::CompassRule;
    return request;
}

}  // namespace pelgor
