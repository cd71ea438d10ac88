/*
 * Carries out small level routines that many events share: first-start setup, camera easing,
 * helicopter part placement, platform carrying, collection lookups, talk controllers, credit rows
 * and checkpoint requests. The functions prefixed run_ are mostly thin entries that test a Gate
 * and then call a body defined higher up, so a body called directly skips that test. Data passes
 * through three channels: the numbered routine parameters in frames.params, the key stores
 * (working, progress, settings), and the global counter and scratch values. Many bodies also act
 * on the object selection left by their caller or by an enclosing narrow, so calling them with
 * another selection changes which objects they touch.
 */
#include <array>
#include <cmath>
#include <string_view>

#include "audio/audio_manager.h"
#include "game/definitions/creators.h"
#include "game/definitions/named_variables.h"
#include "game/definitions/values/object117.h"
#include "game/definitions/values/object162.h"
#include "game/definitions/values/object175.h"
#include "game/definitions/values/object2.h"
#include "game/definitions/values/object210.h"
#include "game/definitions/values/object220.h"
#include "game/definitions/values/object233.h"
#include "game/definitions/values/object235.h"
#include "game/definitions/values/object265.h"
#include "game/definitions/values/object37.h"
#include "game/definitions/values/object69.h"
#include "game/definitions/values/object88.h"
#include "game/events/level/call_thunks.h"
#include "game/events/level/level_tick.h"
#include "game/events/level/routines.h"
#include "game/events/level/shared_routines.h"
#include "game/events/vocabulary/arrays.h"
#include "game/events/vocabulary/selection_steps.h"
#include "game/events/vocabulary/vocabulary.h"
#include "runtime/tick.h"

namespace shared_routines_cpp {

using Step = void (*)(Frames&);
// Zeroed together by reset_shockwood_walk_values; a key added here joins that reset and nothing
// else.
constexpr StoreKey kWalkCounters[] = {kBehave, kBehave2, kBehave3, kWalkWait, kWalkRandom};
// The first key stands for the whole set: init_tremor_keys tests only that one to decide whether
// the others need creating.
constexpr StoreKey kTremorKeys[] = {
    kTremors,       kTremorsWait,      kTremorsLast,    kTremorsJolts,
    kTremorsSeverity, kTremorsParticles, kTremorsPrevent,
};

// NPC values the forest walkers reset.
constexpr int kWalkerValues[] = {kNpcEnabled, kNpcMoving, kNpcFindPlayer};

// Helicopter.
constexpr double kHeliModeFlying = 13;
constexpr double kLowerArmLift = 155;
// Taken from the helicopter's x for arm 7 and added for arm 8, so with x at 600 the arms stand at
// 504 and 696.
constexpr double kLowerArmOffset = 96;

// The first start's overlay.
constexpr int kOverlayFrame = 23;

// A player carried into an obstacle is put back this far above.
constexpr double kSettleStep = 8;

// The audio channels of the music and the fixed sounds.
constexpr int kLockedChannels[] = {0, 49, 50, 51, 52, 58, 59, 60, 61, 62};

// The sample text: two words, typed at the start of the level.
constexpr const char* kSampleText = "Sample text.";

// ---------------------------------------------------------------------------
// Gates of the entries: flags that must all be set, and an area key that
// must be 1 where one is named.

struct Gate {
    // Only the first flag_count entries count. The remaining slots are zero-initialised and still
    // hold some LevelFlag value, so flag_count must match the number of flags listed in the
    // initialiser.
    std::array<LevelFlag, 4> flags;
    int flag_count;
    const StoreKey* area;
};

using F = LevelFlag;
constexpr Gate kSharedGate{{F::kSharedRoutines}, 1, nullptr};
constexpr Gate kShockwoodPlaceGate{{F::kLevelGroups, F::kGameplay, F::kCarverFight}, 3, &kShockwood};
// Leaves out the boss fight flag that the next gate has; update_heli_parts tests that flag itself.
constexpr Gate kWastelandHeliGate{{F::kLevelGroups, F::kGameplay}, 2, &kWasteland};
constexpr Gate kWastelandHeliPointsGate{{F::kLevelGroups, F::kGameplay, F::kHelicopterBossFight}, 3, &kWasteland};
constexpr Gate kWastelandFightGate{{F::kLevelGroups, F::kGameplay, F::kKibukaBossFight}, 3, &kWasteland};
constexpr Gate kMechanicsGate{{F::kLevelGroups, F::kGameplay, F::kLevelMechanics}, 3, nullptr};
constexpr Gate kPlayerGroupGate{{F::kLevelGroups, F::kGameplay, F::kPlayerMovement}, 3, nullptr};
constexpr Gate kCreditsInExtraGate{{F::kLevelGroups, F::kGameplay, F::kEndingSequence}, 3, &kSelectedExtra};
// Has no kLevelGroups flag. run_store_credit_row tests that flag before it calls the house entry,
// while a direct call of the house entry does without it.
constexpr Gate kCreditsInHouseGate{{F::kGameplay, F::kEndingSequence}, 2, nullptr};
constexpr Gate kSkipPromptGate{{F::kLevelGroups, F::kHud115}, 2, nullptr};
constexpr Gate kFinaleGate{{F::kLevelGroups, F::kGameplay, F::kLastBossFirstForm}, 3, &kFinale};
constexpr Gate kShockwoodBehaveGate{{F::kLevelGroups, F::kGameplay, F::kStealth}, 3, &kShockwood};

// Flags are tested in order and the first unset one closes the gate. The area key is read only
// after all flags have passed, and it must equal exactly 1; a null area means the gate applies in
// any area.
bool open(Frames& frames, const Gate& gate) {
    for (int i = 0; i < gate.flag_count; ++i) {
        if (!flag(frames, gate.flags[static_cast<std::size_t>(i)])) return false;
    }
    return gate.area == nullptr || working(frames).number(*gate.area) == 1.0;
}

// ---------------------------------------------------------------------------

void move_player_to(Frames& frames, double x, double y) { player_controller(frames).set_position(x, y); }

// Both strings must match exactly; the room is compared as text, so "25" alone does not count.
bool in_house_25(Frames& frames) {
    const Sprite& controller = level_controller(frames);
    return string(controller, kLevelControllerStrArea) == "house" && string(controller, kLevelControllerStrRoom) == "25+";
}

// The level controller's signal that makes the map look at its icons again.
constexpr double kMapIconsChanged = 1000;
// One more than the signal value, so right after the signal the current cell and the last cell
// differ.
constexpr double kMapIconsChangedCell = 1001;

}  // namespace shared_routines_cpp

// ---------------------------------------------------------------------------
// Bodies.

void start_level_first_time(Frames& frames) {
    using namespace shared_routines_cpp;
    Store w = working(frames);
    // The key's presence is the whole condition, and removing it at once makes every later call
    // return here until something sets the key again.
    if (!w.has(kFirstTime)) return;
    w.remove(kFirstTime);
    Sprite* overlay = create_Effects(0, 0);
    frames.add_instance(overlay, kLayerHud);
    overlay->set_animation("Default2");
    overlay->force_frame(kOverlayFrame);
    overlay->set_width(1280);
    overlay->set_height(720);
    set_value(*overlay, kEffectsOpacity, 140);
    set_value(*overlay, kEffectsType, -456);
    set_value(*overlay, kEffectsSubOpacity, 80);
    set_value(*overlay, kEffectsDontDestroy, 1);
    // Story progress is wiped only when the build switch equals the full game value; with any
    // other value the existing progress survives the first start.
    if (global(frames, kGlobalBuildSwitch) == kFullGameBuild) progress(frames).table().clear();
}

// The caller puts x times y of the wanted object into the global counter. The comparison is exact,
// so the product must come from the same unrounded coordinates. Objects that share a product are
// all reset: 200 by 300 and 300 by 200 both give 60000. Only kinds 0 and 13 are considered, one
// pass for each.
void reset_object162_by_position_key(Frames& frames) {
    using namespace shared_routines_cpp;
    const double key = global(frames, kGlobalCounter);
    for (double kind : {0.0, 13.0}) {
        narrow_each(
            frames, kObject162List,
            [&](const Sprite& o) { return value(o, kObject162Kind) == kind && o.exact_x * o.exact_y == key; },
            [](Sprite& o) { set_value(o, kObject162Locked, 0); });
    }
}

// The counterpart of the reset above, which clears the same lock value. Here the global counter
// holds a link id instead of a position product, and only kind 13 is matched.
void mark_object162_by_id(Frames& frames) {
    using namespace shared_routines_cpp;
    const double id = global(frames, kGlobalCounter);
    narrow_each(
        frames, kObject162List, [&](const Sprite& o) { return value(o, kObject162Kind) == 13.0 && value(o, kObject162LinkId) == id; },
        [](Sprite& o) {
            // The object's own alpha is passed back in, so the tint changes the colour but not the
            // transparency.
            o.blend_color.set(255, 87, 87, o.blend_color.a);
            set_value(o, kObject162Locked, 1);
        });
}

// Nothing moves until the mode has reached 13, so lower modes leave the parts where other code put
// them. The body then follows on each call, while the lower arms follow only at a tilt of 0 or
// more.
void update_heli_parts(Frames& frames) {
    using namespace shared_routines_cpp;
    if (!flag(frames, LevelFlag::kHelicopterBossFight) || working(frames).number(kHeliMode) < kHeliModeFlying) return;
    place_heli_body(frames);
    if (working(frames).number(kHeliTilt) >= 0) place_heli_lower_arms(frames);
}

// Sets the height and the stored part angle; the body's x is left as it is.
void place_heli_body(Frames& frames) {
    using namespace shared_routines_cpp;
    narrow_each(
        frames, kPartList, [](const Sprite& o) { return value(o, kPartKind) == kHeliBody; },
        [&](Sprite& o) {
            o.set_y(working(frames).number(kHeliY));
            set_value(o, kPartAngle, -18);
        });
}

// Three passes over the parts: the first gives both arms their common height, the other two set
// the side and angle of one arm each. With the helicopter's y at 300 both arms stand at 455.
void place_heli_lower_arms(Frames& frames) {
    using namespace shared_routines_cpp;
    Store w = working(frames);
    // The range includes both ends, so this relies on no other part kind having a number between
    // those of the two arms.
    narrow_each(
        frames, kPartList, [](const Sprite& o) { return in_range(value(o, kPartKind), kHeliLowerArm7, kHeliLowerArm8); },
        [&](Sprite& o) { o.set_y(w.number(kHeliY) + kLowerArmLift); });
    narrow_each(
        frames, kPartList, [](const Sprite& o) { return value(o, kPartKind) == kHeliLowerArm7; },
        [&](Sprite& o) {
            o.set_x(w.number(kHeliX) - kLowerArmOffset);
            o.set_angle(65);
        });
    narrow_each(
        frames, kPartList, [](const Sprite& o) { return value(o, kPartKind) == kHeliLowerArm8; },
        [&](Sprite& o) {
            o.set_angle(10);
            o.set_x(w.number(kHeliX) + kLowerArmOffset);
        });
}

// Each call covers the fraction frame_delta times 10 of the remaining distance, so the camera
// slows as it gets near. With a frame_delta of 0.02 that is a fifth: a gap of 100 pixels shrinks
// to 80, then to 64.
void ease_camera_to_marker(Frames& frames) {
    using namespace shared_routines_cpp;
    narrow(
        frames, kPartList, [](const Sprite& o) { return value(o, kCarverPartKind) == kCarverMainBody; },
        [&] {
            // Dereferenced without a null check, so it depends on this body running only when a
            // main body part was selected.
            const FrameObject& target = *frames.list(kPartList).first_selected();
            Sprite& cam = camera(frames);
            cam.set_position(cam.exact_x + (target.exact_x - cam.exact_x) * frame_delta * 10,
                             cam.exact_y + (target.exact_y - cam.exact_y) * frame_delta * 10);
            // The scroll values take the eased position before the clamps below, so near an edge
            // they can differ from where the camera finally stands.
            set_value(cam, kScrollX, cam.exact_x);
            set_value(cam, kScrollY, cam.exact_y);
            set_value(cam, kScrollSkipRoom, 1);
            // The far edge is applied before the near one on each axis, so the left and top limits
            // win if the limits cross: with right at 500 and left at 640 the camera ends at 640.
            if (cam.exact_x >= value(cam, kScrollRight)) cam.set_x(value(cam, kScrollRight));
            if (value(cam, kScrollLeft) > cam.exact_x) cam.set_x(value(cam, kScrollLeft));
            if (cam.exact_y >= value(cam, kScrollBottom)) cam.set_y(value(cam, kScrollBottom));
            if (value(cam, kScrollTop) > cam.exact_y) cam.set_y(value(cam, kScrollTop));
        });
}

// Clears the counters in the working store once, then the three NPC values on the currently
// selected NPCs only. A caller must therefore narrow the NPC list first, as shockwood_behave_step
// does.
void reset_shockwood_walk_values(Frames& frames) {
    using namespace shared_routines_cpp;
    Store w = working(frames);
    for (StoreKey k : kWalkCounters) w.set(k, 0);
    w.set(kSpawnCount, 150 + random(50));
    each_selected(frames.list(kNpcList), [](Sprite& npc) {
        for (int k : kWalkerValues) set_value(npc, k, 0);
    });
    // A value still above 0 is kept, so repeated resets do not extend it; only 0 or less is raised
    // to 600.
    if (w.number(kNoHide) <= 0) w.set(kNoHide, 600);
}

// Works as a floor at 0: a stored -3 becomes 0, while 0 and positive values are not touched.
void clear_negative_object69_value16(Frames& frames) {
    using namespace shared_routines_cpp;
    narrow_each(
        frames, kPartList, [](const Sprite& o) { return value(o, kPartValue16) < 0; },
        [](Sprite& o) { set_value(o, kPartValue16, 0); });
}

// The angle is the sum of numbers 4 and 6 and the member's own ring angle; the radius is number 5
// plus the member's own. With the centre at 400, 300, an angle sum of 90 and a radius sum of 80,
// the member lands at 400, 380.
void arrange_object69_ring(Frames& frames) {
    using namespace shared_routines_cpp;
    const RoutineParameters& p = frames.params;
    narrow(
        frames, kPartList, [&](const Sprite& o) { return value(o, kPartKind) == p.number(1); },
        [&] {
            each_selected(frames.list(kPartList), [](Sprite& o) { o.set_visible(true); });
            each_selected(frames.list(kPartList), [&](Sprite& o) {
                const double a = p.number(4) + p.number(6) + value(o, kPartRingAngle);
                const double r = p.number(5) + value(o, kPartRingRadius);
                o.set_position(p.number(2) + r * cos_degrees(a), p.number(3) + r * sin_degrees(a));
            });
            // Has to stay inside this narrowed body, because the turn acts on whatever parts are
            // selected.
            turn_object69_ring(frames);
        });
}

// Number 4 of -1 turns each member to its own angle (value 9).
void turn_object69_ring(Frames& frames) {
    using namespace shared_routines_cpp;
    // A member with a stored angle of 30 is set to 75 for a turn of 45, and to 30 for a turn of
    // -1.
    const double turn = frames.params.number(4);
    each_selected(frames.list(kPartList), [&](Sprite& o) {
        o.set_angle(static_cast<float>(value(o, kPartAngle) + (turn != -1 ? turn : 0.0)));
    });
}

// Expects the counter, scratch 3 and the helper's found value to be 0 on entry;
// run_read_array_cell clears them. The counter rises before each read, so rows are read from 1,
// and it stops on the first match. Looking for 7 in rows 5, 7, 9 leaves the counter at 2 with
// found set. Without a match the counter ends at the row count and found stays 0, so found must be
// checked before the counter is used as a row.
void find_collection_item(Frames& frames) {
    using namespace shared_routines_cpp;
    const Array* collection = first_array(frames, kCollectionList);
    // A level without the collection counts as zero rows, which skips the loop and leaves the
    // cleared results standing.
    const int rows = collection == nullptr ? 0 : collection->y_size;
    const double item = frames.params.number(1);
    for (int i = 0; i < rows && global(frames, kGlobalScratch3) == 0.0; ++i) {
        add_global(frames, kGlobalCounter, 1);
        if (array_cell(collection, kCollectionItemColumn, double_to_int(global(frames, kGlobalCounter)))
                .equals_double(item)) {
            set_value(input_helper(frames), kInputHelperFound, 1);
            set_global(frames, kGlobalScratch3, 1);
        }
    }
}

// Unlike find_collection_item it clears its own results and goes through all rows without stopping
// at a match. Looking for 7 in rows 5, 7, 7 gives a count of 2 and leaves the counter at 3.
void count_table_rows(Frames& frames) {
    Sprite& helper = input_helper(frames);
    // Cleared before the table is looked up, so a missing table reports 0 and not the count of an
    // earlier call.
    set_value(helper, kInputHelperKeysHeld, 0);
    set_global(frames, kGlobalCounter, 0);
    // Array lists hold no default instance and the level makes none of
    // this one: without the table there is nothing to count.
    const Array* collection = first_array(frames, kCollectionList);
    if (collection == nullptr) return;
    const double item = frames.params.number(1);
    for (int i = 0; i < collection->y_size; ++i) {
        add_global(frames, kGlobalCounter, 1);
        const int row = double_to_int(global(frames, kGlobalCounter));
        if (array_cell(collection, kCollectionItemColumn, row).equals_double(item)) {
            add_value(helper, kInputHelperKeysHeld, 1);
        }
    }
}

// Moves the player by the difference between the platform's position now and the one in scratch 7
// and 19, which must be filled beforehand. With scratch 7 at 200 and the platform at 210, a player
// at x 500 goes to 510. The platform used is the first selected one that is both moving and
// carrying.
void carry_player_on_platform(Frames& frames) {
    using namespace shared_routines_cpp;
    narrow(
        frames, kPlatformList,
        [](const Sprite& o) { return value(o, kPlatformMoving) == 1.0 && value(o, kPlatformCarries) == 1.0; },
        [&] {
            Sprite& player = player_controller(frames);
            if (value(player, kMotherSpeed2) < 0) return;
            const FrameObject& platform = *frames.list(kPlatformList).first_selected();
            // The position is kept before the move, since undo_platform_carry reads these two
            // globals to go back. Nothing between here and the overlap check may reuse them.
            set_global(frames, kGlobalCounter, value(player, kMotherX));
            set_global(frames, kGlobalScratch3, value(player, kMotherY));
            move_player_to(frames, player.exact_x + (platform.exact_x - global(frames, kGlobalScratch7)),
                           player.exact_y + (platform.exact_y - global(frames, kGlobalScratch19)));
            // The stored position must follow the controller, because settle_after_platform_carry
            // places the player from these values.
            set_value(player, kMotherX, player.exact_x);
            set_value(player, kMotherY, player.exact_y);
            check_platform_overlap(frames);
        });
}

// Runs after the player has been moved, so the test is made at the new place; one overlapping
// obstacle is enough to take the whole carry back, on both axes.
void check_platform_overlap(Frames& frames) {
    using namespace shared_routines_cpp;
    const Sprite& player = player_controller(frames);
    select_where(
        frames, kGroupObstacles, [&](const Sprite& o) { return player.overlaps(o); },
        [&] { undo_platform_carry(frames); });
}

// Back to the position kept before the carry, rounded, and 8 pixels up.
void undo_platform_carry(Frames& frames) {
    using namespace shared_routines_cpp;
    Sprite& player = player_controller(frames);
    move_player_to(frames, round_half_up(global(frames, kGlobalCounter)),
                   round_half_up(global(frames, kGlobalScratch3)));
    // The stored position gets the unrounded values while the controller stands on whole pixels,
    // so no fraction is lost. A kept y of 200.6 puts the controller at 201 and, after the lift
    // below, at 193, with 200.6 still stored.
    set_value(player, kMotherX, global(frames, kGlobalCounter));
    set_value(player, kMotherY, global(frames, kGlobalScratch3));
    player.set_y(player.exact_y - kSettleStep);
    settle_after_platform_carry(frames);
}

// The lift of 8 pixels made by the caller serves as a probe, since the final place comes from the
// stored position. If the lifted player is clear, a stored y of 200.6 puts him back at 201; if he
// still overlaps an obstacle, 8 is added first and he ends at 209.
void settle_after_platform_carry(Frames& frames) {
    using namespace shared_routines_cpp;
    Sprite& player = player_controller(frames);
    if (overlaps_obstacle(frames, player)) add_value(player, kMotherY, kSettleStep);
    move_player_to(frames, round_half_up(value(player, kMotherX)), round_half_up(value(player, kMotherY)));
}

// Differs from return_to_title_menu in two ways: it switches developer mode off, and it sets the
// load mode to 0 where the other asks for the title menu.
void back_to_title(Frames& frames) {
    frames.next_frame = kFrameIndexStart;
    set_global(frames, kGlobalDeveloperMode, 0);
    set_global(frames, kGlobalLoadMode, 0);
    set_global(frames, kGlobalClearedAtRoomStart, 0);
}

void return_to_title_menu(Frames& frames) {
    set_global(frames, kGlobalLoadMode, kLoadToTitleMenu);
    set_global(frames, kGlobalClearedAtRoomStart, 0);
    frames.next_frame = kFrameIndexStart;
}

// Pairs by order: the nth selected controller is compared with the nth selected actor and stays
// selected only if it carries that actor's id. With controllers for actors 1 and 2 and selected
// actors 1 and 3, only the first gets the text. Both selections must therefore be in the same
// order.
void select_talk_controller(Frames& frames) {
    using namespace shared_routines_cpp;
    SelectionScope scope(frames.selection_stack, frames.list(kMarkerList));
    ObjectList& controllers = frames.list(kMarkerList);
    SelectedCursor actors(frames.list(kDemoList));
    int n = 0;
    // The index advances for dropped controllers too, so removing one does not shift the pairing
    // of those after it.
    for (SelectionIterator it(controllers); !it.done(); it.advance(), ++n) {
        // A controller without an actor to pair with gets no text.
        const FrameObject* actor = actors.nth(n);
        if (actor == nullptr || value(*it.current(), kTalkControllerActor) != value(*actor, kDemoId)) it.unlink_current();
    }
    const std::string text = frames.params.string(1);
    each_selected(frames.list(kMarkerList), [&](Sprite& controller) { set_string(controller, kMarkerStrCommand, text); });
}

namespace shared_routines_cpp {

// A talk controller for the actor, standing where it stands.
void create_actor_talk_controller(Frames& frames, const FrameObject& actor, const std::string& talk) {
    Sprite& controller = spawn_at(frames, create_object_235, actor.exact_x, actor.exact_y, kLayerCollisions);
    set_value(controller, kMarkerKind, kTalkTrigger);
    // The actor's id is the link that select_talk_controller compares later; without it the
    // controller could not be matched to its actor.
    set_value(controller, kTalkControllerActor, value(actor, kDemoId));
    set_string(controller, kMarkerStrCommand, talk);
}

}  // namespace shared_routines_cpp

// The working key holds the number of the last row written and rises before the write, so from 0
// the first row is 1. Parameters 1 to 6 go to the columns of the same numbers.
void store_credit_row(Frames& frames) {
    using namespace shared_routines_cpp;
    working(frames).add(kCreditCreate, 1);
    Array* credits = first_array(frames, kCreditsList);
    const int row = double_to_int(working(frames).number(kCreditCreate));
    for (int k = 1; k <= 6; ++k) set_array_cell(credits, k, row, frames.params.number(k));
}

void show_skip_prompt(Frames& frames) {
    using namespace shared_routines_cpp;
    // The key's presence alone blocks the prompt, whatever value it holds.
    if (working(frames).has(kPreventingFinalSkip)) return;
    // The position is measured from the reference object: with a play area of 1280 by 720 and the
    // reference at 0, 0 the prompt is made at 1430, 696.
    const Sprite& reference = reference_object(frames);
    Sprite* prompt = create_object_220(double_to_int(global(frames, kGlobalPlayWidth) + reference.exact_x + 150),
                                       double_to_int(global(frames, kGlobalPlayHeight) + reference.exact_y - 24));
    frames.add_instance(prompt, 9);
    prompt->set_animation("Skip");
    set_value(*prompt, kHudItemViewWidth, global(frames, kGlobalViewWidth));
    set_value(*prompt, kHudItemKind, 19);
}

// A negative value switches the reset off. Otherwise the narrowing to seekers decides which NPCs
// are cleared, but the counters in the working store are common to all of them.
void shockwood_behave_step(Frames& frames) {
    using namespace shared_routines_cpp;
    if (working(frames).number(kBehave) < 0) return;
    narrow(
        frames, kNpcList, [](const Sprite& npc) { return value(npc, kNpcType) == kStealthSeeker; },
        [&] { reset_shockwood_walk_values(frames); });
}

// The writer comes in as a function pointer, so both frames can share this sequence and still save
// in their own way.
void update_checkpoint_group(Frames& frames, void (*save_checkpoint)(Frames&)) {
    using namespace shared_routines_cpp;
    const Store work = working(frames);
    if (work.has(kMakeCheckpoint)) {
        // Removed before the save runs, so one request gives one save, with no retry on the next
        // call.
        work.remove(kMakeCheckpoint);
        save_checkpoint(frames);
        // Set after the writer returns and whatever its outcome, since the callback gives no
        // result back.
        set_global(frames, kGlobalSaveSlot, -1);
    }
    const std::string& icons = progress(frames).text(kMapIcons);
    // The working copy remembers the text last seen, so the signal is raised once per change and
    // not on each call.
    if (icons != work.text(kMapIcons2)) {
        work.set_text(kMapIcons2, icons);
        Sprite& controller = level_controller(frames);
        Value& cell = value_cell(controller, kLevelControllerMapCell);
        cell.reset();
        cell.set_number(kMapIconsChanged);
        set_value(controller, kLevelControllerLastCell, kMapIconsChangedCell);
    }
    work.insert(kBaseFxVolume, 9);
    settings(frames).insert(kSetting3, 9);
    // The setting is the source and this copy comes last, so a changed setting reaches the working
    // value on the next call, and a value written only to the working key is replaced.
    work.set(kBaseFxVolume, settings(frames).number(kSetting3));
}

// A slot below 0 stands for the checkpoint file, so -1 here never touches a numbered save.
void update_checkpoint_and_map_icons(Frames& frames) {
    update_checkpoint_group(frames, [](Frames& f) { call_save_game_level(f, -1); });
}

// If the first key exists the whole set is taken as present and its values are kept. A key newly
// added to the list is therefore not created in a progress that already has the first one.
void init_tremor_keys(Frames& frames) {
    using namespace shared_routines_cpp;
    Store p = progress(frames);
    if (p.has(kTremorKeys[0])) return;
    for (StoreKey k : kTremorKeys) p.insert(k, 0);
}

// The parameter is unused because the lock is set on the audio manager, not on the frame.
void lock_level_channels(Frames&) {
    for (int channel : shared_routines_cpp::kLockedChannels) AudioManager::set_channel_locked(channel, true);
}

void create_sample_text_object(Frames& frames) {
    using namespace shared_routines_cpp;
    Sprite* sample = create_object_88(400, 200);
    frames.add_instance(sample, 8);
    // The negative id keeps this object out of reset_object88_states_all, which closes boxes with
    // an id of 0 or more.
    set_value(*sample, kTextId, -2);
    Sprite& reference = reference_object(frames);
    // The typing routine takes no arguments here: its input goes through the reference object and
    // its result is read back from there, so the source must be set before the call and the glyph
    // list read after it.
    set_string(reference, kReferenceStrTextSource, kSampleText);
    call_routine(frames, kTypeWholeTextLevel);
    set_string(*sample, 0, string(reference, kReferenceStrGlyphList));
}

// ---------------------------------------------------------------------------
// Entries.

void run_select_talk_controller(Frames& frames) {
    if (shared_routines_cpp::open(frames, shared_routines_cpp::kSharedGate)) select_talk_controller(frames);
}

void run_give_actor_talk(Frames& frames) {
    using namespace shared_routines_cpp;
    // Null when no actor is selected, in which case no controller is made.
    const FrameObject* actor = frames.list(kDemoList).first_selected();
    if (open(frames, kSharedGate) && actor != nullptr) create_actor_talk_controller(frames, *actor, frames.params.string(1));
}

void give_actor_talk_controller(Frames& frames, const FrameObject& actor, const std::string& talk) {
    using namespace shared_routines_cpp;
    if (open(frames, kSharedGate)) create_actor_talk_controller(frames, actor, talk);
}

void run_move_object175(Frames& frames) {
    if (shared_routines_cpp::open(frames, shared_routines_cpp::kSharedGate)) carry_player_on_platform(frames);
}

void run_shockwood_place_objects(Frames& frames) {
    if (shared_routines_cpp::open(frames, shared_routines_cpp::kShockwoodPlaceGate)) ease_camera_to_marker(frames);
}

void run_wasteland_heli_step(Frames& frames) {
    if (shared_routines_cpp::open(frames, shared_routines_cpp::kWastelandHeliGate)) update_heli_parts(frames);
}

void run_wasteland_heli_points(Frames& frames) {
    if (shared_routines_cpp::open(frames, shared_routines_cpp::kWastelandHeliPointsGate)) build_helicopter(frames);
}

void run_wasteland_routine_a(Frames& frames) {
    if (shared_routines_cpp::open(frames, shared_routines_cpp::kWastelandFightGate)) reset_wasteland_parts(frames);
}

void run_wasteland_routine_b(Frames& frames) {
    if (shared_routines_cpp::open(frames, shared_routines_cpp::kWastelandFightGate)) reset_wasteland_moves(frames);
}

void run_wasteland_routine_c(Frames& frames) {
    if (shared_routines_cpp::open(frames, shared_routines_cpp::kWastelandFightGate)) reset_wasteland_arms(frames);
}

void run_read_array_cell(Frames& frames) {
    using namespace shared_routines_cpp;
    // With the gate closed the results of an earlier lookup stay in place, because the clearing
    // below is skipped too.
    if (!open(frames, kSharedGate)) return;
    set_value(input_helper(frames), kInputHelperFound, 0);
    set_global(frames, kGlobalScratch3, 0);
    set_global(frames, kGlobalCounter, 0);
    find_collection_item(frames);
}

void run_count_table_rows(Frames& frames) {
    if (shared_routines_cpp::open(frames, shared_routines_cpp::kSharedGate)) count_table_rows(frames);
}

void run_mechanics_routine_a(Frames& frames) {
    if (shared_routines_cpp::open(frames, shared_routines_cpp::kMechanicsGate)) mark_object162_by_id(frames);
}

void run_player_group_routine(Frames& frames) {
    if (shared_routines_cpp::open(frames, shared_routines_cpp::kPlayerGroupGate)) {
        reset_object162_by_position_key(frames);
    }
}

// Two definitions, each adding a row when its gate is open.
void run_store_credit_row(Frames& frames) {
    using namespace shared_routines_cpp;
    // Both paths write the same six parameters, so if both gates are open two equal rows are
    // added, the house one first.
    if (flag(frames, LevelFlag::kLevelGroups)) run_store_credit_row_in_house(frames);
    if (open(frames, kCreditsInExtraGate)) store_credit_row(frames);
}

void run_store_credit_row_in_house(Frames& frames) {
    using namespace shared_routines_cpp;
    if (open(frames, kCreditsInHouseGate) && in_house_25(frames)) store_credit_row(frames);
}

void run_show_skip_prompt(Frames& frames) {
    using namespace shared_routines_cpp;
    // The working key is tested outside the gate because a gate can only ask for an area key equal
    // to 1, not for the absence of a key.
    if (open(frames, kSkipPromptGate) && !working(frames).has(kMenusOff)) show_skip_prompt(frames);
}

void run_finale_routine_a(Frames& frames) {
    if (shared_routines_cpp::open(frames, shared_routines_cpp::kFinaleGate)) finale_routine_a(frames);
}

void run_shockwood_behave_step(Frames& frames) {
    if (shared_routines_cpp::open(frames, shared_routines_cpp::kShockwoodBehaveGate)) shockwood_behave_step(frames);
}

void close_dialogue_box(FrameObject& box) {
    set_value(box, kTextCloseCountdown, 10);
    set_value(box, kTextHiddenLetters, 2);
    set_value(box, kTextNextLine, 0);
}

void reset_object88_states_all(Frames& frames) {
    if (!flag(frames, LevelFlag::kSharedRoutines)) {
        return;
    }
    // Goes through all instances and not the selection, so the caller's narrowing does not limit
    // which boxes close.
    each_instance(frames, kTextList, [](FrameObject& box) {
        if (value(box, kTextId) >= 0) close_dialogue_box(box);
    });
}

void show_hide_flagged_effects(Frames& frames) {
    // Showing comes before hiding, so an effect with both flags at 1 ends up invisible; swapping
    // the two lines would reverse that.
    narrow_each(frames, kEffectsList, value_equals(kEffectsVariable4, 1), [](Sprite& e) { e.set_visible(true); });
    narrow_each(frames, kEffectsList, value_equals(kEffectsVariable3, 1), [](Sprite& e) { e.set_visible(false); });
}

void wrap_overlay_angles(Frames& frames) {
    each_selected<PatternBackdrop>(frames.list(kObject210List), [](PatternBackdrop& o) {
        // Takes off one full turn per call: 360 becomes 0 and 370 becomes 10, while 800 needs two
        // calls to reach 80. Negative angles are left alone.
        if (value(o, kObject210PatternAngle) >= 360) add_value(o, kObject210PatternAngle, -360);
    });
}
