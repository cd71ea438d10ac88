// The tower's watchmen (enemy type 25): a laser turret. The NPC is the head;
// its base (an Object12) sits 40 pixels behind it and turns with its
// rotating laser (an Object220), which blinks on a cycle the level data
// gives. An electric burst near the base stuns it: sparks fly and the laser
// goes dark and still until the stun runs out. Health, hurt and death are
// the shared enemy code's; the base only follows them.
#include "game/definitions/creators.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/npc.h"
#include "game/definitions/values/object12.h"
#include "game/definitions/values/object220.h"
#include "game/events/enemies/enemies.h"
#include "game/events/level/call_thunks.h"
#include "game/events/level_objects/effect_helpers.h"
#include "game/events/tower_mountain/enemy_kinds.h"
#include "game/events/tower_mountain/mountain_enemies.h"
#include "game/events/vocabulary/vocabulary.h"

namespace tower_watchmen_cpp {

constexpr const char* kWatchmanWeaknesses = "0,0,0,1,1,1,0,0,0,-1,0";
constexpr const char* kWatchmanWeakMulti = "0,0,0,-0.75";
constexpr ValueSetting kWatchmanSetUp[] = {
    {kNpcWidth, 40},  {kNpcHeight, 40}, {kNpcMaxHealth, 80}, {kNpcUsurper, 1},   {kNpcUsurpY, 32},
    {kNpcHealth, 80}, {kNpcStompable, 0}, {kNpcVulnerable, 1},
};
constexpr int kWatchmanSize = 40;
constexpr int kHeldFrame = 4;
// The head stands this far ahead of where it was placed, and the base as
// far behind the head.
constexpr double kArm = 40;

// An electric burst within this distance of the base stuns it for
// kStunTicks sixtieths; the stunned base throws a spark every kSparkTicks.
constexpr double kStunReach = 140;
constexpr double kStunTicks = 350;
constexpr double kSparkTicks = 6;
constexpr double kStunSound = 83;
constexpr double kStunSoundRatio = 3;
constexpr double kRecoverySound = 18;
constexpr double kRecoverySoundRatio = 4;
constexpr double kRecoveryVolume = -5;
constexpr const char* kRecoveryFlash =
    "#Opacity,75,#Subopacity,300,AnimFrame,52,Width*,0.75,Height*,0.75,#Resize,-1800,Filter,16703649";
// The hurt base shakes by up to kBodyShake pixels, the stunned one by this.
constexpr int kStunShake = 2;

void set_up_watchman(Frames& frames, Sprite& npc) {
    const double id = value(npc, kNpcId);
    Sprite& laser = spawn_at(frames, create_object_220, value(npc, kNpcX), value(npc, kNpcY), kLayerSprites);
    set_value(laser, kLaserId, id);
    set_value(laser, kHudItemKind, kRotatingLaser);
    set_value(laser, kLaserBaseAngle, data_token(npc, 1));
    set_value(laser, kLaserSweepSpeed, data_token(npc, 2));
    set_value(laser, kLaserSweepPhase, data_token(npc, 6));
    set_value(laser, kLaserAmplitude, data_token(npc, 3));
    set_value(npc, kNpcQuads, 8);
    Sprite& base = spawn_at(frames, create_object_12, value(npc, kNpcX), value(npc, kNpcY), kLayerSprites);
    set_value(base, kObject12NpcId, id);
    set_value(base, kWatchmanBaseLaserShown, data_token(npc, 4));
    set_value(base, kWatchmanBaseLaserHidden, data_token(npc, 5));
    base.move_to_back();
    npc.force_frame(kHeldFrame);
    apply_values(npc, kWatchmanSetUp);
    npc.set_width(kWatchmanSize);
    npc.set_height(kWatchmanSize);
    set_string(npc, kNpcStrWeaknesses, kind_weaknesses(frames));
    set_string(npc, kNpcStrWeakMulti, kWatchmanWeakMulti);
    const double a = npc.get_angle();
    npc.set_position(npc.exact_x + kArm * cos_degrees(a), npc.exact_y + kArm * sin_degrees(a));
    set_value(npc, kNpcX, npc.exact_x);
    set_value(npc, kNpcY, npc.exact_y);
}

void each_laser(Frames& frames, void (*fn)(Sprite&)) { each_selected(frames.list(kHudItemList), fn); }
void hide(Sprite& laser) { laser.set_visible(false); }
void show(Sprite& laser) { laser.set_visible(true); }

// The spark a stunned base throws, and the flash and sound that end its
// stun (the random numbers drawn in the order the look needs them).
void throw_stun_spark(Frames& frames, const Sprite& base) {
    const double angle = 90 * random(4);
    const double frame = 68 + random(3);
    double y = box_centre_y(base) - random(35);
    y += random(71);
    double x = box_centre_x(base) - random(35);
    x += random(71);
    call_spawn_effects_all_npc_object220(frames, kFrontLayerName, x, y,
                                         concat_number("#Opacity,200,#Subopacity,1200,AnimFrame,", frame) +
                                             concat_number(",#Resize,200,Width*,0.5,Height*,0.5,Angle,", angle));
}

void update_stun_sparks(Frames& frames, Sprite& base) {
    if (value(base, kWatchmanBaseSparkClock) >= kSparkTicks) {
        add_value(base, kWatchmanBaseSparkClock, -kSparkTicks);
        throw_stun_spark(frames, base);
    }
    if (value(base, kWatchmanBaseStun) <= 0) {
        call_spawn_effects_all_npc_object220(frames, kFrontLayerName, box_centre_x(base), box_centre_y(base),
                                             kRecoveryFlash);
        call_play_sound_all_npc_object220(frames, kRecoverySound, kRecoverySoundRatio, base.exact_x, kRecoveryVolume);
        each_laser(frames, show);
    }
}

// Only the first electric burst of the Effects selection is measured
// (`burst`, null when there is none).
void check_stun(Frames& frames, Sprite& base, const FrameObject* burst) {
    if (burst == nullptr) return;
    if (point_distance(base.exact_x, base.exact_y, burst->exact_x, burst->exact_y) > kStunReach) return;
    set_value(base, kWatchmanBaseStun, kStunTicks);
    call_play_sound_all_npc_effects_object220(frames, kStunSound, kStunSoundRatio, base.exact_x, 0);
}

// The base with its head and its laser selected: it turns with the laser,
// is stunned or checked for a stun against `burst`, and blinks the laser. A
// laser shown in its cycle's shown part stays shown through a stun.
void update_watchman_parts(Frames& frames, Sprite& base, const FrameObject* burst) {
    const Sprite& first_laser = *static_cast<Sprite*>(frames.list(kHudItemList).first_selected());
    base.set_angle(first_laser.get_angle() - 90.0f);
    each_selected(frames.list(kHudItemList), [&](Sprite& laser) {
        laser.move_behind(base);
        set_value(laser, kLaserFrozen, 0);
    });
    if (value(base, kWatchmanBaseStun) <= 0) {
        base.resume_animation();
        check_stun(frames, base, burst);
    }
    if (value(base, kWatchmanBaseStun) > 0) {
        add_value(base, kWatchmanBaseSparkClock, sixtieths());
        base.force_frame(base.get_frame());
        add_value(base, kWatchmanBaseStun, -sixtieths());
        each_selected(frames.list(kHudItemList), [](Sprite& laser) {
            set_value(laser, kLaserFrozen, 1);
            laser.set_visible(false);
        });
        update_stun_sparks(frames, base);
    }
    const double shown = value(base, kWatchmanBaseLaserShown);
    const double cycle = shown + value(base, kWatchmanBaseLaserHidden);
    if (shown != 0 && value(base, kWatchmanBaseStun) <= 0) {
        add_value(base, kWatchmanBaseBlinkClock, sixtieths());
        each_laser(frames, hide);
    }
    if (shown > value(base, kWatchmanBaseBlinkClock)) each_laser(frames, show);
    if (value(base, kWatchmanBaseBlinkClock) >= cycle) add_value(base, kWatchmanBaseBlinkClock, -cycle);
}

// `heads` narrows the NPCs by "id" and `lasers` the lasers by theirs.
void match_watchman_parts(Frames& frames, NarrowingByValue& heads, NarrowingByValue& lasers, Sprite& base,
                          const FrameObject* burst) {
    const double id = value(base, kObject12NpcId);
    // Nothing between the lasers' narrowing and the living heads' reads the
    // NPC selection: the heads are narrowed to the living ones at once.
    heads.narrow(id, [](const Sprite& npc) { return value(npc, kNpcHealth) > 0; },
                 [&] { lasers.narrow(id, [&] { update_watchman_parts(frames, base, burst); }); });
}

// The base's place: behind the head, on the arm that points away from the
// head's angle, moved by (dx, dy).
void place_behind_head(Sprite& base, const Sprite& npc, double dx, double dy) {
    const double a = npc.get_angle() - 180.0;
    base.set_position(npc.exact_x + kArm * cos_degrees(a) + dx, npc.exact_y + kArm * sin_degrees(a) + dy);
}
// The same shaken by up to `reach` pixels either way, the vertical offset
// drawn first.
void shake_behind_head(Sprite& base, const Sprite& npc, int reach) {
    const double dy = random(2 * reach + 1) - reach;
    const double dx = random(2 * reach + 1) - reach;
    place_behind_head(base, npc, dx, dy);
}

bool dying(const Sprite& npc) { return value(npc, kNpcVulnerable) <= kNpcVulnerableDying; }

// A dying head takes its laser with it; the base goes once the head
// explodes.
void remove_watchman_parts(Frames& frames, Sprite& base) {
    destroy_if_npc_vulnerable_at_most_minus110(frames, base);
    const double id = value(base, kObject12NpcId);
    each_instance(frames, kHudItemList, [&](Sprite& laser) {
        if (value(laser, kLaserId) == id) laser.destroy();
    });
}

void shake_base(Frames& frames, Sprite& base) {
    ObjectList& npcs = frames.list(kNpcList);
    auto first_npc = [&]() -> const Sprite& { return *static_cast<Sprite*>(npcs.first_selected()); };
    // Looks first: a narrowing that keeps nothing would still save the whole
    // NPC list, for each base.
    if (const Sprite* hurt = first_selected_where(npcs, in_hurt_window)) {
        shake_behind_head(base, *hurt, kBodyShake);
        tint_with(base, kHurtRed);
    }
    if (value(base, kWatchmanBaseStun) > 0) shake_behind_head(base, first_npc(), kStunShake);
    narrow_if_any(frames, kNpcList, dying, [&] {
        shake_behind_head(base, first_npc(), kBodyShake);
        tint_with(base, Color::white());
        base.set_layer(kLayerFront);
        remove_watchman_parts(frames, base);
    });
    each_selected(npcs, [&](Sprite& npc) { set_string(npc, kNpcStrWeaknesses, kind_weaknesses(frames)); });
}

// `heads` narrows the NPCs by "id".
void place_base(Frames& frames, NarrowingByValue& heads, Sprite& base) {
    heads.narrow(value(base, kObject12NpcId), [&] {
        place_behind_head(base, *static_cast<Sprite*>(frames.list(kNpcList).first_selected()), 0, 0);
        tint_with(base, Color::white());
        shake_base(frames, base);
    });
}

}  // namespace tower_watchmen_cpp

void update_enemy_type_25(Frames& frames) {
    using namespace tower_watchmen_cpp;
    if (!flag(frames, LevelFlag::kTowerWatchmen)) return;
    set_kind_weaknesses(frames, kWatchmanWeaknesses);
    mountain_enemies::set_up_new_enemies(frames, [&](Sprite& npc) { set_up_watchman(frames, npc); });
    // Each base finds its head and its laser by one index of each list, not
    // by narrowing the whole list; nothing between two bases reads the NPC
    // or the laser selection. The burst that stuns is looked up once: no
    // base changes the Effects selection or an effect's type, so it is the
    // same for every base, and a narrowing for each would save the whole
    // Effects list.
    {
        NarrowingByValue heads(frames, kNpcList, kNpcId);
        NarrowingByValue lasers(frames, kHudItemList, kLaserId);
        const FrameObject* burst = first_selected_where<FrameObject>(
            frames.list(kEffectsList), value_equals(kEffectsType, kElectricBurstEffect));
        each_instance_counted(frames, kObject12List,
                              [&](Sprite& base) { match_watchman_parts(frames, heads, lasers, base, burst); });
    }
    NarrowingByValue heads(frames, kNpcList, kNpcId);
    each_instance(frames, kObject12List, [&](Sprite& base) { place_base(frames, heads, base); });
}
