#include "app/findings_box.hpp"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <string>
#include <vector>

namespace pelgor::boxes {

namespace {

QString joined(const std::vector<std::string>& lines) {
    QStringList list;
    for (const std::string& line : lines) {
        list << QString::fromStdString(line);
    }
    return list.join(QLatin1Char('\n'));
}

QPlainTextEdit* readOnlyList(QWidget* parent, const QString& name, const QString& text) {
    auto* view = new QPlainTextEdit(text, parent);
    view->setObjectName(name);
    view->setReadOnly(true);
    view->setLineWrapMode(QPlainTextEdit::NoWrap);
    view->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    return view;
}

}  // namespace

void showFindings(QWidget* owner, const FindingsReport& report) {
    QDialog box(owner);
    box.setObjectName(QStringLiteral("FindingsBox"));
    box.setWindowTitle(QString::fromStdString(report.title));
    auto* layout = new QVBoxLayout(&box);
    auto* text = new QLabel(QString::fromStdString(report.text), &box);
    text->setTextFormat(Qt::PlainText);
    text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(text);
    const QString findings = joined(report.findings);
    layout->addWidget(readOnlyList(&box, QStringLiteral("FindingsList"), findings), 1);
    // The details take the list's height when shown: the protocol is long.
    QPlainTextEdit* details = nullptr;
    if (!report.details.empty()) {
        details = readOnlyList(&box, QStringLiteral("FindingsDetails"), joined(report.details));
        details->setFont(QFont(QStringLiteral("Monospace")));
        details->hide();
        layout->addWidget(details, 2);
    }

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, &box);
    auto* copy =
        buttons->addButton(QStringLiteral("Копировать список"), QDialogButtonBox::ActionRole);
    copy->setObjectName(QStringLiteral("FindingsCopy"));
    QObject::connect(copy, &QPushButton::clicked, &box,
                     [findings] { QApplication::clipboard()->setText(findings); });
    if (details) {
        auto* open = buttons->addButton(QString::fromStdString(report.detailsCaption),
                                        QDialogButtonBox::ActionRole);
        open->setObjectName(QStringLiteral("FindingsDetailsButton"));
        open->setCheckable(true);
        QObject::connect(open, &QPushButton::toggled, details, &QWidget::setVisible);
    }
    QObject::connect(buttons, &QDialogButtonBox::accepted, &box, &QDialog::accept);
    layout->addWidget(buttons);
    box.resize(760, 420);
    box.exec();
}

}  // namespace pelgor::boxes
