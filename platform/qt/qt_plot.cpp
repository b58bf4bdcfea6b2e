// Finds the plot module in the modules folder beside the program (or of the build's game
// folder, for tests and benchmarks), loads it once, and puts its plot into the tool window.
#include "platform/qt/qt_plot.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLibrary>
#include <QVBoxLayout>

#include "platform/qt/plot/plot_module.h"

namespace zarvik::platform {

namespace {

// Below this the plot gives up growing smaller with its window.
constexpr QSize smallestPlot(400, 260);

struct PlotModule {
    // Never unloaded: a QLibrary leaves its library loaded when it goes.
    QLibrary library;
    MakePlot make = nullptr;
    ShowPlot show = nullptr;
};

// The installed game keeps the module in a folder beside the program; a build keeps it in
// its game folder's, beside the folders of the tests and benchmarks.
const PlotModule& plotModule() {
    static PlotModule module;
    static const bool loaded = [] {
        const QString programFolder = QCoreApplication::applicationDirPath();
        for (const QString& folder :
             {programFolder + QStringLiteral("/modules"), programFolder + QStringLiteral("/../game/modules")}) {
            module.library.setFileName(folder + QLatin1Char('/') + QLatin1String(plotModuleName));
            if (!module.library.load()) continue;
            module.make = reinterpret_cast<MakePlot>(module.library.resolve("zarvikMakePlot"));
            module.show = reinterpret_cast<ShowPlot>(module.library.resolve("zarvikShowPlot"));
            if (module.make != nullptr && module.show != nullptr) return true;
            module.make = nullptr;
            module.show = nullptr;
        }
        return false;
    }();
    (void)loaded;
    return module;
}

}  // namespace

PlotView::PlotView(QSize opening, QWidget* parent) : QWidget(parent), opening_(opening) {
    setMinimumSize(smallestPlot.boundedTo(opening));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    const PlotModule& module = plotModule();
    if (module.make != nullptr) content_ = module.make(this);
    if (content_ != nullptr) {
        layout->addWidget(content_);
        return;
    }
    auto* missing = new QLabel(QStringLiteral("The picture cannot be drawn: modules/%1.so is missing beside the program.")
                                   .arg(QLatin1String(plotModuleName)),
                               this);
    missing->setWordWrap(true);
    missing->setAlignment(Qt::AlignCenter);
    layout->addWidget(missing);
}

void PlotView::setPlot(const Plot& plot) {
    if (content_ != nullptr) plotModule().show(content_, &plot);
}

}  // namespace zarvik::platform
