// Built-in resources, found by type and number.
#pragma once

#include <cstdint>
#include <span>

namespace zarvik::platform {

enum class ResourceType { Wave, Icon };

class Resources {
public:
    virtual ~Resources() = default;
    // The resource's bytes, valid for the whole run; empty when there is none.
    virtual std::span<const std::uint8_t> find(ResourceType type, int id) = 0;
};

}  // namespace zarvik::platform
