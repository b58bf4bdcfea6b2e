// Work done once, by whichever thread needs it first, and given up when no longer wanted.
#pragma once

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <stop_token>

namespace zarvik::trainer {

template <typename Result>
class AnalysisJob {
public:
    // The work checks the token between its steps and gives none when asked to stop.
    using Work = std::function<std::optional<Result>(std::stop_token)>;

    explicit AnalysisJob(Work work) : work_(std::move(work)) {}
    AnalysisJob(const AnalysisJob&) = delete;
    AnalysisJob& operator=(const AnalysisJob&) = delete;

    // Runs the work unless it ran or was cancelled, waiting while another thread runs it.
    // The result, or null when the job was cancelled first.
    const Result* ensure() {
        std::unique_lock lock(mutex_);
        while (stage_ == Stage::Running) done_.wait(lock);
        if (stage_ == Stage::Done) return result_ ? &*result_ : nullptr;
        stage_ = Stage::Running;
        lock.unlock();
        std::optional<Result> made;
        if (!stop_.stop_requested()) made = work_(stop_.get_token());
        lock.lock();
        result_ = std::move(made);
        stage_ = Stage::Done;
        finished_ = true;
        done_.notify_all();
        return result_ ? &*result_ : nullptr;
    }

    // The job ran to its end, with a result or cancelled; the result no longer changes then.
    bool finished() const { return finished_; }
    const Result* result() const { return finished_ && result_ ? &*result_ : nullptr; }
    // A run in progress stops at its next check; one not started never runs.
    void cancel() { stop_.request_stop(); }

private:
    enum class Stage { Waiting, Running, Done };

    Work work_;
    std::stop_source stop_;
    std::mutex mutex_;
    std::condition_variable done_;
    Stage stage_ = Stage::Waiting;
    std::optional<Result> result_;
    std::atomic<bool> finished_{false};
};

}  // namespace zarvik::trainer
