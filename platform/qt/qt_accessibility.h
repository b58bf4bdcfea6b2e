// The real platform's screen-reader side: the table's drawn parts as accessible objects
// under the client area, and an announcer whose name and text change with each announcement.
#pragma once

#include <memory>
#include <utility>

#include "platform/accessibility.h"

class QWidget;

namespace zarvik::platform {

class QtWindow;

class QtAccessibility final : public Accessibility {
public:
    // Installs the factory that serves the window's client area; made before the window is.
    explicit QtAccessibility(QtWindow& window);
    ~QtAccessibility() override;

    void exposeTable(const std::vector<AccessibleItem>& items) override;
    void announce(std::string_view text) override;
    void setViewText(const View& view, std::string_view text) override;
    void setButtonActsNow(ButtonHandle button, bool actsNow) override;

    struct Model;

private:
    std::unique_ptr<Model> model_;
};

}  // namespace zarvik::platform
