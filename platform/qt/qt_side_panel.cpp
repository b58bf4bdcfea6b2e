// The side panel: a view docked right of the table inside the main window, which grows to
// the right for it and stays on the screen.
#include "platform/qt/qt_side_panel.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>

#include "platform/qt/qt_placement.h"
#include "platform/qt/qt_window.h"

namespace zarvik::platform {

namespace {

QRect availableArea(const QWidget& frame) {
    const QScreen* screen = frame.screen() != nullptr ? frame.screen() : QGuiApplication::primaryScreen();
    return screen != nullptr ? screen->availableGeometry() : QRect();
}

}  // namespace

QtSidePanel::QtSidePanel(QtWindow& window, QtGraphics& graphics) : window_(window), graphics_(graphics) {}

// A hidden panel's view draws on a surface that may not outlive this.
QtSidePanel::~QtSidePanel() { delete hidden_.data(); }

int QtSidePanel::room() const {
    const QWidget* frame = window_.frame();
    if (frame == nullptr) return 0;
    // The window manager's frame is known once the window is shown; before, it counts as none.
    const int decorations = frame->frameGeometry().width() - frame->width();
    const int tableWidth = window_.specifiedClientSize().width() + decorations;
    return std::max(0, availableArea(*frame).width() - tableWidth);
}

View QtSidePanel::show(int width, SidePanelEvents& events) {
    QWidget* frame = window_.frame();
    if (frame == nullptr) return {};
    events_ = &events;
    const QSize size(std::clamp(width, 0, room()), window_.specifiedClientSize().height());
    if (!panel_) {
        panel_ = new ViewWidget(graphics_, window_.views(), size, frame);
        panel_->pressed = [this](QPoint at) {
            if (events_ != nullptr) events_->panelClicked(at.x(), at.y());
            window_.present();
        };
    } else if (panel_->size() != size) {
        panel_->resizeView(size);
    }
    panel_->move(window_.dockOrigin());
    window_.setDockedWidth(size.width());
    panel_->show();
    keepOnScreen();
    return panel_->view();
}

void QtSidePanel::hide() {
    if (panel_) {
        // It may be hidden from inside its own click.
        panel_->hide();
        panel_->deleteLater();
        delete hidden_.data();
        hidden_ = panel_;
        panel_ = nullptr;
    }
    events_ = nullptr;
    window_.setDockedWidth(0);
    QWidget* frame = window_.frame();
    // Back where it stood, unless the player has moved it since.
    if (frame != nullptr && stoodAt_ && frame->pos() == movedTo_) frame->move(*stoodAt_);
    stoodAt_.reset();
}

void QtSidePanel::keepOnScreen() {
    QWidget* frame = window_.frame();
    if (stoodAt_ && frame->pos() != movedTo_) stoodAt_.reset();  // the player moved it
    const QPoint stood = stoodAt_.value_or(frame->pos());
    const QRect grown(stood, frame->frameGeometry().size());
    const QPoint wanted(leftEdgeOnScreen(grown, availableArea(*frame)), stood.y());
    if (wanted == stood) {
        if (stoodAt_) frame->move(stood);
        stoodAt_.reset();
        return;
    }
    stoodAt_ = stood;
    frame->move(wanted);
    movedTo_ = frame->pos();
}

}  // namespace zarvik::platform
