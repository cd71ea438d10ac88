// Sections 4 and 5 of the Omega sequence in room "42" of area "mountain":
// a boat (two Object69 pieces in animation "Random", which the Omega set
// piece moves from the boat keys) rides a floor of waves while the
// controller approaches; the scene's cues break the roof, float the boat,
// raise the waves and bring the smasher, which the boat carries with its
// deck. In section 5 the controller rises out and its fight begins.
#include <cmath>
#include <limits>

#include "game/definitions/creators.h"
#include "game/definitions/values/demo.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/mother.h"
#include "game/definitions/values/npc.h"
#include "game/definitions/values/object162.h"
#include "game/definitions/values/object219.h"
#include "game/definitions/values/object246.h"
#include "game/definitions/values/object69.h"
#include "game/definitions/values/object88.h"
#include "game/definitions/values/scroll.h"
#include "game/events/level/call_thunks.h"
#include "game/events/mechanics/mechanics.h"
#include "game/events/story_late/story_late.h"
#include "game/events/vocabulary/story_steps.h"

namespace mountain_omega_boat_cpp {

constexpr double kBoatStage = 4;

// The ride's start: the controller lowered and slowed, the boat's keys.
constexpr double kRideOmegaY = 376;
constexpr double kRideSpinAccel = 150;
constexpr StoreNumber kBoatKeys[] = {
    {kOmegaBoatX, 4480},   {kOmegaBoatY, -256}, {kOmegaBoatA, 0},   {kOmegaBoatDir, 0},
    {kOmegaBoatMove, 0},   {kOmegaBoatBob, 0},  {kOmegaBoatSwayPhase, 90}, {kOmegaBoatSwayReach, 600},
    {kOmegaBoatSwayCentre, 4066}, {kOmegaBoatPlayer, 0}, {kWaves, 0},
};
constexpr double kClockEnd = 1000;

// "roofie": the roof over the boat, its tiles between these x above y 360
// (but the frame that stays).
constexpr double kRoofLeftX = 4080;
constexpr double kRoofRightX = 4720;
constexpr double kRoofBottomY = 360;
constexpr int kRoofKeptFrame = 67;

// "smasho": the smasher and its deck.
constexpr double kDeckSize = 640;
constexpr int kPixelCollision = 3;
constexpr int kSmasherFrame = 2;
constexpr double kSmasherHealth = 700;
constexpr double kSmasherSize = 200;
constexpr const char* kSmasherWeaknesses = "1,1,1,1,1,1,0,1,1,1";
constexpr const char* kSmasherWeakMulti = "0,0,0,0,0,0,0,0,0,4";
constexpr double kCaptainActor = 2;
constexpr double kRoyalActor = 1;
constexpr double kCaptainDrop = 192;
constexpr double kEyeTremor = 20;
// The second ring's parts fly off as the smasher comes: every part at
// these speeds, then by its number within the ring.
struct Fling {
    double part;  // 0: every part of the ring
    double speed_x, spin;
};
constexpr Fling kArmFlings[] = {{0, 1200, 0}, {2, 800, -800}, {3, -1600, -400}, {4, 500, -300}};

// The controller's approach until 200, kept right of the view's left edge.
constexpr double kApproachUntil = 200;
constexpr double kApproachX = 3918;
constexpr double kApproachRate = 2;
constexpr double kOrbRate = 1400;
constexpr double kOrbRows = 9;
constexpr double kOrbsGoneAhead = 1536;

// Section 5: the controller rises out at 1200 pixels a second until y 160.
constexpr double kRiseFrom = 400;
constexpr double kRiseUntil = 600;
constexpr double kRiseRate = 1200;
constexpr double kFightSection = 5;
constexpr double kFightLeft = 4004;
constexpr double kFightRight = 4480;
constexpr double kRumbleUntil = 410;
constexpr double kRiseTop = 160;
constexpr double kRiseShake = 20;
constexpr double kBossBarMaximum = 3;

// The wave floor: tiles of tile set "5" (frames 58 and 59) right of x
// 3376 and below y 360, on a sine round y 576.
constexpr const char* kWaveTileset = "5";
constexpr double kWaveLeftX = 3376;
constexpr double kWaveTopY = 360;
constexpr double kWaveRestY = 576;
constexpr double kSmasherAboveWave = 40;
constexpr double kSmasherRideFrom = 270;
constexpr double kSmasherRideUntil = 400;
constexpr double kBoatBelowWave = 60;
constexpr double kBoatBobRate = 4;
constexpr double kBoatTilt = 4;
constexpr double kBoatTiltOffset = 2;

// The riders: the deck and the actors at their offsets from the boat's
// pieces (angle, distance); the player kept on the deck.
constexpr double kDeckRideFrom = 300;
constexpr double kDeckAngle = 155;
constexpr double kDeckDistance = 380;
constexpr double kDeckLeft = 64;
constexpr double kDeckRight = 510;
constexpr double kRoyalAngle = 147;
constexpr double kRoyalDistance = 280;
constexpr double kCaptainFrom = 350;
constexpr double kCaptainAngle = 43;
constexpr double kCaptainDistance = 220;
constexpr double kCaptainSettleRate = 200;
constexpr double kFallFrom = 270;
constexpr double kFallUntil = 600;
constexpr double kBubbleLeft = 80;
constexpr double kBubbleBelow = 108;
constexpr double kHurtFrom = -25;
constexpr double kHurtUntil = -10;
constexpr Color kHurtTint{254, 120, 120, 255};
constexpr double kWavesRunning = 2;
constexpr double kFloorStartX = 4924;
constexpr double kFloorLoopX = 3236;
constexpr double kFloorPhaseRate = 350;
constexpr double kFloorAmplitude = 40;
constexpr double kFloorEase = 2;
constexpr double kEndingSection = 6;
constexpr double kBoardingX = 4720;

bool is_deck(const FrameObject& b) { return value(b, kSolidBlockTag) == kSolidBlockBoatDeck; }
bool is_smasher(const FrameObject& npc) { return value(npc, kNpcType) == kOmegaBoatBossNpc; }
bool in_window(double x, double above, double below) { return x > above && x < below; }

void spawn_mountain_omega_boat(Frames& frames) {
    const Store w = working(frames);
    const double x = w.number(kOmegaBoatX);
    const double y = w.number(kOmegaBoatY);
    Sprite& front = spawn_at(frames, create_object_69, x, y, kLayerFront);
    front.set_animation("Random");
    front.force_frame(1);
    front.move_to_back();
    Sprite& back = spawn_at(frames, create_object_69, x, y, kLayerSprites);
    back.set_animation("Random");
    back.force_frame(2);
}

// The set piece's parts of earlier sections that are not the rings it keeps.
void clear_mountain_omega_leftovers(Frames& frames) {
    each_instance(frames, kPartList, [](Sprite& part) {
        tint_with(part, Color::white());
        const double ring = value(part, kOmegaRing);
        if (!is_omega_boat(part) && ring != kOmegaRing2 && ring != kOmegaEye) part.destroy();
    });
}

void break_mountain_boat_roof(Frames& frames) {
    each_instance(frames, kObject162List, [&](Sprite& o) {
        if (!is_object162_kind(o, kKindRoadblock)) return;
        o.destroy();
        destroy_object246_of_object(frames, o);
    });
    each_instance(frames, kTileList, [](Sprite& tile) {
        if (layer_index_of(tile) == kLayerFront && in_range(tile.exact_x, kRoofLeftX, kRoofRightX) &&
            tile.exact_y < kRoofBottomY && tile.get_frame() != kRoofKeptFrame) {
            tile.destroy();
        }
    });
}

void fling_mountain_omega_arms2(Sprite& part) {
    for (const Fling& fling : kArmFlings) {
        if (fling.part != 0 && value(part, kOmegaPartIndex) != fling.part) continue;
        set_value(part, kOmegaLooseSpeedX, fling.speed_x);
        set_value(part, kOmegaLooseSpin, fling.spin);
    }
}

void setup_mountain_smasher(Frames& frames, Sprite& smasher) {
    smasher.force_frame(kSmasherFrame);
    set_value(smasher, kNpcType, kOmegaBoatBossNpc);
    set_value(smasher, kNpcDrop, 0);
    set_value(smasher, kNpcMaxHealth, kSmasherHealth);
    set_value(smasher, kNpcHealth, value(smasher, kNpcMaxHealth));
    set_width(smasher, kSmasherSize);
    set_height(smasher, kSmasherSize);
    set_value(smasher, kNpcWidth, smasher.get_scaled_width());
    set_value(smasher, kNpcHeight, smasher.get_scaled_height());
    set_value(smasher, kNpcSeeMe, 1);
    set_value(smasher, kNpcEnabled, 0);
    set_string(smasher, kNpcStrWeaknesses, kSmasherWeaknesses);
    set_string(smasher, kNpcStrWeakMulti, kSmasherWeakMulti);
    story_steps::each_actor(frames, kCaptainActor, [](Sprite& a) { set_value(a, kDemoVariable, kCaptainDrop); });
    each_instance(frames, kPartList, [](Sprite& part) {
        if (is_omega_eye(part)) set_value(part, kOmegaEyeTremor, kEyeTremor);
        if (is_omega_boat(part) || value(part, kOmegaRing) != kOmegaRing2) return;
        set_value(part, kOmegaLoose, 1);
        fling_mountain_omega_arms2(part);
    });
}

void bring_mountain_smasher(Frames& frames) {
    Sprite& deck = spawn_at(frames, create_object_246, 0, 0, kLayerCollisions);
    set_value(deck, kSolidBlockTag, kSolidBlockBoatDeck);
    set_width(deck, kDeckSize);
    set_height(deck, kDeckSize);
    deck.set_collision_mode(kPixelCollision);
    Sprite& smasher = spawn_at(frames, create_NPC, 0, 0, kLayerCollisions);
    setup_mountain_smasher(frames, smasher);
}

void run_mountain_boat_keys(Frames& frames) {
    Store w = working(frames);
    if (in_window(w.number(kBossy), 0, kClockEnd)) {
        w.add(kBossy, sixtieths());
        clear_mountain_omega_leftovers(frames);
    }
    if (w.has(kRoofie)) {
        w.remove(kRoofie);
        break_mountain_boat_roof(frames);
    }
    if (w.has(kBoatFloat)) {
        w.remove(kBoatFloat);
        w.set(kOmegaBoatBob, 1);
    }
    if (w.has(kMakeWaves)) {
        w.remove(kMakeWaves);
        w.set(kWaves, 1);
    }
    if (w.has(kSmasho)) {
        w.remove(kSmasho);
        bring_mountain_smasher(frames);
    }
}

void follow_mountain_omega_x(Frames& frames) {
    Store w = working(frames);
    const double reference_x = reference_object(frames).exact_x;
    if (reference_x > w.number(kOmegaX)) w.set(kOmegaX, reference_x);
    each_instance(frames, kPartList, [](Sprite& part) {
        if (is_omega_eye(part)) part.move_to_front();
    });
}

void move_mountain_boat_orbs(Frames& frames) {
    const float row = static_cast<float>(global(frames, kGlobalPlayHeight)) / static_cast<float>(kOrbRows);
    each_instance(frames, kEffectsList, [&](Sprite& orb) {
        if (is_omega_orb(orb)) orb.set_position(orb.exact_x + frame_delta * kOrbRate, row * value(orb, kOrbRow));
    });
    const double gone = reference_object(frames).exact_x + kOrbsGoneAhead;
    each_instance(frames, kEffectsList, [&](Sprite& orb) {
        if (is_omega_orb(orb) && orb.exact_x >= gone) orb.destroy();
    });
}

void start_mountain_omega_section5(Frames& frames) {
    Store w = working(frames);
    if (once(frames, LevelMarker::kOmegaSection5Rumble, w.number(kBossy) < kRumbleUntil)) {
        call_play_sound(frames, 12, 0.6, 0, 5);
    }
    if (w.number(kOmegaY) < kRiseTop) {
        w.set(kOmegaY, kRiseTop);
        w.set(kBossy, kRiseUntil);
        call_play_sound(frames, 23, 0.5, w.number(kOmegaX), 3);
        Sprite& cam = camera(frames);
        set_value(cam, kScrollShakeVel, kRiseShake);
        set_value(cam, kScrollShake, kRiseShake);
        call_show_boss_bar(frames, kBossBarMaximum, 0);
    }
}

// The wave floor's height and the boat's tilt at x.
double wave_angle(double x, double phase) { return static_cast<double>(static_cast<float>(x) * 0.5f) + phase; }

bool is_wave_tile(const Sprite& tile) {
    return (tile.get_frame() == 58 || tile.get_frame() == 59) && tile.is_animation(kWaveTileset) &&
           tile.exact_x >= kWaveLeftX && tile.exact_y >= kWaveTopY;
}

// The selected tile nearest to (x, y), the first of equals.
Sprite* nearest_tile(ObjectList& tiles, double x, double y) {
    Sprite* best = nullptr;
    double best_d = std::numeric_limits<double>::infinity();
    each_selected(tiles, [&](Sprite& tile) {
        const double dx = tile.exact_x - x;
        const double dy = tile.exact_y - y;
        const double d = dx * dx + dy * dy;
        if (d < best_d) {
            best_d = d;
            best = &tile;
        }
    });
    return best;
}

// The wave tiles selected: the smasher rides the wave under the controller,
// the boat bobs and tilts on the one under it.
void ride_mountain_waves(Frames& frames) {
    Store w = working(frames);
    ObjectList& tiles = frames.list(kTileList);
    const FrameObject* first = tiles.first_selected();
    if (first == nullptr) return;
    const double y = first->exact_y;
    const Sprite* under_omega = nearest_tile(tiles, w.number(kOmegaX), y);
    const double bossy = w.number(kBossy);
    if (under_omega != nullptr && w.has(kSmasho2) && in_window(bossy, kSmasherRideFrom, kSmasherRideUntil)) {
        w.set(kOmegaY, under_omega->exact_y - kSmasherAboveWave);
    }
    const Sprite* under_boat = nearest_tile(tiles, w.number(kOmegaBoatX), y);
    if (under_boat != nullptr && w.number(kOmegaBoatBob) == 1) {
        w.add(kOmegaBoatY, (under_boat->exact_y + kBoatBelowWave - w.number(kOmegaBoatY)) * frame_delta * kBoatBobRate);
        w.set(kOmegaBoatA,
              sin_degrees(wave_angle(under_boat->exact_x, w.number(kFloorA))) * kBoatTilt - kBoatTiltOffset);
    }
}

// The point at `distance` from the piece, `offset` degrees back from its angle.
struct Point {
    double x, y;
};
Point off_piece(const Sprite& piece, double offset, double distance) {
    const double a = piece.get_angle() - offset;
    return {piece.exact_x + cos_degrees(a) * distance, piece.exact_y + sin_degrees(a) * distance};
}

void clamp_mountain_player_to_smasher(Frames& frames, const Sprite& deck) {
    Sprite& player = player_controller(frames);
    if (player.exact_x < deck.exact_x + kDeckLeft) set_value(player, kMotherX, deck.exact_x + kDeckLeft);
    if (player.exact_x >= deck.exact_x + kDeckRight) set_value(player, kMotherX, deck.exact_x + kDeckRight);
}

// The boat's pieces selected.
void ride_mountain_deck(Frames& frames) {
    ObjectList& decks = frames.list(kSolidBlockList);
    ObjectList& pieces = frames.list(kPartList);
    select_where(frames, kSolidBlockList,
                 [](const FrameObject& b) { return is_deck(b) && value(b, kSolidBlockDeckRiding) == 1; }, [&] {
                     each_selected_pair(decks, pieces, [](Sprite& deck, Sprite& piece) {
                         const Point at = off_piece(piece, kDeckAngle, kDeckDistance);
                         deck.set_position(at.x, at.y);
                         deck.set_angle(piece.get_angle());
                     });
                     clamp_mountain_player_to_smasher(frames, static_cast<Sprite&>(*decks.first_selected()));
                 });
}

void face_omega(Frames& frames, Sprite& actor) {
    set_value(actor, kDemoDirection, sign_of(working(frames).number(kOmegaX) - actor.exact_x));
}

void settle_mountain_boat_actor(Sprite& actor) {
    if (value(actor, kDemoVariable) < 0) set_value(actor, kDemoVariable, 0);
}

// The boat's pieces selected.
void carry_mountain_boat_actors(Frames& frames) {
    ObjectList& actors = frames.list(kDemoList);
    ObjectList& pieces = frames.list(kPartList);
    select_where(frames, kDemoList, value_equals(kDemoId, kRoyalActor), [&] {
        each_selected_pair(actors, pieces, [&](Sprite& actor, Sprite& piece) {
            const Point at = off_piece(piece, kRoyalAngle, kRoyalDistance);
            actor.set_position(at.x, at.y);
        });
        each_selected(actors, [&](Sprite& actor) { face_omega(frames, actor); });
    });
    if (!(working(frames).number(kBossy) > kCaptainFrom)) return;
    select_where(frames, kDemoList, value_equals(kDemoId, kCaptainActor), [&] {
        each_selected_pair(actors, pieces, [&](Sprite& actor, Sprite& piece) {
            const Point at = off_piece(piece, kCaptainAngle, kCaptainDistance);
            actor.set_position(at.x, at.y + value(actor, kDemoVariable));
        });
        each_selected(actors, [&](Sprite& actor) {
            face_omega(frames, actor);
            add_value(actor, kDemoVariable, -frame_delta * kCaptainSettleRate);
            settle_mountain_boat_actor(actor);
        });
    });
}

void keep_royal_bubbles(Frames& frames) {
    ObjectList& actors = frames.list(kDemoList);
    ObjectList& bubbles = frames.list(kTextList);
    const Sprite& reference = reference_object(frames);
    select_where(frames, kDemoList, value_equals(kDemoId, kRoyalActor), [&] {
        select_where(frames, kTextList, value_equals(kTextSpeaker, 1), [&] {
            each_selected_pair(bubbles, actors, [&](Sprite& bubble, Sprite& actor) {
                set_value(bubble, kTextViewX, actor.exact_x - kBubbleLeft - reference.exact_x);
                set_value(bubble, kTextViewY, actor.exact_y + kBubbleBelow - reference.exact_y);
            });
        });
    });
}

void follow_mountain_smasher_npc(Frames& frames) {
    const Store w = working(frames);
    bool hurt = false;
    each_instance(frames, kNpcList, [&](Sprite& npc) {
        if (!is_smasher(npc)) return;
        npc.set_position(w.number(kOmegaX), w.number(kOmegaY));
        const double vulnerable = value(npc, kNpcVulnerable);
        if (vulnerable <= kHurtUntil && vulnerable > kHurtFrom) hurt = true;
    });
    if (hurt) each_instance(frames, kPartList, [](Sprite& part) { tint_with(part, kHurtTint); });
}

void run_mountain_floor_waves(Frames& frames) {
    Store w = working(frames);
    if (w.number(kSection) < kEndingSection) {
        w.add(kOmegaFloorMove, (kFloorAmplitude - w.number(kOmegaFloorMove)) * frame_delta * kFloorEase);
    }
    if (w.number(kFloorX) < kFloorLoopX) w.set(kFloorX, kFloorStartX);
}

}  // namespace mountain_omega_boat_cpp

void run_mountain_omega_boat_ride(Frames& frames) {
    using namespace mountain_omega_boat_cpp;
    Store w = working(frames);
    if (w.number(kBossy) == 1) {
        w.set(kOmegaY, kRideOmegaY);
        w.set(kSpinTarget, 0);
        w.set(kSpinAccel, kRideSpinAccel);
        for (const StoreNumber& k : kBoatKeys) w.insert(k.key, k.value);
        spawn_mountain_omega_boat(frames);
    }
    run_mountain_boat_keys(frames);
    if (in_window(w.number(kBossy), 0, kApproachUntil)) {
        w.add(kOmegaX, (kApproachX - w.number(kOmegaX)) * frame_delta * kApproachRate);
        follow_mountain_omega_x(frames);
    }
    keep_mountain_chase_in_view(frames);
    move_mountain_boat_orbs(frames);
    if (in_window(w.number(kBossy), kRiseFrom, kRiseUntil)) {
        w.subtract(kOmegaY, frame_delta * kRiseRate);
        w.set(kSection, kFightSection);
        w.set(kOmegaBoatPlayer, w.number(kOmegaBoatX));
        Sprite& cam = camera(frames);
        set_value(cam, kScrollLeft, kFightLeft);
        set_value(cam, kScrollRight, kFightRight);
        set_value(cam, kScrollNoSideCheck, 1);
        start_mountain_omega_section5(frames);
    }
}

void run_mountain_waves(Frames& frames) {
    using namespace mountain_omega_boat_cpp;
    const Store w = working(frames);
    const double amplitude = w.number(kOmegaFloorMove);
    const double phase = w.number(kFloorA);
    select_each_where(frames, kTileList, is_wave_tile, [&](Sprite& tile) {
        tile.set_y(kWaveRestY - amplitude + amplitude * sin_degrees(wave_angle(tile.exact_x, phase)));
    });
    select_where(frames, kTileList, is_wave_tile, [&] { ride_mountain_waves(frames); });
}

void run_mountain_boat_section(Frames& frames) {
    using namespace mountain_omega_boat_cpp;
    Store w = working(frames);
    Sprite& player = player_controller(frames);
    const double bossy = w.number(kBossy);
    if (value(player, kMotherAir) != 1) {
        each_instance(frames, kSolidBlockList, [](Sprite& b) {
            if (is_deck(b) && value(b, kSolidBlockDeckRiding) == 0) set_value(b, kSolidBlockDeckRiding, 1);
        });
    }
    select_where(frames, kPartList, is_omega_boat, [&] {
        if (bossy > kDeckRideFrom) ride_mountain_deck(frames);
        carry_mountain_boat_actors(frames);
    });
    Sprite& robin = player_sprite(frames);
    const bool in_scene = value(player, kMotherCutscene) == 1;
    if (in_scene && value(player, kMotherAir) != 0 && !robin.is_animation("Falling") &&
        in_window(bossy, kFallFrom, kFallUntil)) {
        restart_animation(robin, "Falling");
    }
    if (in_scene && value(player, kMotherAir) == 0 && robin.is_animation("Falling") &&
        in_window(bossy, kFallFrom, kFallUntil)) {
        robin.set_animation("Battler");
    }
    keep_royal_bubbles(frames);
    if (first_instance_where<FrameObject>(frames, kPartList, is_omega_eye) != nullptr) {
        each_instance(frames, kPartList, [](Sprite& part) {
            if (is_omega_eye(part)) tint_with(part, Color::white());
        });
        follow_mountain_smasher_npc(frames);
    }
    Sprite& cam = camera(frames);
    if (value(cam, kScrollLeft) < kFightLeft) set_value(cam, kScrollLeft, kFightLeft);
    if (w.number(kWaves) == 1) {
        w.set(kWaves, kWavesRunning);
        w.set(kFloorX, kFloorStartX);
    }
    if (w.number(kWaves) >= 1) {
        w.add(kFloorA, frame_delta * kFloorPhaseRate);
        run_mountain_floor_waves(frames);
    }
    if (progress(frames).number(kOmegaControllerFlag) >= kBoatStage && in_scene &&
        value(player, kMotherMove1) != story_steps::kWalkTo && bossy < kRiseFrom) {
        set_value(player, kMotherX, kBoardingX);
    }
}
