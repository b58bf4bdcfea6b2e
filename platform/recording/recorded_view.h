// What the game drew on a view of the recording platform, kept as the player would read it:
// the texts where they stand, the card pictures copied onto it, and what was painted over.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/types.h"

namespace zarvik::platform {

struct RecordedText {
    int x = 0;
    int y = 0;
    std::string text;
    Rgb colour;
    int charWidth = 1;  // of its font, to place it in a column
    bool bold = false;
};

struct RecordedPicture {
    Rect to;
    Rect from;  // in the source surface
    std::string source;
};

class RecordedView {
public:
    RecordedView() = default;
    RecordedView(std::string name, int width, int height) : name_(std::move(name)), width_(width), height_(height) {}

    const std::string& name() const { return name_; }
    int width() const { return width_; }
    int height() const { return height_; }

    // A fill removes what stood inside it; one over the whole view clears it.
    void fill(const Rect& rect);
    void text(RecordedText item) { texts_.push_back(std::move(item)); }
    void picture(RecordedPicture item);
    void line() { ++lines_; }

    const std::vector<RecordedText>& texts() const { return texts_; }
    const std::vector<RecordedPicture>& pictures() const { return pictures_; }
    // The texts as lines, top to bottom, each text in the column its x gives, less the
    // columns left of all of them; trailing blanks dropped, and rows without text left out.
    std::vector<std::string> lines() const;
    // The lines joined, each ended by a newline.
    std::string textContent() const;

private:
    std::string name_;
    int width_ = 0;
    int height_ = 0;
    std::vector<RecordedText> texts_;
    std::vector<RecordedPicture> pictures_;
    int lines_ = 0;
};

}  // namespace zarvik::platform
