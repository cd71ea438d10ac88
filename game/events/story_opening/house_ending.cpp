// The room where the ending begins (house room 25): on its first unpaused
// tick the night is set, the player held, the sky and the scene's black
// overlays placed, and the ending sequence's group switched on, which does
// the rest.
#include "game/definitions/creators.h"
#include "game/definitions/values/mother.h"
#include "game/definitions/values/object117.h"
#include "game/definitions/values/object222.h"
#include "game/definitions/values/robin.h"
#include "game/events/level/call_thunks.h"
#include "game/events/story_opening/story_opening.h"
#include "game/events/vocabulary/room_tests.h"
#include "game/events/vocabulary/story_steps.h"
#include "runtime/backdrop.h"
#include "runtime/value.h"

namespace house_ending_cpp {

using namespace room_tests;
using namespace story_steps;

constexpr const char* kOverlays[] = {
    "AnimFrame,23,Filter,0,Width,1280,Height,720,#Cutscene,88",
    "AnimFrame,23,Filter,0,Width,1280,Height,64,#Cutscene,89",
    "AnimFrame,23,Filter,0,Width,1280,Height,64,#Cutscene,90",
};

void set_up_ending(Frames& frames) {
    working(frames).insert(kFreshTrees, 0);
    progress(frames).set(kNight, 1);
    take_control(frames);
    set_value(player_sprite(frames), kRobinOffY, 128);
    set_value(player_controller(frames), kMotherCutscene, 1);
    set_value(reference_object(frames), kReferenceCameraHeld, 1);
    set_flag(frames, LevelFlag::kEndResults, false);
    set_flag(frames, LevelFlag::kEndingSequence, true);
    auto& sky = spawn_at(frames, create_object_222, 0, -160, kLayerBack);
    sky.set_pattern_offset(128.0f, 256.0f);
    sky.set_pattern_scale(2.0f, 2.0f);
    sky.set_width(double_to_int(global(frames, kGlobalPlayWidth) * 4));
    sky.set_height(1024);
    sky.blend_color.set(14, 134, 254, sky.blend_color.a);
    sky.move_to_back();
    for (const char* overlay : kOverlays) call_spawn_effects(frames, "Top", 0, 0, overlay);
    Sprite& glow = spawn_at(frames, create_Effects, 640, 3600, kLayerHud);
    glow.set_width(640);
    glow.set_height(360);
    glow.blend_color.set(127, 127, 127, glow.blend_color.a);
}

}  // namespace house_ending_cpp

void run_house_ending_room(Frames& frames) {
    if (room_entry(frames)) house_ending_cpp::set_up_ending(frames);
}
