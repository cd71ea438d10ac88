// The black boss fight's start and root: the intro, the behaviour that
// chooses the boss's moves, the sprite that follows the boss, the camera
// between the boss and the player, and the health bar.
#include <algorithm>
#include <cmath>

#include "game/definitions/creators.h"
#include "game/definitions/values/object117.h"
#include "game/definitions/values/object220.h"
#include "game/events/enemies/enemies.h"
#include "game/events/stronghold_city/black_fight.h"
#include "game/events/stronghold_city/stronghold_city.h"
#include "runtime/color.h"

namespace black_fight_cpp {

// The intro lasts this many ticks; then the stage begins.
constexpr double kIntroTicks = 40;
// The idle clock opens the health check at 100 ticks and takes a special
// move at 120.
constexpr double kThresholdIdle = 100;
constexpr double kSpecialIdle = 120;
// The health-threshold grabs: the first at two thirds, the second at one
// third of the maximum.
constexpr double kFirstGrabShare = 0.66;
constexpr double kSecondGrabShare = 0.33;
// Under this game switch the boss never grabs on its own.
constexpr double kNoGrabsDifficulty = 2;

constexpr const char* kWeakMulti = "0,-0.5,0,0,-0.5,0,0,0,0,0,0";
constexpr ValueSetting kBossStart[] = {
    {kNpcType, kBlackBossNpc}, {kNpcVulnerable, 1}, {kNpcHealth, 1500},   {kNpcMaxHealth, 1500},
    {kNpcWidth, 32},           {kNpcHeight, 72},    {kNpcDirection, -1},  {kNpcEnabled, 1},
    {kNpcDeathStyle, 2},       {kNpcSeeMe, 1},      {kNpcDrop, 0},        {kNpcUsurper, 1},
    {kNpcUsurperLive, 1},
};
// Zero is the resting value of these keys: no move, no leap, no grabs counted. kBlackBehave is
// left out, since its presence tells run_black_boss_fight that the intro is over.
constexpr StoreKey kStartKeys[] = {
    kBlackGoX, kBlackGoY,         kBlackWasX,       kBlackWasY, kBlackLerp,        kBlackGo,    kBlackGoSpeed, kBlackMode,
    kBlackCount, kBlackRunThing, kBlackDontBehave, kBlackIdle, kBlackSpecialPick, kBlackStage, kBlackGrabs,
};
// The special moves by the random pick.
constexpr double kSpecialModes[] = {kBlackModeLeapShot, kBlackModeJumpSlam, kBlackModeEliteBall};

// Hurt (in_hurt_window, "vulnerable" in (-25, -10]) shakes the sprite and turns it red.
constexpr Color kPlainTint{255, 255, 255, 255};

// The camera stays in this box, and within this distance of the player.
constexpr double kCameraLeft = 1168;
constexpr double kCameraRight = 1392;
constexpr double kCameraTop = 360;
constexpr double kCameraBottom = 664;
constexpr double kCameraReach = 540;
// The camera aims this far above the boss and the player.
constexpr double kCameraLift = 80;

bool grabs_allowed(Frames& frames) { return global(frames, kGlobalDifficulty) != kNoGrabsDifficulty; }

// The n-th N_Black2 takes the n-th selected boss, counting round.
template <typename Fn>
void each_black_sprite_with_boss(Frames& frames, Fn&& fn) {
    ObjectList& bosses = frames.list(kNpcList);
    int k = 0;
    each_black_sprite(frames, [&](Sprite& s) { fn(s, static_cast<Sprite&>(*paired_instance(bosses, k++))); });
}

}  // namespace black_fight_cpp

// The NPC is created where the first N_Black2 stands; from then on the position flows the other
// way, from the NPC to the sprites, in place_black_sprites.
void start_black_boss_fight(Frames& frames) {
    using namespace black_fight_cpp;
    const Store w = working(frames);
    for (StoreKey k : kStartKeys) w.insert(k, 0);
    const Sprite& sprite = black_sprite(frames);
    Sprite& boss = spawn_at(frames, create_NPC, sprite.exact_x, sprite.exact_y, kLayerCollisions);
    apply_values(boss, kBossStart);
    set_string(boss, kNpcStrWeaknesses, kWeaknessesOpen);
    set_string(boss, kNpcStrWeakMulti, kWeakMulti);
    Sprite& player = player_sprite(frames);
    each_black_sprite(frames, [&](Sprite& s) { s.move_behind(player); });
    set_value(reference_object(frames), kReferenceCameraHeld, 1);
    call_show_boss_bar(frames, 0, 1);
}

// Opens the fight with a grab, started from count 0. It is not added to kBlackGrabs, so both
// health-threshold grabs are still to come.
void start_black_stage(Frames& frames) {
    if (!black_fight_cpp::grabs_allowed(frames)) return;
    const Store w = working(frames);
    w.set(kBlackMode, kBlackModeGrab);
    w.set(kBlackCount, 0);
}

void run_black_boss_fight(Frames& frames) {
    using namespace black_fight_cpp;
    const Store w = working(frames);
    if (w.number(kBlackStart) < kIntroTicks) w.add(kBlackStart, sixtieths());
    if (w.number(kBlackStart) >= kIntroTicks && w.number(kBlackStage) == 0) {
        w.insert(kBlackBehave, 1);
        w.set(kBlackStage, 1);
        start_black_stage(frames);
    }
    if (w.has(kBlackBehave)) update_black_behaviour(frames);
    run_black_moves(frames);
    // The tint is reset before place_black_sprites, which turns hurt sprites red; the other way
    // round the red would be wiped in the same tick.
    each_black_sprite(frames, [](Sprite& s) { tint_with(s, kPlainTint); });
    place_black_sprites(frames);
    const Sprite& sprite = black_sprite(frames);
    const double px = player_x(frames);
    const double py = player_y(frames);
    Sprite& view = camera(frames);
    // Aims halfway between boss and player: with the sprite at x 1400 and the player at 1100 the
    // target is 1250. Both heights are raised by 80 first, so 638 and 600 give 539.
    set_value(view, kScrollSlideX, static_cast<float>(sprite.exact_x + px) * 0.5);
    set_value(view, kScrollSlideY, static_cast<float>((py - kCameraLift) + (sprite.exact_y - kCameraLift)) * 0.5);
    clamp_black_camera(frames);
    narrow(frames, kHudItemList,
           is_boss_bar_item,
           [&] { update_black_health_bar(frames); });
    // Comes last because a defeat empties the working store, from which the steps above read their
    // keys.
    check_black_defeat(frames);
}

// kBlackBehave is 1 while a chosen move or the wait after it holds the boss, and 0 when it is free
// to act. choose_black_move has the first say, the charge fills in when nothing was picked, and a
// release from 1 to 0 is acted on in the next tick.
void update_black_behaviour(Frames& frames) {
    const Store w = working(frames);
    if (w.number(kBlackStage) == 1) {
        // Cleared before the choice, so that a 1 read in choose_black_move comes from this tick's
        // threshold check.
        set_global(frames, kGlobalCounter, 0);
        choose_black_move(frames);
    }
    if (!w.has(kBlackCocky) && w.number(kBlackBehave) == 0 && w.number(kBlackMode) == kBlackModeNone && w.number(kBlackDontBehave) <= 0) {
        w.set(kBlackMode, kBlackModeCharge);
        w.set(kBlackRunThing, 1);
        each_instance(frames, kNpcList, [](Sprite& npc) { set_value(npc, kNpcUsurper, 1); });
    }
    if (w.number(kBlackDontBehave) > 0) w.subtract(kBlackDontBehave, sixtieths());
    if (!w.has(kBlackCocky) && w.number(kBlackBehave) == 1 && w.number(kBlackDontBehave) <= 0 &&
        w.number(kBlackMode) == kBlackModeNone) {
        w.set(kBlackBehave, 0);
    }
    // The move is not tested, so the clock also runs during a charge; it stands still while
    // kBlackBehave is 1, during a wait and during the cocky walk.
    if (!w.has(kBlackCocky) && w.number(kBlackBehave) == 0 && w.number(kBlackDontBehave) <= 0) {
        w.add(kBlackIdle, sixtieths());
    }
}

void choose_black_move(Frames& frames) {
    using namespace black_fight_cpp;
    const Store w = working(frames);
    const auto between_moves = [&](double idle) {
        return w.number(kBlackBehave) == 0 && w.number(kBlackMode) == kBlackModeNone && w.number(kBlackIdle) >= idle;
    };
    if (between_moves(kThresholdIdle)) narrow(frames, kNpcList, is_black_boss, [&] { check_black_grab_thresholds(frames); });
    // A due grab sets kBlackBehave to 1 and the idle clock to 0, which also shuts out the special
    // move below. Where grabs are not allowed the request is ignored and the special moves go on
    // at 120.
    if (grabs_allowed(frames) && global(frames, kGlobalCounter) == 1) {
        w.add(kBlackGrabs, 1);
        w.set(kBlackMode, kBlackModeGrab);
        w.set(kBlackCount, 0);
        w.set(kBlackBehave, 1);
        w.set(kBlackIdle, 0);
    }
    if (between_moves(kSpecialIdle)) {
        w.set(kBlackBehave, 1);
        w.set(kBlackIdle, 0);
        w.set(kBlackSpecialPick, random(3));
        set_black_special_mode(frames);
    }
}

// With the bosses selected: global value 0 becomes 1 when the next
// threshold grab is due.
void check_black_grab_thresholds(Frames& frames) {
    using namespace black_fight_cpp;
    const Store w = working(frames);
    const auto below = [&](double share) {
        bool any = false;
        each_selected_boss(frames, [&](const Sprite& b) {
            any = any || value(b, kNpcHealth) <= share * value(b, kNpcMaxHealth);
        });
        return any;
    };
    // With a maximum of 1500 the limits are 990 and 495. A boss brought from 1000 straight to 400
    // still gets both grabs, one after the other, because the second test waits for kBlackGrabs to
    // be 1.
    if (w.number(kBlackGrabs) == 0 && below(kFirstGrabShare)) set_global(frames, kGlobalCounter, 1);
    if (w.number(kBlackGrabs) == 1 && below(kSecondGrabShare)) set_global(frames, kGlobalCounter, 1);
}

void set_black_special_mode(Frames& frames) {
    using namespace black_fight_cpp;
    const Store w = working(frames);
    const double pick = w.number(kBlackSpecialPick);
    for (int k = 0; k < 3; ++k) {
        if (pick != k) continue;
        w.set(kBlackMode, kSpecialModes[k]);
        w.set(kBlackCount, 0);
    }
}

void set_black_move_target(Frames& frames) {
    // A sprite at x 1500 is right of the middle, 1264, so the leap ends at 1264 - 448 = 816; from
    // the left side it ends at 1712.
    const Sprite& first = first_sprite(frames, kNpcList);
    ask_black_leap(frames, first.exact_x, first.exact_y, black_far_side_x(frames, kBlackFarSideReach), kBlackFloorY,
                   kBlackCrossingSpeed);
}

void place_black_sprites(Frames& frames) {
    using namespace black_fight_cpp;
    // A boss without health no longer moves the sprites, which leaves their fall to
    // run_black_defeat.
    const auto alive = [](const FrameObject& npc) { return value(npc, kNpcHealth) > 0; };
    narrow(frames, kNpcList, alive, [&] {
        narrow(frames, kNpcList, is_black_boss, [&] {
            each_black_sprite_with_boss(frames, [](Sprite& s, const Sprite& boss) {
                s.set_position(round_half_up(value(boss, kNpcX)), round_half_up(value(boss, kNpcY)));
            });
            update_black_sprite_look(frames);
        });
    });
}

// With the living bosses selected.
void update_black_sprite_look(Frames& frames) {
    using namespace black_fight_cpp;
    // face_black_boss_to_player gives 0 when boss and player share the same x. The direction is a
    // factor of the width below, so 0 would leave the sprite no width.
    each_selected_boss(frames, [](Sprite& b) {
        if (value(b, kNpcDirection) == 0) set_value(b, kNpcDirection, 1);
    });
    each_black_sprite_with_boss(frames, [](Sprite& s, const Sprite& boss) {
        // The sign carries the facing: an image 64 wide with direction -1 becomes -128, and
        // place_defeat_actor reads the facing back from that sign.
        set_width(s, 2.0 * s.get_image_width() * value(boss, kNpcDirection));
    });
    narrow(frames, kNpcList, in_hurt_window, [&] {
        each_black_sprite(frames, [](Sprite& s) {
            // Offsets run from -3 to 3. They do not add up over time, since place_black_sprites
            // puts the sprite back on the boss before each shake.
            const double dy = -3 + random(7);
            const double dx = -3 + random(7);
            s.set_position(s.exact_x + dx, s.exact_y + dy);
            tint_with(s, kHurtRed);
        });
    });
}

void clamp_black_camera(Frames& frames) {
    using namespace black_fight_cpp;
    Sprite& view = camera(frames);
    set_value(view, kScrollSlideX, std::clamp(value(view, kScrollSlideX), kCameraLeft, kCameraRight));
    const double px = player_x(frames);
    // Measured from where the camera is now, not from its target: camera at 1200 and player at
    // 1800 are 600 apart, so the target becomes 1260. Coming after the box clamp, this can
    // overrule it: camera at 1392 and player at 2000 give 1460.
    if (std::abs(view.exact_x - px) >= kCameraReach) {
        set_value(view, kScrollSlideX, px - kCameraReach * sign_of(px - view.exact_x));
    }
    set_value(view, kScrollSlideY, std::clamp(value(view, kScrollSlideY), kCameraTop, kCameraBottom));
}

// With the boss bar's items selected.
void update_black_health_bar(Frames& frames) {
    // Items and bosses are paired in list order, so with a single boss every selected item shows
    // its health.
    narrow(frames, kNpcList, is_black_boss, [&] {
        ObjectList& bosses = frames.list(kNpcList);
        int k = 0;
        each_selected(frames.list(kHudItemList), [&](Sprite& item) {
            const FrameObject& boss = *paired_instance(bosses, k++);
            set_value(item, kBossBarHealth, value(boss, kNpcHealth));
            set_value(item, kBossBarMaxHealth, value(boss, kNpcMaxHealth));
        });
    });
}
