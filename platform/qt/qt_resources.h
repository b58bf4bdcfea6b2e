// Built-in resources read from Qt's resource system, kept in memory for the whole run.
#pragma once

#include <QByteArray>
#include <QPixmap>
#include <map>
#include <utility>

#include "platform/resources.h"

namespace zarvik::platform {

class QtResources final : public Resources {
public:
    QtResources();
    std::span<const std::uint8_t> find(ResourceType type, int id) override;

private:
    // Each resource is read once; the bytes stay put because QByteArray never moves them
    // while it is neither copied nor changed.
    std::map<std::pair<ResourceType, int>, QByteArray> loaded_;
};

// An icon resource (a BMP image) as a pixmap; null when there is none.
QPixmap iconPixmap(Resources& resources, int id);

}  // namespace zarvik::platform
