// The help viewer for the help benchmark: refusals answer their box at once.
#include "platform/qt/bench/help_driver.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QMessageBox>
#include <QTextBrowser>
#include <QTimer>

#include "platform/qt/qt_help.h"

namespace zarvik::platform::bench {

struct HelpDriver::Impl {
    int argc = 1;
    char name[5] = "help";
    char* argv[2] = {name, nullptr};
    QApplication application{argc, argv};
    HelpViewer viewer{nullptr};
};

HelpDriver::HelpDriver() : impl_(std::make_unique<Impl>()) {}
HelpDriver::~HelpDriver() = default;

namespace {
// Kept where the compiler cannot drop the layout that computes it.
volatile double benchmark_layout_size_ = 0;
}  // namespace

bool HelpDriver::openAndLayOut(const std::string& fileName) {
    // A refusal's box closes as soon as it opens.
    QTimer::singleShot(0, [] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) box->accept();
    });
    QTextBrowser& browser = *impl_->viewer.browser();
    browser.clear();  // so that the same file is read and laid out anew
    const bool opened = impl_->viewer.open(QString::fromStdString(fileName), 1);
    if (opened) {
        browser.document()->setTextWidth(browser.viewport()->width());
        benchmark_layout_size_ = browser.document()->size().height();
    }
    QApplication::processEvents();
    return opened;
}

}  // namespace zarvik::platform::bench
