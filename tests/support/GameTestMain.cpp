#include <gtest/gtest.h>

#include "game/state/GameContext.h"

namespace {

// Every game test starts from a fresh game context: no test sees what an earlier one left.
class FreshGameContext : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { game::GameContext::Reset(); }
};

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshGameContext);
    return RUN_ALL_TESTS();
}
