// Built-in resources read from Qt's resource system, kept in memory for the whole run.
#include "platform/qt/qt_resources.h"

#include <QFile>
#include <QImage>

#include "platform/resource_files.h"

// The resources live in a static library: naming the initialiser keeps them linked.
static void initBuiltInResources() { Q_INIT_RESOURCE(zarvik_resources); }

namespace zarvik::platform {

namespace {
const char* const resourcePrefix = ":/zarvik/";
}

QtResources::QtResources() { initBuiltInResources(); }

std::span<const std::uint8_t> QtResources::find(ResourceType type, int id) {
    const auto key = std::make_pair(type, id);
    auto found = loaded_.find(key);
    if (found == loaded_.end()) {
        QByteArray bytes;
        for (const ResourceFile& file : resourceFiles) {
            if (file.type != type || file.id != id) continue;
            QFile source(resourcePrefix + QString::fromUtf8(file.path.data(), qsizetype(file.path.size())));
            if (source.open(QIODevice::ReadOnly)) bytes = source.readAll();
            break;
        }
        found = loaded_.emplace(key, std::move(bytes)).first;
    }
    const QByteArray& bytes = found->second;
    return {reinterpret_cast<const std::uint8_t*>(bytes.constData()), static_cast<std::size_t>(bytes.size())};
}

QPixmap iconPixmap(Resources& resources, int id) {
    const auto bytes = resources.find(ResourceType::Icon, id);
    if (bytes.empty()) return {};
    return QPixmap::fromImage(QImage::fromData(bytes.data(), int(bytes.size()), "BMP"));
}

}  // namespace zarvik::platform
