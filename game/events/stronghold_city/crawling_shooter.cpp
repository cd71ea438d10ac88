// The concern's crawling shooter (enemy type 33): it sits on a floor, wall
// or ceiling (its angle tells which), may crawl along it, turning back at
// walls and ledges, and fires a slow shot straight out from its surface on
// a fixed period, with a warning flash before each. Its body (Object80)
// holds the crawl and the shot clock.
#include <string>

#include "game/definitions/values/object80.h"
#include "game/events/stronghold_city/concern_enemies.h"
#include "runtime/text.h"

namespace crawling_shooter_cpp {

using namespace concern_enemies;

constexpr ValueSetting kSetUp[] = {
    {kNpcHealth, 30}, {kNpcMaxHealth, 30}, {kNpcVulnerable, 1}, {kNpcDeathStyle, 1}, {kNpcSeeMe, 1}, {kNpcQuads, 3},
};
constexpr double kWidth = 32;
constexpr double kHeight = 64;
// Pixels a second, since crawl multiplies it by the frame time. At 60 ticks a second that is about
// 1.67 pixels a tick, so the stored "x" and "y" keep the fraction and only the shown position is
// rounded.
constexpr double kCrawlSpeed = 100;
constexpr double kPeriod = 200;
constexpr double kPeriodHarder = 160;

// The wall probe: the NPC lifted this far off its surface and this tall.
constexpr double kProbeLift = 16;
// Together with the lift of 16 this makes up the full height of 64: the probe gives up only the
// strip next to the surface, which would otherwise count as a wall.
constexpr float kProbeHeight = 48;
// The ledge probe reaches this far toward the surface past the body's width.
constexpr double kLedgeDepth = 4;

// The warning comes at the period; the clock then jumps by kWarningJump so
// that it comes once, and the shot follows kShotAfter past the period.
constexpr double kWarningJump = 10;
// Because of the jump the shot comes 40 sixtieths after the warning, not 50: with a period of 200
// the clock warns at 200, skips to 210 and fires at 250.
constexpr double kShotAfter = 50;
constexpr double kWarningReach = 48;
constexpr double kShotReach = 64;

void init_concern_shooter(Frames& frames, Sprite& npc) {
    Sprite& body = spawn_at(frames, create_object_80, npc.exact_x, npc.exact_y, kLayerSprites);
    set_value(body, kShooterBodyOwner, value(npc, kNpcId));
    // Direction 1 gives the NPC's own angle and -1 the opposite way, so 0 or 180 on a floor at
    // angle 0. In both cases heading + direction * 90 points into the surface, which probe_ledge
    // relies on.
    set_value(body, kShooterHeading, npc.get_angle() + 90 - value(npc, kNpcDirection) * 90);
    set_value(body, kShooterCrawlSpeed, kCrawlSpeed);
    body.move_to_back();
    body.set_angle(npc.get_angle());
    set_value(body, kShooterMode, data_token(npc, 2));
    set_value(body, kShooterPeriod, kPeriod);
    // crawl and put_back work from this stored pair, so it has to hold the starting place before
    // the first tick of crawling.
    set_value(npc, kNpcX, npc.exact_x);
    set_value(npc, kNpcY, npc.exact_y);
    size_enemy(npc, kWidth, kHeight);
    apply_values(npc, kSetUp);
    set_string(npc, kNpcStrWeaknesses, kWeaknessesOpen);
    if (global(frames, kGlobalDifficulty) > 0) set_value(body, kShooterPeriod, kPeriodHarder);
}

void put_back(Sprite& npc) { npc.set_position(round_half_up(value(npc, kNpcX)), round_half_up(value(npc, kNpcY))); }

// The heading turned back and the side the surface lies on with it.
void turn_back(Sprite& npc, const std::vector<Sprite*>& bodies) {
    // Heading and direction must change together: from 0 and 1 to 180 and -1, heading + direction
    // * 90 stays at 90, so the ledge probe still reaches toward the same surface.
    for (Sprite* b : bodies) add_value(*b, kShooterHeading, 180);
    set_value(npc, kNpcDirection, -value(npc, kNpcDirection));
}

void crawl(Frames& frames, Sprite& npc, const Sprite& body, const std::vector<Sprite*>& bodies) {
    const double heading = value(body, kShooterHeading);
    const double dx = value(body, kShooterCrawlSpeed) * cos_degrees(heading) * frame_delta;
    const double dy = value(body, kShooterCrawlSpeed) * sin_degrees(heading) * frame_delta;
    add_value(npc, kNpcX, dx);
    add_value(npc, kNpcY, dy);
    const double out = npc.get_angle() - 90;
    npc.set_position(round_half_up(value(npc, kNpcX)) + kProbeLift * cos_degrees(out),
                     round_half_up(value(npc, kNpcY)) + kProbeLift * sin_degrees(out));
    npc.set_height(kProbeHeight);
    // The step is already in the stored position here, so a hit takes it out again; otherwise the
    // NPC would stay in the wall and turn back on every tick.
    if (overlaps_obstacle(frames, npc)) {
        add_value(npc, kNpcX, -dx);
        add_value(npc, kNpcY, -dy);
        turn_back(npc, bodies);
    }
    // The lifted place and the lower height serve the test alone. Both are restored before
    // probe_ledge, which measures from the NPC's position, and before the contact test with the
    // player.
    put_back(npc);
    npc.set_height(static_cast<float>(kHeight));
}

void probe_ledge(Frames& frames, Sprite& npc, const Sprite& body, const std::vector<Sprite*>& bodies) {
    // Read afresh, as crawl may have just turned the heading: the probe then looks the new way.
    // With heading 0, direction 1 and a width of 32 it tests 32 to the right and 4 down, and
    // finding no obstacle there means a ledge.
    const double heading = value(body, kShooterHeading);
    const double width = npc.get_scaled_width();
    const double down = heading + value(npc, kNpcDirection) * 90;
    npc.set_position(npc.exact_x + width * cos_degrees(heading) + kLedgeDepth * cos_degrees(down),
                     npc.exact_y + width * sin_degrees(heading) + kLedgeDepth * sin_degrees(down));
    if (!overlaps_obstacle(frames, npc)) turn_back(npc, bodies);
    put_back(npc);
}

void warn(Frames& frames, const Sprite& npc, const Sprite& body) {
    if (value(npc, kNpcOnScreen) != 1) return;
    const double a = body.get_angle() - 90;
    call_play_sound_all_npc_object80(frames, 35, 3.0, body.exact_x, -8);
    call_spawn_effects_all_npc_object80(frames, "Sprites", body.exact_x + kWarningReach * cos_degrees(a),
                                        body.exact_y + kWarningReach * sin_degrees(a),
                                        "AnimFrame,122,Width*,0.35,Height*,0.35,#Resize,-800,Back");
}

void shoot(Frames& frames, const Sprite& npc, const Sprite& body) {
    // The clock is reset before this call, so a shot that falls due off screen is dropped, not
    // saved up for when the NPC comes into view.
    if (value(npc, kNpcOnScreen) != 1) return;
    const double a = body.get_angle() - 90;
    const double x = body.exact_x + kShotReach * cos_degrees(a);
    const double y = body.exact_y + kShotReach * sin_degrees(a);
    call_play_sound_all_npc_object80(frames, 55, 2.5, body.exact_x, -6);
    call_spawn_effects_all_npc_object80(frames, "Sprites", x, y,
                                        "Animation,Frown Shot,Back,#Type,58,#MoveSpeed,200,#MoveDir," +
                                            number_to_string(a));
    call_spawn_effects_all_npc_object80(frames, "Sprites", x, y,
                                        "AnimFrame,122,#Opacity,200,#SubOpacity,500,Width*,0.1,Height*,0.1,#Resize,100");
}

void run_shot_clock(Frames& frames, const Sprite& npc, Sprite& body) {
    if (value(body, kShooterClock) < kShooterClockStopped) return;
    add_value(body, kShooterClock, sixtieths());
    const double period = value(body, kShooterPeriod);
    const double clock = value(body, kShooterClock);
    // The window is as wide as the jump, so any clock inside it lands at or past its end and the
    // warning cannot repeat in this cycle. A full cycle counts 240 sixtieths at the usual period
    // and 200 at the harder one.
    if (clock >= period && clock < period + kWarningJump) {
        add_value(body, kShooterClock, kWarningJump);
        warn(frames, npc, body);
    }
    if (value(body, kShooterClock) >= period + kShotAfter) {
        set_value(body, kShooterClock, 0);
        shoot(frames, npc, body);
    }
}

void run_concern_shooter_crawl_and_shoot(Frames& frames, Sprite& npc) {
    const std::vector<Sprite*> bodies = selected_where(frames, kShooterBodyList, [](const Sprite&) { return true; });
    // There is a first body because each_enemy_with_bodies passes over an NPC without one. It
    // steers the crawl, while turns and shot clocks apply to all the bodies.
    const Sprite& body = *bodies.front();
    if (value(body, kShooterMode) == kShooterCrawls) {
        crawl(frames, npc, body, bodies);
        probe_ledge(frames, npc, body, bodies);
    }
    for (Sprite* b : bodies) {
        // Each turn adds 180, so without this the heading would grow for as long as the NPC
        // crawls. A tick has at most two turns, which one subtraction of 360 makes up for.
        if (value(*b, kShooterHeading) >= 360) add_value(*b, kShooterHeading, -360);
    }
    for (Sprite* b : bodies) run_shot_clock(frames, npc, *b);
    hit_player_on_overlap(frames, npc);
}

void place_concern_shooter_body(Frames& frames, Sprite& body, const Sprite& npc) {
    place_on_owner(body, npc);
    tint_with(body, Color::white());
    update_enemy_body_hurt_and_death(frames, body);
}

void update_concern_shooters(Frames& frames) {
    set_up_new(frames, [&](Sprite& npc) { init_concern_shooter(frames, npc); });
    // The NPCs move before the bodies are placed, so a body is drawn at this tick's position.
    // Warnings and shots start from the body, hence from where it was last placed.
    each_enemy_with_bodies(frames, kShooterBodyList, kShooterBodyOwner,
                           [&](Sprite& npc) { run_concern_shooter_crawl_and_shoot(frames, npc); });
    each_body_with_npc(frames, kShooterBodyList, kShooterBodyOwner,
                         [&](Sprite& body, Sprite& npc) { place_concern_shooter_body(frames, body, npc); });
}

}  // namespace crawling_shooter_cpp

void run_concern_shooters(Frames& frames) {
    concern_enemies::run_kind(frames, kConcernShooterNpc, crawling_shooter_cpp::update_concern_shooters);
}
