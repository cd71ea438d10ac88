/*
 * Tests a scripted boss fight by writing the scene clock to a chosen moment, running one or more
 * ticks, and reading back what the foe, its hurt box, its body, the pillars and the camera then
 * hold. The clock on the view object is the shared control: windows of it select the attack, rest,
 * defeat or ending, and a jump in it is how one part hands over to another. Each test gets a fresh
 * floor and foe from the fixture, but the cases looped inside a test share them, so every loop
 * puts back the values it depends on. Random seeds are set right before the tick that draws, and
 * sound channels are reset before the tick whose sounds are read.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "audio/audio_manager.h"
#include "fighters_scene_fixture.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/n_controller.h"
#include "game/definitions/values/object117.h"
#include "game/definitions/values/object162.h"
#include "game/definitions/values/object220.h"
#include "game/definitions/values/object246.h"
#include "game/events/cutscenes/cutscenes.h"

namespace fighters_scene_test {

TEST_F(FightersSceneTest, TheFightStartsOnceAndItsFirstAttackIsTheSideEruption) {
    // The room scene runs the clock on to 905, where it ends; the fight's
    // own clock runs from there.
    set_flag(frames, LevelFlag::kRoomScenes, true);
    // With the room scene's flag back on, tick() runs that scene first and the fight after it, so
    // the hand-over between the two is exercised here. tick_until stops at the first clock at or
    // past 950, or after 2000 ticks, which is why the clock is then checked against a range.
    tick_until(950);
    EXPECT_FALSE(flag(frames, LevelFlag::kRoomScenes));
    EXPECT_TRUE(in_range(clock(), 950, 984)) << "the start sends the clock to the rest";
    EXPECT_EQ(string(*view, kReferenceStrSongRequest), "foe_fighters,4,1");
    EXPECT_EQ(value(*player, kMotherCutscene), 0.0);
    EXPECT_EQ(value(*player_sprite, kRobinIdle), 1.0);
    EXPECT_EQ(string(*hurt_box, kNpcStrWeaknesses), "") << "shut while resting";
    EXPECT_EQ(value(*hurt_box, kNpcSeeMe), 0.0);
    // The view held by the scene stays on the arena's middle.
    set_value(*view, kReferenceCameraHeld, 1);
    // The held camera only shows in the scroll limits after a tick. Both limits at 640 leave the
    // view no room to move. The hold is released again below so that the rest of the test runs
    // without it.
    tick();
    EXPECT_EQ(value(*view_camera, kScrollLeft), 640.0);
    EXPECT_EQ(value(*view_camera, kScrollRight), 640.0);
    set_value(*view, kReferenceCameraHeld, 0);
    // The boss bar the start made shows the hurt box's health.
    int bar_items = 0;
    each_instance(frames, kHudItemList, [&](const Sprite& item) {
        if (!is_boss_bar_item(item)) return;
        ++bar_items;
        EXPECT_EQ(value(item, kBossBarHealth), 700.0);
        EXPECT_EQ(value(item, kBossBarMaxHealth), 700.0);
    });
    // Without this count the health checks in the loop would also pass if no bar item existed.
    EXPECT_EQ(bar_items, 4);

    tick_until(1150);
    EXPECT_EQ(value(*foe, kBossControllerPhaseValue), 1.0);
    const double side = value(*foe, kBossControllerSide);
    // This draw is not seeded, so either side is accepted; the seeded loop at the end of the test
    // pins which draw gives which side.
    EXPECT_TRUE(side == 1 || side == -1);
    EXPECT_EQ(foe->exact_x, 640 + 256 * side);
    EXPECT_EQ(foe->exact_y, 704.0);
    tick_until(1200);
    EXPECT_EQ(value(*view_camera, kScrollShake), 8.0) << "the side rumbles";
    tick_until(1286);
    EXPECT_EQ(value(*view_camera, kScrollShake), 25.0) << "the eruption";
    EXPECT_EQ(value(*view_camera, kScrollShakeVel), 20.0);
    EXPECT_EQ(value(*foe, kBossControllerGravity), 1600.0);
    EXPECT_EQ(value(*foe, kBossControllerSpin), -1000.0);
    EXPECT_EQ(string(*hurt_box, kNpcStrWeaknesses), "1,1,1,1,1,1,0") << "open once out";
    EXPECT_EQ(value(*hurt_box, kNpcSeeMe), 1.0);
    EXPECT_EQ(count_effects("Smoke 2"), 5);
    each_instance(frames, kEffectsList, [&](const Sprite& e) {
        if (e.is_animation("Smoke 2")) {
            EXPECT_EQ(e.exact_x, foe->exact_x) << "the eruption's smoke out of the foe";
        }
    });

    // The next choice is the drop attack, in the middle.
    set_clock(1040);
    // The phase value decides the choice made at 1040. At 0 the side attack is taken and the value
    // becomes 1; at 1, as the first attack left it, the drop attack is taken and the value returns
    // to 0, so the two alternate.
    tick();
    EXPECT_EQ(value(*foe, kBossControllerPhaseValue), 0.0);
    EXPECT_GE(clock(), 1800.0);
    EXPECT_EQ(foe->exact_x, 640.0);

    // The side is drawn r(2): 1 the right, 0 the left.
    struct Side {
        int drawn;
        double side;
    };
    for (const Side& s : {Side{1, 1}, Side{0, -1}}) {
        SCOPED_TRACE(s.drawn);
        // Back to 0 so that the side attack is chosen again; the value 1 left by the first pass
        // would otherwise lead the second one to the drop attack.
        set_value(*foe, kBossControllerPhaseValue, 0);
        set_clock(1040);
        // The seed must be the last thing set before the tick, because the draw that picks the
        // side has to be the first one taken from it.
        random_seed = level_frame::seed_for({{2, s.drawn}});
        tick();
        EXPECT_EQ(value(*foe, kBossControllerPhaseValue), 1.0);
        EXPECT_EQ(value(*foe, kBossControllerSide), s.side);
        tick_until(1150);
        // Side 1 puts the foe at 640 + 256 = 896, side -1 at 640 - 256 = 384.
        EXPECT_EQ(foe->exact_x, 640 + 256 * s.side);
    }
}

TEST_F(FightersSceneTest, HealthAtZeroJumpsToTheDefeatOnce) {
    set_clock(1000);
    set_value(*hurt_box, kNpcHealth, 0);
    foe->set_y(700);
    // Speed, gravity, spin and phase all start away from 0, so finding 0 after the tick proves
    // that the defeat cleared them. The y of 700 coming through unchanged further shows that they
    // were cleared before any motion was applied in that tick.
    set_value(*foe, kBossControllerSpeedY, 100);
    set_value(*foe, kBossControllerGravity, 50);
    set_value(*foe, kBossControllerSpin, 30);
    set_value(*foe, kBossControllerPhaseValue, 1);
    set_value(*player, kMotherCutscene, 0);
    Sprite* rock = make(kEffectsList, 0, 0);
    set_value(*rock, kEffectsType, kThrownDebrisEffect);
    // Taken while the rock still exists; after the tick the rock is asked about through this
    // handle and never through the raw pointer.
    const level_frame::Followed thrown(*rock);
    tick();
    EXPECT_EQ(clock(), 2901.0) << "2900, then the defeat's own step";
    for (int k : {kBossControllerSpeedY, kBossControllerGravity, kBossControllerSpin, kBossControllerPhaseValue}) {
        EXPECT_EQ(value(*foe, k), 0.0) << k;
    }
    EXPECT_EQ(foe->exact_y, 700.0) << "no motion left";
    EXPECT_EQ(value(*player, kMotherCutscene), 1.0);
    EXPECT_FALSE(thrown.alive(frames)) << "the thrown rocks go with the defeat";
    // Health is still 0 here. If the jump were repeated, the clock would read 2901 again instead
    // of moving on to 2902.
    tick();
    EXPECT_EQ(clock(), 2902.0) << "later ticks at health 0 change nothing";
}

// The rest is heard once as it starts; the foe sinks, shaking the view, on
// every tick of it.
TEST_F(FightersSceneTest, TheRestIsHeardOnceAndShakesTheViewWhileTheFoeSinks) {
    level_frame::TestSoundBank bank;
    bank.hear(frames, {27});
    set_clock(950);
    // The first pass runs at clock 950, where the rest begins and its sound is due; the second
    // runs on the clock the first one left and must be silent. The shake is zeroed before each, so
    // the 5 comes from that tick and is not left over.
    for (int n = 0; n < 2; ++n) {
        SCOPED_TRACE(n);
        set_value(*view_camera, kScrollShake, 0);
        level_frame::TestSoundBank::reset_channels();
        // Read before the tick, because the expected pan is worked out from where the foe stood as
        // the sound began.
        const double foe_x = foe->exact_x;
        tick();
        EXPECT_EQ(level_frame::TestSoundBank::heard(),
                  (n == 0 ? level_frame::Sounds{{27, 0.7, -9}} : level_frame::Sounds{}));
        if (n == 0) {
            EXPECT_EQ(level_frame::TestSoundBank::pans(), (std::vector<double>{sound_pan(frames, foe_x)})) << "from the foe";
        }
        EXPECT_EQ(value(*view_camera, kScrollShake), 5.0);
    }
}

TEST_F(FightersSceneTest, ARestHandsOverToPhaseTwoOnlyAtOrBelowTheThreshold) {
    struct Case {
        double clock;
        double health;
        bool phase_two;
    };
    // The first two cases sit on either side of the limit: 385, which is 55 per cent of the full
    // 700, hands over, and 386 does not. The third has far less health but a clock of 1000,
    // showing that low health alone moves nothing outside the hand-over moment.
    for (const Case c : {Case{980, 385, true}, Case{980, 386, false}, Case{1000, 100, false}}) {
        SCOPED_TRACE(c.health);
        set_clock(c.clock);
        set_value(*hurt_box, kNpcHealth, c.health);
        tick();
        EXPECT_EQ(clock() >= 2300, c.phase_two) << clock();
        if (!c.phase_two) continue;
        // Zeroed after the hand-over tick, so the 8 can only come from the next one, which shows
        // that phase two's first window is really running.
        set_value(*view_camera, kScrollShake, 0);
        tick();
        EXPECT_EQ(value(*view_camera, kScrollShake), 8.0) << "the left rumbles";
    }
}

TEST_F(FightersSceneTest, ALastingLandingContactCountsOnEverySecondTick) {
    // Owner 1 + 17 = 18 is the pillar built with k = 17, at x 264 + 32 * 17 = 808, so its ground
    // piece starts at x 800 and y 640. The foe therefore goes to (808, 592) and the hurt box to
    // (808, 640).
    Sprite* ground = first_instance_where(frames, kSolidBlockList, [&](const Sprite& g) {
        return value(g, kSolidBlockOwner) == kFirstNumber + 17;
    });
    ASSERT_NE(ground, nullptr);
    foe->set_position(ground->exact_x + 8, ground->exact_y - 48);
    // The hurt box is brought under the foe at the end of a tick, so before the first one it has
    // to be placed by hand, 48 below the foe, for the landing contact to exist.
    hurt_box->set_position(ground->exact_x + 8, ground->exact_y);
    level_frame::TestSoundBank bank;
    bank.hear(frames, {31});
    // A landing raises three puffs of smoke, each drawing its size 2 +
    // r(1001) / 1000, its speed 150 + r(201) and its way 210 + r(121): the
    // first landing's first puff from a seed at the tops of its size and
    // speed, the second's at the top of its way.
    const std::uint32_t seeds[] = {level_frame::seed_for({{1001, 1000}, {201, 200}}),
                                   level_frame::seed_for(level_frame::draws_after(2, {{121, 120}}))};
    const auto smoke = [&] { return live_instances(kEffectsList, [](const Sprite& e) { return e.is_animation("Smoke 1"); }); };
    std::vector<bool> bounced;
    std::vector<std::vector<double>> puffs;  // each landing's first: width, speed, way, layer, x
    // Clock, falling speed and shake are put back on each pass, since a bounce turns the speed to
    // -900 and would otherwise hide the next contact. The foe's position is not put back: the
    // contact has to last by itself.
    for (int n = 0; n < 4; ++n) {
        set_clock(1500);
        set_value(*foe, kBossControllerSpeedY, 50);
        set_value(*view_camera, kScrollShake, 0);
        level_frame::TestSoundBank::reset_channels();
        const std::size_t before = smoke().size();
        // Passes 0 and 1 use the first seed, 2 and 3 the second. The bounces fall on passes 0 and
        // 2, so each landing draws from the start of its own seed.
        random_seed = seeds[n / 2];
        tick();
        const bool bounce = value(*foe, kBossControllerSpeedY) == -900;
        bounced.push_back(bounce);
        EXPECT_EQ(level_frame::TestSoundBank::heard(),
                  (bounce ? level_frame::Sounds{{31, 0.6, -4}} : level_frame::Sounds{}))
            << n;
        if (bounce) {
            EXPECT_EQ(level_frame::TestSoundBank::pans(), (std::vector<double>{sound_pan(frames, foe->exact_x)}))
                << "from the foe";
        }
        EXPECT_EQ(value(*view_camera, kScrollShake), bounce ? 5.0 : 0.0) << n;
        const std::vector<Sprite*> now = smoke();
        EXPECT_EQ(now.size() - before, bounce ? 3u : 0u) << n;
        if (now.size() > before) {
            // New smoke is expected at the end of the list, so the old size is the index of the
            // first puff this landing made.
            const Sprite& puff = *now[before];
            puffs.push_back({puff.get_scaled_width() / puff.get_image_width(), value(puff, kEffectsMoveSpeed),
                             value(puff, kEffectsMoveDir), static_cast<double>(layer_index_of(puff)), puff.exact_x});
        }
    }
    EXPECT_EQ(bounced, (std::vector<bool>{true, false, true, false}));
    // The checks below index both landings, so the test has to stop here if either is absent.
    ASSERT_EQ(puffs.size(), 2u);
    // The first seed gives 2 + 1000 / 1000 = 3 for the size and 150 + 200 = 350 for the speed. The
    // second skips those two draws and gives 210 + 120 = 330 for the way.
    EXPECT_EQ(puffs[0][0], 3) << "the top size";
    EXPECT_EQ(puffs[0][1], 350) << "the top speed";
    EXPECT_EQ(puffs[1][2], 330) << "the top way";
    EXPECT_EQ(puffs[0][3], kLayerSprites);
    // The puff is created at whole coordinates, hence the cut fraction.
    EXPECT_EQ(puffs[0][4], std::trunc(foe->exact_x)) << "under the foe";
    EXPECT_EQ(clock(), 1501.0) << "the bounces leave the clock alone";
}

TEST_F(FightersSceneTest, ContactDamageOnlyFromTheFoeOutOfTheFloor) {
    struct Case {
        const char* what;
        double clock;
        double foe_y;
        const char* animation;
        double invincible;
        size_t hits;
    };
    const Case cases[] = {
        {"out of the floor", 1000, 600, "Idle", 0, 1},
        {"at the floor's edge", 1000, 630, "Idle", 0, 1},
        {"under the floor", 1000, 631, "Idle", 0, 0},
        {"player diving", 1000, 600, "Dive", 0, 0},
        {"player invincible", 1000, 600, "Idle", 1, 0},
        {"after the defeat", 2950, 600, "Idle", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        set_clock(c.clock);
        foe->set_position(824, c.foe_y);
        // The player stays at (854, 678) in all the cases, so between the first three only the
        // foe's height changes: 630 still hurts and 631 no longer does.
        player->set_position(824 + 30, 600 + 48 + 30);
        player_sprite->set_animation(c.animation);
        set_value(*player, kMotherInvincible, c.invincible);
        // The scene is called directly because tick() would commit the new hit boxes, and made()
        // lists only what has been made since the last commit.
        run_fighters_scene(frames);
        EXPECT_EQ(made(kRandomsList).size(), c.hits);
        for (const Sprite* hit : made(kRandomsList)) EXPECT_EQ(value(*hit, kRandomsValue2), 7.0) << "for 7";
        // Committing, then destroying the boxes and emptying the queue, lets the next case count
        // its hits from zero.
        frames.commit_new_instances();
        each_instance(frames, kRandomsList, [](FrameObject& box) { box.destroy(); });
        frames.process_destroy_queue();
    }
}

TEST_F(FightersSceneTest, TheHurtBoxIs96WideUnderTheFoeAtEveryTicksEnd) {
    // A second NPC that is not the foe's hurt box. It ends the tick at 16 wide while the hurt box
    // ends at 96, so the hurt box must get its width after the narrowing; in the other order it
    // would end at 16 as well.
    Sprite* stranger = npc(0, 0, 999);
    set_clock(1300);
    foe->set_position(500, 300);
    tick();
    EXPECT_EQ(hurt_box->get_scaled_width(), 96.0f);
    EXPECT_EQ(hurt_box->exact_x, foe->exact_x);
    EXPECT_EQ(hurt_box->exact_y, foe->exact_y + 48);
    EXPECT_EQ(stranger->get_scaled_width(), 16.0f) << "the flight narrows every NPC";
    EXPECT_EQ(body->exact_x, foe->exact_x);
    EXPECT_EQ(body->exact_y, foe->exact_y);
}

TEST_F(FightersSceneTest, TheExplosionChainMakesExactly28ThenBlasts) {
    level_frame::TestSoundBank bank;
    bank.add_sound(27);
    // The area fixture sets this to 0, with sound effects off, and the channel checks at the end
    // need the chain's sound to be played.
    working(frames).set(kBaseFxVolume, 1);
    set_clock(3030);
    // At one step a tick, 3030 to 3150 would take 120 ticks. The limit of 400 leaves room for the
    // chain to take longer and still ends the loop if the clock never arrives.
    tick_until(3150, 400);
    EXPECT_EQ(count_effects("Explosion 2"), 28);
    // The controller counts the blasts in its phase value, and that count has to agree with the
    // explosions found.
    EXPECT_EQ(value(*foe, kBossControllerPhaseValue), 28.0);
    EXPECT_EQ(clock(), 3150.0) << "the blast";
    int flashes = 0;
    each_instance(frames, kEffectsList, [&](const Sprite& e) {
        flashes += value(e, kEffectsType) == kEffectViewOverlay ? 1 : 0;
    });
    EXPECT_EQ(flashes, 1);
    // The chain's sound 27, pitched up on the loop channel.
    EXPECT_EQ(AudioManager::channels[kLoopChannel].sound, 27 - 1);
    EXPECT_EQ(AudioManager::channels[kLoopChannel].frequency, 1.4);
}

TEST_F(FightersSceneTest, AWallHitTurnsTheRollAndThrowsDebrisOnlyAboveTheFirstDifficulty) {
    level_frame::TestSoundBank bank;
    bank.hear(frames, {27, 29});
    for (const double difficulty : {0.0, 1.0}) {
        SCOPED_TRACE(difficulty);
        set_global(frames, kGlobalDifficulty, difficulty);
        set_clock(2700);
        // 970 is just short of the wall, and the foe is put at 976 when it hits, so a single tick
        // is enough to reach it.
        foe->set_x(970);
        set_value(*foe, kBossControllerSide, -1);
        set_value(*foe, kBossControllerSpin, 700);
        // The debris' way (thrown on the harder difficulty only) and the
        // hop's rise drawn at the tops of their ranges.
        random_seed = difficulty > 0 ? level_frame::seed_for({{300, 299}, {97, 96}}) : level_frame::seed_for({{97, 96}});
        level_frame::TestSoundBank::reset_channels();
        tick();
        EXPECT_EQ(level_frame::TestSoundBank::heard(), (level_frame::Sounds{{27, 0.7, -4}, {29, 1, -4}})) << "the hop";
        // Unlike the rest's sound, this pan is taken from the foe's position after the tick, 976,
        // because the wall has moved it before the sounds start.
        EXPECT_EQ(level_frame::TestSoundBank::pans(), std::vector<double>(2, sound_pan(frames, foe->exact_x)))
            << "from the foe where the wall puts it";
        EXPECT_EQ(value(*view_camera, kScrollShake), 20.0);
        EXPECT_EQ(value(*view_camera, kScrollShakeVel), 20.0);
        EXPECT_EQ(clock(), 2750.0);
        EXPECT_EQ(foe->exact_x, 976.0);
        EXPECT_EQ(value(*foe, kBossControllerSide), 1.0);
        EXPECT_EQ(value(*foe, kBossControllerSpin), 0.0);
        // The rise is 386 + r(97); with the top draw of 96 that is 482.
        EXPECT_EQ(value(*foe, kBossControllerPhaseValue), 386 + 96.0) << "the rise";
        int debris = 0;
        each_instance(frames, kEffectsList, [&](FrameObject& e) {
            if (value(e, kEffectsType) != kThrownDebrisEffect) return;
            ++debris;
            // The heading is 100 + r(300), so the top draw gives 399, negated because the hit was
            // on the right.
            EXPECT_EQ(value(e, kEffectsMoveDir), -(100 + 299.0)) << "thrown back from the right wall";
            EXPECT_EQ(e.exact_x, 976.0) << "from the foe, in front";
            EXPECT_EQ(e.layer, &frames.layer(kLayerFront));
            EXPECT_EQ(value(e, kEffectsVariable), -850.0) << "its rise";
            EXPECT_EQ(value(e, kEffectsVariable4), 20.0);
            // Removed so that a later count cannot include it.
            e.destroy();
        });
        EXPECT_EQ(debris, difficulty > 0 ? 1 : 0);
    }
    // Rolling on past 2750 without a wall hit neither hops nor turns.
    set_clock(2760);
    // The foe still has side 1 from the last wall hit, so a turn here would show as -1.
    tick();
    EXPECT_EQ(value(*foe, kBossControllerSide), 1.0);
}

// The falling pillars gather speed by their controller's gravity; with no
// controller left nothing pairs, nothing divides by its count.
TEST_F(FightersSceneTest, WithoutAControllerNothingPairs) {
    set_value(*foe, kBossControllerGravity, 800);
    set_clock(4080);
    tick();
    // One tick of gravity 800 adds 800 / 60, about 13.33, taking the field from 640 to about
    // 653.33.
    EXPECT_DOUBLE_EQ(value(*pillars[0], kObject162PillarTargetY), 640 + 800 / 60.0);
    // This only queues the foe; the next tick() empties the destroy queue before it runs the
    // fight, so the fight then finds no controller.
    foe->destroy();
    const double hurt_box_y = hurt_box->exact_y;
    const double y = pillars[0]->exact_y;
    set_clock(4080);
    tick();
    EXPECT_DOUBLE_EQ(value(*pillars[0], kObject162PillarTargetY), 640 + 800 / 60.0);
    // In this window the pillar's target field acts as its falling speed: about 653.33 / 60, or
    // 10.89, is added to y. The pillar keeps falling without a controller but no longer speeds up.
    EXPECT_DOUBLE_EQ(pillars[0]->exact_y, y + (640 + 800 / 60.0) / 60);
    EXPECT_EQ(hurt_box->exact_y, hurt_box_y);
}

TEST_F(FightersSceneTest, TheEndSavesTheCheckpointClearsTheFlagAndHealsByDifficulty) {
    // The checkpoint is written to a relative path, so this folder has to last for the whole test.
    level_test::WorkingFolder folder;
    struct Case {
        double difficulty;
        double health;
    };
    // All three start at health 40. Difficulties 0 and 2 fill it to 100, while difficulty 1 leaves
    // it as it was.
    for (const Case c : {Case{0, 100}, Case{1, 40}, Case{2, 100}}) {
        SCOPED_TRACE(c.difficulty);
        set_global(frames, kGlobalDifficulty, c.difficulty);
        set_value(*view, kReferenceHealth, 40);
        // The ending clears this flag and the cutscene value, so both are set again for each case,
        // and the old checkpoint is removed so that finding one proves this case saved it.
        set_flag(frames, LevelFlag::kFightersScene, true);
        set_value(*player, kMotherCutscene, 1);
        std::filesystem::remove("data/point");
        set_clock(4250);
        tick();
        EXPECT_FALSE(flag(frames, LevelFlag::kFightersScene));
        EXPECT_EQ(value(*view, kReferenceHealth), c.health);
        EXPECT_TRUE(std::filesystem::exists("data/point"));
        EXPECT_EQ(global(frames, kGlobalSaveSlot), -1.0);
        EXPECT_EQ(string(*view, kReferenceStrAutoplay), "x");
        EXPECT_EQ(value(*player, kMotherCutscene), 0.0);
        // Bases, pillars and the foe's body share one list, 24 + 24 + 1 = 49 at first; without the
        // pillars 25 are left. live() skips destroyed instances because those destroyed in this
        // tick stay listed until the next one empties the queue.
        EXPECT_EQ(live(kObject162List), 24 + 1) << "the pillars go, the bases and the wreck stay";
        EXPECT_FALSE(is_destroyed(*body));
        // Stopped: the next tick of the group runs nothing of the fight.
        const double at = clock();
        tick();
        EXPECT_EQ(clock(), at);
    }
}

// The centre drop attack from its start (clock 1800, the foe at y 768):
// it rumbles under the middle with the middle twelve pillars, bursts out at
// 1930, flies up at 1200 a second, comes back at 1995 above the player with
// a mark where the player stands, opens at 2035, drops at 1400 a second
// from 2050 and lands hard on the floor.
TEST_F(FightersSceneTest, TheCentreDropAttackBurstsFliesUpAndDropsOnThePlayer) {
    level_frame::TestSoundBank bank;
    bank.hear(frames, {13, 18, 27, 29, 31});
    // One tick, its sounds read off channels it starts free.
    const auto tick_heard = [&] {
        level_frame::TestSoundBank::reset_channels();
        tick();
        return level_frame::TestSoundBank::heard();
    };
    set_clock(1800);
    foe->set_y(768);
    set_value(*hurt_box, kNpcSeeMe, 0);  // as the rest leaves it
    // Off the floor and out of the rumble's range: a pillar of the twelve
    // that the rumble missed keeps it.
    constexpr double kUntouched = 0;
    // Indices 6 to 17 are the middle twelve, at x 456 to 808. Their targets start at 0, outside
    // 610 to 670, so a pillar the rumble skipped cannot pass the range check.
    for (std::size_t k = 6; k < 18; ++k) set_value(*pillars[k], kObject162PillarTargetY, kUntouched);
    // The first pillar of the twelve drawn at the top of its 610 + r(61).
    random_seed = level_frame::seed_for({{61, 60}});
    tick();
    EXPECT_EQ(foe->exact_x, 640.0);
    EXPECT_EQ(foe->exact_y, 704.0);
    EXPECT_EQ(value(*foe, kBossControllerSpin), 800.0);
    EXPECT_EQ(value(*view_camera, kScrollShake), 8.0) << "the rumble";
    for (std::size_t k = 0; k < pillars.size(); ++k) {
        SCOPED_TRACE(k);
        const double target = value(*pillars[k], kObject162PillarTargetY);
        if (k == 6) {
            EXPECT_EQ(target, 670) << "the top of the rumble's draw";
        } else if (k > 6 && k < 18) {
            EXPECT_TRUE(in_range(target, 610, 670)) << target;
        } else {
            EXPECT_EQ(target, 640.0) << "only the middle twelve rumble";
        }
    }

    // Each window reads the clock afresh and the tick moves it on by one
    // after them: the burst puts it at 1935, where the fly-up starts in the
    // same tick.
    tick_until(1930);
    // The burst is due on exactly this clock, so the test stops if the loop overshot it.
    ASSERT_EQ(clock(), 1930.0);
    EXPECT_EQ(tick_heard(), (level_frame::Sounds{{27, 0.8, -8}, {29, 1, -8}})) << "the burst";
    EXPECT_EQ(level_frame::TestSoundBank::pans(), std::vector<double>(2, sound_pan(frames, 640 + view->exact_x)))
        << "from the room's middle";
    EXPECT_EQ(value(*view_camera, kScrollShake), 25.0);
    EXPECT_EQ(value(*view_camera, kScrollShakeVel), 20.0);
    EXPECT_EQ(clock(), 1936.0) << "the burst moves the clock on";
    // The foe is put at 640 and moved in the same tick: 1200 a second is 20 in a sixtieth, which
    // gives 620.
    EXPECT_NEAR(foe->exact_y, 640 - 1200 * level_frame::kTick, 1e-6) << "out at the floor, then flying up";
    EXPECT_EQ(value(*view, kReferenceSceneTimer2), 480.0);
    EXPECT_EQ(value(*view, kReferenceSceneTimer3), 640.0);
    EXPECT_EQ(value(*foe, kBossControllerSpin), 1000.0);
    EXPECT_NE(string(*hurt_box, kNpcStrWeaknesses), "") << "open at the burst";
    EXPECT_EQ(value(*hurt_box, kNpcSeeMe), 0.0);
    for (const Sprite* p : pillars) EXPECT_EQ(value(*p, kObject162PillarFollowsBulge), 1.0);
    const double burst_y = foe->exact_y;
    tick();
    EXPECT_NEAR(foe->exact_y, burst_y - 1200 * level_frame::kTick, 1e-6) << "flying up";

    // The player is moved after the burst, so the foe and the mark appearing at 900 show that the
    // position is read when the foe comes back.
    player->set_x(900);
    tick_until(1995);
    tick();
    EXPECT_EQ(clock(), 2001.0);
    EXPECT_EQ(foe->exact_x, 900.0);
    EXPECT_EQ(foe->exact_y, 0.0);
    EXPECT_EQ(string(*hurt_box, kNpcStrWeaknesses), "") << "shut above the player";
    const std::vector<Sprite*> marks = live_instances(kEffectsList, value_equals(kEffectsType, kPlacedMarkEffect));
    ASSERT_EQ(marks.size(), 1u);
    EXPECT_EQ(value(*marks[0], kEffectsX), 900.0);
    EXPECT_EQ(value(*marks[0], kEffectsY), view->exact_y + 160);
    EXPECT_EQ(value(*marks[0], kEffectsVariable), 1.0);

    tick_until(2035);
    EXPECT_EQ(tick_heard(), (level_frame::Sounds{{18, 1, -6}})) << "ready to drop";
    EXPECT_EQ(level_frame::TestSoundBank::pans(), (std::vector<double>{sound_pan(frames, 900)})) << "from the foe";
    EXPECT_EQ(clock(), 2041.0);
    EXPECT_EQ(value(*foe, kBossControllerSpin), 500.0);
    EXPECT_NE(string(*hurt_box, kNpcStrWeaknesses), "") << "open for the drop";

    tick_until(2050);
    const double drop_y = foe->exact_y;
    tick();
    EXPECT_NEAR(foe->exact_y, drop_y + 1400 * level_frame::kTick, 1e-6) << "dropping";
    level_frame::Sounds landing;
    std::vector<double> pans;
    // Sounds are gathered tick by tick because tick_heard() frees the channels each time. The loop
    // ends when the landing sends the clock to 2100 or beyond, and at 1400 a second a fall of some
    // 600 takes about 26 ticks, well within 60.
    for (int n = 0; n < 60 && clock() < 2100; ++n) {
        const level_frame::Sounds now = tick_heard();
        landing.insert(landing.end(), now.begin(), now.end());
        const std::vector<double> now_pans = level_frame::TestSoundBank::pans();
        pans.insert(pans.end(), now_pans.begin(), now_pans.end());
    }
    EXPECT_EQ(landing, (level_frame::Sounds{{31, 0.6, 5}, {13, 0.6, 4}})) << "the landing";
    EXPECT_EQ(pans, std::vector<double>(2, sound_pan(frames, 900))) << "from the foe";
    EXPECT_EQ(value(*view_camera, kScrollShake), 20.0);
    EXPECT_EQ(value(*view_camera, kScrollShakeVel), 20.0);
    // Put on the floor's top with the bounce's -600 and gravity 1600, which
    // move it on in the same tick.
    const double bounce = -600 + 1600 * level_frame::kTick;
    EXPECT_EQ(value(*foe, kBossControllerGravity), 1600.0);
    EXPECT_NEAR(value(*foe, kBossControllerSpeedY), bounce, 1e-9);
    // The speed becomes -600 + 1600 / 60, about -573.3, which moves the foe from 592 to about
    // 582.4 in the landing tick.
    EXPECT_NEAR(foe->exact_y, 640.0 - 48 + bounce * level_frame::kTick, 1e-6) << "on the floor's top";
    EXPECT_EQ(value(*foe, kBossControllerSpin), 200.0);
    for (const Sprite* p : pillars) EXPECT_EQ(value(*p, kObject162PillarTargetY), 640.0);

    // Back down from the bounce it settles on the floor's top with a softer
    // thud, still, and the clock goes back to 950 for the rest to begin.
    level_frame::Sounds settling;
    pans.clear();
    // Rising at 600 against gravity 1600, the foe is back down after about 0.75 seconds, or 45
    // ticks, so 120 is ample.
    for (int n = 0; n < 120 && clock() >= 2100; ++n) {
        const level_frame::Sounds now = tick_heard();
        settling.insert(settling.end(), now.begin(), now.end());
        const std::vector<double> now_pans = level_frame::TestSoundBank::pans();
        pans.insert(pans.end(), now_pans.begin(), now_pans.end());
    }
    EXPECT_EQ(settling, (level_frame::Sounds{{31, 0.6, -4}})) << "the settling";
    EXPECT_EQ(pans, (std::vector<double>{sound_pan(frames, 900)})) << "from the foe";
    // The settling sets 950 and the same tick's own step makes it 951.
    EXPECT_EQ(clock(), 951.0);
    EXPECT_EQ(foe->exact_y, 640.0 - 48);
    EXPECT_EQ(value(*foe, kBossControllerSpeedY), 0.0);
    EXPECT_EQ(value(*foe, kBossControllerGravity), 0.0);
}

}  // namespace fighters_scene_test
