// Benchmark-only: the views beside the table on the real platform, driven without Qt headers.
#pragma once

#include <memory>

namespace zarvik::platform::bench {

class ViewsDriver {
public:
    // The application, and the main window shown with a side panel as the trainer has it.
    ViewsDriver(int& argc, char** argv);
    ~ViewsDriver();
    ViewsDriver(const ViewsDriver&) = delete;
    ViewsDriver& operator=(const ViewsDriver&) = delete;

    // One advice line on the panel, in the interface font or the table's fixed font, on a row
    // that moves down with each call.
    void drawPanelLine(bool interfaceFont);
    // What the platform does after an event: puts on screen what was drawn.
    void presentDrawn();
    // The peer: the whole panel put on screen.
    void presentWholePanel();

    // A shown review table of `rows` rows of styled cells, or the same text in plain cells.
    void showReviewTable(int rows, bool styled);
    // Repaints its cells at once.
    void repaintReviewTable();
    // The session review's table of nine columns shown, and `rows` rows of styled cells set
    // into it anew and put on screen, as a switch to All sessions does.
    void fillReviewTable(int rows);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace zarvik::platform::bench
