// The home of area "house" (room 1): the tools pick-up, the two opening
// steps recorded in "cutsc1", Mina's visit, and after the midway point the
// return home, the home's ending and the way on to room 25.
#include <string>

#include "game/definitions/creators.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/mother.h"
#include "game/definitions/values/object117.h"
#include "game/definitions/values/object162.h"
#include "game/definitions/values/object220.h"
#include "game/definitions/values/object233.h"
#include "game/definitions/values/object235.h"
#include "game/definitions/values/object89.h"
#include "game/definitions/values/robin.h"
#include "game/definitions/values/scroll.h"
#include "game/events/cutscenes/cutscenes.h"
#include "game/events/hud/hud.h"
#include "game/events/level/call_thunks.h"
#include "game/events/mechanics/mechanics.h"
#include "game/events/story_opening/story_opening.h"
#include "game/events/vocabulary/room_tests.h"
#include "game/events/vocabulary/story_steps.h"
#include "runtime/color.h"
#include "runtime/text.h"

namespace house_home_cpp {

using namespace room_tests;
using namespace story_steps;

// Used both on room entry and in the first opening step, so the camera has the same height in
// either case.
constexpr double kHomeCameraY = 360;

// The tools: the "Get Tools" marker over them and their talk controllers.
constexpr double kToolsMarkerEffect = -12;
// The marker shares its x with the tools and stands 84 above them.
constexpr double kToolsMarkerX = 496;
constexpr double kToolsMarkerY = 796;
// offer_tools compares talk controllers with these coordinates exactly, so they must match the
// placed object to the pixel.
constexpr int kToolsX = 496;
constexpr int kToolsY = 880;
// The objective moves on to kToolsObjective only from this value, so a later objective is not
// overwritten.
constexpr double kNoObjective = -1;
constexpr double kToolsObjective = 1726;
// Talk controllers of this kind wait for the first arena.
constexpr double kEarlyTalkKind = 3;

// The prop at x 816 gives way to an invisible block until the second
// opening step.
constexpr int kPropX = 816;
// The block takes its x from kPropX, which also identifies the prop it replaces.
constexpr double kBlockY = 528;
constexpr int kBlockSize = 64;

// The opening steps: the player stands at y 528.
constexpr double kFloorY = 528;
constexpr double kFirstStepX = 348;
constexpr double kSecondStepX = 526;
constexpr int kOverlayFrame = 23;

constexpr const char* kReturnIcon = "blocky+51+38+2";
constexpr const char* kToRoom25 = "99,house,25+,1,0,1";

// Progress of the opening: 0 before the first step, 1 after it and 2 after the second. run_home
// also checks that the key exists before it runs either step.
double cutsc1(Frames& frames) { return progress(frames).number(store_key("cutsc1")); }

// The first field of "tools" as a number: 1 once the tools are taken.
int tools_field(Frames& frames) {
    // Static so that the separator is built once, as this is read several times per tick.
    static const std::string comma = ",";
    return string_to_int(get_token(progress(frames).text(kTools), 1, comma));
}
bool tools_collected(Frames& frames) { return tools_field(frames) == 1; }

// Takes a plain function pointer, so the tests passed in must be lambdas without captures.
void destroy_talk_controllers_where(Frames& frames, bool (*which)(const Sprite&)) {
    each_instance(frames, kMarkerList, [&](Sprite& controller) {
        if (which(controller)) controller.destroy();
    });
}

// Puts the player on the floor with the landing and air values cleared. The height is written both
// as a value and as the controller's position, while x is written as a value only.
void place_player(Frames& frames, double x) {
    set_value(player_sprite(frames), kRobinLand, 0);
    Sprite& player = player_controller(frames);
    set_value(player, kMotherAir, 0);
    set_value(player, kMotherX, x);
    set_value(player, kMotherY, kFloorY);
    player.set_y(kFloorY);
}

// The selected "Get Tools" markers go once the tools are taken.
void destroy_collected_tools_markers(Frames& frames) {
    if (!tools_collected(frames)) return;
    each_selected(frames.list(kEffectsList), [](Sprite& marker) { marker.destroy(); });
}

// Keeps the marker and the talk controllers in step with the "tools" field on every tick. The
// shared counter serves as a flag for whether a marker was found, so no second one is spawned.
void offer_tools(Frames& frames) {
    set_global(frames, kGlobalCounter, 0);
    narrow(frames, kEffectsList, value_equals(kEffectsType, kToolsMarkerEffect), [&] {
        set_global(frames, kGlobalCounter, 1);
        destroy_collected_tools_markers(frames);
    });
    // A marker destroyed just above still counts as found in this tick. Afterwards the field is 1,
    // not 0, so it is not spawned again.
    if (global(frames, kGlobalCounter) == 0.0 && tools_field(frames) == 0) {
        Sprite& marker = spawn_at(frames, create_Effects, kToolsMarkerX, kToolsMarkerY, kLayerBack);
        set_value(marker, kEffectsType, kToolsMarkerEffect);
        marker.set_animation("Get Tools");
        marker.force_frame(1);
    }
    if (tools_collected(frames)) {
        destroy_talk_controllers_where(frames,
                                       [](const Sprite& c) { return c.get_x() == kToolsX && c.get_y() == kToolsY; });
    }
    // Removes all talk controllers once, when the tools are taken and no objective is set. Writing
    // the new objective makes this condition false from then on.
    if (tools_collected(frames) && progress(frames).number(kObjective) == kNoObjective) {
        destroy_talk_controllers_where(frames, [](const Sprite&) { return true; });
        progress(frames).set(kObjective, kToolsObjective);
    }
}

// Called on each tick until "cutsc1" reaches 2, yet it makes a block only in a tick where it has
// found and destroyed the prop. That keeps blocks from piling up.
void replace_prop_with_block(Frames& frames) {
    bool any = false;
    each_instance(frames, kObject162List, [&](Sprite& prop) {
        if (value(prop, kObject162Kind) != kObject162KindOverlayZone || prop.get_x() != kPropX) return;
        prop.destroy();
        any = true;
    });
    if (!any) return;
    Sprite& block = spawn_at(frames, create_object_89, kPropX, kBlockY, kLayerCollisions);
    block.set_visible(false);
    block.set_width(kBlockSize);
    block.set_height(kBlockSize);
}

// Holds the camera, changes the music, freezes the player and moves them to the second spot.
// Setting "cutsc1" to 2 keeps the step from running again and also ends the replacement of the
// prop.
void second_opening_step(Frames& frames) {
    Sprite& reference = reference_object(frames);
    set_value(reference, kReferenceCameraHeld, 1);
    set_value(reference, kReferenceRoomScene, 1);
    call_set_music_channels(frames, 21, 8, 0, 0);
    call_update_music(frames, 0, 1, 0.5, 0);
    call_routine(frames, kFreezePlayer);
    // run_home reads this value at its end, so the camera's lower limit is already adjusted in
    // this same tick.
    set_value(player_controller(frames), kMotherCutscene, 1);
    place_player(frames, kSecondStepX);
    progress(frames).set(store_key("cutsc1"), 2);
    set_flag(frames, LevelFlag::kRoomScenes, true);
}

// Freezes the player and lays a black overlay on the HUD layer before moving them. "cutsc1"
// becomes 1, so the step runs once, and the second step can follow when kBoss1 is present.
void first_opening_step(Frames& frames) {
    Sprite& reference = reference_object(frames);
    set_value(reference, kReferenceCameraHeld, 1);
    set_string(reference, kReferenceStrAutoplay, "null");
    call_routine(frames, kFreezePlayer);
    Sprite& overlay = spawn_at(frames, create_Effects, 0, 0, kLayerHud);
    tint_with(overlay, Color{0, 0, 0, 255});
    set_value(overlay, kEffectsType, kBlackOverlayType);
    overlay.force_frame(kOverlayFrame);
    place_player(frames, kFirstStepX);
    progress(frames).set(store_key("cutsc1"), 1);
    Sprite& view = camera(frames);
    // The target, the stored height and the camera's real position are all set alike, so the view
    // has no distance left to scroll.
    set_value(view, kScrollGoY, kHomeCameraY);
    set_value(view, kScrollY, kHomeCameraY);
    view.set_y(kHomeCameraY);
}

void start_mina_visit(Frames& frames) {
    take_control(frames);
    // Recorded before the scene starts; run_home tests for the absence of this key, so the visit
    // happens once.
    progress(frames).insert(kMinaVisits, 1);
    call_load_scene_scripts_1(frames, "mina_visits");
    call_start_cutscene(frames, 1);
}

// Runs on every tick of the room. Most steps are guarded by progress keys that they write
// themselves, so the order of the checks decides what can happen within one tick.
void run_home(Frames& frames) {
    if (room_entry(frames)) {
        const Sprite& first = first_sprite(frames, kMarkerList);
        // Builds an "x,y" text from the first marker's position, the same form the forest room
        // passes as weather.
        set_string(level_controller(frames), kLevelControllerStrWeather,
                   number_to_string(first.get_x()) + "," + number_to_string(first.get_y()));
        camera(frames).set_y(kHomeCameraY);
    }
    each_instance(frames, kHudItemList, [](Sprite& item) {
        if (value(item, kHudItemKind) == kHudKindCheckpoint) item.set_visible(false);
    });
    offer_tools(frames);
    if (cutsc1(frames) < 2) replace_prop_with_block(frames);
    if (progress(frames).number(kVillage17) >= 1) {
        each_instance(frames, kObject162List, [](Sprite& prompt) {
            if (value(prompt, kObject162Kind) == kKindHelpPrompt) prompt.destroy();
        });
    }
    const bool opening = progress(frames).has(store_key("cutsc1"));
    // Tested before the first step. A first step taken in this tick sets "cutsc1" to 1 too late
    // for this check, so the two never run in the same tick.
    if (opening && progress(frames).has(kBoss1) && cutsc1(frames) == 1.0) second_opening_step(frames);
    if (opening && cutsc1(frames) == 0.0) first_opening_step(frames);
    if (progress(frames).has(kIsi) && !progress(frames).has(kMinaVisits) && !progress(frames).has(kPartyAtShockwood)) {
        start_mina_visit(frames);
    }
    if (!progress(frames).has(kBoss1)) {
        destroy_talk_controllers_where(frames, [](const Sprite& c) { return value(c, kMarkerKind) == kEarlyTalkKind; });
    }
    const Sprite& player = player_controller(frames);
    if (value(player, kMotherCutscene) == 1.0) {
        // Up to the floor height the limit is just the play height; below it, the player's y is
        // added. With a play height of 720, y 528 gives 720, while y 600 gives 1320.
        const double below = player.get_y() <= kFloorY ? 0 : player.get_y();
        set_value(camera(frames), kScrollBottom, below + global(frames, kGlobalPlayHeight));
    }
}

// Moves through the ending by progress keys: the homecoming scene once, then "avslut_home" when
// kEndVar is 1, then the way out when it is 2 and the scene has raised kGoRoom.
void run_return(Frames& frames) {
    Store keys = progress(frames);
    if (!keys.has(kElroHomeFlag)) {
        keys.insert(kElroHomeFlag, 1);
        call_load_scene_scripts_1(frames, "end_gohouse");
        call_start_cutscene(frames, 1);
        keys.set_text(kMapIcons, kReturnIcon);
        working(frames).insert(kMapUpdated, 0);
    }
    if (keys.has(kEndVar) && keys.number(kEndVar) == 1.0) {
        // Raised before the scene is loaded, so it starts once. The value 2 is also what the exit
        // check below waits for.
        keys.set(kEndVar, 2);
        call_load_scene_scripts_1(frames, "avslut_home");
        call_start_cutscene_with_option(frames, 1, 0);
    }
    Store w = working(frames);
    if (keys.number(kEndVar) == 2.0 && w.has(kGoRoom)) {
        // Only this key is removed, unlike the forest room, which clears the whole working store.
        // Without the removal the transition would be requested again on the next tick.
        w.remove(kGoRoom);
        request_room_transition(frames, kToRoom25);
    }
}

}  // namespace house_home_cpp

void run_house_home_room(Frames& frames) { house_home_cpp::run_home(frames); }
void run_house_home_return(Frames& frames) { house_home_cpp::run_return(frames); }
