// The help viewer: our own window over a help file of one HTML document whose topics
// begin with <a name="context-N"></a>.
#pragma once

#include <QString>
#include <QWidget>

class QTextBrowser;

namespace zarvik::platform {

// The anchor that begins the topic of a numbered context.
QString helpTopicAnchor(int context);

class HelpViewer final : public QWidget {
    Q_OBJECT

public:
    // A window of its own, owned by `owner` when given.
    explicit HelpViewer(QWidget* owner);

    // Shows the file (relative to the working folder) at the topic of `context`; a file
    // that cannot be read is reported in a message box and false is returned.
    bool open(const QString& fileName, int context);

    QTextBrowser* browser() const { return browser_; }

private:
    QTextBrowser* browser_;
    QString fileName_;
    bool placed_ = false;
};

}  // namespace zarvik::platform
