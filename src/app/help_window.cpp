#include "app/help_window.hpp"

#include <QFile>
#include <QGuiApplication>
#include <QKeySequence>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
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
    auto* layout = new QVBoxLayout(help);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(browser);
    // Readable width, and never larger than the screen it opens on.
    QSize size(760, 640);
    if (const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen()) {
        size = size.boundedTo(screen->availableGeometry().size() * 9 / 10);
    }
    help->resize(size);
    return help;
}

}  // namespace

void showUserGuide(QWidget* parent) {
    static QPointer<QWidget> help;
    if (!help) {
        help = createHelpWindow(parent);
    }
    help->show();
    help->raise();
    help->activateWindow();
}

QPushButton* addHelpButton(TfMain& window) {
    auto* button = new QPushButton(QStringLiteral("?"), &window);
    button->setObjectName(QStringLiteral("HelpButton"));
    button->setToolTip(QStringLiteral("Руководство пользователя (F1)"));
    // Left of "Схема хода", in the free space after the version's caption
    // ("Импорт GSI…" stands on its right).
    button->setGeometry(112, 566, 22, 22);
    // The keyboard has F1: Tab keeps to the form's own order.
    button->setFocusPolicy(Qt::NoFocus);
    QObject::connect(button, &QPushButton::clicked, &window, [&window] { showUserGuide(&window); });
    auto* f1 = new QShortcut(QKeySequence::HelpContents, &window);
    f1->setContext(Qt::WindowShortcut);
    QObject::connect(f1, &QShortcut::activated, &window, [&window] { showUserGuide(&window); });
    return button;
}

}  // namespace pelgor
