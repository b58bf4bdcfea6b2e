// The help viewer: our own window over a help file of one HTML document whose topics
// begin with <a name="context-N"></a>.
#include "platform/qt/qt_help.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QImage>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include "platform/help_text.h"
#include "platform/qt/qt_placement.h"

namespace zarvik::platform {

namespace {
constexpr int contentsContext = 1;
constexpr QSize viewerSize(520, 420);

// Lays out only the help text that passed its bounds: the file is never read again behind
// the check, and nothing it names (an image of any size, a device) is loaded.
class CheckedHelpBrowser final : public QTextBrowser {
public:
    using QTextBrowser::QTextBrowser;
    void keep(const QUrl& file, QString html) {
        file_ = file.adjusted(QUrl::RemoveFragment);
        html_ = std::move(html);
    }
    QVariant loadResource(int type, const QUrl& name) override {
        if (type == QTextDocument::HtmlResource && name.adjusted(QUrl::RemoveFragment) == file_) return html_;
        // Something, never nothing: for a missing resource the document and its image handler
        // would read the file named themselves.
        if (type == QTextDocument::ImageResource) {
            QImage none(1, 1, QImage::Format_ARGB32);
            none.fill(Qt::transparent);
            return none;
        }
        return QString();
    }

private:
    QUrl file_;
    QString html_;
};
}  // namespace

QString helpTopicAnchor(int context) { return QStringLiteral("context-%1").arg(context); }

HelpViewer::HelpViewer(QWidget* owner) : QWidget(owner, Qt::Window), browser_(new CheckedHelpBrowser(this)) {
    setWindowTitle(QStringLiteral("Zarvik Help"));
    auto* back = new QPushButton(QStringLiteral("&Back"), this);
    auto* contents = new QPushButton(QStringLiteral("&Contents"), this);
    back->setEnabled(false);
    connect(back, &QPushButton::clicked, browser_, &QTextBrowser::backward);
    connect(browser_, &QTextBrowser::backwardAvailable, back, &QPushButton::setEnabled);
    connect(contents, &QPushButton::clicked, this, [this] { open(fileName_, contentsContext); });

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(back);
    buttons->addWidget(contents);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(browser_);
    resize(viewerSize);
}

bool HelpViewer::open(const QString& fileName, int context) {
    const QFileInfo file(fileName);
    const HelpFileRead read = readHelpFile(file.absoluteFilePath().toStdString());
    if (read.problem != HelpProblem::None) {
        QMessageBox::warning(parentWidget(), windowTitle(),
                             QString::fromStdString(helpProblemText(read.problem, fileName.toStdString())));
        return false;
    }
    fileName_ = fileName;
    QUrl topic = QUrl::fromLocalFile(file.absoluteFilePath());
    topic.setFragment(helpTopicAnchor(context));
    static_cast<CheckedHelpBrowser*>(browser_)->keep(topic, QString::fromUtf8(read.text.data(), qsizetype(read.text.size())));
    // The file's name does not say HTML, so the type is given.
    browser_->setSource(topic, QTextDocument::HtmlResource);
    // The first opening stands beside the game, where the table stays in sight; else over
    // it, so the player finds it where he asked; wholly on the screen either way.
    if (!isVisible() && parentWidget() != nullptr && !placed_) {
        const QWidget& game = *parentWidget()->window();
        const QScreen* screen = game.screen() != nullptr ? game.screen() : QGuiApplication::primaryScreen();
        if (screen != nullptr)
            placeFrame(*this, besideOwnerElseOver(game.frameGeometry(), framedSize(*this, game), screen->availableGeometry()),
                       game);
        placed_ = true;
    }
    show();
    raise();
    activateWindow();
    return true;
}

}  // namespace zarvik::platform
