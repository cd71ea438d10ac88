// Workbenches: a fresh press of the interact input at a bench the player
// can use takes control from him and asks the pause menu for the
// workbench page, naming the bench; the very first use asks for the
// first-use page instead and is remembered.
#include "game/definitions/values/object162.h"
#include "game/definitions/values/object2.h"
#include "game/events/mechanics/children.h"

namespace workbench_cpp {

// A ramp value between these counts as a press within the last ten
// sixtieths of a second; kPressUsed uses it up.
constexpr double kPressUsed = 10;

constexpr double kWorkbenchPage = 11;
constexpr double kFirstUsePage = 27;
constexpr int kStillFrame = 12;
constexpr double kAtWorkbench = 54;  // the player controller's "move1"

bool fresh_press(Frames& frames) {
    const Sprite& input = input_helper(frames);
    const double ramp = value(input, kInputHelperVerticalRamp);
    return (ramp > 0 && ramp < kPressUsed) || value(input, kInputHelperExtraHeld) == sixtieths();
}

void use_bench(Frames& frames, const FrameObject& bench) {
    set_value(input_helper(frames), kInputHelperVerticalRamp, kPressUsed);
    const Store work = working(frames);
    work.insert(kNewPause, kWorkbenchPage);
    work.set(kContraMerchant, value(bench, kObject162WorkbenchNumber));
    call_reset_player_state_all_object162(frames);
    call_freeze_player_all_object162(frames);
    Sprite& robin = player_sprite(frames);
    robin.set_animation("Stills");
    robin.force_frame(kStillFrame);
    set_value(player_controller(frames), kMotherMove1, kAtWorkbench);
    work.insert(kContraMerchant, value(bench, kObject162WorkbenchNumber));
    const Store story = progress(frames);
    if (!story.has(kFirstWorkbench)) {
        story.insert(kFirstWorkbench, 0);
        work.set(kNewPause, kFirstUsePage);
    }
}

}  // namespace workbench_cpp

void update_first_workbench(Frames& frames) {
    using namespace workbench_cpp;
    set_global(frames, kGlobalScratch83, fresh_press(frames) ? 1 : 0);
    if (global(frames, kGlobalScratch83) == 1 && global(frames, kGlobalBuildSwitch) == kFullGameBuild) {
        narrow(frames, kObject162List, value_equals(kObject162WorkbenchPrompt, 1),
               [&] { use_bench(frames, *mechanics_list(frames).first_selected()); });
    }
    each_selected(mechanics_list(frames), [](FrameObject& b) { set_value(b, kObject162WorkbenchPrompt, 0); });
}
