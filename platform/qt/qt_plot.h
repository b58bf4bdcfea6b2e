// A tool window's line plot: Qt Charts, from a module loaded when the first plot is made.
#pragma once

#include <QSize>
#include <QWidget>

#include "platform/desktop_extras.h"

namespace zarvik::platform {

class PlotView final : public QWidget {
public:
    // Empty until setPlot; it opens at `opening` and grows with its window.
    PlotView(QSize opening, QWidget* parent);

    // Replaces the title, the axes and every series.
    void setPlot(const Plot& plot);
    // Whether the plot module was found; without it the plot says so in words.
    bool drawn() const { return content_ != nullptr; }

    QSize sizeHint() const override { return opening_; }

private:
    QSize opening_;
    QWidget* content_ = nullptr;
};

}  // namespace zarvik::platform
