/*
 * Checks how coroutines and delayed calls on a component advance, wait and end. The coroutines
 * write their progress to the host or to a journal in the test, and the tests step frames of fixed
 * length and compare what was written. A coroutine's first step runs inside StartCoroutine; later
 * steps come with the frames, depending on what it awaits. Stopping it, deactivating the object or
 * destroying the object ends it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

class Host : public Component {
public:
    std::vector<std::string> log;
    int steps = 0;
};

class RoutineTest : public ::testing::Test {
protected:
    void SetUp() override {
        Runtime::Reset();
        host = GameObject::Create("host")->AddComponent<Host>();
    }
    void TearDown() override {
        Time::SetTimeScale(1.0f);
        Runtime::Reset();
    }
    // The default step of 0.125 s is exact in binary, so sums of steps carry no rounding error and
    // waits end on predictable frames.
    static void Frames(int n, double dt = 0.125) {
        for (int i = 0; i < n; ++i) Runtime::Step(dt);
    }
    Host* host = nullptr;
};

// Logs the real time in tenths of a second, rounded to the nearest by adding 0.5 before the cast,
// so 1.0 s gives "game@10".
Routine Waits(Host* h, float gameSeconds, float realSeconds) {
    h->log.push_back("begin");
    co_await WaitForSeconds(gameSeconds);
    h->log.push_back("game@" +
                     std::to_string(static_cast<int>(Time::realtimeSinceStartup() * 10 + 0.5f)));
    co_await WaitForSecondsRealtime(realSeconds);
    h->log.push_back("real@" +
                     std::to_string(static_cast<int>(Time::realtimeSinceStartup() * 10 + 0.5f)));
}

TEST_F(RoutineTest, FirstStepRunsInsideStartAndGameTimeFollowsTimeScale) {
    Time::SetTimeScale(0.5f);
    host->StartCoroutine(Waits(host, 0.5f, 0.5f));
    EXPECT_EQ(host->log, std::vector<std::string>{"begin"});
    // At half speed 0.5 s of game time take 1 s of real time; the real-time wait then takes 0.5 s.
    Frames(20);
    EXPECT_EQ(host->log, (std::vector<std::string>{"begin", "game@10", "real@15"}));
}

TEST_F(RoutineTest, ZeroTimeScaleHoldsGameTimeWaitsOnly) {
    Time::SetTimeScale(0.0f);
    host->StartCoroutine(Waits(host, 0.1f, 0.1f));
    // These frames cover 3.75 s of real time, far more than either wait, yet the game-time wait
    // holds the routine at "begin". Afterwards four frames, 0.5 s, are enough for both waits in
    // turn.
    Frames(30);
    EXPECT_EQ(host->log.size(), 1u);
    Time::SetTimeScale(1.0f);
    Frames(4);
    EXPECT_EQ(host->log.size(), 3u);
}

// The second wait must not end in the frame that ended the first, so the two entries carry
// consecutive frame numbers.
Routine EndOfFrame(Host* h) {
    co_await WaitForEndOfFrame();
    h->log.push_back("eof" + std::to_string(Time::frameCount()));
    co_await WaitForEndOfFrame();
    h->log.push_back("eof" + std::to_string(Time::frameCount()));
}

class LateRecorder : public Component {
public:
    Host* host = nullptr;
    void LateUpdate() override { host->log.push_back("late" + std::to_string(Time::frameCount())); }
};

TEST_F(RoutineTest, EndOfFrameResumesAfterLateUpdateOncePerFrame) {
    host->gameObject().AddComponent<LateRecorder>()->host = host;
    host->StartCoroutine(EndOfFrame(host));
    Frames(3);
    EXPECT_EQ(host->log, (std::vector<std::string>{"late1", "eof1", "late2", "eof2", "late3"}));
}

Routine Counting(Host* h) {
    for (;;) {
        ++h->steps;
        co_await NextFrame();
    }
}

// The handle is filled in only after StartCoroutine returns, while the first step runs inside that
// call. The wait before the stop makes sure that the pointer leads to the finished handle when it
// is read.
Routine StopsItself(Host* h, RoutineHandle* self) {
    h->log.push_back("a");
    co_await NextFrame();
    h->StopCoroutine(*self);
    h->log.push_back("b");  // runs on to the next wait, then the routine is gone
    co_await NextFrame();
    h->log.push_back("never");
}

TEST_F(RoutineTest, StoppedFromOutsideFromInsideAndByDeactivation) {
    RoutineHandle counting = host->StartCoroutine(Counting(host));
    EXPECT_TRUE(host->IsRunning(counting));
    Frames(2);
    // One step from starting the routine plus one for each of the two frames.
    EXPECT_EQ(host->steps, 3);
    host->StopCoroutine(counting);
    EXPECT_FALSE(host->IsRunning(counting));
    Frames(2);
    EXPECT_EQ(host->steps, 3);

    RoutineHandle self;
    self = host->StartCoroutine(StopsItself(host, &self));
    Frames(3);
    EXPECT_EQ(host->log, (std::vector<std::string>{"a", "b"}));
    EXPECT_FALSE(host->IsRunning(self));

    RoutineHandle again = host->StartCoroutine(Counting(host));
    host->gameObject().SetActive(false);
    EXPECT_FALSE(host->IsRunning(again));
    // Reactivating the object does not revive the routine, so the count stays at 4 through the
    // next frames.
    host->gameObject().SetActive(true);
    Frames(2);
    EXPECT_EQ(host->steps, 4);  // only the first step before deactivation

    host->gameObject().SetActive(false);
    // An inactive object refuses to start a routine and hands back an invalid handle.
    EXPECT_FALSE(host->StartCoroutine(Counting(host)).valid());
}

Routine Child(Host* h, int n) {
    for (int i = 0; i < n; ++i) {
        h->log.push_back("child" + std::to_string(i));
        co_await NextFrame();
    }
}

// The child's first step runs as part of the parent's, so both entries are there before any frame.
// The second frame finishes the child and resumes the parent at once, which then waits until the
// step count reaches 5.
Routine Parent(Host* h) {
    h->log.push_back("parent");
    co_await Child(h, 2);
    h->log.push_back("after child");
    co_await WaitUntil([h] { return h->steps >= 5; });
    h->log.push_back("until");
}

TEST_F(RoutineTest, AwaitsAChildRoutineAndAPredicate) {
    host->StartCoroutine(Parent(host));
    EXPECT_EQ(host->log, (std::vector<std::string>{"parent", "child0"}));
    Frames(2);
    EXPECT_EQ(host->log.back(), "after child");
    host->steps = 5;
    Frames(1);
    EXPECT_EQ(host->log.back(), "until");
}

// Writes into a journal that outlives the component, and notes when its frame is freed.
struct FrameGuard {
    std::vector<std::string>* journal;
    const char* name;
    // The guard is a local of the coroutine, so this runs when the coroutine's frame is destroyed,
    // even if it is suspended at a wait and never reaches its end.
    ~FrameGuard() { journal->push_back(std::string(name) + " freed"); }
};

Routine JournalChild(std::vector<std::string>* journal) {
    FrameGuard guard{journal, "child"};
    for (;;) {
        journal->push_back("child step " + std::to_string(Time::frameCount()));
        co_await NextFrame();
    }
}

Routine JournalParent(std::vector<std::string>* journal) {
    FrameGuard guard{journal, "parent"};
    journal->push_back("parent");
    co_await JournalChild(journal);
    journal->push_back("after the child, which never ends");
}

TEST_F(RoutineTest, DestroyingTheOwnerEndsItsRoutinesAndFreesTheirFrames) {
    // The guards write here after the host and its own log are being torn down, so the journal has
    // to outlive both routines.
    std::vector<std::string> journal;
    host->StartCoroutine(JournalParent(&journal));
    Frames(1);
    Destroy(&host->gameObject());
    journal.push_back("destroy asked");
    Frames(1);  // the routine still steps in this frame; the object goes at its end
    journal.push_back("object gone");
    Frames(5);
    EXPECT_EQ(journal, (std::vector<std::string>{"parent", "child step 0", "child step 1",
                                                 "destroy asked", "child step 2", "child freed",
                                                 "parent freed", "object gone"}));
}

// Each step of 0.1 s can pass several due times or none, and the calls are counted by due time,
// not by frame. After the cancel at 1.0 s the call due at 1.05 s must not come. The lambdas refer
// to locals, so the host is destroyed before the test returns.
TEST(InvokeTest, RepeatsOnGameTimeAndCancels) {
    Runtime::Reset();
    auto* host = GameObject::Create("h")->AddComponent<Host>();
    int once = 0;
    int repeats = 0;
    host->Invoke([&] { ++once; }, 0.25f, "once");
    host->InvokeRepeating([&] { ++repeats; }, 0.05f, 0.2f, "spawn");
    EXPECT_TRUE(host->IsInvoking("spawn"));
    for (int i = 0; i < 10; ++i)
        Runtime::Step(0.1);  // t = 1.0: fires at 0.05, 0.25, 0.45, 0.65, 0.85
    EXPECT_EQ(once, 1);
    EXPECT_EQ(repeats, 5);
    host->CancelInvoke("spawn");
    EXPECT_FALSE(host->IsInvoking("spawn"));
    for (int i = 0; i < 5; ++i) Runtime::Step(0.1);
    EXPECT_EQ(repeats, 5);

    host->InvokeRepeating([&] { ++repeats; }, 0.0f, 0.04f);
    Destroy(&host->gameObject());
    for (int i = 0; i < 5; ++i) Runtime::Step(0.1);
    EXPECT_EQ(repeats, 8);  // the frame of the Destroy still fires (+0, +0.04, +0.08), then nothing
    Runtime::Reset();
}

}  // namespace
}  // namespace engine
