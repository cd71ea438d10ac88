// Rooms 3 and 4 of area "house": the boat scene and the object that
// "go_ferrier" calls for (room 3), and the mechanic whom the player lands
// on, who is sent up and lies stunned (room 4).
#include "audio/audio_manager.h"
#include "game/definitions/creators.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/mother.h"
#include "game/definitions/values/n_mechanic.h"
#include "game/definitions/values/npc.h"
#include "game/definitions/values/object117.h"
#include "game/definitions/values/object162.h"
#include "game/definitions/values/object260.h"
#include "game/definitions/values/robin.h"
#include "game/definitions/values/scroll.h"
#include "game/events/cutscenes/cutscenes.h"
#include "game/events/level/call_thunks.h"
#include "game/events/mechanics/mechanics.h"
#include "game/events/story_opening/story_opening.h"
#include "game/events/vocabulary/room_tests.h"
#include "game/events/vocabulary/story_steps.h"

namespace house_ferry_cpp {

using namespace room_tests;
using namespace story_steps;

// Room 3: stage 14 starts the room's scene, which leaves at stage 15.
constexpr double kBoatStage = 14;
constexpr double kBoatX = 578;
constexpr double kBoatSpeed2 = 450;
constexpr int kStillsFrame = 3;
// The boat's engine on channel 0, at half speed.
constexpr int kBoatSound = 56;
constexpr int kBoatChannel = 0;
constexpr double kBoatDb = -4;
constexpr double kBoatFrequency = 0.5;
// The key that "go_ferrier" 0 calls for.
constexpr double kFerryKeyX = -200;
constexpr double kFerryKeyCarrierSpeed2 = -400;
constexpr double kFerryKeyPlacedX = 1214;
constexpr double kFerryKeyPlacedY = 470;

// Room 4: the mechanic, below stage 25.
constexpr double kLastMechanicStage = 25;
constexpr double kLandedStage = 23;
// Together with kLandedStage this bounds the stages in which a newly entered room shows him
// already stunned.
constexpr double kStunnedUntilStage = 24;
constexpr double kMechanicX = 1216;
constexpr double kMechanicY = 512;
constexpr double kMechanicType = -20;
// The stars sit 20 to the right of the mechanic's starting place and 72 above it.
constexpr double kStarsX = 1236;
constexpr double kStarsY = 440;
constexpr double kJumpPast = 1056;
// "variable": 1 once he is hit, 2 once he is down again.
constexpr double kHit = 1;
// A final state: neither of the later steps in update_mechanic_stomp accepts it, so the landing
// isn't played again.
constexpr double kDown = 2;
// Negative is upwards, as y grows downwards.
constexpr double kSentUpSpeed2 = -400;
constexpr double kThudDb = -3;
constexpr double kCameraShake = 6;

void start_boat_engine_sound(Frames& frames) {
    // With the effects volume at 0 or below the engine isn't started at all, and the channel is
    // left as it was.
    if (working(frames).number(kBaseFxVolume) <= 0) return;
    AudioManager::play_sample(kBoatSound, kBoatChannel, 1);
    AudioManager::resume_channel(kBoatChannel);
    // Volume and frequency belong to the channel, so they are set after the sample has been put on
    // it.
    AudioManager::set_channel_volume(kBoatChannel, effect_volume_db(frames, kBoatDb));
    AudioManager::set_channel_frequency(kBoatChannel, kBoatFrequency);
}

void lock_doors(Frames& frames, double locked) {
    each_instance(frames, kDoorList, [&](Sprite& door) { set_value(door, kDoorLocked, locked); });
}

// Puts the player in place for the boat scene and raises the stage from 14 to 15. As
// run_ferry_room tests for exactly 14, this setup happens once.
void start_boat_scene(Frames& frames) {
    Sprite& reference = reference_object(frames);
    set_value(reference, kReferenceCameraHeld, 1);
    set_value(reference, kReferenceRoomScene, 1);
    set_string(reference, kReferenceStrAutoplay, "null");
    set_string(reference, kReferenceStrSongRequest, "");
    call_routine(frames, kFreezePlayer);
    Sprite& robin = player_sprite(frames);
    set_value(robin, kRobinLand, 0);
    robin.set_animation("Stills");
    robin.force_frame(kStillsFrame);
    Sprite& player = player_controller(frames);
    // Written after the freeze routine, so these position, speed and cutscene values are the ones
    // that stand at the end of the setup.
    set_value(player, kMotherX, kBoatX);
    set_value(player, kMotherSpeed2, kBoatSpeed2);
    set_value(player, kMotherAir, 0);
    set_value(player, kMotherCutscene, 1);
    progress(frames).set(kVillage17, kBoatStage + 1);
    set_flag(frames, LevelFlag::kRoomScenes, true);
}

// The first call finds 0, places the key object and stores 1, so later ticks don't place a second
// one. They only go on checking whether the player has a key.
void run_go_ferrier(Frames& frames) {
    Store p = progress(frames);
    if (p.number(kGoFerrier) == 0.0) {
        p.set(kGoFerrier, 1);
        Sprite& key = spawn_at(frames, create_object_162, kFerryKeyX, 0, kLayerCollisions);
        set_value(key, kObject162Kind, kKindKey);
        set_value(key, kObject162KeyCarrierSpeed2, kFerryKeyCarrierSpeed2);
        set_value(key, kObject162KeyPlacedX, kFerryKeyPlacedX);
        set_value(key, kObject162KeyPlacedY, kFerryKeyPlacedY);
    }
    // Any key count above 0 opens all the doors, and this is repeated each tick while the count
    // stays there.
    if (value(reference_object(frames), kReferenceKeys) > 0) lock_doors(frames, 0);
}

// The stage test, the kBoatie request and the ferry key are independent steps. The key step comes
// last, so if the doors are locked in a tick in which the player already has a key, they end that
// tick unlocked.
void run_ferry_room(Frames& frames) {
    if (story_stage(frames) == kBoatStage) start_boat_scene(frames);
    Store w = working(frames);
    if (w.has(kBoatie)) {
        w.remove(kBoatie);
        call_load_scene_scripts_1(frames, "myron_boat2");
        call_start_cutscene(frames, 1);
        lock_doors(frames, 1);
        start_boat_engine_sound(frames);
    }
    if (progress(frames).has(kGoFerrier)) run_go_ferrier(frames);
}

void show_stars(Frames& frames) {
    spawn_at(frames, create_Effects, kStarsX, kStarsY, kLayerSprites).set_animation("Stars");
}

// Changes every mechanic sprite, whatever NPC is selected, as the sprites are not part of the NPC
// selection.
void show_mechanics(Frames& frames, int frame) {
    each_instance(frames, kMechanicList, [&](Sprite& m) {
        m.set_animation("Stills");
        m.force_frame(frame);
    });
}

void set_up_stunned_mechanic(Frames& frames, Sprite& npc, Sprite& mechanic) {
    if (!in_range(story_stage(frames), kLandedStage, kStunnedUntilStage)) return;
    // With 0 he can't be marked as hit by update_mechanic_stomp, which looks for a value that is
    // neither 1 nor 0.
    set_value(npc, kNpcStompable, 0);
    mechanic.set_animation("Stills");
    mechanic.force_frame(2);
    show_stars(frames);
}

void land_on_mechanic(Frames& frames, const FrameObject& landed_on) {
    // Raising the stage to 23 makes the "past" test in update_mechanic_scene false from the next
    // tick on, so the landing is handled once.
    progress(frames).set(kVillage17, kLandedStage);
    call_release_player_all_npc(frames);
    set_value(player_controller(frames), kMotherY, landed_on.get_box_edge(1));
}

// Each mechanic sprite follows the NPC of its place in the selection,
// counted round, at twice its image scaled as the NPC is; an NPC whose
// "width" or "height" is 0 leaves that size as it is.
void place_mechanic_sprites(Frames& frames) {
    // Relies on the caller having narrowed this list to the mechanic NPCs; on the full list the
    // sprites could follow other characters.
    ObjectList& npcs = frames.list(kNpcList);
    int i = 0;
    each_instance(frames, kMechanicList, [&](Sprite& mechanic) {
        const Sprite& npc = static_cast<const Sprite&>(*npcs.get_nth_selected(i++));
        mechanic.set_position(npc.get_x(), npc.get_y());
    });
    // Each pass starts again at the first selected NPC, so a sprite takes position, width and
    // height from the same one.
    i = 0;
    each_instance(frames, kMechanicList, [&](Sprite& mechanic) {
        const Sprite& npc = static_cast<const Sprite&>(*npcs.get_nth_selected(i++));
        // The NPC's present width over its base width. With 50 over 100 the scale is 0.5, and an
        // image 32 wide becomes 32 * 2 * 0.5 = 32, then multiplied by the direction, so -1 gives
        // -32.
        const float scale = event_div_single(npc.get_scaled_width(), value(npc, kNpcWidth));
        set_width(mechanic, static_cast<float>(mechanic.get_image_width()) * 2.0f * scale *
                                static_cast<float>(value(npc, kNpcDirection)));
    });
    i = 0;
    each_instance(frames, kMechanicList, [&](Sprite& mechanic) {
        const Sprite& npc = static_cast<const Sprite&>(*npcs.get_nth_selected(i++));
        const float scale = event_div_single(npc.get_scaled_height(), value(npc, kNpcHeight));
        set_height(mechanic, static_cast<float>(mechanic.get_image_height()) * 2.0f * scale);
    });
}

// On the mechanic NPCs.
void update_mechanic_stomp(Frames& frames) {
    ObjectList& npcs = frames.list(kNpcList);
    each_selected(npcs, [](Sprite& npc) {
        const double stompable = value(npc, kNpcStompable);
        if (stompable != 1 && stompable != 0) set_value(npc, kNpcVariable, kHit);
    });
    narrow(frames, kNpcList,
           [](const Sprite& n) { return value(n, kNpcStompable) == 1.0 && value(n, kNpcVariable) == kHit; }, [&] {
               each_selected(npcs, [](Sprite& npc) {
                   set_value(npc, kNpcStompable, 0);
                   // Has to be set here along with stompable 0; otherwise the landing step just
                   // below would match in this same tick, before he has left the ground.
                   set_value(npc, kNpcAir, 1);
                   set_value(npc, kNpcSpeed2, kSentUpSpeed2);
               });
               show_mechanics(frames, 1);
           });
    narrow(frames, kNpcList,
           [](const Sprite& n) {
               return value(n, kNpcStompable) == 0.0 && value(n, kNpcAir) == 0.0 && value(n, kNpcVariable) == kHit;
           },
           [&] {
               show_mechanics(frames, 2);
               show_stars(frames);
               // All the selected NPCs change state, but the thud is played once, at the first
               // one's x.
               const double x = npcs.first_selected()->get_x();
               call_play_sound_all_npc(frames, 13, 1.1, x, kThudDb);
               call_play_sound_all_npc(frames, 24, 2, x, kThudDb);
               set_value(camera(frames), kScrollShake, kCameraShake);
               each_selected(npcs, [](Sprite& npc) { set_value(npc, kNpcVariable, kDown); });
           });
}

// On entry it creates the NPC, which carries the state, and the sprite that is drawn over it.
// After that it handles the player's jump, and last it lets the sprite follow the NPC, so a new
// sprite is already placed on the first tick.
void update_mechanic_scene(Frames& frames) {
    if (room_entry(frames)) {
        Sprite& npc = spawn_at(frames, create_NPC, kMechanicX, kMechanicY, kLayerSprites);
        Sprite& mechanic = spawn_at(frames, create_N_Mechanic, kMechanicX, kMechanicY, kLayerSprites);
        set_value(npc, kNpcType, kMechanicType);
        set_value(npc, kNpcStompable, 1);
        set_up_stunned_mechanic(frames, npc, mechanic);
    }
    Sprite& player = player_controller(frames);
    // Ends for good once land_on_mechanic has stored stage 23, and needs the player to be beyond x
    // 1056.
    const bool past = story_stage(frames) < kLandedStage && value(player, kMotherX) > kJumpPast;
    // The player is frozen while still in the air; the marker keeps the routine from being called
    // again on each tick of the jump.
    if (once(frames, LevelMarker::kMechanicJumpFreeze, past && value(player, kMotherAir) != 0.0)) {
        call_routine(frames, kFreezePlayer);
    }
    if (past && value(player, kMotherStop) == 1.0) {
        // Looks through all NPCs and takes the first one the player overlaps, without testing its
        // type. With no overlap the landing is tried again on the next tick.
        const FrameObject* landed_on = first_instance_where<FrameObject>(
            frames, kNpcList, [&](const FrameObject& npc) { return player.overlaps(npc); });
        if (landed_on != nullptr) land_on_mechanic(frames, *landed_on);
    }
    // Both calls work on the NPC selection, so the narrowing has to surround them.
    narrow(frames, kNpcList, value_equals(kNpcType, kMechanicType), [&] {
        place_mechanic_sprites(frames);
        update_mechanic_stomp(frames);
    });
}

void run_mechanic_room(Frames& frames) {
    // From stage 25 on the mechanic is neither created on entry nor updated.
    if (story_stage(frames) < kLastMechanicStage) update_mechanic_scene(frames);
}

}  // namespace house_ferry_cpp

void run_house_ferry_room(Frames& frames) { house_ferry_cpp::run_ferry_room(frames); }
void run_house_mechanic_room(Frames& frames) { house_ferry_cpp::run_mechanic_room(frames); }
