// Which file under shell/resources/ holds each built-in resource.
#pragma once

#include <array>
#include <string_view>

#include "platform/resources.h"

namespace zarvik::platform {

// Ties a resource's type and number to a relative path, in a table fixed at compile time whose
// paths view string literals, so nothing is allocated or freed.
struct ResourceFile {
    ResourceType type;
    int id;
    std::string_view path;  // relative to shell/resources/
};

// Keep the count equal to the rows: a fifteenth row under 14 does not compile, while dropping one
// silently leaves a last entry of Wave, 0 and an empty path. Icon numbers skip 1101, so back0 is
// 1102.
inline constexpr std::array<ResourceFile, 14> resourceFiles = {{
    {ResourceType::Wave, 1300, "sounds/coin.wav"},
    {ResourceType::Wave, 1301, "sounds/flip.wav"},
    {ResourceType::Wave, 1302, "sounds/click.wav"},
    {ResourceType::Wave, 1303, "sounds/dealt_win.wav"},
    {ResourceType::Wave, 1304, "sounds/win.wav"},
    {ResourceType::Icon, 1100, "icons/program.bmp"},
    {ResourceType::Icon, 1102, "icons/back0.bmp"},
    {ResourceType::Icon, 1103, "icons/back1.bmp"},
    {ResourceType::Icon, 1104, "icons/back2.bmp"},
    {ResourceType::Icon, 1105, "icons/back3.bmp"},
    {ResourceType::Icon, 1106, "icons/back4.bmp"},
    {ResourceType::Icon, 1107, "icons/back5.bmp"},
    {ResourceType::Icon, 1108, "icons/back6.bmp"},
    {ResourceType::Icon, 1109, "icons/back7.bmp"},
}};

}  // namespace zarvik::platform
