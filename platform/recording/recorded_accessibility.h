// The recording platform's screen-reader side: what the table exposes now, and every
// announcement in order.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/accessibility.h"

namespace zarvik::platform {

class RecordedAccessibility final : public Accessibility {
public:
    void exposeTable(const std::vector<AccessibleItem>& items) override { exposed = items; }
    void announce(std::string_view text) override { announcements.emplace_back(text); }
    void setViewText(const View& view, std::string_view text) override { viewTexts[view.surface.value] = text; }
    void setButtonActsNow(ButtonHandle button, bool actsNow) override { buttonActsNow[button.value] = actsNow; }

    std::vector<AccessibleItem> exposed;
    std::vector<std::string> announcements;
    std::map<std::uint32_t, std::string> viewTexts;  // by surface
    std::map<std::uint32_t, bool> buttonActsNow;     // by button handle
};

}  // namespace zarvik::platform
