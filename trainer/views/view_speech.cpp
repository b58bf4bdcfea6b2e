// The views' texts as drawn, kept by surface while a screen reader is served.
#include "trainer/views/view_speech.h"

#include <map>
#include <string>

#include "platform/platform.h"
#include "presentation/card_words.h"

namespace zarvik::trainer {

namespace {

std::map<std::uint32_t, std::string>& textsBySurface() {
    static std::map<std::uint32_t, std::string> texts;
    return texts;
}

}  // namespace

void viewClearedWhole(const platform::View& view) {
    if (platform::current().accessibility == nullptr) return;
    textsBySurface().erase(view.surface.value);
}

void viewTextDrawn(const platform::View& view, const platform::StyledText& text) {
    platform::Accessibility* reader = platform::current().accessibility;
    if (reader == nullptr) return;
    std::string& kept = textsBySurface()[view.surface.value];
    kept += symbolsInWords(platform::plainText(text));
    reader->setViewText(view, kept);
}

}  // namespace zarvik::trainer
