// Every five-card hand of a variation's deck, scored once: for the counts command and the tests.
#include "strategy/final_hands.h"

#include "strategy/combinations.h"
#include "strategy/worker_threads.h"

namespace zarvik::strategy {

FinalHands::FinalHands(std::uint32_t variation) : scorer_(variation) {
    WorkerPool alone(1);
    score(alone);
}

FinalHands::FinalHands(std::uint32_t variation, WorkerPool& pool) : scorer_(variation) { score(pool); }

void FinalHands::score(WorkerPool& pool) {
    const std::uint32_t n = scorer_.deckSize();
    ranks_.resize(choose(n, handSize));

    // The outermost card is the highest, so the colex rank counts up, and the hands with
    // highest card e fill the block from C(e, 5): one chunk each.
    const HandScorer& s = scorer_;
    std::uint8_t* const ranks = ranks_.data();
    pool.forEachChunk(n - (handSize - 1), [&](std::uint32_t chunk, std::uint32_t) {
        const CardCode e = n - 1 - chunk;  // the largest blocks first, for an even finish
        std::uint8_t* out = ranks + choose(e, handSize);
        const std::uint32_t me = s.term(4, e);
        const std::uint32_t se = s.suitMask(e);
        for (CardCode d = 3; d < e; ++d) {
            const std::uint32_t md = me + s.term(3, d);
            const std::uint32_t sd = se & s.suitMask(d);
            for (CardCode c = 2; c < d; ++c) {
                const std::uint32_t mc = md + s.term(2, c);
                const std::uint32_t sc = sd & s.suitMask(c);
                for (CardCode b = 1; b < c; ++b) {
                    const std::uint32_t mb = mc + s.term(1, b);
                    const std::uint32_t sb = sc & s.suitMask(b);
                    for (CardCode a = 0; a < b; ++a) {
                        *out++ = static_cast<std::uint8_t>(s.rankFrom(mb + s.term(0, a), sb & s.suitMask(a)));
                    }
                }
            }
        }
    });
}

RankCounts FinalHands::rankCounts() const {
    RankCounts counts{};
    for (std::uint8_t rank : ranks_) ++counts[rank];
    return counts;
}

}  // namespace zarvik::strategy
