// The card row: one card, the five cards of the hand, the banner and its blank.
#include "presentation/card_row.h"

#include "engine/program_state.h"
#include "platform/platform.h"
#include "presentation/graphics_resources.h"

namespace zarvik {

// The size equals that of sheetBanner (694 - 480 = 214, 374 - 320 = 54), so drawBanner can copy it
// unscaled and eraseBanner covers the same pixels. A row at 80 gives {210, 133, 424, 187}.
platform::Rect bannerArea(int cardRowY) {
    return {bannerLeft, cardRowY + bannerTopOffset, bannerLeft + bannerWidth, cardRowY + bannerTopOffset + bannerHeight};
}

platform::Rect cardRect(std::uint32_t position, int cardRowY) {
    // The remainder keeps the index inside cardX: position 5 wraps to the first card's place.
    const int x = cardX[position % cardX.size()];
    return {x, cardRowY, x + cardWidth, cardRowY + cardHeight};
}

platform::Rect sheetCellFor(const HandSlot& slot, std::uint32_t cardBack) {
    int x = 0;
    int y = 0;
    // Face down is tested first, so a hidden joker shows a back and not itself.
    if (slot.faceDown != 0) {
        // A back outside the eight designs, from a hand-edited file, shows the first one
        // rather than reading past the backs.
        x = static_cast<int>(cardBack < cardBackCount ? cardBack : 0) * sheetCellWidth;
        y = sheetBackRowY;
    } else if (slot.card == jokerCard) {
        x = sheetJokerX;
        y = sheetBackRowY;
    } else {
        // Faces lie one rank per column and one suit per row: rank index 2 with suit 1 gives {120,
        // 80, 180, 160}.
        x = static_cast<int>(rankIndexOf(slot.card)) * sheetCellWidth;
        y = static_cast<int>(suitOf(slot.card)) * sheetCellHeight;
    }
    return {x, y, x + sheetCellWidth, y + sheetCellHeight};
}

void drawCard(const HandSlot& slot, std::uint32_t position) {
    platform::current().graphics->stretchBlt(graphics.windowSurface, cardRect(position, state.table.cardRowY),
                                             graphics.sheetSurface, sheetCellFor(slot, state.table.cardBack));
}

void drawHand() {
    for (std::uint32_t k = 0; k < handSize; ++k) drawCard(state.slots[k], k);
}

void eraseBanner() {
    // The banner lies across the second, third and fourth cards, so this fill cuts through
    // whatever was drawn there; redraw those cards afterwards.
    const platform::BrushHandle brush = isOn(state.table.casinoMode) ? graphics.navyBrush : graphics.greenBrush;
    platform::current().graphics->fillRect(graphics.windowSurface, bannerArea(state.table.cardRowY), brush);
}

void drawBanner() {
    const platform::Rect area = bannerArea(state.table.cardRowY);
    platform::current().graphics->bitBlt(graphics.windowSurface, area.left, area.top, bannerWidth, bannerHeight,
                                         graphics.sheetSurface, sheetBanner.left, sheetBanner.top);
}

}  // namespace zarvik
