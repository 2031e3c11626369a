/*
 * Drives the preferences editor scene through its own buttons and input field, then compares the
 * stored values, the row texts and the state of the modification panel. SetUp stores three keys
 * and loads the scene; an edit then runs from a row's button, through the typed text, to the save,
 * delete or close button. Rows are found by position, so the helpers rely on child i of the list
 * belonging to keys[i]. A row's text is fixed when the list is built, which is why some checks
 * hide and show the list before reading it again.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/devtools/prefs/PPrefsEditBtnForTesting.h"
#include "game/devtools/prefs/PrefsEditorScene.h"
#include "game/devtools/prefs/ShowPlayerPrefsData.h"
#include "support/GameHarness.h"

namespace game {
namespace {

using engine::PlayerPrefs;

// The editor scene over the harness's real store, with a few keys stored beforehand.
class PrefsEditorTest : public ::testing::Test {
protected:
    // The values go into the store before the scene loads, because the rows take their text from
    // it when the list is built. Stored later, they would not show until the list was built again.
    void SetUp() override {
        PlayerPrefs::SetInt("earnedCoinAmount", 5);
        PlayerPrefs::SetFloat("music", 0.25f);
        PlayerPrefs::SetString("lastDate", "2026/12/01");
        RegisterPrefsEditor();
        harness.LoadScene(kPrefsEditorScene);
        // One frame lets the rows start, which the button ids checked by ExpectRowsInOrder depend
        // on.
        harness.Frames(1);
        engine::GameObject* list = engine::GameObject::Find("PrefsList");
        ASSERT_NE(list, nullptr);
        prefs = list->GetComponent<ShowPlayerPrefsData>();
        ASSERT_NE(prefs, nullptr);
    }

    // Gives the position shared by the key list and the child rows, or -1 for a key that is not
    // listed. Callers pass the result straight to RowObject, so they must name a listed key.
    int Row(const std::string& key) const {
        for (size_t i = 0; i < prefs->keys.size(); ++i) {
            if (prefs->keys[i] == key) return static_cast<int>(i);
        }
        return -1;
    }
    engine::Transform* RowObject(int row) const { return prefs->transform().GetChild(row); }
    std::string RowText(int row) const {
        return RowObject(row)->gameObject().GetComponent<engine::Text>()->text;
    }
    static bool Press(const std::string& name) {
        engine::GameObject* o = engine::GameObject::Find(name);
        return o != nullptr && o->GetComponent<engine::Button>()->Press();
    }
    // Searches below the row, since every row has a child called EditButton and a search by that
    // name alone would not tell the rows apart.
    bool PressEdit(int row) const {
        engine::Transform* button = RowObject(row)->Find("EditButton");
        return button != nullptr && button->gameObject().GetComponent<engine::Button>()->Press();
    }
    // Returns void because ASSERT_NE needs that. A failure here leaves only this helper, not the
    // test that called it.
    static void Type(const std::string& text) {
        engine::GameObject* o = engine::GameObject::Find("EditedValueInput");
        ASSERT_NE(o, nullptr);
        o->GetComponent<engine::InputField>()->SetText(text);
    }
    static bool PanelOpen() { return engine::GameObject::Find("ModificationPanel") != nullptr; }

    // The list holds one row per key, each showing its own key; once the rows have started,
    // each button carries its row's position.
    void ExpectRowsInOrder(bool started = true) const {
        // The counts are asserted first so that keys can be indexed by child position below.
        ASSERT_EQ(prefs->transform().childCount(), static_cast<int>(prefs->keys.size()));
        for (int i = 0; i < prefs->transform().childCount(); ++i) {
            const auto* button = RowObject(i)
                                     ->Find("EditButton")
                                     ->gameObject()
                                     .GetComponent<PPrefsEditBtnForTesting>();
            if (started) {
                EXPECT_EQ(button->btn_id, i);
            }
            // rfind with position 0 tests for a prefix. The colon belongs to it, so a longer key
            // that merely begins with the same letters does not match.
            EXPECT_EQ(RowText(i).rfind(prefs->keys[static_cast<size_t>(i)] + ":", 0), 0u)
                << RowText(i);
        }
    }

    // As a member it is built before SetUp runs, so the store is ready for the first SetInt, and
    // each test gets its own harness.
    support::GameHarness harness;
    ShowPlayerPrefsData* prefs = nullptr;
};

TEST_F(PrefsEditorTest, ListsTheGameKeysWithTheirValuesByType) {
    EXPECT_GE(prefs->keys.size(), 28u);  // the game's keys and the six shop panels' pairs
    ExpectRowsInOrder();
    EXPECT_EQ(RowText(Row("earnedCoinAmount")), "earnedCoinAmount:5");
    EXPECT_EQ(RowText(Row("music")), "music:0.25");
    EXPECT_EQ(RowText(Row("lastDate")), "lastDate:2026/12/01");
    EXPECT_EQ(RowText(Row("sound")), "sound:0");  // absent: the type's default
    EXPECT_FALSE(PanelOpen());

    // A key of a type the editor does not know keeps the template's text and edits nothing.
    const int coins = Row("earnedCoinAmount");
    prefs->keyTypes[static_cast<size_t>(coins)] = 7;
    // Hiding and showing builds the rows anew, which is when the changed type takes effect.
    prefs->HideList();
    prefs->ShowList();
    EXPECT_EQ(RowText(coins), "");
    harness.Frames(1);
    ASSERT_TRUE(PressEdit(coins));
    EXPECT_TRUE(PanelOpen());
    // With -1 no key is being edited, so the save below has nothing to write and the stored 5
    // stays.
    EXPECT_EQ(prefs->currentlyEditingIndex, -1);
    ASSERT_TRUE(Press("SaveButton"));
    EXPECT_EQ(PlayerPrefs::GetInt("earnedCoinAmount"), 5);
}

TEST_F(PrefsEditorTest, EditsARealKeyThroughItsButtons) {
    // The position is kept across the save because rebuilding the list does not change the order
    // of its keys.
    const int row = Row("earnedCoinAmount");
    ASSERT_TRUE(PressEdit(row));
    harness.Frames(1);
    ASSERT_TRUE(PanelOpen());
    EXPECT_EQ(prefs->currentlyEditingIndex, row);
    EXPECT_EQ(engine::GameObject::Find("CurrentKeyValueText")->GetComponent<engine::Text>()->text,
              "current value : 5");
    Type("250");
    ASSERT_TRUE(Press("SaveButton"));
    EXPECT_EQ(PlayerPrefs::GetInt("earnedCoinAmount"), 250);
    EXPECT_FALSE(PanelOpen());
    EXPECT_EQ(prefs->currentlyEditingIndex, -1);
    // The list was rebuilt within this frame: the old rows are gone at once, not at its end.
    ExpectRowsInOrder(false);
    EXPECT_EQ(RowText(row), "earnedCoinAmount:250");
    harness.Frames(1);
    ExpectRowsInOrder();

    // A string key goes through the same panel, but its text is stored as typed.
    ASSERT_TRUE(PressEdit(Row("lastDate")));
    Type("2026/12/24");
    ASSERT_TRUE(Press("SaveButton"));
    EXPECT_EQ(PlayerPrefs::GetString("lastDate"), "2026/12/24");
}

TEST_F(PrefsEditorTest, DeletesAKeyAndTheRowKeepsTheOldValueUntilShownAgain) {
    const int row = Row("music");
    ASSERT_TRUE(PressEdit(row));
    ASSERT_TRUE(Press("DeleteKeyButton"));
    EXPECT_FALSE(PlayerPrefs::HasKey("music"));
    EXPECT_TRUE(PlayerPrefs::HasKey("earnedCoinAmount"));
    EXPECT_FALSE(PanelOpen());
    // Deleting does not rebuild the list as saving does, so the row still has its earlier text.
    EXPECT_EQ(RowText(row), "music:0.25");
    prefs->HideList();
    prefs->ShowList();
    // The rebuilt row finds no stored value and shows the float default.
    EXPECT_EQ(RowText(row), "music:0");
}

TEST_F(PrefsEditorTest, DeleteAllEmptiesTheStore) {
    ASSERT_TRUE(Press("DeleteAllButton"));
    EXPECT_TRUE(PlayerPrefs::All().empty());
}

struct BadNumber {
    const char* key;
    const char* typed;
};

// A number that does not parse stores nothing and leaves the edit open on the same key.
TEST_F(PrefsEditorTest, ANumberThatDoesNotParseStoresNothingAndStaysOpen) {
    // The integer cases fail on trailing letters, no text, a fraction, a value above the 32-bit
    // limit of 2147483647 and a leading space. The float cases fail on a second point, a
    // non-number, a value above the float limit of about 3.4e38, no text and a decimal comma.
    const BadNumber cases[] = {{"earnedCoinAmount", "12abc"},
                               {"earnedCoinAmount", ""},
                               {"earnedCoinAmount", "1.5"},
                               {"earnedCoinAmount", "99999999999"},
                               {"earnedCoinAmount", " 7"},
                               {"music", "0.5.1"},
                               {"music", "nan"},
                               {"music", "1e99"},
                               {"music", ""},
                               {"music", "0,5"}};
    for (const BadNumber& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " <- '" + c.typed + "'");
        const int row = Row(c.key);
        ASSERT_TRUE(PressEdit(row));
        Type(c.typed);
        ASSERT_TRUE(Press("SaveButton"));
        // Both keys are read in each case, so a value written to the wrong one shows up too.
        EXPECT_EQ(PlayerPrefs::GetInt("earnedCoinAmount"), 5);
        EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("music"), 0.25f);
        EXPECT_TRUE(PanelOpen());
        EXPECT_EQ(prefs->currentlyEditingIndex, row);
        // Closes the edit that the refused save left open, so that the next case starts with a
        // closed panel.
        ASSERT_TRUE(Press("CloseButton"));
    }
    ASSERT_TRUE(PressEdit(Row("music")));
    Type("-0.75");
    ASSERT_TRUE(Press("SaveButton"));
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("music"), -0.75f);
}

}  // namespace
}  // namespace game
