// The recording platform's screen-reader side: what the table exposes now, and every
// announcement in order.
#pragma once

#include <string>
#include <vector>

#include "platform/accessibility.h"

namespace zarvik::platform {

class RecordedAccessibility final : public Accessibility {
public:
    void exposeTable(const std::vector<AccessibleItem>& items) override { exposed = items; }
    void announce(std::string_view text) override { announcements.emplace_back(text); }

    std::vector<AccessibleItem> exposed;
    std::vector<std::string> announcements;
};

}  // namespace zarvik::platform
