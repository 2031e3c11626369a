/*
 * Runs posted jobs one at a time on a background thread that starts with the first Post and ends
 * with Finish. Two queues feed it, the urgent one emptied first, and one mutex guards both queues
 * and the closing flag. Without threads, in the web build, a job runs inside the call that posts
 * it, so nothing is ever left to wait for.
 */
#include "game/art/ArtCacheWriter.h"

#include <utility>

#ifndef __EMSCRIPTEN__
#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#endif

namespace game {

#ifdef __EMSCRIPTEN__

void ArtCacheWriter::Post(std::function<void()> job) {
    if (job) job();
}

void ArtCacheWriter::PostFirst(std::function<void()> job) {
    if (job) job();
}

void ArtCacheWriter::Finish() {}

void ArtCacheWriter::Abandon() {}

bool ArtCacheWriter::Abandoning() {
    return false;
}

#else

namespace {

class Worker {
public:
    ~Worker() { Finish(); }  // a process that never called Finish still writes what it made

    void Post(std::function<void()> job, bool first) {
        std::lock_guard<std::mutex> lock(mutex_);
        (first ? urgent_ : jobs_).push_back(std::move(job));
        if (!thread_.joinable()) {
            // After a Finish the flag is still true; left so, the new thread would end as soon as
            // its queues ran empty.
            closing_ = false;
            thread_ = std::thread([this] { Run(); });
        }
        wake_.notify_one();
    }

    void Finish() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (!thread_.joinable()) return;
            closing_ = true;
        }
        // The lock is released before the join, because Run needs it to take the remaining jobs.
        wake_.notify_one();
        thread_.join();
    }

private:
    void Run() {
        for (;;) {
            std::function<void()> job;
            {
                std::unique_lock<std::mutex> lock(mutex_);
                wake_.wait(lock, [this] { return closing_ || !urgent_.empty() || !jobs_.empty(); });
                std::deque<std::function<void()> >& queue = urgent_.empty() ? jobs_ : urgent_;
                // Closing alone does not end the loop: jobs still queued are run first.
                if (queue.empty()) return;  // closing, and nothing left to do
                job = std::move(queue.front());
                queue.pop_front();
            }
            // Run without the lock, so other threads can post meanwhile.
            if (job) job();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()> > urgent_;  // in order, before any of jobs_
    std::deque<std::function<void()> > jobs_;
    std::thread thread_;
    bool closing_ = false;
};

Worker& TheWorker() {
    static Worker worker;
    return worker;
}

std::atomic<bool> abandoning{false};

}  // namespace

void ArtCacheWriter::Post(std::function<void()> job) {
    TheWorker().Post(std::move(job), false);
}

void ArtCacheWriter::PostFirst(std::function<void()> job) {
    TheWorker().Post(std::move(job), true);
}

void ArtCacheWriter::Finish() {
    TheWorker().Finish();
}

void ArtCacheWriter::Abandon() {
    // Raised before the wait so that queued jobs can see it, and lowered after the join so that
    // later jobs run normally.
    abandoning = true;
    TheWorker().Finish();
    abandoning = false;
}

bool ArtCacheWriter::Abandoning() {
    return abandoning;
}

#endif

}  // namespace game
