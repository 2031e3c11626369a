#include "engine/platform/Application.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

namespace engine {
namespace {

// The engine carries the host's name: the save folder and the variable that moves it. The
// per-user folder goes to a scratch XDG_DATA_HOME, so no test writes into the real home.
class ApplicationIdentityTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (const char* xdg = std::getenv("XDG_DATA_HOME")) savedXdg_ = xdg;
        char pattern[] = "/tmp/engine-identity-XXXXXX";
        const char* made = mkdtemp(pattern);
        ASSERT_NE(made, nullptr);
        home_ = made;
        setenv("XDG_DATA_HOME", home_.c_str(), 1);
    }
    void TearDown() override {
        unsetenv("ENGINE_TEST_SAVES");
        if (savedXdg_) {
            setenv("XDG_DATA_HOME", savedXdg_->c_str(), 1);
        } else {
            unsetenv("XDG_DATA_HOME");
        }
        Application::SetIdentity({});
        std::filesystem::remove_all(home_);
    }
    std::optional<std::string> savedXdg_;
    std::string home_;
};

TEST_F(ApplicationIdentityTest, TheHostsNameAndVariableChooseTheSaveDirectory) {
    Application::SetIdentity({"tabletop", "Table Top", "ENGINE_TEST_SAVES"});
    EXPECT_EQ(Application::identity().title, "Table Top");
    EXPECT_EQ(Application::ResolveDataDir({}), home_ + "/tabletop/");

    setenv("ENGINE_TEST_SAVES", "/tmp/saves-by-variable", 1);
    EXPECT_EQ(Application::ResolveDataDir({}), "/tmp/saves-by-variable");
    EXPECT_EQ(Application::ResolveDataDir("/tmp/asked"), "/tmp/asked") << "an argument wins";

    Application::SetIdentity({"tabletop", "", ""});  // a host without a variable
    EXPECT_EQ(Application::ResolveDataDir({}), home_ + "/tabletop/");
}

}  // namespace
}  // namespace engine
