// The card row's rectangle, from the cards' own places on the table.
#include "trainer/views/table_card_row.h"

#include "presentation/card_row.h"

namespace zarvik::trainer {

platform::Rect cardRowArea(int cardRowY) {
    return {cardRect(0, cardRowY).left, cardRowY, cardRect(handSize - 1, cardRowY).right, cardRowY + cardHeight};
}

}  // namespace zarvik::trainer
