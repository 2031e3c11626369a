#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "tests/app/GameProcess.h"

namespace app {
namespace {

// One match a row: every skill against every opponent gets its line, and the run ends well.
TEST(BalanceTest, OneMatchARowPrintsEveryRow) {
    const ProcessResult run = RunGame("--balance --matches 1 --seed 5");
    ASSERT_EQ(run.code, 0) << run.output;
    EXPECT_NE(run.output.find("skill  opponent   matches  won  win rate"), std::string::npos);
    int rows = 0;
    for (const char* skill : {"0.00", "0.25", "0.50", "0.75", "1.00"}) {
        for (const char* opponent : {"Easy", "Medium", "Hard", "Level 1 ", "Level 20 ", "Level 64",
                                     "Level 128", "Level 200", "Level 255"}) {
            std::istringstream lines(run.output);
            bool found = false;
            for (std::string line; std::getline(lines, line) && !found;) {
                std::istringstream cells(line);
                std::string first;
                cells >> first;
                found =
                    first == skill && line.find(std::string("  ") + opponent) != std::string::npos;
                // Each row played its one match, and the match was decided.
                if (found) {
                    EXPECT_NE(line.find(" 1 "), std::string::npos) << line;
                    EXPECT_EQ(line.back(), '0') << "unfinished: " << line;
                }
            }
            EXPECT_TRUE(found) << skill << " against " << opponent << "\n" << run.output;
            rows += found ? 1 : 0;
        }
    }
    EXPECT_EQ(rows, 45);
}

}  // namespace
}  // namespace app
