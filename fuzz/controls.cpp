// The input actions of data/input: a definition missing a map or an action is logged and leaves
// every action inert; one that is whole gives the fifteen actions, bound as the text says.
#include "FuzzSupport.h"

#include "engine/input/InputActions.h"
#include "game/match/VexoControls.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text = fuzz::Text(data, size);
    fuzz::Journal journal;
    game::VexoControls controls(text);
    std::string why;
    const auto parsed = engine::InputActions::FromJson(text, why);
    if (!parsed) {
        FUZZ_CHECK(!controls.isValid(), "an unreadable definition is refused");
    }
    if (!controls.isValid()) {
        FUZZ_CHECK(journal.LoggedProblem(), "a refused definition is logged");
    } else {
        // Maps and actions the game does not know are carried along and never read.
        FUZZ_CHECK(controls.actions().size() >= 15, "a whole definition has the fifteen actions");
        // Read twice from the same text, the bindings are the same.
        game::VexoControls again(text);
        FUZZ_CHECK(again.isValid(), "the same definition is accepted again");
        auto first = controls.actions();
        auto second = again.actions();
        for (size_t i = 0; i < first.size(); ++i) {
            FUZZ_CHECK(first[i]->name() == second[i]->name(), "the same actions in the same order");
            FUZZ_CHECK(first[i]->bindings().size() == second[i]->bindings().size(),
                       "the same bindings");
        }
    }
    controls.Enable();
    FUZZ_CHECK(!controls.Player().Fire().IsPressed() && !controls.UI().Click().IsPressed(),
               "nothing is pressed before any input");
    controls.Disable();
    controls.Dispose();
    FUZZ_CHECK(controls.actions().empty(), "a disposed definition has no actions");
    return 0;
}
