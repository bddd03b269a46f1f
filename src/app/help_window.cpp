#include "app/help_window.hpp"

#include <QAbstractTextDocumentLayout>
#include <QDialogButtonBox>
#include <QFile>
#include <QGuiApplication>
#include <QKeySequence>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QShortcut>
#include <QTextBlock>
#include <QTextBrowser>
#include <QVBoxLayout>

#include "app/tf_main.hpp"

namespace pelgor {

namespace {

QString userGuideText() {
    QFile guide(QStringLiteral(":/docs/user-guide.md"));
    if (!guide.open(QIODevice::ReadOnly)) {
        return QStringLiteral("# Руководство пользователя\n\nТекст руководства не найден.");
    }
    return QString::fromUtf8(guide.readAll());
}

QWidget* createHelpWindow(QWidget* parent) {
    auto* help = new QWidget(parent, Qt::Window);
    help->setObjectName(QStringLiteral("UserGuide"));
    help->setWindowTitle(QStringLiteral("Pelgor: руководство пользователя"));
    help->setAttribute(Qt::WA_DeleteOnClose);
    auto* browser = new QTextBrowser(help);
    browser->setObjectName(QStringLiteral("UserGuideText"));
    browser->setOpenExternalLinks(false);
    browser->setMarkdown(userGuideText());
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, help);
    buttons->button(QDialogButtonBox::Close)->setText(QStringLiteral("Закрыть"));
    buttons->button(QDialogButtonBox::Close)->setObjectName(QStringLiteral("UserGuideClose"));
    QObject::connect(buttons, &QDialogButtonBox::rejected, help, &QWidget::close);
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), help);
    escape->setContext(Qt::WindowShortcut);
    QObject::connect(escape, &QShortcut::activated, help, &QWidget::close);
    auto* layout = new QVBoxLayout(help);
    layout->setContentsMargins(0, 0, 0, 6);
    layout->addWidget(browser);
    layout->addWidget(buttons);
    // Readable width, and never larger than the screen it opens on.
    QSize size(760, 640);
    if (const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen()) {
        size = size.boundedTo(screen->availableGeometry().size() * 9 / 10);
    }
    help->resize(size);
    return help;
}

// Puts the heading `section` at the top of the view.
void scrollToSection(QTextBrowser& browser, std::string_view section) {
    const QString title = QString::fromUtf8(section.data(), static_cast<qsizetype>(section.size()));
    for (QTextBlock block = browser.document()->begin(); block.isValid(); block = block.next()) {
        if (block.blockFormat().headingLevel() > 0 && block.text() == title) {
            QTextCursor cursor(block);
            browser.setTextCursor(cursor);
            browser.verticalScrollBar()->setValue(static_cast<int>(
                browser.document()->documentLayout()->blockBoundingRect(block).top()));
            return;
        }
    }
    browser.verticalScrollBar()->setValue(0);
}

}  // namespace

void showUserGuide(QWidget* parent, std::string_view section) {
    static QPointer<QWidget> help;
    if (!help) {
        help = createHelpWindow(parent);
    }
    help->show();
    help->raise();
    help->activateWindow();
    if (auto* browser = help->findChild<QTextBrowser*>(QStringLiteral("UserGuideText"))) {
        scrollToSection(*browser, section);
    }
}

void addGuideShortcut(QWidget& window, std::string_view section) {
    auto* f1 = new QShortcut(QKeySequence::HelpContents, &window);
    f1->setContext(Qt::WindowShortcut);
    QObject::connect(f1, &QShortcut::activated, &window,
                     [&window, section] { showUserGuide(&window, section); });
}

QPushButton* addHelpButton(TfMain& window) {
    auto* button = new QPushButton(QStringLiteral("?"), &window);
    button->setObjectName(QStringLiteral("HelpButton"));
    button->setToolTip(QStringLiteral("Руководство пользователя (F1)"));
    // Left of "Схема хода", in the free space after the version's caption
    // ("Импорт измерений…" stands on its right).
    button->setGeometry(112, 566, 22, 22);
    // The keyboard has F1: Tab keeps to the form's own order.
    button->setFocusPolicy(Qt::NoFocus);
    QObject::connect(button, &QPushButton::clicked, &window,
                     [&window] { showUserGuide(&window, guide_section::MainWindow); });
    addGuideShortcut(window, guide_section::MainWindow);
    return button;
}

}  // namespace pelgor
