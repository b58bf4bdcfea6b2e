// Settles the session's games in play order of their analyses and appends their mistakes.
#include "trainer/session/mistake_keeper.h"

#include <algorithm>

namespace zarvik::trainer {

void MistakeKeeper::waitFor(Job job) {
    if (session_.games().empty() || !job) return;
    // The game is remembered by its index, so this must be called before another game is added.
    waiting_.emplace_back(session_.games().size() - 1, std::move(job));
}

bool MistakeKeeper::settleFinished() {
    bool settled = false;
    // The test also settles and records. The recorded handler runs inside it, so that handler must
    // not add to or settle the waiting list.
    std::erase_if(waiting_, [&](const auto& entry) {
        if (!entry.second->finished()) return false;
        // A job that finished without a result is dropped, and its game stays unsettled.
        if (const DealAnalysis* analysis = entry.second->result()) {
            session_.settle(entry.first, *analysis);
            settled = true;
            // Looked up after settling, so that the mistake check sees the new figures.
            keep(session_.games()[entry.first]);
        }
        return true;
    });
    return settled;
}

void MistakeKeeper::settleAll() {
    for (auto& [index, job] : waiting_) job->ensure();
    settleFinished();
}

std::vector<MistakeKeeper::Job> MistakeKeeper::waitingJobs() const {
    std::vector<Job> jobs;
    // Shares ownership, so a job stays alive for its runner even after it leaves the waiting list.
    for (const auto& [index, job] : waiting_) jobs.push_back(job);
    return jobs;
}

void MistakeKeeper::startRecording() {
    recording_ = true;
    // Recording counts as on even if the trim failed; the status is what then stops the writing.
    status_ = recordingAfterTrim(trimMistakeRecord());
}

void MistakeKeeper::setRecording(bool on) {
    recording_ = on;
    if (on) status_ = MistakeRecordStatus::Ok;
}

void MistakeKeeper::keep(const PlayedGame& game) {
    if (!recording_ || !game.isMistake()) return;
    if (status_ != MistakeRecordStatus::Ok) return;  // a record that cannot be kept is left alone
    const MistakeEntry entry = recordedEntry(game);
    // A failed append stays in the status, so later mistakes are skipped until recording is turned
    // on again.
    status_ = appendMistake(entry);
    if (status_ == MistakeRecordStatus::Ok && recorded) recorded(entry);
}

}  // namespace zarvik::trainer
