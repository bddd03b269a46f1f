#include "app/height_sheet_window.hpp"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/errors.hpp"
#include "core/file_system.hpp"
#include "files/file_names.hpp"
#include "files/height_sheet_file.hpp"

namespace pelgor {

namespace {

QString qt(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// A file's text to show, or nothing when it is not there.
QString fileText(const std::filesystem::path& path) {
    try {
        return files::exists(path) ? qt(files::readBytes(path)) : QString();
    } catch (const IoError&) {
        return QString();
    }
}

QPlainTextEdit* textPane(QWidget* parent, bool readOnly) {
    auto* pane = new QPlainTextEdit(parent);
    pane->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    pane->setLineWrapMode(QPlainTextEdit::NoWrap);
    pane->setReadOnly(readOnly);
    return pane;
}

}  // namespace

HeightSheetWindow::HeightSheetWindow(std::filesystem::path folder, Saver saver, QWidget* parent)
    : QDialog(parent),
      folder_(std::move(folder)),
      saver_(std::move(saver)),
      sheet_(textPane(this, true)),
      heights_(textPane(this, false)),
      status_(new QLabel(this)) {
    const std::string heightSheet = heightSheetName(SheetFile);
    setWindowTitle(qt("Ведомость высот " + heightSheet));
    setObjectName(QStringLiteral("HeightSheetWindow"));
    heights_->setObjectName(QStringLiteral("HeightSheetText"));
    status_->setObjectName(QStringLiteral("HeightSheetStatus"));
    status_->setWordWrap(true);

    auto* panes = new QHBoxLayout;
    for (const auto& [caption, pane] :
         {std::pair{"Ведомость " + std::string(SheetFile) + " (только для чтения)", sheet_},
          std::pair{"Ведомость высот " + heightSheet, heights_}}) {
        auto* column = new QVBoxLayout;
        column->addWidget(new QLabel(qt(caption), this));
        column->addWidget(pane);
        panes->addLayout(column, pane == heights_ ? 3 : 2);
    }
    auto* hint = new QLabel(
        qt("Строка на линию, измеренную с одного конца: ОТКУДА КУДА накл Г М С i v [D наклонное], "
           "ОТКУДА КУДА зен Г М С i v [D наклонное] или ОТКУДА КУДА прев h (метры)"),
        this);
    hint->setWordWrap(true);

    auto* saveButton = new QPushButton(QStringLiteral("Записать"), this);
    saveButton->setObjectName(QStringLiteral("HeightSheetSave"));
    auto* closeButton = new QPushButton(QStringLiteral("Закрыть"), this);
    connect(saveButton, &QPushButton::clicked, this, [this] { save(); });
    connect(closeButton, &QPushButton::clicked, this, &QDialog::close);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(status_, 1);
    buttons->addWidget(saveButton);
    buttons->addWidget(closeButton);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(panes, 1);
    layout->addWidget(hint);
    layout->addLayout(buttons);
    resize(1100, 560);
    reload();
}

void HeightSheetWindow::reload() {
    sheet_->setPlainText(fileText(folder_ / SheetFile));
    heights_->setPlainText(fileText(folder_ / heightSheetName(SheetFile)));
    status_->setText(QString());
}

bool HeightSheetWindow::save() {
    const QByteArray typed = heights_->toPlainText().toUtf8();
    const auto normal =
        saver_(std::string(typed.constData(), static_cast<std::size_t>(typed.size())));
    if (!normal) {
        status_->setText(QStringLiteral("Ведомость высот не записана"));
        return false;
    }
    heights_->setPlainText(qt(*normal));
    status_->setText(qt("Записано в " + heightSheetName(SheetFile) + " в нормальном виде"));
    return true;
}

}  // namespace pelgor
