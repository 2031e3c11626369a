#include "engine/platform/Application.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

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

// A run that a driver ends with a code (a bot that gave up) ends with it, and the next run starts
// clean; a run that ends plainly says 0.
class QuitWithCode : public Component {
public:
    static inline int code = 0;
    void Update() override { Application::Quit(code); }
};

TEST(ApplicationRunTest, AQuitCodeIsTheRunsExitCodeAndTheNextRunStartsClean) {
    char pattern[] = "/tmp/engine-run-XXXXXX";
    const char* made = mkdtemp(pattern);
    ASSERT_NE(made, nullptr);
    ApplicationOptions options;
    options.headless = true;
    options.dataDir = made;
    options.headlessWidth = 64;
    options.headlessHeight = 128;
    options.frames = 50;
    SceneManager::ClearRegistry();
    SceneManager::Register(0, "quitter", [](Scene& scene) {
        scene.CreateGameObject("quitter")->AddComponent<QuitWithCode>();
    });
    for (const int code : {3, 0}) {
        QuitWithCode::code = code;
        Runtime::Reset();
        SceneManager::LoadScene(0);
        EXPECT_EQ(Application::Run(options), code);
        EXPECT_LT(Time::frameCount(), 50) << "the quit ended the run";
    }
    SceneManager::ClearRegistry();
    std::filesystem::remove_all(made);
}

}  // namespace
}  // namespace engine
