// A view's texts and pictures, painted over by fills and read back as lines of columns.
#include "platform/recording/recorded_view.h"

#include <algorithm>
#include <limits>
#include <map>

namespace zarvik::platform {

namespace {

bool inside(const Rect& rect, int x, int y) { return rect.left <= x && x < rect.right && rect.top <= y && y < rect.bottom; }

// The UTF-8 text cut into its characters.
std::vector<std::string> characters(const std::string& text) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < text.size();) {
        std::size_t length = 1;
        const auto lead = static_cast<unsigned char>(text[i]);
        if (lead >= 0xF0) length = 4;
        else if (lead >= 0xE0) length = 3;
        else if (lead >= 0xC0) length = 2;
        out.push_back(text.substr(i, length));
        i += length;
    }
    return out;
}

}  // namespace

void RecordedView::fill(const Rect& rect) {
    if (rect.left <= 0 && rect.top <= 0 && rect.right >= width_ && rect.bottom >= height_) {
        texts_.clear();
        pictures_.clear();
        return;
    }
    std::erase_if(texts_, [&](const RecordedText& t) { return inside(rect, t.x, t.y); });
    std::erase_if(pictures_, [&](const RecordedPicture& p) { return inside(rect, p.to.left, p.to.top); });
}

void RecordedView::picture(RecordedPicture item) {
    // A picture drawn over an older one in the same place replaces it.
    std::erase_if(pictures_, [&](const RecordedPicture& p) { return p.to == item.to; });
    pictures_.push_back(std::move(item));
}

std::vector<std::string> RecordedView::lines() const {
    std::map<int, std::vector<const RecordedText*>> rows;
    // The columns left of every text, so that a view's margin reads as none.
    int margin = std::numeric_limits<int>::max();
    for (const RecordedText& t : texts_) {
        rows[t.y].push_back(&t);
        margin = std::min(margin, std::max(0, t.x / std::max(1, t.charWidth)));
    }
    std::vector<std::string> out;
    for (auto& [y, row] : rows) {
        std::vector<std::string> cells;
        for (const RecordedText* t : row) {
            const auto column = static_cast<std::size_t>(std::max(0, t->x / std::max(1, t->charWidth)) - margin);
            const std::vector<std::string> chars = characters(t->text);
            if (cells.size() < column + chars.size()) cells.resize(column + chars.size(), " ");
            std::copy(chars.begin(), chars.end(), cells.begin() + static_cast<std::ptrdiff_t>(column));
        }
        while (!cells.empty() && cells.back() == " ") cells.pop_back();
        if (cells.empty()) continue;
        std::string line;
        for (const std::string& c : cells) line += c;
        out.push_back(std::move(line));
    }
    return out;
}

std::string RecordedView::textContent() const {
    std::string text;
    for (const std::string& line : lines()) text += line + "\n";
    return text;
}

}  // namespace zarvik::platform
