// What the plot module offers the platform: a plot widget, and a plot shown in it. The names
// are looked up when the module is loaded.
#pragma once

#include <QWidget>

#include "platform/desktop_extras.h"

extern "C" {
// A new plot as a child of `parent`.
QWidget* zarvikMakePlot(QWidget* parent);
// Replaces everything the plot made by zarvikMakePlot shows.
void zarvikShowPlot(QWidget* plot, const zarvik::platform::Plot* shown);
}

namespace zarvik::platform {

inline constexpr const char* plotModuleName = "zarvik-plot";
using MakePlot = QWidget* (*)(QWidget*);
using ShowPlot = void (*)(QWidget*, const Plot*);

}  // namespace zarvik::platform
