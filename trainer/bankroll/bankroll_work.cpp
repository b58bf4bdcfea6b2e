// Runs the bankroll jobs one at a time in the background, each on the tables and trips the
// last ones kept, and hands back the answers still wanted.
#include "trainer/bankroll/bankroll_work.h"

#include <utility>

#include "engine/expect.h"
#include "engine/machines.h"
#include "strategy/bankroll_tables.h"
#include "strategy/worker_threads.h"
#include "trainer/analysis/machine_key.h"
#include "trainer/analysis/prepared_games.h"

namespace zarvik::trainer {

namespace {

struct TablesKey {
    MachineKey machine;
    strategy::PlayStrategy strategy;
    friend bool operator==(const TablesKey&, const TablesKey&) = default;
};

TablesKey tablesKeyOf(const BankrollAsk& ask) {
    return {{ask.machine.variation, ask.machine.coins, ask.machine.meter}, ask.inputs.strategy};
}

}  // namespace

bool operator==(const BankrollAsk& a, const BankrollAsk& b) {
    const Machine &x = a.machine, &y = b.machine;
    return x.variation == y.variation && x.denomination == y.denomination && x.coins == y.coins &&
           x.meter == y.meter && a.inputs == b.inputs;
}

// Touched by the job running, and by none other: one runs at a time.
struct BankrollWork::Kept {
    strategy::WorkerPool pool{strategy::hardwareThreads()};
    std::optional<TablesKey> key;
    std::optional<strategy::BankrollTables> tables;
    strategy::TripMemo trips;

    // Whether the trips the question asks for are all kept, so that it costs no more than
    // the rest: the chosen strategy's and, beside a chart, perfect play's.
    bool tripsKept(const strategy::BankrollQuestion& question) const {
        const auto kept = [&](std::size_t slot, const auto& mixture) {
            return trips.find(slot, mixture, question.plays, *question.tripRounds, question.tripWorkLimit).has_value();
        };
        return kept(0, tables->chosen) && (tables->strategy == strategy::PlayStrategy::Perfect || kept(1, tables->perfect));
    }

    std::optional<BankrollAnswer> workOut(const BankrollAsk& ask, bool withTrip, std::stop_token stop) {
        const TablesKey wanted = tablesKeyOf(ask);
        if (!tables || key != wanted) {
            tables.reset();
            const auto game = preparedGame(ask.machine.variation);
            if (!game || stop.stop_requested()) return std::nullopt;
            const MachineKey& m = wanted.machine;
            auto made = strategy::prepareBankrollTables(*game, strategy::payAmounts(m.variation, m.coins, m.meter), m.coins,
                                                        wanted.strategy, pool, stop);
            if (!made) return std::nullopt;
            tables = std::move(*made);
            key = wanted;
        }
        strategy::BankrollQuestion question = bankrollQuestion(ask.inputs, centsPerCoin(ask.machine.denomination));
        bool tripToCome = false;
        if (!withTrip && question.tripRounds && !tripsKept(question)) {
            question.tripRounds.reset();
            tripToCome = true;
        }
        auto report = strategy::bankrollReport(*tables, question, pool, stop, &trips);
        if (!report) return std::nullopt;
        return BankrollAnswer{ask, std::move(*report), tripToCome};
    }
};

BankrollWork::BankrollWork(std::function<void()> answered)
    : answered_(std::move(answered)), kept_(std::make_shared<Kept>()) {}

BankrollWork::~BankrollWork() { stop_.request_stop(); }

void BankrollWork::ask(const BankrollAsk& ask) {
    if (latest_ == ask) return;
    latest_ = ask;
    next_ = Step{ask, false};
    if (running_) {
        stop_.request_stop();  // its completion starts the next
        return;
    }
    startNext();
}

void BankrollWork::startNext() {
    if (running_ || !next_) return;
    const Step step = *std::exchange(next_, std::nullopt);
    running_ = true;
    stop_ = std::stop_source();
    auto outcome = std::make_shared<std::optional<BankrollAnswer>>();
    background_.run([kept = kept_, step, stop = stop_.get_token(), outcome] {
        *outcome = kept->workOut(step.ask, step.withTrip, stop);
    },
                    [this, outcome] { finished(std::move(*outcome)); });
}

void BankrollWork::finished(std::optional<BankrollAnswer> outcome) {
    running_ = false;
    if (outcome && latest_ == outcome->ask) {
        if (outcome->tripToCome && !next_) next_ = Step{outcome->ask, true};
        answer_ = std::move(outcome);
        answered_();
    }
    startNext();
}

}  // namespace zarvik::trainer
