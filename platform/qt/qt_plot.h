// A tool window's line plot, on Qt Charts: a plain look that prints well.
#pragma once

#include <QChartView>
#include <QSize>

#include "platform/desktop_extras.h"

namespace zarvik::platform {

class PlotView final : public QChartView {
public:
    // Empty until setPlot; it opens at `opening` and grows with its window.
    PlotView(QSize opening, QWidget* parent);

    // Replaces the title, the axes and every series.
    void setPlot(const Plot& plot);

    QSize sizeHint() const override { return opening_; }

private:
    QSize opening_;
};

}  // namespace zarvik::platform
