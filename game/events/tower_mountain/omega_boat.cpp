// The Omega boat ride (section 5): the boat sways under the player while
// the machine hangs over it and sways the other way; the boat's boss hurts
// on contact from the story's clock 600 and fires from the machine from
// 700, faster once its health is low; goo drips from the spinning eye,
// smoke and debris rise and a drone plays. The boss's defeat opens the
// ending in the same tick.
#include "audio/audio_manager.h"
#include "game/definitions/values/mother.h"
#include "game/definitions/values/npc.h"
#include "game/definitions/values/object220.h"
#include "game/definitions/values/object246.h"
#include "game/definitions/values/object69.h"
#include "game/events/hud/hud.h"
#include "game/events/level/call_thunks.h"
#include "game/events/level/routines.h"
#include "game/events/tower_mountain/omega_sequence.h"
#include "game/events/vocabulary/hit_boxes.h"
#include "game/events/vocabulary/vocabulary.h"

namespace omega_boat_cpp {

// The boat turns toward its angle by 3 of the difference a second.
constexpr double kBoatTurnRate = 3;
// The eye spins at 600 degrees a second.
constexpr double kEyeSpinRate = 600;
// The story's clock: contact, smoke and drone from 600, shots from 700.
constexpr double kBossyFight = 600;
constexpr double kBossyShots = 700;
// The boss fires every second at 40 percent of its health or less, every
// 1.7 s above.
constexpr double kLowHealthShare = 0.4;
constexpr double kContactDamage = 15;
constexpr double kShotSound = 74;
constexpr double kShotVolumeDb = -4;
// The sway: 90 degrees a second; the machine chases two thirds of it on the
// other side at 10 a second; an amplitude above 320 calms by 150 a second.
constexpr double kSwayRate = 90;
constexpr float kMachineSwayShare = 1.5f;
constexpr double kFollowRate = 10;
constexpr double kCalmReach = 320;
constexpr double kCalmRate = 150;
// The player stands on the deck 32 pixels below where the test looks.
constexpr double kDeckReach = 32;
// The drone: sound 91 on channel 4, 12 dB down.
constexpr int kDroneChannel = 4;
constexpr int kDroneSound = 91;
constexpr double kDroneVolumeDb = -12;
// The smoke and debris rise from just above y 128.
constexpr double kSmokeFloor = 128;

bool is_boss(const FrameObject& npc) { return value(npc, kNpcType) == kOmegaBoatBossNpc; }

Sprite* first_eye(Frames& frames) { return first_instance_where(frames, kPartList, is_omega_eye); }

void spin_eye_section5(Frames& frames) {
    each_selected(frames.list(kPartList), [](Sprite& eye) {
        if (value(eye, kOmegaEyePhase) >= 360) add_value(eye, kOmegaEyePhase, -360);
    });
    each_selected(frames.list(kPartList), [](Sprite& eye) { set_value(eye, kOmegaEyeAngle, value(eye, kOmegaEyePhase)); });
    if (!every(frames, LevelTimer::kOmegaEyeSpinSparks, 0.15)) return;
    const Store w = working(frames);
    const double opacity = 100 + random(100);
    const double direction = 315 + random(360);
    const double turn = random(360);
    call_spawn_effects_all_object69(frames, "Front", w.number(kOmegaX), w.number(kOmegaY),
                                    "Animation,Default2,AnimFrame,28,Filter,255,Width*,0.65,Height*,0.65,#Angle," +
                                        number_to_string(turn) + ",Angle," + number_to_string(direction) +
                                        ",#Opacity," + number_to_string(opacity) + ",#SubOpacity,450");
}

void drip_goo(Frames& frames) {
    const Sprite* eye = first_eye(frames);
    if (eye == nullptr || !every(frames, LevelTimer::kOmegaBoatGoo, 0.18)) return;
    const int w = eye->get_image_width();
    const int h = eye->get_image_height();
    const double gravity = random(150);
    const double dy = random(2 * h);
    const double dx = random(2 * w);
    call_spawn_effects_all_object69(frames, "Sprites", eye->exact_x - w + dx, eye->exact_y - h + dy,
                                    "Animation,Blue Goo,#Resize,-20,#MoveSpeed,-1800,#Gravity," + number_to_string(gravity));
}

void fire_boss_shot(Frames& frames) {
    const Store w = working(frames);
    call_spawn_effects_all_npc(frames, "Front", w.number(kOmegaX), w.number(kOmegaY),
                               "#Type,12,#Variable4,10,#Variable,-750,#MoveDir,0");
    const double ratio = static_cast<float>((1000 - random(151)) / 1000.0);
    call_play_sound_all_npc(frames, kShotSound, ratio, w.number(kOmegaX), kShotVolumeDb);
}

bool low_on_health(const FrameObject& boss) {
    return value(boss, kNpcHealth) <= kLowHealthShare * value(boss, kNpcMaxHealth);
}

void fire_boss_shots(Frames& frames) {
    ObjectList& bosses = frames.list(kNpcList);
    bool low = false;
    bool high = false;
    each_selected(bosses, [&](Sprite& boss) { (low_on_health(boss) ? low : high) = true; });
    if (low && every(frames, LevelTimer::kOmegaBossShotLow, 1)) fire_boss_shot(frames);
    if (high && every(frames, LevelTimer::kOmegaBossShot, 1.7)) fire_boss_shot(frames);
}

void spawn_boat_fight_smoke(Frames& frames) {
    const double x = working(frames).number(kOmegaX);
    if (every(frames, LevelTimer::kOmegaBoatSmoke, 0.05)) {
        const double speed = 50 + random(200);
        const double y = kSmokeFloor - random(12);
        const double dx = random(150);
        call_spawn_effects_all_object69(frames, "Sprites", x - 75 + dx, y,
                                        "Animation,Smoke 1,#MoveDir,90,#MoveSpeed," + number_to_string(speed));
    }
    if (every(frames, LevelTimer::kOmegaBoatDebris, 0.15)) {
        const double gravity = random(300);
        const double angle = 200 + random(500);
        const double direction = random(1000) - 500;
        const double frame = 10 + random(2);
        const double y = kSmokeFloor - random(12);
        const double dx = random(100);
        call_spawn_effects_all_object69(frames, "Sprites", x - 50 + dx, y,
                                        "AnimFrame," + number_to_string(frame) + ",#MoveDir," +
                                            number_to_string(direction) + ",#MoveSpeed,-3000,#Angle," +
                                            number_to_string(angle) + ",#Death,60,#Gravity," + number_to_string(gravity));
    }
}

void update_omega_boat_follow(Frames& frames) {
    Store w = working(frames);
    if (w.number(kBossy) >= kBossyFight) {
        const double reach = static_cast<float>(w.number(kOmegaBoatSwayReach) / kMachineSwayShare);
        const double target =
            w.number(kOmegaBoatSwayCentre) + reach * sin_degrees(w.number(kOmegaBoatSwayPhase) + 180);
        w.add(kOmegaX, (target - w.number(kOmegaX)) * frame_delta * kFollowRate);
    }
    if (w.number(kOmegaBoatSwayPhase) >= 360) w.subtract(kOmegaBoatSwayPhase, 360);
    if (w.number(kOmegaBoatSwayReach) > kCalmReach) w.subtract(kOmegaBoatSwayReach, kCalmRate * frame_delta);
}

void move_player_with_boat(Frames& frames) {
    const Store w = working(frames);
    Sprite& player = player_controller(frames);
    add_value(player, kMotherX, w.number(kOmegaBoatX) - w.number(kOmegaBoatPlayer));
    player.set_x(round_half_up(value(player, kMotherX)));
}

// The deck boxes under the player are all found before it moves: each
// carries it once.
void carry_player_on_boat(Frames& frames) {
    const Sprite& player = player_controller(frames);
    int decks = 0;
    each_instance(frames, kSolidBlockList, [&](Sprite& deck) {
        decks += value(deck, kSolidBlockTag) == kSolidBlockBoatDeck && deck.overlaps(player) ? 1 : 0;
    });
    for (int n = 0; n < decks; ++n) move_player_with_boat(frames);
}

void sway_and_carry(Frames& frames) {
    Store w = working(frames);
    w.set(kOmegaBoatX, w.number(kOmegaBoatSwayCentre) +
                           w.number(kOmegaBoatSwayReach) * sin_degrees(w.number(kOmegaBoatSwayPhase)));
    w.add(kOmegaBoatSwayPhase, kSwayRate * frame_delta);
    update_omega_boat_follow(frames);
    Sprite& player = player_controller(frames);
    player.set_y(player.exact_y + kDeckReach);
    carry_player_on_boat(frames);
    w.set(kOmegaBoatPlayer, w.number(kOmegaBoatX));
    player.set_y(player.exact_y - kDeckReach);
}

void hurt_player_on_boss_contact(Frames& frames) {
    const Sprite& player = player_controller(frames);
    each_instance(frames, kNpcList, [&](Sprite& npc) {
        if (is_boss(npc) && npc.overlaps(player)) hit_player(frames, kContactDamage);
    });
}

void play_drone(Frames& frames) {
    if (!every(frames, LevelTimer::kOmegaBoatDrone, 0.1)) return;
    AudioManager::play_sample(kDroneSound, kDroneChannel, 0);
    AudioManager::resume_channel(kDroneChannel);
    AudioManager::set_channel_frequency(kDroneChannel, static_cast<float>((600 + random(300)) / 1000.0));
    AudioManager::set_channel_volume(kDroneChannel, effect_volume_db(frames, kDroneVolumeDb));
}

// The boss bar's items (selected) show the bosses' health, then their
// maximum, the i-th item the i-th boss, counting round the bosses.
void update_boss_bar_items(Frames& frames) {
    ObjectList& items = frames.list(kHudItemList);
    narrow(frames, kNpcList, is_boss, [&] {
        ObjectList& bosses = frames.list(kNpcList);
        int i = 0;
        each_selected(items, [&](Sprite& item) {
            set_value(item, kBossBarHealth, value(*paired_instance(bosses, i++), kNpcHealth));
        });
        i = 0;
        each_selected(items, [&](Sprite& item) {
            set_value(item, kBossBarMaxHealth, value(*paired_instance(bosses, i++), kNpcMaxHealth));
        });
    });
}

}  // namespace omega_boat_cpp

void update_boat(Frames& frames) {
    using namespace omega_boat_cpp;
    Store w = working(frames);
    const double speed = w.number(kOmegaBoatMove);
    const double heading = w.number(kOmegaBoatDir);
    w.add(kOmegaBoatX, speed * cos_degrees(heading) * frame_delta);
    w.add(kOmegaBoatY, speed * sin_degrees(heading) * frame_delta);
    ObjectList& boat = frames.list(kPartList);
    each_selected(boat, [&](Sprite& piece) {
        piece.set_position(round_half_up(w.number(kOmegaBoatX)), round_half_up(w.number(kOmegaBoatY)));
    });
    const auto goal = static_cast<float>(w.number(kOmegaBoatA));
    each_selected(boat, [&](Sprite& piece) {
        const float a = piece.get_angle();
        const auto step = static_cast<float>(angle_between(a, goal) * frame_delta * kBoatTurnRate);
        piece.set_angle(rotate_angle_toward(a, goal, step));
    });
}

void run_omega_boat_fight(Frames& frames) {
    using namespace omega_boat_cpp;
    Store w = working(frames);
    narrow(frames, kPartList, is_omega_eye, [&] {
        each_selected(frames.list(kPartList), [](Sprite& eye) { add_value(eye, kOmegaEyePhase, kEyeSpinRate * frame_delta); });
        spin_eye_section5(frames);
    });
    drip_goo(frames);
    if (w.number(kBossy) >= kBossyShots) narrow(frames, kNpcList, is_boss, [&] { fire_boss_shots(frames); });
    if (w.number(kBossy) >= kBossyFight && first_eye(frames) != nullptr) spawn_boat_fight_smoke(frames);
    sway_and_carry(frames);
    if (w.number(kBossy) >= kBossyFight) hurt_player_on_boss_contact(frames);
    if (w.number(kBossy) >= kBossyFight && sound_effects_on(frames)) play_drone(frames);
    narrow(frames, kHudItemList, is_boss_bar_item, [&] { omega_boat_cpp::update_boss_bar_items(frames); });
    const bool beaten =
        first_instance_where(frames, kNpcList, [](const Sprite& n) { return is_boss(n) && value(n, kNpcHealth) <= 0; }) !=
        nullptr;
    if (w.number(kSection) == 5 && beaten) {
        w.set(kSection, 6);
        w.set(kBehave, 0);
    }
}
