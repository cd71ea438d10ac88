// The forest's ring racer (enemy type 24) and its body (Object11): the
// creature the carver machine launches. It flies out spinning, and once it
// lands it races round the ring track of the carver's arena, spinning,
// exploding behind itself and roaring; touching it hurts.
#include <algorithm>

#include "game/definitions/values/object11.h"
#include "game/events/forest/forest_enemies.h"

namespace ring_racer_cpp {

using namespace forest_enemies;

constexpr BodyKind kRacerBody{kRacerBodyList, create_object_11, kLayerFront, BodyEnd::kDyingShake, kLayerFront, false};

constexpr const char* kRacerWeaknesses = "1,1,1,1,1,1,0,1,1,1";
constexpr ValueSetting kRacerSetUp[] = {
    {kNpcWidth, 80}, {kNpcHeight, 80}, {kNpcMaxHealth, 30}, {kNpcHealth, 30}, {kNpcQuads, 5},
    {kNpcVulnerable, 1}, {kNpcEnabled, 1}, {kNpcSeeMe, 1}, {kNpcDrop, 5},
};
constexpr float kRacerSize = 80;
// A creature the carver launched (its "variable") rides the ring round the
// arena's centre: the inner ring facing right, the outer facing left.
constexpr double kInnerRing = 664;
constexpr double kOuterRing = 968;

constexpr double kGrowth = 300;        // pixels of width per second
constexpr double kFlightSpin = 150;    // degrees per second
constexpr double kTurnSpeed = 50;      // degrees per second round the track
// At the usual 50 degrees a second round the track the body spins at 1250 degrees a second.
constexpr double kTrackSpin = 25;      // its spin per degree per second of its turn
constexpr double kLandedRate = 60;
// Counting from 1 at 60 a second, the slow start lasts about 0.8 seconds.
constexpr double kFullSpeedAt = 50;    // landed units; a tenth of its turn before
constexpr double kLandedDone = 100;
// Counted at 60 a second: a blast every 0.05 seconds and a roar every 0.1.
constexpr double kBlastEvery = 3;
constexpr double kRoarEvery = 6;
constexpr double kRoarFall = 60;       // pixels per dB
constexpr double kRoarLoudest = -7;
constexpr double kContactReach = 16;   // beyond its scaled width
constexpr double kContactDamage = 5;
constexpr double kContactDamageHard = 15;


// Gives a marked NPC its body and its values. The body starts with no width because move_racer
// grows it, and its turn speed comes from the NPC's data, where 0 means the default filled in
// later.
void set_up_racer(Frames& frames, Sprite& npc) {
    Sprite& body = make_body(frames, kRacerBody, npc);
    body.move_to_back();
    body.set_width(0);
    set_value(body, kRacerTurnSpeed, data_token(npc, 1));
    npc.force_frame(2);
    apply_values(npc, kRacerSetUp);
    npc.set_width(kRacerSize);
    npc.set_height(kRacerSize);
    set_string(npc, kNpcStrWeaknesses, kRacerWeaknesses);
}

// The NPCs now selected, in a list of its own. Callers take the front without a test, so the
// selection must not be empty.
std::vector<Sprite*> creatures(Frames& frames) {
    return selected_where(frames.list(kNpcList), [](const Sprite&) { return true; });
}

// Called each tick of the flight; does nothing until a selected NPC has kNpcAir at 0. Then it
// marks the body as landed, which stops further calls and starts the race in the same tick.
void land(Frames& frames, Sprite& body) {
    const std::vector<Sprite*> grounded =
        selected_where(frames.list(kNpcList), [](const Sprite& npc) { return value(npc, kNpcAir) == 0; });
    if (grounded.empty()) return;
    set_value(body, kRacerLanded, 1);
    for (Sprite* npc : grounded) set_value(*npc, kNpcEnabled, 0);
    const Sprite& first = *grounded.front();
    call_spawn_effects_all_npc(frames, "Sprites", first.exact_x, first.exact_y,
                               "AnimFrame,7,Width*,0.2,Height*,0.2,Filter,255,#Resize,800,#SubOpacity,800");
    call_play_sound_all_npc(frames, 27, 3.5, first.exact_x, -8);
    const auto launched = std::find_if(grounded.begin(), grounded.end(), [](const Sprite* npc) {
        return value(*npc, kNpcVariable) == kLaunchedByCarver;
    });
    // Only a creature launched by the carver gets a centre, a radius and a starting angle here.
    if (launched == grounded.end()) return;
    set_value(body, kRacerCentreX, kCarverTrackCentreX);
    set_value(body, kRacerCentreY, kCarverTrackCentreY);
    // The race starts at the bearing of the landing point. With y growing downwards, a landing
    // straight below the centre gives 90 degrees, which race turns back into a point below the
    // centre.
    set_value(body, kRacerTrackAngle,
              degrees_atan2((*launched)->exact_y - kCarverTrackCentreY, (*launched)->exact_x - kCarverTrackCentreX));
    for (Sprite* npc : grounded) {
        if (value(*npc, kNpcVariable) != kLaunchedByCarver) continue;
        if (value(*npc, kNpcDirection) == 1) set_value(body, kRacerRadius, kInnerRing);
        if (value(*npc, kNpcDirection) == -1) set_value(body, kRacerRadius, kOuterRing);
    }
}

// Advances the angle round the track and works out the position from it afresh each tick. Needs
// land to have run and at least one selected NPC.
void race(Frames& frames, Sprite& body) {
    const std::vector<Sprite*> own = creatures(frames);
    const Sprite& first = *own.front();
    const double facing = value(first, kNpcDirection);
    add_value(body, kRacerLanded, frame_delta * kLandedRate);
    body.set_angle(body.get_angle() + static_cast<float>(value(body, kRacerTurnSpeed) * kTrackSpin * frame_delta * facing));
    add_value(body, kRacerBlasts, frame_delta * 60);
    add_value(body, kRacerRoar, frame_delta * 60);
    const Sprite& view = reference_object(frames);
    // The listening point is the middle of the view.
    const double lx = view.exact_x + global(frames, kGlobalViewWidth) * 0.5;
    const double ly = view.exact_y + global(frames, kGlobalViewHeight) * 0.5;
    // At 900 pixels the roar is at -15 dB; nearer than 420 the cap holds it at -7.
    set_value(body, kRacerRoarVolume, -point_distance(first.exact_x, first.exact_y, lx, ly) / kRoarFall);
    if (value(body, kRacerRoarVolume) > kRoarLoudest) set_value(body, kRacerRoarVolume, kRoarLoudest);
    if (value(body, kRacerLanded) < kFullSpeedAt) {
        add_value(body, kRacerTrackAngle, value(body, kRacerTurnSpeed) / 10 * frame_delta);
    } else {
        add_value(body, kRacerTrackAngle, value(body, kRacerTurnSpeed) * frame_delta);
        // From 50 the count jumps to 100 and keeps growing, so the slow branch is not taken again.
        if (value(body, kRacerLanded) < kLandedDone) set_value(body, kRacerLanded, kLandedDone);
    }
    // The landing angle can be negative: -90 becomes 270. One step of 360 is enough as long as a
    // tick turns less than a full circle.
    if (value(body, kRacerTrackAngle) < 0) add_value(body, kRacerTrackAngle, 360);
    if (value(body, kRacerTrackAngle) >= 360) add_value(body, kRacerTrackAngle, -360);
    const double a = value(body, kRacerTrackAngle);
    for (Sprite* npc : own) {
        set_value(*npc, kNpcX, value(body, kRacerRadius) * cos_degrees(a) + value(body, kRacerCentreX));
        set_value(*npc, kNpcY, value(body, kRacerRadius) * sin_degrees(a) + value(body, kRacerCentreY));
        // Only the sprite is rounded. The unrounded position stays in the NPC's values, and
        // rounding never feeds back into the path.
        npc->set_position(round_half_up(value(*npc, kNpcX)), round_half_up(value(*npc, kNpcY)));
    }
    if (value(body, kRacerBlasts) >= kBlastEvery) {
        // Taking off the interval keeps the remainder for the next blast. A long tick still makes
        // one blast and leaves the rest of the count for later ticks.
        add_value(body, kRacerBlasts, -kBlastEvery);
        const double dy = random(25) - 12;
        const double dx = random(25) - 12;
        call_spawn_effects_all_npc(frames, "Front", first.exact_x + dx, first.exact_y + dy, "Animation,Explosion 1,Back");
    }
    if (value(body, kRacerRoar) >= kRoarEvery) {
        add_value(body, kRacerRoar, -kRoarEvery);
        call_play_sound_all_npc(frames, 12, 4, first.exact_x, value(body, kRacerRoarVolume));
    }
}

// Grows the body, then flies it or races it, depending on kRacerLanded.
void move_racer(Frames& frames, Sprite& body) {
    const double image_w = body.get_image_width();
    if (body.get_scaled_width() < 2 * image_w) {
        // The limit stops growth at exactly twice the image width: a 60 pixel image would reach
        // 120 in 0.4 seconds.
        const double w = std::min(body.get_scaled_width() + kGrowth * frame_delta, 2 * image_w);
        set_width(body, w);
        // The height follows from the new width, which keeps the image's proportions.
        set_height(body, body.get_image_height() * event_div(body.get_scaled_width(), image_w));
    }
    if (value(body, kRacerLanded) == 0) {
        const double facing = value(*creatures(frames).front(), kNpcDirection);
        body.set_angle(body.get_angle() + static_cast<float>(kFlightSpin * frame_delta * facing));
        land(frames, body);
    }
    // Must come before race, where a turn speed of 0 would stop both the turn and the spin.
    if (value(body, kRacerTurnSpeed) == 0) set_value(body, kRacerTurnSpeed, kTurnSpeed);
    if (value(body, kRacerLanded) >= 1) race(frames, body);
}

}  // namespace ring_racer_cpp

// Works only while the level's flag is set. New racers are set up first, then moved, then tested
// against the player, and the bodies are placed last so that they sit on the NPCs' new positions.
void update_enemy_type_24(Frames& frames) {
    using namespace ring_racer_cpp;
    if (!flag(frames, LevelFlag::kShockwoodRingRacers)) return;
    set_up_marked_enemies(frames, [&](Sprite& npc) { set_up_racer(frames, npc); });
    each_body_with_living_npc(frames, kRacerBodyList, [&](Sprite& body, const Sprite&) { move_racer(frames, body); });
    const double damage = global(frames, kGlobalDifficulty) > 0 ? kContactDamageHard : kContactDamage;
    each_selected(frames.list(kNpcList), [&](const Sprite& npc) {
        if (!alive(npc)) return;
        // With the set-up width of 80 at normal scale, contact begins 96 pixels from the player's
        // centre.
        if (point_distance(npc.exact_x, npc.exact_y, player_x(frames), player_centre_y(frames)) <=
            npc.get_scaled_width() + kContactReach) {
            hit_player(frames, damage);
        }
    });
    each_body_with_npc(frames, kRacerBodyList, kEnemyBodyNpcId, [&](Sprite& body, const Sprite& npc) {
        place_on_owner(body, npc);
        end_body(frames, kRacerBody, body, npc);
    });
}
