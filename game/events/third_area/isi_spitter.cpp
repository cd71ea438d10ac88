// The third area's surface spitter (kind 16) and its drawn body
// (Object147): it clings to a floor, a ceiling or a wall, rests and
// scuttles along it, turning back at scenery and where its surface ends,
// and while it is on screen it stops every few seconds, flashes at its
// mouth and spits away from its surface. Touching it hurts.
#include <string>

#include "game/definitions/values/object147.h"
#include "game/events/third_area/isi_enemies.h"

namespace isi_spitter_cpp {

using namespace isi_enemies;

constexpr ValueSetting kSpitterSetUp[] = {
    {kNpcWidth, 32},   {kNpcHeight, 32}, {kNpcHealth, 13},    {kNpcMaxHealth, 13},
    {kNpcUsurper, 1},  {kNpcVulnerable, 1}, {kNpcDeathStyle, 1}, {kNpcSeeMe, 1},
};
constexpr const char* kSpitterWeaknesses = "1,1,1,1,1,1,0,1,0,1,1";
constexpr double kScuttleSpeed = 280;
constexpr float kSpitterSize = 32;

// Rest and scuttle times, in sixtieths of a second: a rest ends at 10 and
// starts at 5 less up to 20; a scuttle lasts 10 to 60.
constexpr double kRestEnd = 10;
constexpr double kRestStart = 5;
constexpr int kRestDraw = 21;
constexpr double kScuttleMin = 10;
constexpr int kScuttleDraw = 51;

// The attack: its timer starts at 0 to 25; the flash at 50, the spit
// animation at 90, the end at 120, and the next wait 0 to 100 (0 to 50 on
// the higher difficulty).
constexpr int kFirstAttackDraw = 26;
constexpr double kFlashAt = 50;
constexpr double kFlashTo = 55;
constexpr double kSpitAt = 90;
constexpr double kSpitTo = 95;
constexpr double kAttackEnd = 120;
constexpr int kNextAttackDraw = 101;
constexpr int kNextAttackDrawHard = 51;
constexpr int kFlashFrame = 7;
constexpr float kFlashSize = 16;
constexpr ValueSetting kFlashLook[] = {{kEffectsOpacity, 200}, {kEffectsSubOpacity, 800}, {kEffectsResize, 600}};

// The spit: on frame 3 of "Spit1"; its speed by surface, the wall spits
// faster on the higher difficulty.
constexpr int kSpitFrame = 3;
constexpr double kSpitSound = 28;
constexpr double kSpitSoundRate = 0.8;
constexpr double kSpitSoundVolume = -4;
constexpr double kSpitDamage = 10;
constexpr double kFloorSpitRise = -800;
constexpr double kCeilingSpitFall = 600;
constexpr double kWallSpit = 400;
constexpr double kWallSpitHard = 1200;
constexpr float kSplatScale = 0.65f;


constexpr StateClock kClock{kSpitterState, kSpitterTimer};

std::string variant_name(const Sprite& body, const char* name) {
    return name + std::to_string(double_to_int(value(body, kSpitterVariant)));
}
double heading(const Sprite& body) { return value(body, kSpitterHeading); }
// Along its surface the way it heads: its angle, or the opposite way.
double scuttle_direction(const Sprite& body) {
    return static_cast<double>(body.get_angle() + 90.0f) - heading(body) * 90;
}
void reverse(Sprite& body) { set_value(body, kSpitterHeading, -heading(body)); }
// A heading of 0 is taken as -1.
void set_heading(Sprite& body, double h) { set_value(body, kSpitterHeading, h == 0 ? -1 : h); }
void place_npc(Sprite& npc) { npc.set_position(nearest_int(value(npc, kNpcX)), nearest_int(value(npc, kNpcY))); }

// The surface it clings to: one pixel up, right and left of where it
// stands, the last probe that meets scenery deciding; the floor when none
// does.
void find_surface(Frames& frames, Sprite& body, Sprite& npc) {
    find_clinging_surface(frames, body, npc, {kSpitterSurface, kSpitterOffsetX, kSpitterOffsetY});
}

void init_enemy_type_16(Frames& frames, Sprite& npc) {
    Sprite& body = make_body(frames, create_object_147, npc, kObject147NpcLink);
    set_value(body, kSpitterTimer, kRestStart - random(kRestDraw));
    set_value(body, kSpitterAttack, random(kFirstAttackDraw));
    set_value(body, kSpitterHeading, random(2));
    set_value(body, kSpitterSpeed, kScuttleSpeed);
    set_value(body, kSpitterVariant, 1 + data_token(npc, 2));
    apply_values(npc, kSpitterSetUp);
    npc.set_width(kSpitterSize);
    set_height(npc, value(npc, kNpcHeight));
    set_string(npc, kNpcStrWeaknesses, kSpitterWeaknesses);
    set_heading(body, value(npc, kNpcDirection));
    find_surface(frames, body, npc);
}

void start_scuttle_enemy_type_16(Sprite& body) {
    set_value(body, kSpitterTimer, random(kScuttleDraw) + kScuttleMin);
    set_value(body, kSpitterState, kSpitterScuttling);
    set_heading(body, random(2));
    body.set_animation(variant_name(body, "Move"));
}

// One step of each owner along the surface: a step into scenery is undone
// and turns it back, as does the surface ending ahead of it.
void scuttle_enemy_type_16(Frames& frames, Sprite& body) {
    each_owner(frames, [&](Sprite& npc) {
        const double g = scuttle_direction(body);
        const double a = body.get_angle();
        if (step_clinging_npc(frames, npc, g, value(body, kSpitterSpeed), a + 90, place_npc)) reverse(body);
    });
}

void rest(Sprite& body) {
    set_value(body, kSpitterTimer, kRestStart - random(kRestDraw));
    set_value(body, kSpitterState, kSpitterResting);
    body.set_animation(variant_name(body, "Default"));
}

// The warning at its mouth: a small red flash one image height out from
// its surface, just behind it.
void flash_warning(Frames& frames, Sprite& body) {
    const double out = body.get_angle() - 90.0;
    const double reach = body.get_image_height();
    Sprite& flash = spawn_at(frames, create_Effects, body.exact_x + cos_degrees(out) * reach,
                             body.exact_y + sin_degrees(out) * reach, kLayerSprites);
    flash.force_frame(kFlashFrame);
    flash.set_width(kFlashSize);
    flash.set_height(kFlashSize);
    apply_values(flash, kFlashLook);
    flash.move_behind(body);
    tint_with(flash, Color{255, 0, 0, 255});
}

void attack_enemy_type_16(Frames& frames, Sprite& body) {
    bool on_screen = false;
    each_owner(frames, [&](const Sprite& n) { on_screen = on_screen || value(n, kNpcOnScreen) == 1; });
    if (on_screen) add_value(body, kSpitterAttack, sixtieths());
    const double t = value(body, kSpitterAttack);
    if (t >= kFlashAt && t < kFlashTo) {
        set_value(body, kSpitterAttack, kFlashTo);
        restart_animation(body, variant_name(body, "Default"));
        kClock.enter(body, kSpitterAttacking);
        flash_warning(frames, body);
    }
    if (t >= kSpitAt && t < kSpitTo) {
        set_value(body, kSpitterAttack, kSpitTo);
        restart_animation(body, variant_name(body, "Spit"));
    }
    if (t >= kAttackEnd) {
        kClock.enter(body, kSpitterResting);
        set_value(body, kSpitterAttack, -random(kNextAttackDraw));
        if (global(frames, kGlobalDifficulty) > 0) set_value(body, kSpitterAttack, -random(kNextAttackDrawHard));
    }
}

// Away from its surface: up off a floor, down off a ceiling, and off a
// wall across the room, faster on the higher difficulty.
void launch_spit(Frames& frames, Sprite& spit, double surface) {
    const bool hard = global(frames, kGlobalDifficulty) > 0;
    const double across = hard ? kWallSpitHard : kWallSpit;
    if (surface == kSurfaceFloor) set_value(spit, kEffectsGravity, kFloorSpitRise);
    if (surface == kSurfaceCeiling) set_value(spit, kEffectsGravity, kCeilingSpitFall);
    if (surface == kSurfaceRightWall) set_value(spit, kEffectsMoveDir, -across);
    if (surface == kSurfaceLeftWall) set_value(spit, kEffectsMoveDir, across);
}

// Only the first variant has a spit animation that fires: the second plays
// its own and spits nothing.
void fire_enemy_type_16_spit(Frames& frames, Sprite& body) {
    if (body.is_animation("Spit1") && body.get_frame() == kSpitFrame && value(body, kSpitterTimer) == 0) {
        set_value(body, kSpitterTimer, 1);
        call_play_sound_all_npc(frames, kSpitSound, kSpitSoundRate, body.exact_x, kSpitSoundVolume);
        const double x = body.get_image_point_x(0);
        const double y = body.get_image_point_y(0);
        Sprite& spit = spawn_at(frames, create_Effects, x, y, kLayerSprites);
        spit.set_animation("Spit");
        set_value(spit, kEffectsType, kSpitShotEffect);
        set_value(spit, kEffectsDamager, kSpitDamage);
        launch_spit(frames, spit, value(body, kSpitterSurface));
        Sprite& splat = spawn_at(frames, create_Effects, x, y, kLayerSprites);
        splat.set_animation("Splat");
        splat.set_width(splat.get_scaled_width() * kSplatScale);
        splat.set_height(splat.get_scaled_height() * kSplatScale);
    }
    bool dead = false;
    each_owner(frames, [&](const Sprite& n) { dead = dead || value(n, kNpcHealth) <= 0; });
    if (dead) body.destroy();
}

void place_enemy_type_16_body(Frames& frames, Sprite& body) {
    const Sprite& npc = first_owner(frames);
    const double x = nearest_int(value(npc, kNpcX)) + value(body, kSpitterOffsetX);
    const double y = nearest_int(value(npc, kNpcY)) + value(body, kSpitterOffsetY);
    body.set_position(x, y);
    set_width(body, 2.0 * body.get_image_width() * heading(body));
    tint_with(body, Color::white());
    bool hurt = false;
    each_owner(frames, [&](const Sprite& n) { hurt = hurt || in_hurt_window(n); });
    if (!hurt) return;
    const double ry = random(2 * kBodyShake + 1);
    const double rx = random(2 * kBodyShake + 1);
    body.set_position(x - kBodyShake + rx, y - kBodyShake + ry);
    tint_with(body, Color{255, 0, 0, 255});
}

bool in_state(const FrameObject& body, double state) { return value(body, kSpitterState) == state; }

}  // namespace isi_spitter_cpp

void update_enemy_type_16(Frames& frames) {
    using namespace isi_spitter_cpp;
    if (!flag(frames, LevelFlag::kIsiSpitters)) return;
    each_owner(frames, [&](Sprite& npc) {
        if (value(npc, kNpcSet) != 1) return;
        set_value(npc, kNpcSet, 2);
        init_enemy_type_16(frames, npc);
    });
    each_instance(frames, kObject147List, [&](Sprite& body) {
        if (in_state(body, kSpitterResting)) kClock.advance(body);
    });
    each_instance(frames, kObject147List, [&](Sprite& body) {
        if (in_state(body, kSpitterResting) && kClock.time(body) >= kRestEnd) start_scuttle_enemy_type_16(body);
    });
    each_instance(frames, kObject147List, [&](Sprite& body) {
        if (in_state(body, kSpitterScuttling)) add_value(body, kSpitterTimer, -sixtieths());
    });
    each_body_with_owners(frames, kObject147List, kObject147NpcLink, [&](Sprite& body) {
        if (in_state(body, kSpitterScuttling)) scuttle_enemy_type_16(frames, body);
    });
    each_instance(frames, kObject147List, [&](Sprite& body) {
        if (in_state(body, kSpitterScuttling) && kClock.time(body) <= 0) rest(body);
    });
    each_body_with_owners(frames, kObject147List, kObject147NpcLink, [&](Sprite& body) {
        if (in_range(value(body, kSpitterState), kSpitterResting, kSpitterAttacking)) attack_enemy_type_16(frames, body);
    });
    each_body_with_owners(frames, kObject147List, kObject147NpcLink,
                          [&](Sprite& body) { fire_enemy_type_16_spit(frames, body); });
    each_owner(frames, [&](const Sprite& npc) { hurt_player_by_enemy_type_16(frames, npc); });
    each_body_with_owners(frames, kObject147List, kObject147NpcLink,
                          [&](Sprite& body) { place_enemy_type_16_body(frames, body); });
}
