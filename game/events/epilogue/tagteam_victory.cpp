// The end of the tag-team fight: once the shared health is spent the
// player stands in the arena's middle, the fighters are thrown apart, land
// stunned and leave, and the win is recorded before the fight's working
// state is cleared and the fight switched off. Its clock "cbadd" jumps to
// each stage's mark, so that each stage acts once.
#include "game/definitions/creators.h"
#include "game/definitions/values/mother.h"
#include "game/definitions/values/object117.h"
#include "game/definitions/values/object88.h"
#include "game/definitions/values/randoms.h"
#include "game/events/epilogue/tagteam.h"
#include "game/events/menus/menus.h"

namespace tagteam_victory_cpp {

using namespace tagteam;

// Must match the #Cutscene value in the overlay's spawn string in start_tagteam_victory, because
// send_fighters_apart finds the overlay by it.
constexpr double kOverlayTag = 54;  // the first tick's overlay's "cutscene"
// Most stages have a window that opens at the first number and a mark the clock jumps to, which
// closes it. On reaching 120 the clock goes to 300, so the landing window at 340 opens 40 ticks
// later, not 220. A mark must not lie below the end of its own window, or the stage would repeat.
constexpr double kApartAt = 120;
constexpr double kApart = 300;
constexpr double kLandFrom = 340;
constexpr double kLanded = 500;
constexpr double kStillFrom = 550;
constexpr double kStill = 560;
constexpr double kTalkFrom = 700;
constexpr double kTalk = 710;
constexpr double kAwayFrom = 980;
constexpr double kAway = 1000;
constexpr double kDone = 1120;
constexpr double kVictoryLine = 3738;
constexpr int kHeldFrame = 4;

bool shot(const FrameObject& e) { return value(e, kEffectsType) == kSaturnShotEffect; }

void destroy_shot(Sprite& e) {
    // The ray code skips its parry and damage tests while this is set, so a shot being removed can
    // no longer hurt the player.
    set_value(e, kEffectsVariable5, 1);
    e.destroy();
}

void clear_fighter_shots(Frames& frames) {
    each_instance(frames, kEffectsList, [](Sprite& e) {
        // The animation is tested as well as the type, so an effect showing "His Saturn" goes even
        // if its type is a different one.
        if (shot(e) || e.is_animation("His Saturn")) destroy_shot(e);
    });
}

// Runs while the victory clock is still 0. run_tagteam_victory advances the clock later in the
// same tick, which is what keeps this setup from running again.
void start_tagteam_victory(Frames& frames) {
    Store w = working(frames);
    w.set(kCornerTogether2, 0);
    call_set_corner_state_all_npc_n_corner_demo(frames, 1);
    call_set_corner_state_all_npc_n_corner_demo(frames, 2);
    each_instance(frames, kCornerList, [](Sprite& c) {
        set_value(c, kCornerTrail, kTrailOn);
        tint_with(c, Color::white());
    });
    w.insert(kDoneFight, 0);
    const Sprite& view = reference_object(frames);
    call_spawn_effects(frames, kHudLayerName, view.exact_x, view.exact_y,
                       "AnimFrame,23,Width,1280,Height,720,#Type,16,#Cutscene,54,Back");
    sound(frames, 78, 0.8, 0, 0);
    call_play_track(frames, 1);
    call_update_music(frames, 0, 1, 2, 0);
    call_reset_player_state_all_npc(frames);
    call_freeze_player_all_npc(frames);
    Sprite& player = player_controller(frames);
    set_value(player, kMotherDirection, 1);
    set_value(player, kMotherX, w.number(kCornerCenter));
    set_value(player, kMotherY, w.number(kCornerGround));
    // The stored coordinates and the sprite's own position are separate, so both are moved. The
    // sprite gets them rounded to whole numbers.
    player.set_position(round_half_up(value(player, kMotherX)), round_half_up(value(player, kMotherY)));
    set_value(player, kMotherAniLock, 0);
    clear_fighter_shots(frames);
    report_achievement(frames, "PSYCHOPOMPS");
    call_show_achievement_notice(frames, "PSYCHOPOMPS");
}

// Called on each tick for as long as the fight counts as won, so projectiles that appear late are
// cleared too. The fighters' bodies are just switched off here; remove_fighter_bodies destroys
// them at the end.
void clear_tagteam_fight_objects(Frames& frames) {
    each_instance(frames, kNpcList, [](Sprite& b) {
        if (value(b, kNpcType) != kCornerBody1 && value(b, kNpcType) != kCornerBody2) return;
        set_value(b, kNpcMoving, 0);
        set_value(b, kNpcEnabled, 0);
    });
    each_instance(frames, kEffectsList, [](Sprite& e) {
        const double type = value(e, kEffectsType);
        if (type == kSaturnShotEffect) destroy_shot(e);
        if (type == kGroundBladeEffect || type == kRaySegmentEffect || type == kMassFireballEffect ||
            type == kShockwaveTrailEffect) {
            e.destroy();
        }
    });
    each_instance(frames, kRandomsList, [](Sprite& r) {
        if (value(r, kRandomsValue2) == kShockWaveEmitter) r.destroy();
    });
}

void flip_fighter(Frames& frames, double fighter) {
    each_instance(frames, kCornerList, [fighter](Sprite& c) {
        if (fighter_of(c) == fighter) show_from_start(c, "Flip");
    });
}

// Fighter k's anchor facing that way, flung from the centre to one side.
void throw_fighter(Frames& frames, double fighter, double side) {
    // Side is -1 for left and 1 for right. Fighter 1 with side -1 goes from the centre to 320 left
    // of it and gets direction 1, so it faces back toward the middle while it flies.
    Store w = working(frames);
    const double centre = w.number(kCornerCenter);
    const double ground = w.number(kCornerGround);
    each_instance(frames, kDemoList, [&](Sprite& d) {
        if (value(d, kDemoId) != fighter) return;
        set_value(d, kDemoDirection, -side);
        set_value(d, kDemoShake, 0);
    });
    call_set_corner_move_all_demo(frames, fighter, 0.6, centre, ground, centre + 320 * side, ground, 0, ground - 600, 1);
    flip_fighter(frames, fighter);
}

void send_fighters_apart(Frames& frames) {
    throw_fighter(frames, 1, -1);
    throw_fighter(frames, 2, 1);
    each_instance(frames, kDemoList, [](Sprite& d) {
        if (value(d, kDemoId) != kTagteamBystanderActor) return;
        set_string(d, kDemoStrAnimation, "Scared");
        set_value(d, kDemoNextAnim, 0);
    });
    each_instance(frames, kEffectsList, [](Sprite& e) {
        if (value(e, kEffectsCutscene) == kOverlayTag) set_value(e, kEffectsSubOpacity, 100);
    });
    // land_defeated_fighters waits for an arc progress of exactly 1. Starting from 0.2 keeps a
    // value left over from an earlier move from counting as a landing.
    each_instance(frames, kCornerList, [](Sprite& c) { set_value(c, kCornerArcProgress, 0.2); });
}

void land_defeated_fighters(Frames& frames) {
    // Tried on each tick from 340 until a fighter's arc is complete; the jump to 500 then closes
    // the window. The clock keeps running meanwhile, so if no arc completes it reaches 500 by
    // itself and the sequence goes on without the thud.
    select_where(frames, kCornerList, value_equals(kCornerArcProgress, 1), [&] {
        ObjectList& landing = frames.list(kCornerList);
        working(frames).set(kCornerVictoryClock, kLanded);
        shake_camera(frames, 10);
        sound(frames, 63, 1.25, 0, -2);
        sound(frames, 13, 1.2, 0, -2);
        each_selected(landing, [](Sprite& c) {
            show_from_start(c, "Thud");
            set_value(c, kCornerTrail, 0);
        });
        each_selected_counted(frames, landing, [&](Sprite& c) {
            call_spawn_randoms(frames, kBackLayerName, c.exact_x, c.exact_y, "#Value2,3");
        });
    });
}

void send_fighter_away(Frames& frames, double fighter, double side) {
    const double ground = working(frames).number(kCornerGround);
    const Sprite* demo = first_instance_where(frames, kDemoList, value_equals(kDemoId, fighter));
    if (demo != nullptr) {
        // The start is taken from where the fighter's anchor stands now, so the move does not
        // jump. From 320 left of the centre, fighter 1 ends 576 left of it and 480 below the
        // ground. Without an anchor the move is skipped, but the flip still plays.
        const double x = demo->exact_x;
        call_set_corner_move_all_demo(frames, fighter, 1.2, x, ground, x + 256 * side, ground + 480, 0, ground - 100, 1);
    }
    each_instance(frames, kCornerList, [fighter](Sprite& c) {
        if (fighter_of(c) != fighter) return;
        show_from_start(c, "Flip");
        c.set_layer(kLayerFront);
    });
}

void remove_fighter_bodies(Frames& frames) {
    each_instance(frames, kDemoList, [](Sprite& d) {
        // Anchors are marked for removal through their own value, while the bodies below are
        // destroyed directly. An anchor with an id above 2 is left alone.
        if (value(d, kDemoId) <= 2) set_value(d, kDemoDestroy, 1);
    });
    each_instance(frames, kNpcList, [](Sprite& b) {
        if (value(b, kNpcType) == kCornerBody1 || value(b, kNpcType) == kCornerBody2) b.destroy();
    });
}

void finish_tagteam_victory(Frames& frames) {
    Store w = working(frames);
    Sprite& player = player_controller(frames);
    // Read afresh at each test because the stages below rewrite the clock, and a copy taken once
    // would go stale.
    const auto clock = [&w] { return w.number(kCornerVictoryClock); };
    // Lets the landing animation run up to frame 4 and then holds it there. The hold ends at
    // kAway, or the flip that carries the fighters off would be stuck on that frame too.
    if (clock() < kAway) {
        each_instance(frames, kCornerList, [](Sprite& c) {
            if (c.get_frame() >= kHeldFrame) c.force_frame(kHeldFrame);
        });
    }
    if (clock() >= kStillFrom && clock() < kStill) {
        w.set(kCornerVictoryClock, kStill);
        set_value(player, kMotherCutscene, kInCutscene);
    }
    if (clock() >= kTalkFrom && clock() < kTalk) {
        w.set(kCornerVictoryClock, kTalk);
        Sprite& line = spawn_at(frames, create_object_88, 0, 0, kLayerText);
        set_value(line, kTextLineId, kVictoryLine);
        set_value(player, kMotherDirection, -1);
    }
    if (clock() >= kAwayFrom && clock() < kAway) {
        w.set(kCornerVictoryClock, kAway);
        send_fighter_away(frames, 1, -1);
        send_fighter_away(frames, 2, 1);
    }
    if (clock() >= kDone) {
        set_value(player, kMotherDirection, 1);
        set_value(player, kMotherCutscene, 0);
        update_stack_slots_at_player(frames, 30);
        progress(frames).insert(kBeatPomps, 1);
        // Clears the fight's state as well as the clock, so reads of the working values belong
        // above this line. With kFightWon gone from the table, check_tagteam_fight_end has no
        // stored win left to act on.
        w.table().clear();
        call_release_player_all_npc(frames);
        Sprite& reference = reference_object(frames);
        set_value(reference, kReferenceCameraHeld, 0);
        set_value(reference, kReferenceHealth, 100);
        set_flag(frames, LevelFlag::kTagteamFight, false);
        remove_fighter_bodies(frames);
    }
}

void run_tagteam_victory(Frames& frames) {
    Store w = working(frames);
    w.add(kCornerVictoryClock, sixtieths());
    const double clock = w.number(kCornerVictoryClock);
    if (clock >= kApartAt && clock < kApart) {
        w.set(kCornerVictoryClock, kApart);
        set_global(frames, kGlobalSlowMotion, 100);
        send_fighters_apart(frames);
    }
    // The clock is read from the store again because the stage above may have moved it; the local
    // copy would still hold the old time. The same holds for the test below, so a landing passes
    // on to finish_tagteam_victory within the tick.
    if (w.number(kCornerVictoryClock) >= kLandFrom && w.number(kCornerVictoryClock) < kLanded) {
        land_defeated_fighters(frames);
    }
    if (w.number(kCornerVictoryClock) >= kLanded) finish_tagteam_victory(frames);
}

}  // namespace tagteam_victory_cpp

namespace tagteam {

void check_tagteam_fight_end(Frames& frames) {
    using namespace tagteam_victory_cpp;
    Store w = working(frames);
    const Sprite* first = first_instance_where(frames, kNpcList, value_equals(kNpcType, kCornerBody1));
    // The win is stored once and no longer depends on the body, which may be gone later. If no
    // such body exists the state stays as it was.
    if (w.number(kCornerBehave) != kFightWon && first != nullptr && value(*first, kNpcHealth) <= kBeatenHealth) {
        w.set(kCornerBehave, kFightWon);
    }
    // Separate tests instead of an else chain let the win be noticed, set up, cleaned and clocked
    // in one tick. The setup has to come before the run, which moves the clock off 0.
    if (w.number(kCornerBehave) == kFightWon && w.number(kCornerVictoryClock) == 0) start_tagteam_victory(frames);
    if (w.number(kCornerBehave) == kFightWon) clear_tagteam_fight_objects(frames);
    if (w.number(kCornerBehave) == kFightWon) run_tagteam_victory(frames);
}

}  // namespace tagteam
