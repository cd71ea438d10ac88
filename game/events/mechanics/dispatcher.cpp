// update_level_mechanics: the per-tick group of the room mechanics. Its
// steps run in a fixed order, which the mechanics rely on: a request that a
// step raises in the working store is seen by the steps after it in this
// tick and by those before it in the next, until the step that removes it.
//
// Most steps narrow the placed mechanics (Object162) to one kind and hand
// them to that kind's child, once for the whole selection or once per
// instance. Every step starts from the full lists and gives them back as
// it found them.
#include <iterator>

#include "game/definitions/values/object162.h"
#include "game/definitions/values/object212.h"
#include "game/definitions/values/object226.h"
#include "game/definitions/values/object241.h"
#include "game/events/mechanics/children.h"

namespace mechanics_dispatcher_cpp {

using Step = void (*)(Frames&);
using GroupChild = void (*)(Frames&);
using InstanceChild = void (*)(Frames&, Sprite&);
// An action on every selected instance before the step's child runs.
using Action = void (*)(Frames&, Sprite&);

// ---------------------------------------------------------------------------
// Steps over the placed mechanics of one kind.

// Once for the selection of the kind, when there is one; the action first
// acts on every selected instance.
template <int Kind, GroupChild Child, Action Prepare = nullptr>
void once_for_kind(Frames& frames) {
    // The child gets no instance, only the narrowed selection, so it must walk the selected
    // objects, as update_cycling_lights does with each_selected. Kind, child and action are
    // template arguments, which makes each instantiation a plain function that fits the Step
    // table.
    narrow(frames, kObject162List, value_equals(kObject162Kind, Kind), [&] {
        // Steps without an action have Prepare at nullptr; if constexpr leaves the call out at
        // compile time, so no null pointer is called.
        if constexpr (Prepare != nullptr) {
            each_selected(mechanics_list(frames), [&](Sprite& o) { Prepare(frames, o); });
        }
        // Runs after the action has reached the whole selection. In step 30, for example, every
        // kObject162BlowBlockMoved is already 0 when update_blow_doors starts, so one it finds set
        // was set during its own run.
        Child(frames);
    });
}

// Once per instance of the kind, in selection order.
template <int Kind, InstanceChild Child>
void each_of_kind(Frames& frames) {
    narrow_each_counted(frames, kObject162List, value_equals(kObject162Kind, Kind),
                        [&](Sprite& o) { Child(frames, o); });
}

// The action alone on every instance of the kind.
template <int Kind, Action Act>
void act_on_kind(Frames& frames) {
    // With no child to follow, this suits work that must stand before or after another step of its
    // own, such as step 57 after step 56.
    narrow_each(frames, kObject162List, value_equals(kObject162Kind, Kind), [&](Sprite& o) { Act(frames, o); });
}

// The first-tick steps: once per instance in that set-up state.
template <int State, InstanceChild Child>
void each_in_setup_state(Frames& frames) {
    // The test reads the set-up state afresh, so an object that step 1 leaves in kSetupNumbered is
    // picked up by step 2 in the same tick. Kinds play no part here.
    narrow_each_counted(frames, kObject162List, value_equals(kObject162Setup, State),
                        [&](Sprite& o) { Child(frames, o); });
}

// The unnamed Frames parameter is there only to fit the Action signature, which lets this serve
// both alone (step 3) and ahead of a child (steps 25 and 27).
void move_to_back(Frames&, Sprite& o) { o.move_to_back(); }
void use_box_collisions(Frames&, Sprite& o) { o.set_collision_mode(2); }

// ---------------------------------------------------------------------------
// Steps on working-store requests.

template <const StoreKey& Key>
void remove_request(Frames& frames) {
    // Runs without testing for the key. Placed ahead of the steps that may raise the request, it
    // gives the request a life of one tick: a kLiftedBoxKey raised in step 7 lasts until step 6 of
    // the next tick.
    working(frames).remove(Key);
}

// Key is bound by reference as a template argument, so it has to be an object with static storage,
// not a key built at run time.
template <const StoreKey& Key, GroupChild Child>
void when_requested(Frames& frames) {
    // The request is only tested, not removed. The child or another step has to remove it, or the
    // child runs again next tick.
    if (working(frames).has(Key)) {
        Child(frames);
    }
}

// A request played as sounds: panned at the number under the key, or not
// panned; removed after the sounds, or before them.
struct RequestSound {
    double sample;
    double frequency;
    double volume_db;
    int channel;  // counted from 1; 0: any channel
};
// Each entry is a template argument of play_request, so every request gets a step function of its
// own while the playing code is written once.
struct SoundRequest {
    const StoreKey* key;
    // When false, the number stored under the key is not read and the sounds are given position 0.
    bool panned;
    bool removed_first;
    // Room for two sounds. An entry with one leaves the second zero-filled, and a third sound
    // needs a larger array.
    RequestSound sounds[2];
    // Must match the sounds filled in: too low drops the last one, while 2 with a single sound
    // filled in would also play sample 0 on any channel.
    int sound_count;
};

constexpr SoundRequest kDoorOpenerSound{&kDoorOpener, true, false, {{23, 1.2, 0, 0}}, 1};
constexpr SoundRequest kDoorOpener3Sound{&kDoorOpener3, true, false, {{23, 1.5, 0, 0}}, 1};
constexpr SoundRequest kDoorOpener2Sound{&kDoorOpener2, true, false, {{12, 0.8, 0, 0}}, 1};
// Both sounds share the position stored under the key but have fixed channels, 51 for the first
// and 50 for the second.
constexpr SoundRequest kRedBlockDeathSound{&kRedBlockDeath, true, false, {{23, 1.1, 0, 51}, {63, 0.5, -2, 50}}, 2};
constexpr SoundRequest kMovedBlowBlockSound{&kMovedBlowBlock, true, false, {{23, 1.2, 0, 0}}, 1};
// This entry has no line of its own in kSteps; battery_sound plays it, and only when its timer
// fires.
constexpr SoundRequest kBatteriedElecSound{&kBatteriedElec, true, false, {{83, 2.0, -6, 0}}, 1};
// The one entry removed before its sounds, so the key is already gone from the store while they
// are being started.
constexpr SoundRequest kGenOnSound{&kGenOn, false, true, {{41, 1.6, 0, 0}, {83, 1.1, 0, 0}}, 2};
constexpr SoundRequest kGenOffSound{&kGenOff, false, false, {{41, 0.7, 0, 0}}, 1};

template <const SoundRequest& Request>
void play_request(Frames& frames) {
    const Store store = working(frames);
    const StoreKey key = *Request.key;
    if (!store.has(key)) {
        return;
    }
    // Read before any removal, since the number goes with the key. A stored 320 is passed as the
    // position of every sound in the entry.
    const double x = Request.panned ? store.number(key) : 0;
    if (Request.removed_first) {
        store.remove(key);
    }
    for (int i = 0; i < Request.sound_count; ++i) {
        const RequestSound& s = Request.sounds[i];
        // Channel 0 marks "no fixed channel" and goes through the call that takes none; it must
        // not be passed on as a channel number.
        if (s.channel == 0) {
            call_play_sound(frames, s.sample, s.frequency, x, s.volume_db);
        } else {
            call_play_sound_on_channel(frames, s.sample, s.frequency, x, s.volume_db, s.channel);
        }
    }
    // Runs for entries removed first as well, so the key is absent when the step ends, even if it
    // was set again while the sounds were started.
    store.remove(key);
}

// ---------------------------------------------------------------------------
// Steps of their own.

// The chest bulbs of a chest that asked for it go dark. Only the first
// bulb's chest is looked up, but every bulb selected goes dark with it.
void switch_off_chest_bulbs(Frames& frames) {
    // Parts of other sorts share kKindPart with the bulbs, so the flag is needed to keep them from
    // being tinted.
    const auto is_bulb = [](const FrameObject& o) {
        return value(o, kObject162Kind) == kKindPart && value(o, kObject162BulbFlag) == 1;
    };
    narrow(frames, kObject162List, is_bulb, [&] {
        // first_selected is dereferenced without a test; this relies on narrow running its body
        // only when something was selected.
        ObjectList& bulbs = mechanics_list(frames);
        Hashtable& requests = working(frames).table();
        // The key depends on the link id, so it is built at run time and looked up in the
        // underlying table: a link id of 7 asks for "disable_bulbchest_7".
        const std::string key = "disable_bulbchest_" + number_to_string(value(*bulbs.first_selected(), kObject162LinkId));
        if (!requests.has_key(key)) {
            return;
        }
        // Removed before the bulbs are changed, so one request darkens them once rather than on
        // every tick.
        requests.remove(key);
        each_selected(bulbs, [](FrameObject& bulb) {
            tint_red(bulb);
            // With the id at 0, a later lookup through these bulbs asks for chest 0 and no longer
            // matches a request for their former chest.
            set_value(bulb, kObject162LinkId, 0);
        });
    });
}


// Step 7 wants exactly the carried state, while step 8 takes any liftable value above 0. Both look
// only at keys not yet fitted.
void carried_box_key(Frames& frames) {
    narrow(
        frames, kNpcList,
        [](const FrameObject& n) { return value(n, kNpcLiftable) == kLiftableCarried && value(n, kNpcVariable) == kBoxKeyUnfitted; },
        [&] { use_carried_box_key(frames); });
}

// The selection is made anew after step 7, so a key that step 7 has moved out of kBoxKeyUnfitted
// is passed over here in the same tick.
void box_keys_in_chests(Frames& frames) {
    narrow(
        frames, kNpcList,
        [](const FrameObject& n) { return value(n, kNpcLiftable) > 0 && value(n, kNpcVariable) == kBoxKeyUnfitted; },
        [&] { update_box_keys_in_chests(frames); });
}

// The timer moves on whenever it fires, key boxes or not.
void key_box_sparkles(Frames& frames) {
    if (!every(frames, LevelTimer::kKeyBoxSparkles, 0.35)) {
        return;
    }
    narrow(
        frames, kObject162List,
        [](const FrameObject& o) { return value(o, kObject162Kind) == kKindLiftableBox && value(o, kObject162KeyBox) == 1; },
        [&] { sparkle_key_boxes(frames); });
}

void liftable_npcs(Frames& frames) {
    narrow_each_counted(
        frames, kNpcList, [](const FrameObject& n) { return value(n, kNpcLiftable) > 0; },
        [&](Sprite& n) { update_liftable_npcs(frames, n); });
}

// Lock markers act only while a room is being entered.
void lock_markers(Frames& frames) {
    if (room_entry(frames)) {
        each_of_kind<kKindLockMarker, apply_lock_marker>(frames);
    }
}

// Red-block masks: effects showing frame 56 of "Default2".
constexpr int kMaskFrame = 56;

// The frame alone is not enough, since another animation can also have a frame 56; the animation
// name settles it.
void redblock_masks(Frames& frames) {
    const auto is_mask = [](const Sprite& e) { return e.get_frame() == kMaskFrame && e.is_animation("Default2"); };
    narrow(frames, kEffectsList, is_mask, [&] {
        each_selected(frames.list(kEffectsList), [](FrameObject& e) {
            add_value(e, kEffectsVariable, sixtieths());
        });
        // Called after the timers have moved on, so the time it tests already includes this tick.
        expire_redblock_masks(frames);
    });
}

void clear_blow_block_moved(Frames&, Sprite& o) { set_value(o, kObject162BlowBlockMoved, 0); }

// Has to stay ahead of step 36, which removes kPolaritySwitch. A request raised in step 37 or
// later is therefore seen here in the next tick.
void link_polarity_bars(Frames& frames) {
    const Sprite& player = player_controller(frames);
    if (working(frames).has(kPolaritySwitch) && value(player, kMotherMove1) == kPlayerHangingFromWrench &&
        value(player, kMotherMove7) == 1) {
        link_polarity_bars_to_held_nut(frames);
    }
}

// On the tick a room is entered, the key is dropped before step 40, so the coils start without one
// left from earlier. On other ticks it is left alone.
void tesla_sound(Frames& frames) {
    if (room_entry(frames)) {
        working(frames).remove(kTeslaSound);
    }
}

// Every mechanic in list order, whatever the selection.
void tesla_key_release(Frames& frames) {
    // The callee receives mechanics of every kind, not just coils, so it cannot assume which kind
    // it was given.
    each_instance_counted(frames, kObject162List, [&](Sprite& o) { release_tesla_keys(frames, o); });
}

// The request outlives the usual tick: it stays until kGlobalRoomStarted rises above 0. Coming
// after steps 43 and 44, the removal leaves it visible to both elevator steps in that tick.
void used_elevator(Frames& frames) {
    if (working(frames).has(kUsedElevator) && global(frames, kGlobalRoomStarted) > 0) {
        working(frames).remove(kUsedElevator);
    }
}

// The warp stations' area is the first area marker's token 1.
void area_marker(Frames& frames) {
    // Runs just before update_warps so that the area is fresh for it. With no kKindWalkInDoor
    // object in the list, the scratch value is not written and keeps what it held.
    narrow(frames, kObject162List, value_equals(kObject162Kind, kKindWalkInDoor), [&] {
        const FrameObject& marker = *mechanics_list(frames).first_selected();
        global_value(frames, kGlobalValueScratch24).set_string(get_token_default(string(marker, 0), 1));
    });
}

// Follows update_generator, so a kBatteried request raised there is answered in the same tick.
// Removing it keeps the interact string from being cleared again on later ticks.
void batteried(Frames& frames) {
    if (working(frames).has(kBatteried)) {
        set_string(player_sprite(frames), kRobinStrInteract, "");
        working(frames).remove(kBatteried);
    }
}

void battery_sound(Frames& frames) {
    // A request raised between two firings waits in the store. Several raised under the key in
    // that time end as one sound, because the key holds a single entry.
    if (every(frames, LevelTimer::kBatterySound, 0.2)) {
        play_request<kBatteriedElecSound>(frames);
    }
}

// Restores white but keeps the alpha, so a fade in progress is not undone. It runs each tick
// before update_rockets, so a tint lasts only if it is applied again every tick.
void untint(Frames&, Sprite& o) { o.blend_color.set(255, 255, 255, o.blend_color.a); }

// Used after update_pulley_platforms, not before it, so that a pull noted earlier is still set
// while that child runs.
void clear_platform_pull(Frames&, Sprite& o) { set_value(o, kObject162PlatformPulled, 0); }

// The gas flag lasts one tick at most from here: what step 59 or later sets is cleared at this
// point in the next tick, unless it is set again. kRobinIdle is touched only when the flag was 1.
void gas_ends(Frames& frames) {
    Sprite& player = player_sprite(frames);
    if (value(player, kRobinGas) == 1) {
        set_value(player, kRobinGas, 0);
        set_value(player, kRobinIdle, 0);
    }
}

// Steps 64 to 66 use kGlobalCounter as a yes-or-no flag. Without this reset, the 1 from an earlier
// tick would remain after the last greenlight had gone.
void no_greenlights_yet(Frames& frames) { set_global(frames, kGlobalCounter, 0); }

// The body runs once for the whole selection, so five greenlights set the flag to 1 just as one
// does.
void greenlights_present(Frames& frames) {
    narrow(frames, kObject162List, value_equals(kObject162Kind, kKindGreenlight),
           [&] { set_global(frames, kGlobalCounter, 1); });
}

// Must directly follow the two steps that set the flag, since the counter is a shared global. It
// also comes before step 67, so every greenlight is updated after all running generators have had
// their turn.
void greenlights_powered(Frames& frames) {
    if (global(frames, kGlobalCounter) != 1) {
        return;
    }
    const auto running_generator = [](const FrameObject& g) {
        return value(g, kObject162Kind) == kKindGenerator && value(g, kObject162GeneratorRunning) > 0;
    };
    // One call per running generator: with two of them running, power_greenlights is called twice
    // in the tick.
    narrow_each_counted(frames, kObject162List, running_generator, [&](Sprite& g) { power_greenlights(frames, g); });
}

void forest_control(Frames& frames) {
    narrow(frames, kObject162List, value_equals(kObject162Kind, kKindForestController), [&] {
        // Step 74 tests the same key first, so this runs only if update_forest_trees has left
        // kFreshTrees in the store.
        if (working(frames).has(kFreshTrees)) {
            update_forest_control(frames);
        }
    });
}

// Only blocks in state 0 gain time; a block in any other state keeps its timer as it is and is not
// in the child's selection.
void breakable_blocks(Frames& frames) {
    narrow(frames, kBreakableBlockList, value_equals(kBreakableBlockState, 0), [&] {
        each_selected(frames.list(kBreakableBlockList),
                      [](FrameObject& b) { add_value(b, kBreakableBlockTimer, sixtieths()); });
        update_breakable_blocks(frames);
    });
}

// Needed although help_prompts also zeroes this global: that reset happens only when a prompt is
// present, so in a room without prompts an old value would otherwise stay.
void clear_help_pointer(Frames& frames) { set_global(frames, kGlobalScratch11, 0); }

// Help icons and pointer dots are shown again by the prompts that want them.
constexpr double kHelpIcon = 1;
// Compared with the same kHelpIconKind field as the icons, but on the objects of kHelpSignList.
constexpr double kPointerDot = 62;

// Comes before the prompts, so an icon shown in step 80 stays visible until this step in the next
// tick. One that no prompt asks for again then remains hidden.
void hide_help_icons(Frames& frames) {
    narrow_each(frames, kHelpIconList, value_equals(kHelpIconKind, kHelpIcon),
                [](FrameObject& o) { o.set_visible(false); });
}

void help_prompts(Frames& frames) {
    narrow(frames, kObject162List, value_equals(kObject162Kind, kKindHelpPrompt), [&] {
        // The flags on the prompts and the three globals are cleared before update_help_prompts,
        // so what is set afterwards comes from this tick alone.
        each_selected(mechanics_list(frames), [](FrameObject& o) { set_value(o, kObject162PromptShown, 0); });
        for (int g : {kGlobalScratch11, kGlobalScratch7, kGlobalScratch37}) {
            set_global(frames, g, 0);
        }
        update_help_prompts(frames);
    });
}

void help_pointer(Frames& frames) {
    narrow(frames, kHelpSignList, value_equals(kHelpIconKind, kPointerDot), [&] {
        // Hidden first and updated second; the other way round, a dot shown by update_help_pointer
        // would vanish at once.
        each_selected(frames.list(kHelpSignList), [](FrameObject& o) { o.set_visible(false); });
        update_help_pointer(frames);
    });
}

// A range test, so a kind numbered between the two would be treated as a guide fly too. Orbiting
// flies are handled here and again in step 84, which then has the last word on their position.
void guide_flies(Frames& frames) {
    narrow(
        frames, kObject162List,
        [](const FrameObject& o) { return in_range(value(o, kObject162Kind), kKindGuideFly, kKindOrbitingGuideFly); },
        [&] { update_guide_flies(frames); });
}

// The figure eight of the orbiting guide flies.
constexpr double kOrbitWidth = 8;
// Both sizes are distances from the centre, so the whole path is 16 wide and 8 high.
constexpr double kOrbitHeight = 4;
// At this speed a full figure takes 360 / 300 = 1.2 seconds.
constexpr double kOrbitSpeed = 300;  // degrees per second

void orbit(Frames& frames) {
    narrow(frames, kObject162List, value_equals(kObject162Kind, kKindOrbitingGuideFly), [&] {
        ObjectList& flies = mechanics_list(frames);
        each_selected(flies, [](FrameObject& fly) {
            // The doubled angle in the height makes the path cross itself: 0 degrees gives an
            // offset of (8, 0), 45 about (5.7, 4), 90 the centre, 135 about (-5.7, -4), 180 (-8,
            // 0) and 270 the centre again.
            const double a = value(fly, kObject162OrbitAngle);
            fly.set_position(value(fly, kObject162OrbitCentreX) + kOrbitWidth * cos_degrees(a),
                             value(fly, kObject162OrbitCentreY) + kOrbitHeight * sin_degrees(2 * a));
        });
        // The angle advances after the position is set, so a fly starting at angle 0 is first
        // placed at its full width from the centre.
        each_selected(flies, [](FrameObject& fly) {
            add_value(fly, kObject162OrbitAngle, frame_delta * kOrbitSpeed);
        });
        // Must come after the advance, so that an angle that has just passed the end of its range
        // is dealt with in the same tick.
        wrap_guide_fly_angles(frames);
    });
}

// ---------------------------------------------------------------------------
// The steps, in order.

constexpr Step kSteps[] = {
    each_in_setup_state<static_cast<int>(kSetupNew), number_mechanic_object>,       // 1
    each_in_setup_state<static_cast<int>(kSetupNumbered), set_up_mechanic_object>,  // 2
    act_on_kind<kKindPart, move_to_back>,                                           // 3
    switch_off_chest_bulbs,                                                         // 4
    once_for_kind<kKindPart, update_nuts>,                                          // 5
    remove_request<kLiftedBoxKey>,                                                  // 6
    carried_box_key,                                                                // 7
    box_keys_in_chests,                                                             // 8
    key_box_sparkles,                                                               // 9
    liftable_npcs,                                                                  // 10
    once_for_kind<kKindBoulder, update_boulders>,                                   // 11
    when_requested<kRocksBashed, play_bashed_rocks_feedback>,                       // 12
    once_for_kind<kKindFloatingPickup, update_floating_pickups>,                    // 13
    once_for_kind<kKindRoadblock, update_roadblocks, use_box_collisions>,           // 14
    play_request<kDoorOpenerSound>,                                                 // 15
    play_request<kDoorOpener3Sound>,                                                // 16
    play_request<kDoorOpener2Sound>,                                                // 17
    remove_request<kKeyGet>,                                                        // 18
    once_for_kind<kKindKey, update_keys>,                                           // 19
    lock_markers,                                                                   // 20
    each_of_kind<kKindStatue, emit_rising_particles>,                       // 21
    when_requested<kShowComponents, count_down_showcomponents>,                     // 22
    once_for_kind<kKindChest, update_chests>,                                       // 23
    each_of_kind<kKindValve, update_roadblock_valve>,                               // 24
    once_for_kind<kKindWheel, update_elevator_wheels, move_to_back>,                // 25
    redblock_masks,                                                                 // 26
    once_for_kind<kKindRedBlock, update_red_blocks, move_to_back>,                  // 27
    play_request<kRedBlockDeathSound>,                                              // 28
    each_of_kind<kKindHatch, update_hatch>,                                         // 29
    once_for_kind<kKindBlowDoorBlock, update_blow_doors, clear_blow_block_moved>,   // 30
    when_requested<kBlowDoorQuads, spawn_blow_door_quads>,                          // 31
    once_for_kind<kKindElectricTrap, update_electric_traps>,                        // 32
    each_of_kind<kKindPart, tint_disabled_trap_parts>,                              // 33
    once_for_kind<kKindPolarityBar, update_polarity_bars>,                          // 34
    link_polarity_bars,                                                             // 35
    remove_request<kPolaritySwitch>,                                                // 36
    once_for_kind<kKindPolaritySwitch, update_polarity_switches>,                   // 37
    tesla_sound,                                                                    // 38
    tesla_key_release,                                                              // 39
    each_of_kind<kKindTeslaCoil, update_tesla_coil>,                                // 40
    once_for_kind<kKindElecvator, update_elecvators>,                               // 41
    play_request<kMovedBlowBlockSound>,                                             // 42
    once_for_kind<kKindElevatorCar, update_elevators>,                              // 43
    once_for_kind<kKindElevatorDoor, update_elevator_doors>,                        // 44
    used_elevator,                                                                  // 45
    once_for_kind<kKindBouncePad, update_bounce_pads>,                              // 46
    area_marker,                                                                    // 47
    once_for_kind<kKindWarpStation, update_warps>,                                  // 48
    once_for_kind<kKindCyclingLight, update_cycling_lights>,                        // 49
    each_of_kind<kKindGenerator, update_generator>,                                 // 50
    batteried,                                                                      // 51
    battery_sound,                                                                  // 52
    play_request<kGenOnSound>,                                                      // 53
    play_request<kGenOffSound>,                                                     // 54
    once_for_kind<kKindRocket, update_rockets, untint>,                             // 55
    once_for_kind<kKindPulleyPlatform, update_pulley_platforms>,                    // 56
    act_on_kind<kKindPulleyPlatform, clear_platform_pull>,                          // 57
    gas_ends,                                                                       // 58
    once_for_kind<kKindGasBubble, update_gas_bubbles>,                              // 59
    each_of_kind<kKindTether, update_tethers>,                                      // 60
    once_for_kind<kKindBird, update_birds>,                                         // 61
    once_for_kind<kKindWideSolid, update_wide_solids>,                              // 62
    once_for_kind<kKindLooseBlock, update_loose_blocks>,                            // 63
    no_greenlights_yet,                                                             // 64
    greenlights_present,                                                            // 65
    greenlights_powered,                                                            // 66
    each_of_kind<kKindGreenlight, update_greenlight>,                               // 67
    each_of_kind<kKindTrilightGate, update_trilight_gate>,                          // 68
    each_of_kind<kKindTrilightLamp, update_trilight_lamp>,                          // 69
    once_for_kind<kKindFadingPulse, update_fading_pulses>,                          // 70
    each_of_kind<kKindAlienController, update_alien_controller>,                    // 71
    each_of_kind<kKindEnemyController, update_enemy_controller>,                    // 72
    once_for_kind<kKindStalk, update_stalks>,                                       // 73
    when_requested<kFreshTrees, update_forest_trees>,                               // 74
    forest_control,                                                                 // 75
    once_for_kind<kKindFirstWorkbench, update_first_workbench>,                     // 76
    breakable_blocks,                                                               // 77
    clear_help_pointer,                                                             // 78
    hide_help_icons,                                                                // 79
    help_prompts,                                                                   // 80
    help_pointer,                                                                   // 81
    once_for_kind<kKindSchematic, update_schematics>,                               // 82
    guide_flies,                                                                    // 83
    orbit,                                                                          // 84
};
// Catches a step added or dropped without a change to the count, but not two steps swapped; the
// order and the numbers beside the entries have to be checked by hand.
static_assert(std::size(kSteps) == 84);

}  // namespace mechanics_dispatcher_cpp

// Steps return nothing, so none can stop the ones after it; each tests its own conditions and
// passes on results only through the state reached from frames.
void update_level_mechanics(Frames& frames) {
    for (mechanics_dispatcher_cpp::Step step : mechanics_dispatcher_cpp::kSteps) {
        step(frames);
    }
}
