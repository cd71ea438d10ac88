// The phase enemy struck by the arena's crushers, and its defeat from the
// tick its health runs out to the end of the fight, over ticks of the
// group.
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "game/definitions/values/demo.h"
#include "game/definitions/values/mother.h"
#include "game/definitions/values/object117.h"
#include "game/definitions/values/object246.h"
#include "game/definitions/values/object88.h"
#include "game/definitions/values/randoms.h"
#include "tests/game/events/stronghold_city/phase_arena_fixture.h"

namespace phase_defeat_test {

using phase_enemy_test::PhaseArena;
using level_frame::TestSoundBank;
using level_frame::Sounds;

// Checks what the crushers do to the enemy, then its defeat along the clock in key kAdd. The
// crusher tests call the one routine for the contact, while the defeat tests run the whole group,
// either from a dead enemy or with the defeat already set as its behaviour. Results of a tick are
// read between the run and next_tick. The long test steps until the group switches its own flag
// off, collecting effects, sounds and places by clock value, and judges most of them after the
// loop.
class PhaseDefeat : public PhaseArena {
public:
    // A crusher at (x, y), 400 px square, on its striking frame or not.
    Sprite* crusher(double x, double y, bool striking = true) {
        Sprite* c = make(kTileList, static_cast<int>(x), static_cast<int>(y), kLayerSprites);
        c->set_animation("a");
        // Frame 7 is the striking frame and frame 1 an idle one; contact with the crusher counts
        // on the former alone.
        c->force_frame(striking ? 7 : 1);
        c->set_width(400);
        c->set_height(400);
        return c;
    }
    // The crusher's step as the group runs it, the hit flag cleared
    // first; the hit boxes it made.
    int crusher_tick() {
        set_global(frames, kGlobalCounter, 0);
        as_enemies(check_phase_enemy_crusher_hit);
        int boxes = 0;
        // The random list can hold other kinds of instance too, so just the hit boxes are counted.
        for (const Sprite* r : made(kRandomsList)) boxes += value(*r, kRandomsType) == kHitBoxType ? 1 : 0;
        next_tick();
        return boxes;
    }
};

class PhaseDefeatTest : public ::testing::Test, public PhaseDefeat {};

TEST_F(PhaseDefeatTest, ALowEnemyTouchingAStrikingCrusherIsHitOncePerContact) {
    // The player stands to the right while the enemy faces left, so the turn caused by the hit can
    // be seen.
    player_at(1500);
    arena(1000, 500, -1);
    walking();
    set_value(*enemy, kNpcUsurper, 1);
    Sprite* c = crusher(800, 300);
    view->set_position(320, 180);
    TestSoundBank bank;
    bank.hear(frames, {78});
    // Written out instead of using crusher_tick, since that commits the frame before the flash and
    // the hit box could be examined.
    set_global(frames, kGlobalCounter, 0);
    as_enemies(check_phase_enemy_crusher_hit);
    EXPECT_EQ(global(frames, kGlobalHitPause), 25);
    EXPECT_EQ(TestSoundBank::heard(), (Sounds{{78, 0.8, 0}}));
    EXPECT_EQ(TestSoundBank::pans(), (std::vector<double>{0})) << "asked for at 0, not panned";
    EXPECT_EQ(body->blend_color.r, 255);
    EXPECT_EQ(body->blend_color.g, 0);
    std::vector<Sprite*> randoms = made(kRandomsList);
    ASSERT_EQ(randoms.size(), 1u);
    EXPECT_EQ(randoms[0]->exact_x, 1000);
    // Half the enemy's height above its position, cut to a whole pixel: the box sits at the middle
    // of the enemy.
    EXPECT_EQ(randoms[0]->exact_y, std::trunc(500 - 0.5 * enemy->get_scaled_height()));
    EXPECT_EQ(value(*randoms[0], kRandomsValue2), 90) << "its damage";
    EXPECT_EQ(value(*randoms[0], kRandomsDamageType), 8);
    EXPECT_EQ(randoms[0]->get_scaled_width(), 30) << "its reach";
    EXPECT_EQ(randoms[0]->get_scaled_height(), 30);
    const std::vector<Sprite*> flash = made(kEffectsList);
    ASSERT_EQ(flash.size(), 1u) << "the red flash, no shock waves";
    EXPECT_EQ(flash[0]->exact_x, 320) << "over the view";
    EXPECT_EQ(flash[0]->exact_y, 180);
    EXPECT_EQ(flash[0]->get_frame(), 23);
    // The whole view at 30% (alpha 76), fading at 50.
    EXPECT_EQ(value(*flash[0], kEffectsType), 16);
    EXPECT_EQ(flash[0]->get_scaled_width(), 1280);
    EXPECT_EQ(flash[0]->get_scaled_height(), 720);
    // 30% of 255 is 76.5, cut to 76.
    EXPECT_EQ(flash[0]->blend_color.a, 76);
    EXPECT_EQ(value(*flash[0], kEffectsOpacity), 30);
    EXPECT_EQ(value(*flash[0], kEffectsSubOpacity), 50);
    EXPECT_EQ(value(*enemy, kNpcUsurper), 0);
    EXPECT_EQ(value(*enemy, kNpcDirection), 1) << "turned to the player";
    // This key is the latch that makes a contact count once. It stays at 1 while the contact lasts
    // and goes back to 0 on a tick without one.
    EXPECT_EQ(key(kWaitHit), 1);
    EXPECT_EQ(key(kBehave), kPhaseTurn);
    EXPECT_EQ(key(kAdd), 300);
    EXPECT_TRUE(body->is_animation("Hurt"));
    next_tick();

    // The enemy still touches the striking crusher, so the latch holds back a second box.
    EXPECT_EQ(crusher_tick(), 0) << "the same contact";
    EXPECT_EQ(key(kWaitHit), 1);
    c->force_frame(1);
    EXPECT_EQ(crusher_tick(), 0);
    EXPECT_EQ(key(kWaitHit), 0) << "a tick without contact re-arms it";
    // With the latch released by the idle frame, the same crusher can hit again.
    c->force_frame(7);
    EXPECT_EQ(crusher_tick(), 1);

    // Only while some enemy is below 490; then any NPC's contact counts.
    PhaseDefeat high;
    // The crusher stands as before and the enemy is 10 higher. Exactly 490 does not count as
    // below, so the bound is strict.
    high.arena(1000, 490);
    high.walking();
    high.crusher(800, 300);
    set_global(high.frames, kGlobalCounter, 0);
    high.as_enemies(check_phase_enemy_crusher_hit);
    EXPECT_EQ(high.key(kWaitHit), 0);
    EXPECT_TRUE(high.made(kRandomsList).empty());
}

TEST_F(PhaseDefeatTest, InTheHarderModesTheCrusherAlsoSendsTwoShockWaves) {
    set_global(frames, kGlobalDifficulty, 1);
    arena(1000, 500);
    walking();
    crusher(800, 300);
    set_global(frames, kGlobalCounter, 0);
    as_enemies(check_phase_enemy_crusher_hit);
    std::vector<double> dirs;
    for (const Sprite* e : made(kEffectsList)) {
        // The red flash is in the same list, so everything but the shock waves is passed over.
        if (value(*e, kEffectsType) != kThrownDebrisEffect) continue;
        EXPECT_EQ(e->exact_y, 428);
        EXPECT_EQ(e->exact_x, body->exact_x);
        EXPECT_EQ(value(*e, kEffectsVariable4), 15);
        EXPECT_EQ(value(*e, kEffectsVariable), -850);
        dirs.push_back(value(*e, kEffectsMoveDir));
    }
    // Fixes the order as well as the number: the wave to the left is made first, then the one to
    // the right, with equal speeds.
    EXPECT_EQ(dirs, (std::vector<double>{-400, 400}));
}

TEST_F(PhaseDefeatTest, ADeadEnemysDefeatWaitsForTheHitPauseThenHoldsThePlayer) {
    player_at(1500);
    arena(1000, 440, -1);
    walking();
    set_value(*enemy, kNpcHealth, 0);
    Sprite* c = crusher(300, 100);
    // While a hit pause runs, a dead enemy keeps its behaviour. The pause is then cleared by hand,
    // and the very next run starts the defeat.
    set_global(frames, kGlobalHitPause, 3);
    tick();
    EXPECT_EQ(key(kBehave), kPhaseWalk);
    set_global(frames, kGlobalHitPause, 0);
    view->set_position(320, 180);
    run_concern_phase_enemy(frames);
    EXPECT_EQ(key(kBehave), kPhaseDefeat);
    int overlays = 0;
    for (const Sprite* e : made(kEffectsList)) {
        if (value(*e, kEffectsType) != 16) continue;
        ++overlays;
        EXPECT_EQ(e->exact_x, 320) << "over the view";
        EXPECT_EQ(e->exact_y, 180);
        EXPECT_EQ(e->get_frame(), 23);
        // The whole view red at 70% (alpha 178), fading at 100.
        EXPECT_EQ(e->get_scaled_width(), 1280);
        EXPECT_EQ(e->get_scaled_height(), 720);
        // 70% of 255 is 178.5, cut to 178.
        EXPECT_EQ(e->blend_color, (Color{255, 0, 0, 178}));
        EXPECT_EQ(value(*e, kEffectsOpacity), 70);
        EXPECT_EQ(value(*e, kEffectsSubOpacity), 100);
    }
    EXPECT_EQ(overlays, 1);
    EXPECT_EQ(key(kAdd), 1) << "its timeline starts in the same tick";
    EXPECT_EQ(value(reference_object(frames), kReferenceCameraHeld), 1);
    EXPECT_EQ(value(*player, kMotherCutscene), kInCutscene);
    EXPECT_EQ(value(*player, kMotherDirection), -1) << "facing the enemy";
    EXPECT_EQ(value(*player_sprite, kRobinIdle), 0);
    EXPECT_TRUE(player_sprite->is_animation("Idle"));
    // The arena gave the body a negative width for its left facing, so a positive one shows that
    // it was turned to the player at 1500.
    EXPECT_GT(body->get_scaled_width(), 0) << "facing the player";
    EXPECT_EQ(layer_index_of(*body), kLayerTop);
    EXPECT_EQ(value(camera(frames), kScrollSlideX), body->exact_x);
    // The crushers go down by 720, the height of the view: from 100 to 820.
    EXPECT_EQ(c->exact_y, 100 + 720) << "the crushers leave the view";
    EXPECT_TRUE(body->is_animation("Hurt"));
    EXPECT_TRUE(is_destroyed(*shield));
    next_tick();
}

TEST_F(PhaseDefeatTest, TheDefeatBurstsVanishesThenOpensTheArenaSavesAndEndsTheFightOnce) {
    player_at(1500);
    arena(1000, 440);
    walking();
    // Gives the body a floor at 448 to come down on; the last check on its height relies on it.
    ground(0, 448, 2560, 200);
    // Enters the defeat directly, without the tick that starts it. What that tick would have done
    // to the crushers is therefore set up by hand below.
    set_key(kBehave, kPhaseDefeat);
    set_key(kAdd, 0);
    progress(frames).insert_text(kParty, "1");
    // A key this group does not own, there to show that the end empties the whole store and not
    // just the group's own keys.
    working(frames).insert(kBlackStart, 40);
    Sprite* gate = make(kTileList, 1856, 192, kLayerFront);
    gate->set_animation("4");
    gate->force_frame(66);
    Sprite* block = make(kSolidBlockList, 1856, 192, kLayerCollisions);
    set_value(*block, kSolidBlockTag, kSolidBlockPhaseArena);
    // Followed from the start: the end disposes both, and a disposed
    // instance is never read again.
    const level_frame::Followed gate_followed(*gate);
    const level_frame::Followed block_followed(*block);
    // Already lowered, at 100 + 720, so the end has to bring it back to 100.
    Sprite* away = crusher(300, 820);
    Sprite* actor = make(kDemoList, 0, 0, kLayerSprites);
    view->set_position(320, 180);
    TestSoundBank bank;
    bank.hear(frames, {27, 29, 90});
    // Every burst draws its rate, then its place across, then up: the
    // bursts of even ticks from a seed at the tops of the first two, those
    // of odd ticks at the top of the third (a draw of r(1) is 0 from any
    // seed, so it pins nothing).
    const std::uint32_t burst_seeds[] = {level_frame::seed_for({{301, 300}, {140, 139}}),
                                         level_frame::seed_for({{1, 0}, {1, 0}, {132, 131}})};
    struct BurstDraws {
        int pitch, across, up;
    };
    BurstDraws burst_draws[2];
    for (int k = 0; k < 2; ++k) {
        // Replays the burst's draws from the same seed, in the same order and with the same
        // bounds. A change in either the order or the bounds of the burst's draws would make the
        // places and pitches below disagree.
        random_seed = burst_seeds[k];
        burst_draws[k].pitch = random(301);
        burst_draws[k].across = random(140);
        burst_draws[k].up = random(132);
    }
    // Confirms that the seeds really reach the tops of their ranges; otherwise the loop could pass
    // without trying the extremes.
    EXPECT_EQ(burst_draws[0].pitch, 300);
    EXPECT_EQ(burst_draws[0].across, 139);
    EXPECT_EQ(burst_draws[1].up, 131);

    using Places = std::vector<std::pair<double, double>>;
    const auto places = [](const std::vector<Sprite*>& made) {
        Places out;
        for (const Sprite* e : made) out.emplace_back(e->exact_x, e->exact_y);
        return out;
    };
    int rings = 0;
    int ticks = 0;
    bool vanished_at_370 = false;
    bool debris_at_500 = false;
    bool line_at_670 = false;
    double slide_at_700 = 0;
    // Starts at a value that is not the expected 0, so the check fails if the clock never shows
    // 730.
    double held_at_730 = -1;
    // The sounds besides the bursts', by the clock of their tick; the
    // overlays; the debris and the door's smoke where they appear.
    std::vector<std::pair<double, Sounds>> sounds;
    Places overlays;
    Places debris;
    Places debris_want;
    std::vector<std::vector<double>> debris_thrown;  // each spout's numbers, in spout order
    Places door_smoke;
    // The group ends the loop by switching its own flag off at the end of the defeat. The limit of
    // 1000 is well above the 740 ticks expected and stops a fight that does not end.
    while (flag(frames, LevelFlag::kConcernPhaseEnemy) && ticks < 1000) {
        // The clock value this tick works at. It is taken before the run because a tick may jump
        // the clock: the one at 370 leaves 410 behind.
        const double add = key(kAdd) + 1;
        // The body's place and box are noted before the run, since the effects are reckoned from
        // where it stood when the tick began.
        const double body_x = body->exact_x;
        const double body_y = body->exact_y;
        const float cx = static_cast<float>(body->get_box_edge(0) + body->get_box_edge(2)) * 0.5f;
        const float cy = static_cast<float>(body->get_box_edge(1) + body->get_box_edge(3)) * 0.5f;
        random_seed = burst_seeds[ticks % 2];
        const int pitch = burst_draws[ticks % 2].pitch;
        const int across = burst_draws[ticks % 2].across;
        const int up = burst_draws[ticks % 2].up;
        set_value(camera(frames), kScrollShake, 0);
        TestSoundBank::reset_channels();
        run_concern_phase_enemy(frames);
        Sounds heard = TestSoundBank::heard();
        // The door's sound from the door, the rest asked for at 0.
        const std::vector<double> pans = TestSoundBank::pans();
        for (std::size_t i = 0; i < heard.size(); ++i) {
            EXPECT_EQ(pans[i], heard[i].sound == 90 ? sound_pan(frames, kPhaseDoorX) : 0) << add << " " << heard[i];
        }
        int puffs = 0;
        // With each ring, at its middle on the top layer: a blast half as
        // big again as a puff, and a flash at frame 12 fading by 900.
        std::vector<const Sprite*> ring_puffs, blasts, flashes;
        for (const Sprite* e : made(kEffectsList)) {
            // A speed of 400 is what marks the puffs of a ring among the other effects.
            if (value(*e, kEffectsMoveSpeed) == 400) {
                ++puffs;
                ring_puffs.push_back(e);
                // With 139 drawn across, the puff lies 69 left of the body, and with 0 it lies 70
                // right. The height runs from 32 to 163 above it.
                EXPECT_EQ(e->exact_x, body_x + 70 - across) << add;
                EXPECT_EQ(e->exact_y, body_y - 32 - up) << add;
            }
            if (e->is_animation("Explosion 2")) blasts.push_back(e);
            if (value(*e, kEffectsSubOpacity) == 900) flashes.push_back(e);
            if (value(*e, kEffectsType) == 16 || value(*e, kEffectsCutscene) == 1) {
                overlays.emplace_back(e->exact_x, e->exact_y);
                EXPECT_EQ(e->get_frame(), 23) << add;
            }
            if (value(*e, kEffectsType) == 16) {
                // The vanishing's white: the whole view at full, its
                // opacity 300 fading at 120.
                EXPECT_EQ(e->get_scaled_width(), 1280) << add;
                EXPECT_EQ(e->get_scaled_height(), 720) << add;
                EXPECT_EQ(e->blend_color.a, 255) << add;
                EXPECT_EQ(value(*e, kEffectsOpacity), 300) << add;
                EXPECT_EQ(value(*e, kEffectsSubOpacity), 120) << add;
            }
            if (value(*e, kEffectsCutscene) == 1) {
                // The fade-in: the whole view, black and clear, its opacity
                // 0 rising by 400 a second, on the HUD, kept.
                EXPECT_EQ(e->get_scaled_width(), 1280) << add;
                EXPECT_EQ(e->get_scaled_height(), 720) << add;
                EXPECT_EQ(e->blend_color, (Color{0, 0, 0, 0})) << add;
                EXPECT_EQ(value(*e, kEffectsOpacity), 0) << add;
                EXPECT_EQ(value(*e, kEffectsSubOpacity), -400) << add;
                EXPECT_EQ(value(*e, kEffectsDontDestroy), 1) << add;
                EXPECT_EQ(layer_index_of(*e), kLayerHud) << add;
            }
        }
        if (puffs > 0) {
            ASSERT_EQ(blasts.size(), 1u) << add;
            ASSERT_EQ(flashes.size(), 1u) << add;
            for (const Sprite* e : {ring_puffs[0], blasts[0], flashes[0]}) {
                EXPECT_EQ(e->exact_x, body_x + 70 - across) << add;
                EXPECT_EQ(e->exact_y, body_y - 32 - up) << add;
                EXPECT_EQ(layer_index_of(*e), kLayerTop) << add;
            }
            EXPECT_TRUE(ring_puffs[0]->is_animation("Explosion 1")) << add;
            EXPECT_FLOAT_EQ(blasts[0]->get_scaled_width(), 1.5f * ring_puffs[0]->get_scaled_width()) << add;
            EXPECT_FLOAT_EQ(blasts[0]->get_scaled_height(), 1.5f * ring_puffs[0]->get_scaled_height()) << add;
            EXPECT_EQ(flashes[0]->get_frame(), 12) << add;
            ASSERT_FALSE(heard.empty()) << add;
            // The burst's sound comes last in its tick. Its rate is the draw plus 600, in
            // thousandths, so the top draw of 300 gives 0.9 and a draw of 0 gives 0.6.
            EXPECT_EQ(heard.back(), (TestSoundBank::Heard{27, static_cast<float>(pitch + 600) / 1000.0f, -10})) << add;
            EXPECT_EQ(TestSoundBank::channel_of(27), 47 - 1) << "channel 47, counted from 1";
            EXPECT_EQ(shake(), 8) << add;
            // Taken off so that the list of sounds kept for the end holds just those that do not
            // belong to a burst.
            heard.pop_back();
        }
        rings += puffs;
        if (!heard.empty()) sounds.emplace_back(add, heard);
        if (add == 370) vanished_at_370 = !body->is_visible() && key(kAdd) == 410;
        if (add == 500) {
            debris_at_500 = made(kRandomsList).size() == 3 && shake() == 50;
            debris = places(made(kRandomsList));
            for (const Sprite* r : made(kRandomsList)) {
                debris_thrown.push_back({value(*r, kRandomsValue2), value(*r, kRandomsValue3), value(*r, kRandomsValue4),
                                         value(*r, kRandomsValue5), value(*r, kRandomsValue9),
                                         value(*r, kRandomsValue11)});
            }
            // The three spouts in the order they are made: middle, left, right. The sums are done
            // in float before truncation, as a double could fall on the other side of a whole
            // pixel.
            for (float dx : {0.0f, -90.0f, 90.0f}) debris_want.emplace_back(std::trunc(cx + dx), std::trunc(cy + 64));
        }
        // True on the last tick alone, when the flag has just gone off, and read before the commit
        // like the other new instances.
        if (!flag(frames, LevelFlag::kConcernPhaseEnemy)) door_smoke = places(made(kRandomsList));
        if (add == 670) {
            const std::vector<Sprite*> lines = made(kTextList);
            line_at_670 = lines.size() == 1 && value(*lines[0], kTextLineId) == 3636 &&
                          string(*player_sprite, kRobinStrInteract) == "311,roadblock";
        }
        if (add == 700) slide_at_700 = value(camera(frames), kScrollSlideX);
        if (add == 730) held_at_730 = value(reference_object(frames), kReferenceCameraHeld);
        next_tick();
        ++ticks;
    }
    // Bursts fall at 110, 122 and so on up to 362, which is 22 of them with six puffs each, 132 in
    // all.
    EXPECT_EQ(rings, 22 * 6) << "a ring every 12 units from 110 to 370";
    EXPECT_TRUE(vanished_at_370);
    EXPECT_TRUE(debris_at_500);
    EXPECT_EQ(debris, debris_want) << "under the body's centre";
    EXPECT_EQ(debris_thrown, (std::vector<std::vector<double>>{{1, -90, 200, 320, -90, 0.35},
                                                               {1, -90, 240, 280, -90, 0.35},
                                                               {1, -90, 220, 300, -90, 0.35}}));
    EXPECT_EQ(sounds, (std::vector<std::pair<double, Sounds>>{{370, {{29, 0.5, -4}, {27, 0.5, -5}}},
                                                               {810, {{90, 0.85, -8}}}}))
        << "the vanishing, the door";
    EXPECT_EQ(overlays, (Places{{320, 180}, {320, 180}})) << "the vanishing's and the fade-in's, over the view";
    EXPECT_EQ(door_smoke, (Places{{1920, 224}}));
    EXPECT_TRUE(line_at_670);
    EXPECT_EQ(slide_at_700, 1920);
    EXPECT_EQ(held_at_730, 0);
    // The clock reaches 810 but skips 70 units on the way, 40 of them at the vanishing and 10 at
    // each of three other jumps, which leaves 740 ticks.
    EXPECT_EQ(ticks, 810 - 40 - 10 - 10 - 10);
    EXPECT_GE(body->exact_y, 448);

    // The end, once: the player free, the story on, a checkpoint, the
    // arena open, the crushers back, the whole store emptied.
    EXPECT_EQ(value(*player, kMotherCutscene), 0);
    EXPECT_EQ(progress(frames).text(kParty), "2");
    EXPECT_EQ(global(frames, kGlobalSaveSlot), -1);
    EXPECT_EQ(value(*actor, kDemoDestroy), 1);
    // Asked through the follower, because the gate and the block are gone by now and their
    // pointers must not be read.
    EXPECT_FALSE(gate_followed.alive(frames));
    EXPECT_FALSE(block_followed.alive(frames));
    EXPECT_EQ(away->exact_y, 100);
    int faded = 0;
    // Looks through all effects and not just new ones: the fade-in was made earlier, with a fade
    // of -400, and the end turns that to 400 so that it clears.
    each_instance(frames, kEffectsList, [&](const Sprite& e) {
        if (value(e, kEffectsCutscene) != 1) return;
        ++faded;
        EXPECT_EQ(value(e, kEffectsSubOpacity), 400);
    });
    EXPECT_EQ(faded, 1) << "the fade-in, faded out";
    EXPECT_FALSE(working(frames).has(kBehave));
    EXPECT_FALSE(working(frames).has(kBlackStart)) << "other groups' keys too";
}

TEST_F(PhaseDefeatTest, TheEndLeavesAnAbsentPartyAbsent) {
    arena(1000, 440);
    walking();
    set_key(kBehave, kPhaseDefeat);
    // One tick before the end, so a single run reaches 810 and finishes the fight.
    set_key(kAdd, 809);
    run_concern_phase_enemy(frames);
    EXPECT_FALSE(flag(frames, LevelFlag::kConcernPhaseEnemy));
    // The story step goes from 1 to 2 where the key exists. Where it does not, the end must not
    // create it.
    EXPECT_FALSE(progress(frames).has(kParty));
}

}  // namespace phase_defeat_test
