// The Inti fight's final sequence: its start once, the closing scene's
// placement at 800, the controller thrown at 1325 and its landing, which
// starts the closing cutscene.
#include "game/definitions/values/mother.h"
#include "game/definitions/values/object220.h"
#include "tests/game/events/third_area/inti_fight_fixture.h"

namespace {

using inti_test::IntiFight;

// Plays the closing sequence by setting its clock, the store key kIntiDeath, at or just before a
// moment and running single ticks across it. The clock rises by 1 a tick but jumps when a stage is
// done: from 800 to 900, from 1325 to 1500, and to 1700 on the landing, so a finished stage is not
// met again. The constructor leaves the arena built and the sequence running in mode 3 at 500, and
// the tests move on from there. Sounds are compared one tick at a time.
class IntiFinal : public IntiFight {
public:
    IntiFinal() {
        // Must come before the keys set below: it puts the fight's keys back to their start values
        // and would wipe out the 500 and the 3.
        start_fight();
        build_arena();
        Store w = working(frames);
        w.set(kIntiDeath, 500);
        w.set(kIntiMode, 3);
        sounds.hear(frames, {27, 29, 31, 54});
    }
    int flashes() { return effects_of(kEffectViewOverlay); }
    // The sounds of one step, by channel.
    level_frame::Sounds heard_in_step() {
        // Reset first, so that the result holds this step's sounds and not those an earlier step
        // left on the channels.
        level_frame::TestSoundBank::reset_channels();
        step();
        return level_frame::TestSoundBank::heard();
    }
    level_frame::TestSoundBank sounds;
};

// Mode 2 replaces the constructor's 3, so the start is still due. The clock also moves in the
// starting tick, from 500 to 501. On the second tick mode 3 prevents a repeat: there is still one
// flash and the clock reads 502.
TEST(IntiFinalTest, TheFinalSequenceStartsOnceWhenTheSecondPhaseIsWon) {
    IntiFinal f;
    Store w = working(f.frames);
    w.set(kIntiMode, 2);
    Sprite* icon = f.hud_item(kHudKindToolIcon);
    Sprite* ring = f.hud_item(kHudKindToolRing);
    Sprite* other = f.hud_item(kHudKindBossBox);
    Sprite* debris = f.effect(kThrownDebrisEffect, 0, 0);
    EXPECT_EQ(f.heard_in_step(), (level_frame::Sounds{{29, 0.4, -2}}));
    EXPECT_EQ(level_frame::TestSoundBank::pans(), (std::vector<double>{0})) << "unpanned";
    EXPECT_EQ(w.number(kIntiMode), 3.0);
    EXPECT_DOUBLE_EQ(w.number(kIntiDeath), 501);
    EXPECT_EQ(f.flashes(), 1);
    EXPECT_TRUE(is_destroyed(*icon));
    EXPECT_TRUE(is_destroyed(*ring));
    EXPECT_FALSE(is_destroyed(*other));
    EXPECT_TRUE(is_destroyed(*debris));
    EXPECT_EQ(value(f.view(), kScrollShake), 20.0);
    EXPECT_EQ(value(f.view(), kScrollShakeVel), 25.0);
    f.step();
    EXPECT_EQ(f.flashes(), 1) << "once";
    EXPECT_DOUBLE_EQ(w.number(kIntiDeath), 502);
}

// From 600 the view shakes (8, 15) on every tick of the flicker; in a tick
// with a blast of its explosions it gives way to the blast's 3, at 15.
TEST(IntiFinalTest, TheFinalFlickerShakesTheViewLessInABlastsTick) {
    IntiFinal f;
    // Two neighbouring ticks cover both cases: the one starting from 650 has a blast due, the one
    // after it has none.
    working(f.frames).set(kIntiDeath, 650);
    EXPECT_EQ(f.heard_in_step(), (level_frame::Sounds{{27, 1.4, -9}})) << "a blast's rumble";
    EXPECT_EQ(value(f.view(), kScrollShake), 3.0);
    EXPECT_EQ(value(f.view(), kScrollShakeVel), 15.0);
    EXPECT_EQ(f.heard_in_step(), (level_frame::Sounds{})) << "no blast due";
    EXPECT_EQ(value(f.view(), kScrollShake), 8.0);
    EXPECT_EQ(value(f.view(), kScrollShakeVel), 15.0);
}

// The placement: the player back as the main character only when it
// steers the companion (the respawn back from the companion leaves 1 in
// global value 3); reset and frozen in either case.
TEST(IntiFinalTest, At800TheCharactersArePlacedForTheClosingSceneAndFrozen) {
    for (double character : {0.0, 1.0}) {
        SCOPED_TRACE(character);
        IntiFinal f;
        Store w = working(f.frames);
        // One short of the placement: the tick brings the clock to 800 and the placement moves it
        // straight to 900.
        w.set(kIntiDeath, 799);
        Sprite* robin = f.add_robin(300, 300);
        Sprite* mina = f.add_mina(400, 300);
        Sprite* glow = f.effect(kIntiHitEffect, 0, 0);
        // Put 320 left of home, so that its return to 1280 can be seen.
        f.carrier->set_x(960);
        set_value(*f.player, kMotherCharacter, character);
        set_global(f.frames, kGlobalScratch3, 7);
        // As in the level: its first channel locked and the explosions'
        // rumble still playing on channel 2. The placement's two sounds take
        // the next free channels, and the rumble starts again on its own.
        level_frame::TestSoundBank::reset_channels();
        AudioManager::set_channel_locked(0, true);
        AudioManager::play_sample(27, kLoopChannel, 0);
        AudioManager::resume_channel(kLoopChannel);
        f.step();
        EXPECT_EQ(level_frame::TestSoundBank::heard(),
                  (level_frame::Sounds{{27, 1.4, -9}, {27, 0.4, -7}, {29, 0.4, -3}}));
        // Read before the channels are reset below. The first entry belongs to the explosions'
        // rumble, and its pan is not compared.
        const std::vector<double> pans = level_frame::TestSoundBank::pans();
        ASSERT_EQ(pans.size(), 3u);
        EXPECT_EQ(pans[1], 0) << "the flash's two unpanned";
        EXPECT_EQ(pans[2], 0);
        // The channels belong to the static audio manager and not to the fixture, so they are
        // reset before the next pass builds its own.
        level_frame::TestSoundBank::reset_channels();
        EXPECT_EQ(w.number(kIntiDeath), 900.0);
        EXPECT_TRUE(robin->is_animation("Idle"));
        // The two characters stand 256 to either side of the carrier's home at 1280: the player
        // sprite at 1024, the companion at 1536.
        EXPECT_EQ(robin->exact_x, 1024.0);
        EXPECT_EQ(robin->exact_y, 638.0);
        EXPECT_TRUE(mina->is_animation("Default"));
        EXPECT_EQ(mina->exact_x, 1536.0);
        EXPECT_EQ(mina->exact_y, 640.0);
        // The negative sign mirrors the companion, at twice its image width.
        EXPECT_EQ(mina->get_scaled_width(), -2.0f * mina->get_image_width());
        EXPECT_EQ(value(*f.player, kMotherDirection), 1.0);
        EXPECT_EQ(value(*f.player, kMotherX), 1024.0);
        EXPECT_EQ(value(*f.player, kMotherY), 638.0);
        EXPECT_EQ(f.carrier->exact_x, inti_test::kHomeX);
        EXPECT_TRUE(is_destroyed(*glow));
        EXPECT_EQ(value(*f.player, kMotherStop), 1.0) << "frozen";
        EXPECT_EQ(value(*f.player, kMotherCharacter), 0.0);
        EXPECT_EQ(global(f.frames, kGlobalScratch3), character == 0 ? 7.0 : 1.0) << "respawned only from 1";
        f.step();
        EXPECT_DOUBLE_EQ(w.number(kIntiDeath), 901) << "placed once";
    }
}

TEST(IntiFinalTest, TheControllerIsThrownAt1325AndItsLandingStartsTheClosingCutsceneOnce) {
    struct Case {
        const char* name;
        double y;
        int ticks_to_land;
    };
    // Only the sign of ticks_to_land is used: -1 for a fall over several ticks, 1 for a landing in
    // the throwing tick. At 700 the controller is already below the landing height, so that one
    // tick takes the clock from 1324 through the throw to 1700.
    for (const Case& c : {Case{"from the air", 300, -1}, Case{"already down", 700, 1}}) {
        SCOPED_TRACE(c.name);
        IntiFinal f;
        Store w = working(f.frames);
        w.set(kIntiDeath, 1324);
        f.boss->set_y(c.y);
        const level_frame::Sounds thrown = f.heard_in_step();
        const level_frame::Sounds landing{{54, 1.8, -10}};
        if (c.ticks_to_land > 0) {
            EXPECT_EQ(thrown, (level_frame::Sounds{{31, 1.8, -6}, {54, 1.8, -10}})) << "thrown and landed at once";
        }
        if (c.ticks_to_land < 0) {
            EXPECT_EQ(thrown, (level_frame::Sounds{{31, 1.8, -6}}));
            EXPECT_EQ(level_frame::TestSoundBank::pans(), (std::vector<double>{0})) << "unpanned";
            EXPECT_EQ(w.number(kIntiDeath), 1500.0);
            EXPECT_EQ(value(*f.boss, kIntiControllerSpeedX), -100.0);
            EXPECT_EQ(value(*f.boss, kIntiControllerSpeedY), -400.0);
            EXPECT_FALSE(w.has(kCutsceneNo));
            int ticks = 0;
            level_frame::Sounds heard;
            // Ends on the tick that destroys the controller, so heard keeps the landing's sounds.
            // The limit of 300 stops a controller that never lands, and the assertion after the
            // branches then fails.
            while (!is_destroyed(*f.boss) && ticks < 300) {
                heard = f.heard_in_step();
                ++ticks;
            }
            EXPECT_EQ(heard, landing);
            EXPECT_GE(f.boss->exact_y, 632.0);
            EXPECT_LT(f.boss->exact_x, inti_test::kHomeX) << "thrown to the left";
        }
        ASSERT_TRUE(is_destroyed(*f.boss));
        // The controller's last position is read here, before the next step() drains the destroy
        // queue.
        EXPECT_EQ(level_frame::TestSoundBank::pans().back(), sound_pan(f.frames, f.boss->exact_x))
            << "the landing from where the controller came down";
        EXPECT_EQ(w.number(kIntiDeath), 1700.0);
        EXPECT_EQ(w.number(kCutsceneNo), 3.0);
        // Counted again after one more tick: a total still at 1 shows that the closing cutscene
        // was not started twice.
        EXPECT_EQ(f.randoms_where([](const Sprite& r) { return value(r, kRandomsValue2) == 2; }), 1);
        EXPECT_EQ(value(f.view(), kScrollShake), 8.0);
        f.step();
        EXPECT_DOUBLE_EQ(w.number(kIntiDeath), 1701) << "nothing further but the clock";
        EXPECT_EQ(f.randoms_where([](const Sprite& r) { return value(r, kRandomsValue2) == 2; }), 1);
    }
}

}  // namespace
