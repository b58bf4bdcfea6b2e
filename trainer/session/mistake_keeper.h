// The session's games settled as their deals' analyses come in, and every mistake among them
// kept in the record of mistakes while recording is on.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "trainer/analysis/analysis_job.h"
#include "trainer/analysis/deal_analysis.h"
#include "trainer/session/mistake_record.h"
#include "trainer/session/session.h"

namespace zarvik::trainer {

class MistakeKeeper {
public:
    using Job = std::shared_ptr<AnalysisJob<DealAnalysis>>;

    explicit MistakeKeeper(Session& session) : session_(session) {}

    // The session's last game, drawn: it is settled when its deal's analysis is in.
    void waitFor(Job job);
    // The games whose analyses have come in take their figures; a mistake among them goes
    // into the record while recording. True when any game was settled.
    bool settleFinished();
    // Every game still waiting is settled now, on this thread.
    void settleAll();
    // The analyses still wanted for settling, to run in the background.
    std::vector<Job> waitingJobs() const;

    bool recording() const { return recording_; }
    // At start-up, with recording on: the record keeps its newest lines only.
    void startRecording();
    // The player turned recording on or off; turned on, a record that failed is tried again.
    void setRecording(bool on);
    MistakeRecordStatus recordStatus() const { return status_; }

    // Told of each entry written to the record.
    std::function<void(const MistakeEntry&)> recorded;

private:
    void keep(const PlayedGame& game);

    Session& session_;
    std::vector<std::pair<std::size_t, Job>> waiting_;  // session games and their analyses
    bool recording_ = false;
    MistakeRecordStatus status_ = MistakeRecordStatus::Ok;
};

}  // namespace zarvik::trainer
