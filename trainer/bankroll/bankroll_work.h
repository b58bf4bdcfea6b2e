// The bankroll window's figures, worked out on a background thread: the tables of a machine
// and strategy kept while they stay, the trips kept between questions, a job for an older
// question given up, and a long trip's figures following the others rather than holding
// them back.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <stop_token>

#include "strategy/bankroll_report.h"
#include "trainer/views/off_table_work.h"
#include "trainer/bankroll/bankroll_inputs.h"
#include "trainer/text/advice_text.h"

namespace zarvik::trainer {

// A question as the window asks it: for the machine on the table, from the player's inputs.
struct BankrollAsk {
    Machine machine;
    BankrollInputs inputs;
    friend bool operator==(const BankrollAsk& a, const BankrollAsk& b);
};

struct BankrollAnswer {
    BankrollAsk ask;
    strategy::BankrollReport report;
    // The trip was asked for and is still being worked out: the report has none yet.
    bool tripToCome = false;
};

class BankrollWork {
public:
    // `answered` runs on the table's thread whenever a newer answer has come in.
    explicit BankrollWork(std::function<void()> answered);
    ~BankrollWork();
    BankrollWork(const BankrollWork&) = delete;
    BankrollWork& operator=(const BankrollWork&) = delete;

    // The figures wanted now. A job for an earlier question is given up; the same question
    // again changes nothing.
    void ask(const BankrollAsk& ask);
    // The newest answer that came in, which may be to an earlier question.
    const std::optional<BankrollAnswer>& answer() const { return answer_; }
    // Whether the answer is to the question asked last (its trip may be still to come).
    bool answersLatest() const { return answer_ && latest_ && answer_->ask == *latest_; }

    struct Kept;  // what the jobs keep between questions, one job at a time

private:
    struct Step {
        BankrollAsk ask;
        bool withTrip = false;  // the trip at whatever it costs; otherwise only when it is kept
    };
    void startNext();
    void finished(std::optional<BankrollAnswer> outcome);

    std::function<void()> answered_;
    std::shared_ptr<Kept> kept_;
    std::optional<BankrollAsk> latest_;
    std::optional<Step> next_;
    bool running_ = false;
    std::stop_source stop_;
    std::optional<BankrollAnswer> answer_;
    BackgroundRunner background_;  // last: a completion never comes after the rest is gone
};

}  // namespace zarvik::trainer
