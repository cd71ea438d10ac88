// The city's group: its rocks and its triggered shooters, and, while its
// flag is set, the frame of the boss fight: the start phases, the start
// signal, the behaviour, the animation, the ball, the rig, the rider, the
// summon particles, the camera, the bars, the markers and the allies.
#include "game/definitions/creators.h"
#include "game/definitions/values/demo.h"
#include "game/definitions/values/mother.h"
#include "game/definitions/values/n_mina.h"
#include "game/definitions/values/n_mother.h"
#include "game/definitions/values/n_royal.h"
#include "game/definitions/values/object117.h"
#include "game/definitions/values/object220.h"
#include "game/definitions/values/object88.h"
#include "game/definitions/values/robin.h"
#include "game/definitions/values/scroll.h"
#include "game/events/stronghold_city/mother_fight.h"
#include "runtime/color.h"

namespace city_group_cpp {

// Each row pairs a level flag with the function it gates. The boss fight isn't a row, because its
// flag has to be cleared on room entry before it is tested.
constexpr GatedGroup kCityGroups[] = {
    {LevelFlag::kCityRocks, update_city_rocks},
    {LevelFlag::kCityShooters, run_city_type37_npcs},
};

// The start phases ("mo_start"): the targets and the parts at the back,
// then the parts behind the player, then done.
constexpr double kStartTargets = 1;
// These values are stored in kMotherStart, whose absence means that the fight hasn't been set up
// yet.
constexpr double kStartBehindPlayer = 2;
constexpr double kStartDone = 3;
// The parts of the first phase's z-order: the lowest six by creation index.
constexpr double kBackPartsLastIndex = 5;

// The start signal clears the selector's clocks and counters, and Elro's.
constexpr StoreKey kSignalKeys[] = {
    kMotherBehave2, kMotherBehave3, kMotherBehave4,  kMotherGoVomit, kMotherBehaveStop, kMotherBusy,
    kMotherJumps,   kMotherRockMaker, kMotherNearEdge, kElroBehave,    kElroBehave2,
};

constexpr Color kPlainTint{255, 255, 255, 255};

// The summon particles: every 0.111 s, from a box above the boss.
constexpr double kSummonEvery = 0.111;
constexpr int kSummonRise = 96;
constexpr int kSummonSpread = 48;
constexpr double kSummonLeft = 24;
constexpr double kSummonSound = 48;
constexpr double kSummonPitch = 4;
constexpr double kSummonVolume = -5;
constexpr int kSummonFrame = 56;
constexpr double kSummonDirection = -90;
constexpr double kSummonSpeed = 100;
constexpr double kSummonFade = 100;
constexpr double kSummonSpinBase = 200;
constexpr int kSummonSpinSpread = 100;
constexpr float kSummonScale = 0.75f;

// The camera keeps the player this far inside the view's middle.
constexpr double kCameraMargin = 280;
// The fight's text boxes hang this far left of and above their speaker.
constexpr double kMarkerLeft = 160;
constexpr double kMarkerUp = 240;
// Ties the speaker number stored in a text box to the object list where that speaker's sprite is
// found.
struct MarkerAnchor {
    double speaker;
    int list;
};
constexpr MarkerAnchor kMarkerAnchors[] = {
    {kCityMotherActor, kNMotherList},
    {kCityRoyalActor, kRoyalList},
    {kCityMinaActor, kMinaList},
};

// Mina speaks once she has three seeds: her line, and the mark that she has.
constexpr double kMinaSeedsToTalk = 3;
constexpr double kMinaSeedsLine = 2743;

// The head bar shows for this many ticks after the head was hurt.
constexpr double kHeadBarShow = 100;
// The head counts as hurt while its kNpcVulnerable is at or below this, so -10 qualifies and -9
// doesn't.
constexpr double kHeadHurt = -10;
constexpr double kHudParkX = -200;

bool is_start_part(const FrameObject& part) {
    return is_mother_body_part(part) && value(part, kCityRigKind) != kMotherTailSegment;
}
// Takes body parts with index 0 to 5, so it relies on the order in which the rig's parts were
// created.
bool is_back_part(const FrameObject& part) {
    return is_mother_body_part(part) && value(part, kCityRigIndex) <= kBackPartsLastIndex;
}

// The later phase is tested first, so the two z-order steps fall in different passes: the first
// pass sends parts to the back and sets 2, the next one places parts behind the player and sets 3.
void run_start_phases(Frames& frames) {
    const Store w = working(frames);
    ObjectList& parts = frames.list(kPartList);
    if (w.number(kMotherStart) == kStartBehindPlayer) {
        narrow(frames, kPartList, is_start_part, [&] {
            w.set(kMotherStart, kStartDone);
            Sprite& player = player_sprite(frames);
            each_selected(parts, [&](Sprite& part) { part.move_behind(player); });
        });
    }
    if (w.number(kMotherStart) == kStartTargets) {
        create_mother_rider_target(frames);
        create_mother_fight_targets(frames);
    }
    if (w.number(kMotherStart) == kStartTargets) {
        // The phase moves on inside this selection, so at least one back part must exist before
        // the start can get past phase 1.
        narrow(frames, kPartList, is_back_part, [&] {
            w.set(kMotherStart, kStartBehindPlayer);
            // Each part goes beneath those moved before it, so the last one handled ends up
            // lowest.
            each_selected(parts, [](Sprite& part) { part.move_to_back(); });
        });
    }
}

// The start signal ("pusstime", which a scene gives).
void take_start_signal(Frames& frames) {
    const Store w = working(frames);
    // The signal is the presence of the key; its value doesn't matter. It is removed below so that
    // one signal starts one fight.
    if (!w.has(kMotherStartSignal)) return;
    call_show_boss_bar(frames, 0, 1);
    w.set(kMotherBehave, kMotherIntro);
    for (StoreKey k : kSignalKeys) w.insert(k, 0);
    w.remove(kMotherStartSignal);
    each_instance(frames, kMinaList, [](Sprite& mina) { mina.set_layer(kLayerFront); });
    set_value(player_sprite(frames), kRobinIdle, 1);
    start_mother_fight_cast(frames);
}

void spawn_summon_particle(Frames& frames) {
    Sprite& speck = spawn_summon_mote(frames, mother_boss(frames));
    call_play_sound(frames, kSummonSound, kSummonPitch, speck.exact_x, kSummonVolume);
    // The mote is spawned in front by default order, so it is moved behind the boss after its
    // sound has been placed at its x.
    speck.move_behind(mother_boss(frames));
}

void follow_mother_with_camera(Frames& frames) {
    const Store w = working(frames);
    // Leaves the camera alone before the fight has a behaviour, during cutscenes and whenever
    // kMotherScroll isn't 1.
    if (!w.has(kMotherBehave) || player_in_cutscene(frames) || w.number(kMotherScroll) != 1) return;
    set_value(reference_object(frames), kReferenceCameraHeld, 1);
    // Aims halfway between boss and player: 900 and 500 give 700. The clamp below then corrects
    // this target, so it has to come second.
    set_value(camera(frames), kScrollSlideX, static_cast<float>(w.number(kMotherMainX) + player_x(frames)) * 0.5);
    clamp_mother_camera(frames);
}

void update_head_bar(Frames& frames) {
    // The body is empty because just the result matters: whether some head target is hurt now. If
    // so, the bar's timer starts again from the full 100.
    if (narrow(frames, kNpcList,
               [](const FrameObject& npc) { return is_mother_head_target(npc) && value(npc, kNpcVulnerable) <= kHeadHurt; },
               [] {})) {
        working(frames).set(kMotherHeadBar, kHeadBarShow);
    }
    narrow(frames, kNpcList, is_mother_head_target, [&] {
        narrow(
            frames, kHudItemList, [](const FrameObject& item) { return value(item, kHudItemKind) <= kHudKindHeadBarFrame; },
            [&] {
                // Parks the bar's items off to the left first, so whatever update_mother_head_bar
                // doesn't place stays out of sight.
                each_selected(frames.list(kHudItemList), [](Sprite& item) { item.set_position(kHudParkX, 0); });
                update_mother_head_bar(frames);
            });
    });
}

// Runs one pass of the fight. The order carries data: behaviour comes before animation, the ball
// is moved before its pieces are placed, and the defeat steps come last.
void run_fight_body(Frames& frames) {
    const Store w = working(frames);
    run_start_phases(frames);
    take_start_signal(frames);
    // Stands after the start phases, so a fight set up in this pass goes through its first phase
    // in the next one.
    if (!w.has(kMotherStart)) init_mother_fight(frames);
    if (mother_behaving(w.number(kMotherBehave))) run_mother_behaviour(frames);
    narrow(frames, kPartList, [](const FrameObject& part) { return value(part, kCityRigKind) < kMotherBallPiece; },
           [&] {
               if (w.number(kMotherBehave) >= kMotherDefeated) return;
               // Tints are reset before the animation runs, so a tint laid on later in the pass
               // lasts until the next one.
               each_selected(frames.list(kPartList), [](Sprite& part) { tint_with(part, kPlainTint); });
               run_mother_animation(frames);
           });
    if (w.has(kMotherMultiHits)) {
        w.subtract(kMotherMultiHits, sixtieths());
        // The key is removed at zero or below, so its presence alone says the time is running: 1.5
        // less 1 leaves 0.5, and the next step removes it.
        if (w.number(kMotherMultiHits) <= 0) w.remove(kMotherMultiHits);
    }
    narrow(frames, kPartList, is_mother_ball_piece, [&] {
        if (w.number(kMotherBehave) >= kMotherDefeated || w.number(kMotherBall) != kMotherBallInPlay) return;
        each_selected(frames.list(kPartList), [](Sprite& piece) { piece.set_visible(true); });
        run_mother_ball(frames);
    });
    narrow(frames, kPartList, is_mother_body_part, [&] { run_mother_rig(frames); });
    // Not limited to a ball in play: the pieces follow the stored ball values on each pass, even
    // when run_mother_ball was skipped.
    narrow(frames, kPartList, is_mother_ball_piece, [&] { place_mother_ball_pieces(frames); });
    narrow(frames, kNpcList, value_equals(kNpcType, kMotherRiderTarget), [&] {
        if (!w.has(kMotherBehave)) return;
        each_instance(frames, kNMotherList, [](Sprite& boss) { tint_with(boss, kPlainTint); });
        update_mother_rider(frames);
    });
    // The timer is asked second, so it isn't consulted at all unless a summon is going on.
    if (w.number(kMotherSummon) == 1 && every(frames, LevelTimer::kMotherSummonParticles, kSummonEvery)) {
        spawn_summon_particle(frames);
    }
    follow_mother_with_camera(frames);
    if (w.has(kMotherBehave)) {
        narrow(frames, kHudItemList,
               is_boss_bar_item,
               [&] { update_mother_boss_bar(frames); });
    }
    update_head_bar(frames);
    if (!player_in_cutscene(frames)) anchor_mother_fight_markers(frames);
    set_global(frames, kGlobalCounter, 0);
    if (w.number(kMinaTalkDone) < kMinaHasTalked) check_mina_seeds(frames);
    if (w.number(kMotherBehave) < kMotherDefeated) {
        set_global(frames, kGlobalCounter, 0);
        run_mother_allies(frames);
    }
    if (w.number(kMotherBehave) == kMotherDefeated) begin_mother_defeat(frames);
    // Reads the behaviour again, so if begin_mother_defeat has just moved it to the running state,
    // the defeat advances in this same pass.
    if (w.number(kMotherBehave) == kMotherDefeatRunning) advance_mother_defeat(frames);
}

}  // namespace city_group_cpp

void run_cityone_encounters(Frames& frames) {
    using namespace city_group_cpp;
    run_gated_groups(frames, kCityGroups);
    // Must stand before the test below: a flag left set from an earlier visit would otherwise
    // start the fight on entry.
    if (room_entry(frames)) set_flag(frames, LevelFlag::kMotherFight, false);
    if (flag(frames, LevelFlag::kMotherFight)) run_fight_body(frames);
}

// Places the pieces on an ellipse around the ball. With sizes 100 and 80, factor 0.5 and distance
// 10, the radii are 60 and 50: the sizes squash the ring, the distance is added unscaled.
void place_mother_ball_pieces(Frames& frames) {
    const Store w = working(frames);
    const double ball_x = w.number(kMotherBallX);
    const double ball_y = w.number(kMotherBallY);
    const double size_x = w.number(kMotherBallSizeX);
    const double size_y = w.number(kMotherBallSizeY);
    const double turn = w.number(kMotherBallAngle);
    ObjectList& pieces = frames.list(kPartList);
    each_selected(pieces, [&](Sprite& piece) {
        const double a = value(piece, kCityRigAngleL) + value(piece, kCityRigAngleQ) + turn;
        const double reach = value(piece, kRigDistanceM);
        const double factor = value(piece, kCityRigReachN);
        piece.set_position(ball_x + (size_x * factor + reach) * cos_degrees(a),
                           ball_y + (size_y * factor + reach) * sin_degrees(a));
    });
    each_selected(pieces, [&](Sprite& piece) {
        // Uses other stored angles than the position does, but adds the same turn, so the pieces
        // spin together with the ring.
        piece.set_angle(static_cast<float>(value(piece, kCityRigAngleJ) + value(piece, kRigAngleOffsetK) + turn));
    });
}

void clamp_mother_camera(Frames& frames) {
    const Store w = working(frames);
    // A view 854 wide allows 427 - 280 = 147 either side of the player. The view must be wider
    // than 560, or this turns negative and the two bounds cross.
    const double h = static_cast<float>(view_width(frames) * 0.5 - city_group_cpp::kCameraMargin);
    const double p = player_x(frames);
    Sprite& view = camera(frames);
    double z = value(view, kScrollSlideX);
    if (z > p + h) z = p + h;
    if (z < p - h) z = p - h;
    // The arena limits come after the player's bounds and so win over them: a target cut to 1147
    // still drops to a right limit of 1100. If the limits conflict, the left one wins.
    if (z > w.number(kMotherLimitR)) z = w.number(kMotherLimitR);
    if (z < w.number(kMotherLimitL)) z = w.number(kMotherLimitL);
    set_value(view, kScrollSlideX, z);
}

void anchor_mother_fight_markers(Frames& frames) {
    using namespace city_group_cpp;
    const Sprite& origin = reference_object(frames);
    for (const MarkerAnchor& anchor : kMarkerAnchors) {
        ObjectList& speakers = frames.list(anchor.list);
        narrow(frames, kTextList, value_equals(kTextSpeaker, anchor.speaker), [&] {
            each_selected_pair(frames.list(kTextList), speakers, [&](Sprite& marker, Sprite& speaker) {
                // Stored relative to the reference object, not as a level position: a speaker at
                // 1000 with the origin at 400 gives 440.
                set_value(marker, kTextViewX, speaker.exact_x - kMarkerLeft - origin.exact_x);
                set_value(marker, kTextViewY, speaker.exact_y - kMarkerUp - origin.exact_y);
            });
        });
    }
}

Sprite& spawn_summon_mote(Frames& frames, const Sprite& source) {
    using namespace city_group_cpp;
    // Drawn into locals because C++ doesn't fix the order in which call arguments are evaluated;
    // this way rise is always drawn before spread.
    const int rise = random(kSummonRise);
    const int spread = random(kSummonSpread);
    // The spread of up to about 48, less 24, centres the box on the source: at x 500 the motes
    // appear from 476 to about 524, and up to 96 above.
    Sprite& speck =
        spawn_at(frames, create_Effects, source.exact_x - kSummonLeft + spread, source.exact_y - rise, kLayerSprites);
    speck.force_frame(kSummonFrame);
    set_value(speck, kEffectsMoveDir, kSummonDirection);
    set_value(speck, kEffectsMoveSpeed, kSummonSpeed);
    set_value(speck, kEffectsSubOpacity, kSummonFade);
    set_value(speck, kEffectsAngle, kSummonSpinBase + random(kSummonSpinSpread));
    // Scaled from the image and not from the current size, so it must follow the forced frame: a
    // 32-wide image gives 24.
    speck.set_width(static_cast<float>(speck.get_image_width()) * kSummonScale);
    speck.set_height(static_cast<float>(speck.get_image_height()) * kSummonScale);
    return speck;
}

void check_mina_seeds(Frames& frames) {
    using namespace city_group_cpp;
    const Store w = working(frames);
    if (w.number(kMinaSeed) < kMinaSeedsToTalk) return;
    // Marked before the line is spawned; run_fight_body tests this value, so the line comes up
    // once even though the seeds stay at three or more.
    w.set(kMinaTalkDone, kMinaHasTalked);
    Sprite& line = spawn_at(frames, create_object_88, 0, 0, kLayerText);
    set_value(line, kTextLineId, kMinaSeedsLine);
}
