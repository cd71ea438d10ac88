// The phase enemy's two ends of a blow: the arena's crushers striking it
// (one hit per contact, red for a tick, then "Hurt" and a thump), and its
// defeat: the player held while it bursts with explosions and vanishes,
// then the arena opens, the story moves on, a checkpoint is written and
// the fight's group switches itself off.
#include <string>

#include "game/definitions/creators.h"
#include "game/definitions/values/demo.h"
#include "game/definitions/values/mother.h"
#include "game/definitions/values/object117.h"
#include "game/definitions/values/object219.h"
#include "game/definitions/values/object246.h"
#include "game/definitions/values/object88.h"
#include "game/definitions/values/robin.h"
#include "game/definitions/values/scroll.h"
#include "game/events/stronghold_city/phase_enemy.h"
#include "runtime/color.h"

namespace phase_defeat_cpp {

// A crusher strikes on frame 7 of "a", and only an enemy this low is in
// its reach.
constexpr const char* kCrusherAnimation = "a";
constexpr int kCrusherStrikeFrame = 7;
constexpr double kCrusherReachY = 490;
constexpr double kCrusherHitPause = 25;
constexpr Color kStruckTint{255, 0, 0, 255};
// The hurt the crusher leaves: the turn's timeline from its "Hurt", and in
// the harder modes two shock waves along the floor.
constexpr double kHurtFrom = 300;
constexpr double kShockWaveY = 428;

// The crushers leave the view while the enemy falls, and come back.
constexpr double kCrushersAway = 720;

// The defeat's timeline on "add".
constexpr double kBlastsFrom = 110;
constexpr double kBlastsUntil = 410;
constexpr double kVanishFrom = 370;
// Each jump equals the length of its window, so a step that adds it leaves the window at once and
// runs on one tick only: a vanish at clock 372 moves the clock to 412, past 410. Changing a
// window's bounds means changing its jump too.
constexpr double kVanishJump = 40;
constexpr double kDebrisFrom = 500;
constexpr double kDebrisUntil = 510;
constexpr double kDebrisJump = 10;
constexpr double kSlideFrom = 620;
constexpr double kSlideUntil = 720;
constexpr double kSlideToX = 1920;
constexpr double kRoadblockFrom = 670;
constexpr double kRoadblockUntil = 680;
constexpr double kRoadblockJump = 10;
constexpr double kCameraFreeFrom = 720;
constexpr double kFadeInFrom = 760;
constexpr double kFadeInUntil = 770;
constexpr double kFadeInJump = 10;
constexpr double kDefeatEnd = 810;
constexpr double kDebrisShake = 50;
// The roadblock the defeat opens, and the line the story shows with it.
constexpr const char* kOpenRoadblock = "311,roadblock";
constexpr double kAfterFightLine = 3636;
constexpr double kStackQuads = 30;
constexpr double kFightTrack = 1;

// The blasts: one burst every kBlastCost units of "behave2" around the
// body, a ring of six puffs kRingStep degrees apart.
constexpr double kBlastCost = 12;
constexpr double kBlastShake = 8;
constexpr double kRingFirst = 30;
constexpr double kRingStep = 60;
constexpr int kRingPuffs = 6;
constexpr double kBlastChannel = 47;

// While the body settles it is measured this narrow.
constexpr float kSettleWidth = 8;
constexpr double kFloorY = 448;

// The same test chooses the crushers that can hit and the ones that are moved away and back, so a
// tile showing another frame at the moment of the call is left where it is.
bool is_striking_crusher(const Sprite& c) {
    return c.is_animation(kCrusherAnimation) && c.get_frame() == kCrusherStrikeFrame;
}

// A positive dy moves down, as y grows downwards here. The defeat's start passes 720 and the
// fight's finish passes -720, so the two calls have to stay a pair.
void move_striking_crushers(Frames& frames, double dy) {
    narrow_each(frames, kTileList, is_striking_crusher, [&](Sprite& c) { c.set_y(c.exact_y + dy); });
}

// A flash over the whole view, on layer "Top" from the reference object.
void flash_view(Frames& frames, const char* parameters, bool from_npc) {
    const Sprite& view = reference_object(frames);
    if (from_npc) {
        call_spawn_effects_all_npc(frames, kTopLayerName, view.exact_x, view.exact_y, parameters);
    } else {
        call_spawn_effects(frames, kTopLayerName, view.exact_x, view.exact_y, parameters);
    }
}

// Needs the enemies selected, as the first one is used without a null check. It is called on the
// first tick of a contact only, because it sets kWaitHit, which blocks the caller until the
// contact ends.
void crusher_hit(Frames& frames) {
    set_global(frames, kGlobalHitPause, kCrusherHitPause);
    each_instance(frames, kShieldBossBackingList, [](Sprite& b) { tint_with(b, kStruckTint); });
    flash_view(frames, "#Type,16,AnimFrame,23,Width,1280,Height,720,#Opacity,30,Opacity,30,#SubOpacity,50", true);
    call_play_sound_all_npc(frames, 78, 0.8, 0, 0);
    ObjectList& enemies = frames.list(kNpcList);
    const Sprite& first = static_cast<const Sprite&>(*enemies.first_selected());
    // The hitbox is centred half the scaled height above the enemy's own y: an enemy at y 500 and
    // 120 tall gets it at 440.
    call_spawn_hitbox_all_npc(frames, kCollisionsLayerName, first.exact_x, first.exact_y - 0.5 * first.get_scaled_height(),
                              "Width,30,Height,30,HitEnemy,Damage,90,DamageType,8");
    // The main tick starts a turn for an NPC whose value here is above 1, so it is cleared to keep
    // an earlier one from starting another turn on top of this hurt.
    each_selected(enemies, [](Sprite& e) { set_value(e, kNpcUsurper, 0); });
    working(frames).set(kWaitHit, 1);
    enter_phase_state(frames, kPhaseRecoil);
    // k counts the selected enemies in step with their bodies. An enemy without a body partner
    // keeps its old direction; with the player at 900 and the body at 1000 the sign is taken of
    // -100, towards the left.
    int k = 0;
    each_selected(enemies, [&](Sprite& e) {
        const Sprite* body = phase_body_partner(frames, k++);
        if (body != nullptr) set_value(e, kNpcDirection, sign_of(player_x(frames) - body->exact_x));
    });
    // Comes last because it enters kPhaseTurn and sets the clock to 300; a state entered after it
    // would replace the hurt.
    start_phase_enemy_crusher_hurt(frames);
}

// The true width is parked in kGlobalCounter while the bodies are narrow, so nothing between the
// first and last step may write that global. The blasts use it too, but they are done with it
// before this runs.
void settle_body(Frames& frames) {
    set_global(frames, kGlobalCounter, phase_body(frames).get_scaled_width());
    each_instance(frames, kShieldBossBackingList, [](Sprite& b) { b.set_width(kSettleWidth); });
    // With a width of 8 only ground under the body's middle counts, and scenery beside it does not
    // push it up. The lift goes one pixel at a time until the body is free.
    each_instance(frames, kShieldBossBackingList, [&](Sprite& b) {
        if (overlaps_any_instance(frames, kGroupObstacles, b)) raise_object77_out_of_ground(frames, b);
    });
    const float width = static_cast<float>(global(frames, kGlobalCounter));
    each_instance(frames, kShieldBossBackingList, [&](Sprite& b) { b.set_width(width); });
    // Smaller y is higher, so a body at 430 is dropped to 448 while one at 460 stays where the
    // lift left it.
    each_instance(frames, kShieldBossBackingList, [](Sprite& b) {
        if (b.exact_y < kFloorY) b.set_y(kFloorY);
    });
}

// Debris flung up from under the body's centre.
void fling_debris(Frames& frames) {
    struct Spout {
        double dx;
        const char* parameters;
    };
    constexpr Spout kSpouts[] = {
        {0, "#Value2,1,#Value3,-90,#Value4,200,#Value5,320,#Value9,-90,#Value11,0.35"},
        {-90, "#Value2,1,#Value3,-90,#Value4,240,#Value5,280,#Value9,-90,#Value11,0.35"},
        {90, "#Value2,1,#Value3,-90,#Value4,220,#Value5,300,#Value9,-90,#Value11,0.35"},
    };
    working(frames).add(kAdd, kDebrisJump);
    shake_camera(frames, kDebrisShake);
    const Sprite& body = phase_body(frames);
    // Edges 0 and 2 are the horizontal pair, 1 and 3 the vertical one. Edges at 900 and 1100 give
    // a centre of 1000, so the spouts stand at 1000, 910 and 1090, all 64 below the centre.
    const float cx = static_cast<float>(body.get_box_edge(0) + body.get_box_edge(2)) * 0.5f;
    const float cy = static_cast<float>(body.get_box_edge(1) + body.get_box_edge(3)) * 0.5f;
    for (const Spout& s : kSpouts) call_spawn_randoms(frames, kFrontLayerName, cx + s.dx, cy + 64, s.parameters);
}

void open_roadblock(Frames& frames) {
    working(frames).add(kAdd, kRoadblockJump);
    set_roadblock_tag(frames, kOpenRoadblock);
    Sprite& line = spawn_at(frames, create_object_88, 0, 0, kLayerText);
    set_value(line, kTextLineId, kAfterFightLine);
}

// Undoes what the defeat's start did to the player and moves the story on. The checkpoint comes
// after the party entry and the cutscene value are written, and finishing comes last because it
// clears the working store that holds the fight's state.
void end_defeat(Frames& frames) {
    call_release_player(frames);
    const Store p = progress(frames);
    // The entry is changed only when it already exists; a progress store without it does not gain
    // one.
    if (p.has(kParty)) p.set_text(kParty, "2");
    update_stack_slots_at_player(frames, kStackQuads);
    set_value(player_controller(frames), kMotherCutscene, 0);
    call_play_track(frames, kFightTrack);
    save_story_checkpoint(frames);
    each_instance(frames, kDemoList, [](Sprite& d) { set_value(d, kDemoDestroy, 1); });
    finish_phase_enemy_fight(frames);
}

}  // namespace phase_defeat_cpp

// The caller must set kGlobalCounter to 0 first, as it serves here as the contact flag and this
// function only ever raises it.
void check_phase_enemy_crusher_hit(Frames& frames) {
    using namespace phase_defeat_cpp;
    narrow(frames, kNpcList, [](const Sprite& e) { return e.exact_y > kCrusherReachY; }, [&] {
        narrow_each(frames, kTileList, is_striking_crusher, [&](Sprite& crusher) {
            if (overlaps_any_instance(frames, kNpcList, crusher)) set_global(frames, kGlobalCounter, 1);
        });
    });
    // kWaitHit makes one hit of a long contact. First tick: counter 1, wait 0, so the hit lands
    // and wait becomes 1. Later ticks: 1 and 1, nothing happens. Contact over: counter 0, wait 1,
    // so wait drops to 0 and the next contact can hit.
    const Store w = working(frames);
    if (global(frames, kGlobalCounter) == 1 && w.number(kWaitHit) == 0) crusher_hit(frames);
    if (global(frames, kGlobalCounter) == 0 && w.number(kWaitHit) == 1) w.set(kWaitHit, 0);
}

// Joins the turn's timeline part of the way in. The clock is written after the state is entered,
// so 300 stands whatever entering does to it.
void start_phase_enemy_crusher_hurt(Frames& frames) {
    using namespace phase_defeat_cpp;
    enter_phase_state(frames, kPhaseTurn);
    working(frames).set(kAdd, kHurtFrom);
    restart_phase_bodies(frames, "Hurt");
    // The two waves start from the same point under the body and differ only in direction, -400
    // and 400; below difficulty 1 there are none.
    if (global(frames, kGlobalDifficulty) < 1) return;
    const double x = phase_body(frames).exact_x;
    call_spawn_effects_all_npc(frames, kFrontLayerName, x, kShockWaveY, "#Type,12,#Variable4,15,#Variable,-850,#MoveDir,-400");
    call_spawn_effects_all_npc(frames, kFrontLayerName, x, kShockWaveY, "#Type,12,#Variable4,15,#Variable,-850,#MoveDir,400");
}

// Runs once, on the tick the defeat begins, with the dead enemies selected. The camera hold, the
// cutscene value and the moved crushers set here are all undone later, by the defeat's timeline or
// at its end.
void start_phase_enemy_defeat(Frames& frames) {
    using namespace phase_defeat_cpp;
    enter_phase_state(frames, kPhaseDefeat);
    set_value(reference_object(frames), kReferenceCameraHeld, 1);
    call_reset_player_state_all_npc(frames);
    call_freeze_player_all_npc(frames);
    flash_view(frames, "#Type,16,AnimFrame,23,Width,1280,Height,720,#Opacity,70,Opacity,70,#SubOpacity,100,Filter,255",
               true);
    ObjectList& enemies = frames.list(kNpcList);
    int k = 0;
    // A body is drawn at twice its image width, and a negative width faces it left: image width 64
    // with the player to the left gives -128. Bodies beyond the number of selected enemies get a
    // null here and keep their width.
    each_instance(frames, kShieldBossBackingList, [&](Sprite& b) {
        const FrameObject* enemy = enemies.get_nth_selected(k++);
        if (enemy != nullptr) set_width(b, sign_of(player_x(frames) - enemy->exact_x) * b.get_image_width() * 2);
    });
    each_instance(frames, kShieldBossBackingList, [&](Sprite& b) { frames.move_to_layer(b, kLayerTop); });
    Sprite& robin = player_sprite(frames);
    set_value(robin, kRobinIdle, 0);
    Sprite& mother = player_controller(frames);
    // The subtraction runs the other way from the one for the bodies, enemy minus player, so the
    // two end up facing each other.
    set_value(mother, kMotherDirection, sign_of(enemies.first_selected()->exact_x - mother.exact_x));
    set_value(mother, kMotherCutscene, kInCutscene);
    set_value(camera(frames), kScrollSlideX, phase_body(frames).exact_x);
    restart_animation(robin, "Idle");
    call_update_music_all_npc(frames, 0, 1, 2, 0);
    move_striking_crushers(frames, kCrushersAway);
}

// One tick of the defeat, called after the clock has advanced. Each step tests the clock afresh,
// so a jump made by an early step is already seen by those below it.
void run_phase_enemy_defeat(Frames& frames) {
    using namespace phase_defeat_cpp;
    const Store w = working(frames);
    // Only bodies not yet on "Hurt" are restarted; restarting all of them would hold the animation
    // on its start every tick.
    narrow_each(frames, kShieldBossBackingList, [](const Sprite& b) { return !b.is_animation("Hurt"); },
                [](Sprite& b) { restart_animation(b, "Hurt"); });
    each_instance(frames, kNpcList, [](Sprite& n) {
        if (is_phase_shield(n)) n.destroy();
    });
    each_instance(frames, kEffectsList, [](Sprite& e) {
        if (value(e, kEffectsType) == kThrownDebrisEffect) e.destroy();
    });
    if (in_phase_clock(frames, kBlastsFrom, kBlastsUntil)) {
        w.add(kBehave2, sixtieths());
        run_phase_enemy_defeat_blasts(frames);
    }
    // The window closes with the blasts' own, so this jump also ends the bursts: from 370 on,
    // adding 40 reaches 410 or more. The bodies are hidden rather than destroyed because the
    // settling and the debris still need them.
    if (in_phase_clock(frames, kVanishFrom, kBlastsUntil)) {
        w.add(kAdd, kVanishJump);
        flash_view(frames, "#Type,16,AnimFrame,23,Width,1280,Height,720,#Opacity,300,Opacity,100,#SubOpacity,120", false);
        call_play_sound(frames, 29, 0.5, 0, -4);
        call_play_sound(frames, 27, 0.5, 0, -5);
        each_instance(frames, kShieldBossBackingList, [](Sprite& b) { b.set_visible(false); });
    }
    if (in_phase_clock(frames, kDebrisFrom, kDebrisUntil)) fling_debris(frames);
    settle_body(frames);
    if (in_phase_clock(frames, kSlideFrom, kSlideUntil)) set_value(camera(frames), kScrollSlideX, kSlideToX);
    if (in_phase_clock(frames, kRoadblockFrom, kRoadblockUntil)) open_roadblock(frames);
    // Has no upper bound, so the camera is let go even if the clock steps over 720.
    if (w.number(kAdd) >= kCameraFreeFrom) set_value(reference_object(frames), kReferenceCameraHeld, 0);
    if (in_phase_clock(frames, kFadeInFrom, kFadeInUntil)) {
        w.add(kAdd, kFadeInJump);
        const Sprite& view = reference_object(frames);
        // The effect is marked with Cutscene 1, the value by which the fight's finish finds it
        // again to turn its SubOpacity from -400 to 400.
        call_spawn_effects(frames, kHudLayerName, view.exact_x, view.exact_y,
                           "AnimFrame,23,Filter,0,Width,1280,Height,720,Opacity,0,#Opacity,0,#SubOpacity,-400,#Cutscene,1,"
                           "#DontDestroy,1");
    }
    // Must stay the last step: it empties the store that the clock is read from.
    if (w.number(kAdd) >= kDefeatEnd) end_defeat(frames);
}

// kBehave2 is a budget that each burst overdraws. From 0, with 1 added per tick, the first tick
// bursts at 1 and leaves -11; eleven ticks later it is 0 and bursts again, leaving -12, and from
// then on a burst comes every 12 units.
void run_phase_enemy_defeat_blasts(Frames& frames) {
    using namespace phase_defeat_cpp;
    const Store w = working(frames);
    if (w.number(kBehave2) < 0) return;
    w.add(kBehave2, -kBlastCost);
    shake_camera(frames, kBlastShake);
    // random(301) gives 0 to 300, so the ratio lies between 0.6 and 0.9.
    const float ratio = static_cast<float>(random(301) + 600) / 1000.0f;
    call_play_sound_on_channel(frames, 27, ratio, 0, -10, kBlastChannel);
    set_global(frames, kGlobalCounter, kRingFirst);
    const Sprite& body = phase_body(frames);
    // The ring's centre falls from 69 left to 70 right of the body's x and from 32 to 163 above
    // its y. The two scratch globals and the counter are the ring's input and must be set before
    // it is called.
    set_global(frames, kGlobalScratch3, body.exact_x + 70 - random(140));
    set_global(frames, kGlobalScratch7, body.exact_y - 32 - random(132));
    spawn_phase_enemy_blast_ring(frames);
}

void spawn_phase_enemy_blast_ring(Frames& frames) {
    using namespace phase_defeat_cpp;
    const double x = global(frames, kGlobalScratch3);
    const double y = global(frames, kGlobalScratch7);
    // The counter comes in as 30 and grows by 60, so the puffs leave at 30, 90, 150, 210, 270 and
    // 330 degrees.
    for (int i = 0; i < kRingPuffs; ++i) {
        call_spawn_effects(frames, kTopLayerName, x, y,
                           "Animation,Explosion 1,#MoveSpeed,400,#MoveDir," + number_to_string(global(frames, kGlobalCounter)));
        add_global(frames, kGlobalCounter, kRingStep);
    }
    call_spawn_effects(frames, kTopLayerName, x, y, "Animation,Explosion 2,Width*,1.5,Height*,1.5");
    call_spawn_effects(frames, kTopLayerName, x, y, "AnimFrame,12,#SubOpacity,900");
}

void raise_object77_out_of_ground(Frames& frames, Sprite& body) {
    // The body climbs out of the ground exactly as the enemy does.
    raise_npc_out_of_ground(frames, body);
}

void finish_phase_enemy_fight(Frames& frames) {
    using namespace phase_defeat_cpp;
    each_instance(frames, kEffectsList, [](Sprite& e) {
        if (value(e, kEffectsCutscene) == 1) set_value(e, kEffectsSubOpacity, 400);
    });
    each_instance(frames, kTileList, [](Sprite& t) {
        if (t.is_animation(kPhaseGateTileset) && t.get_frame() == kPhaseGateFrame) t.destroy();
    });
    each_instance(frames, kSolidBlockList, [](Sprite& b) {
        if (value(b, kSolidBlockTag) == kSolidBlockPhaseArena) b.destroy();
    });
    // Brings back the crushers that the defeat's start moved down by 720.
    move_striking_crushers(frames, -kCrushersAway);
    call_spawn_randoms(frames, kFrontLayerName, kPhaseDoorX, kPhaseDoorSmokeY, kPhaseDoorSmoke);
    call_play_sound(frames, 90, 0.85, kPhaseDoorX, -8);
    // With the store empty the key kBehave is gone, which is what makes the main tick set up its
    // keys afresh should the fight run again. The group is switched off after that.
    frames.working().clear();
    set_flag(frames, LevelFlag::kConcernPhaseEnemy, false);
}
