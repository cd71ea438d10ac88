// The swordbirds boss over ticks: its intro, its move choice once hit, the
// bird waves by strike count, its taunts, its pace; its hurt and its punch
// with the knock-back; its bird waves.
#include <limits>
#include <set>
#include <vector>

#include "game/definitions/values/mother.h"
#include "game/definitions/values/object162.h"
#include "game/definitions/values/object88.h"
#include "game/definitions/values/randoms.h"
#include "game/definitions/values/scroll.h"
#include "tests/game/events/second_stronghold/seen_effects.h"
#include "tests/game/events/second_stronghold/vanisher_swordbirds_fixture.h"

namespace swordbirds_behaviour_test {

using seen_effects::emitter_seen;
using seen_effects::seen;

using vanisher_swordbirds_test::FightFixture;

// A fight as its start leaves it, the boss at full health at 2256, its
// sprite, the player's Elro, and the player left of the boss's reach.
class Swordbirds : public FightFixture {
public:
    // The keys are written by hand and not by start_swordbirds_fight, so a test starts from known
    // zeros and changes just what it needs. kMeSpeed is 1, the pace that goes with full health,
    // and kMeCenter is 1920, from which the knock-back's stop is measured: 1920 - 336 = 1584.
    Swordbirds() {
        boss_ = boss(2256, 576, 800, 800);
        set_value(*boss_, kNpcDirection, -1);
        lawrence_ = sprite(kLawrenceList, 2256, 576);
        elro_ = sprite(kElro3List, 1700, 576);
        for (StoreKey k : {kMeBirds1, kMeBirds2, kMeBirds3, kMeBirds4, kMeMove1, kMeMove2, kMeMove3, kMeMove4, kMeHit,
                           kMeClose, kMeBehave1, kMeBehave2, kMeBehave3, kMeStrikes, kMeTalk, kMeLessBirds}) {
            set_key(k, 0);
        }
        set_key(kMeSpeed, 1);
        set_key(kMeCenter, 1920);
        // The entries are found by strike count from 0, so 3 strikes give 3093. The entries at 4
        // and 8 are 0 and stand for silence; taking them out would shift the later lines to the
        // wrong counts.
        working(frames).insert_text(kMeTalk2, "3087,3089,3091,3093,0,3095,3097,3099,0,3100,3101,3102");
        place_player(1700);
    }
    // The player's place is held twice, by the sprite and by the controller's kMotherX. Both are
    // set together, so a step that reads either one sees the same x.
    void place_player(double x) {
        player->set_x(x);
        set_value(*player, kMotherX, x);
    }
    // One tick of the fight's boss steps, the bosses selected as the root
    // selects them.
    void tick() {
        // The behaviour runs before the moves, so a move it chooses gets its first step in the
        // same tick. As next_tick() closes the tick, made() no longer lists what the steps made
        // once this returns; a test that needs those objects looks for live instances or calls the
        // steps itself.
        narrow(frames, kNpcList, is_stronghold_boss, [&] {
            run_swordbirds_behaviour(frames);
            run_swordbirds_moves(frames);
        });
        next_tick();
    }
    // Reads the line ids of the texts made since the last next_tick(), so it has to be called
    // before the tick is closed. An empty result means that no taunt was spoken.
    std::vector<double> taunt_lines() {
        std::vector<double> lines;
        for (const Sprite* t : made(kTextList)) lines.push_back(value(*t, kTextLineId));
        return lines;
    }
    Sprite* boss_ = nullptr;
    Sprite* lawrence_ = nullptr;
    Sprite* elro_ = nullptr;
};

// The fight state is kept in a plain class beside testing::Test, because a class with gtest's pure
// virtual TestBody cannot be built as a local. This lets a test body make a fresh Swordbirds f for
// each case.
class SwordbirdsBehaviourTest : public ::testing::Test, public Swordbirds {};

// Each milestone is caught by the first tick at which its key shows the awaited value, the -1
// marking one not yet seen. This matters as the keys go back later: kMeMove1 is 0 again by the
// time the fight starts.
TEST_F(SwordbirdsBehaviourTest, TheIntroCallsBirdsSlowsTimeThrowsOnceThenFights) {
    int wave_tick = -1, slow_tick = -1, throw_tick = -1, fight_tick = -1;
    // The loop ends with the intro, and the 400 stops it if the intro never does. In that case
    // fight_tick stays -1 and the check against throw_tick + 140 fails instead of the test
    // hanging.
    for (int t = 1; t <= 400 && fight_tick < 0; ++t) {
        tick();
        if (wave_tick < 0 && key(kMeBirds1) == 1) wave_tick = t;
        if (slow_tick < 0 && global(frames, kGlobalSlowMotion) == 80) slow_tick = t;
        if (throw_tick < 0 && key(kMeMove1) == 1) throw_tick = t;
        if (fight_tick < 0 && key(kMeBehave1) == 1) fight_tick = t;
    }
    EXPECT_EQ(wave_tick, 10);
    EXPECT_EQ(key(kMeBirds3), 70);
    EXPECT_EQ(key(kMeBirds4), 1);
    // The wave at tick 10 leaves the intro's count at 20, not 10. Thirty ticks later, at tick 40,
    // the count stands at 50 and time slows; without the jump this would come at tick 50.
    EXPECT_EQ(slow_tick, 40) << "the wave moved the count on to 20";
    EXPECT_EQ(throw_tick, 100);
    // The throw runs 50 ticks to its wind-up's end, 40 to the release and
    // 50 more to its end; the intro then counts its last 10 ticks.
    EXPECT_GT(fight_tick, throw_tick + 140);
    // 140 ticks of throw and 10 of intro put the fight's start near throw_tick + 150, about tick
    // 250. The window of 141 to 152 leaves a little room for the ticks on which one stage hands
    // over to the next.
    EXPECT_LE(fight_tick, throw_tick + 152);
    EXPECT_EQ(key(kMeBehave2), 150);
    EXPECT_EQ(key(kMeMove1), 0);
    // The knife was released some 60 ticks before this point, so it is found among the live
    // effects and not through made(). It is still at its release point, 2232 by 510, since tick()
    // runs the boss's steps and not those of the effects.
    const auto knives = live_instances(kEffectsList, [](const Sprite& e) {
        return value(e, kEffectsType) == kThrownKnifeEffect;
    });
    ASSERT_EQ(knives.size(), 1u) << "the opening throw's knife";
    EXPECT_EQ(knives[0]->get_x(), 2256 - 24);
    EXPECT_EQ(knives[0]->get_y(), 576 - 66);
    EXPECT_EQ(value(*knives[0], kEffectsMoveDir), 180);
    EXPECT_LT(knives[0]->get_scaled_width(), 0) << "mirrored";
}

// With no strikes the timer must hold at 1 through all 300 ticks, not run out and roll. The second
// half then rolls many times at each strike count and compares the whole set of moves seen, so
// both a missing move and one that comes too early fail.
TEST_F(SwordbirdsBehaviourTest, MovesAreRolledOnlyOnceHitAndOnlyThrowsAndShotsEarlyOn) {
    set_key(kMeBehave1, 1);
    set_key(kMeBehave2, 1);
    set_key(kMeBehave3, 0);
    set_key(kMeStrikes, 0);
    for (int t = 0; t < 300; ++t) tick();
    EXPECT_EQ(key(kMeMove1), 0) << "no move before the first strike";
    EXPECT_EQ(key(kMeBehave2), 1);

    struct Case {
        double strikes;
        std::set<double> moves;
    };
    for (const Case& c : {Case{1, {1, 2}}, Case{2, {1, 2}}, Case{3, {1, 2, 3}}}) {
        SCOPED_TRACE(c.strikes);
        std::set<double> seen;
        // Sixty rolls make it very unlikely that one of three moves fails to turn up by chance.
        // The draws after the first roll carry on from its seed.
        for (int roll = 0; roll < 60; ++roll) {
            set_key(kMeStrikes, c.strikes);
            // A timer of 0.5 runs out on the next step, so one call makes one roll. The moves step
            // is left out, which keeps the rolled kMeMove1 as the behaviour wrote it.
            set_key(kMeBehave2, 0.5);
            set_key(kMeMove1, 0);
            set_key(kMeMove2, 0);
            // The first roll's wait from a seed at the top of 200 + r(100).
            if (roll == 0) random_seed = level_frame::seed_for({{100, 99}});
            narrow(frames, kNpcList, is_stronghold_boss, [&] { run_swordbirds_behaviour(frames); });
            seen.insert(key(kMeMove1));
            EXPECT_GE(key(kMeBehave2), 200);
            EXPECT_LT(key(kMeBehave2), 300);
            if (roll == 0) {
                // The seed makes the first r(100) give 99, so the wait is 200 + 99 = 299. This
                // also ties down the order of the draws: the wait has to be drawn before anything
                // else in the roll.
                EXPECT_EQ(key(kMeBehave2), 299);
            }
        }
        EXPECT_EQ(seen, c.moves);
    }
}

// Two separate rules start a wave. One belongs to 10 strikes, fires as the timer counts down to
// 150 and is marked as spent by kMeBirds4 going from 1 to 2. The other belongs to a move roll at 5
// or 6 strikes and takes turns through kMeLessBirds.
TEST_F(SwordbirdsBehaviourTest, BirdWavesComeOnceAtTenStrikesAndWithEveryOtherRollAtFiveAndSix) {
    set_key(kMeBehave1, 1);
    set_key(kMeBirds4, 1);
    // Forces one roll at the given strike count and tells whether it started a wave. The old move
    // and wave are cleared first, so an answer of true can come from this call alone.
    const auto roll = [&](double strikes) {
        set_key(kMeStrikes, strikes);
        set_key(kMeBehave2, 0.5);
        set_key(kMeMove1, 0);
        set_key(kMeBirds1, 0);
        narrow(frames, kNpcList, is_stronghold_boss, [&] { run_swordbirds_behaviour(frames); });
        return key(kMeBirds1) == 1;
    };
    // The strike-count wave waits for the timer to count down to 150.
    const auto count_down = [&](double strikes, double timer) {
        set_key(kMeStrikes, strikes);
        set_key(kMeBehave2, timer);
        set_key(kMeBirds1, 0);
        narrow(frames, kNpcList, is_stronghold_boss, [&] { run_swordbirds_behaviour(frames); });
        return key(kMeBirds1) == 1;
    };
    // One step takes the timer from 152 to 151, which is still too high, and then from 151 to 150,
    // which starts the wave. Its kMeBirds2 of 110 is the length the wave will count down.
    EXPECT_FALSE(count_down(10, 152));
    EXPECT_TRUE(count_down(10, 151));
    EXPECT_EQ(key(kMeBirds4), 2);
    EXPECT_EQ(key(kMeBirds2), 110);
    EXPECT_FALSE(count_down(10, 100)) << "the strike-count wave comes once";
    // kMeBirds4 is put back so that the wave already spent cannot be the reason for the silence at
    // 8 and 9 strikes.
    set_key(kMeBirds4, 0);
    EXPECT_FALSE(count_down(8, 50)) << "no wave at 8 strikes";
    EXPECT_FALSE(count_down(9, 100));
    set_key(kMeBirds4, 1);
    // The timer runs out and is set to at least 200 in the same call, so it is never seen at 150
    // here even though kMeBirds4 would allow the wave.
    EXPECT_FALSE(roll(10)) << "a roll restarts the timer above 150";

    set_key(kMeLessBirds, 0);
    std::vector<bool> waves;
    // The turn is shared by both strike counts: rolls at 5, 5, 6, 6 give wave, none, wave, none.
    // By that pattern the next roll would be due a wave, so the false at 7 strikes comes from the
    // count and not from the turn.
    for (int i = 0; i < 4; ++i) waves.push_back(roll(i < 2 ? 5 : 6));
    EXPECT_EQ(waves, (std::vector<bool>{true, false, true, false}));
    EXPECT_FALSE(roll(7));
    EXPECT_FALSE(roll(4));
}

TEST_F(SwordbirdsBehaviourTest, TauntsFollowTheStrikeCountOncePerArrival) {
    set_key(kMeBehave1, 1);
    set_key(kMeBehave2, 1);
    struct Case {
        double strikes;
        std::vector<double> lines;
    };
    // The strike count picks the entry: 0 gives 3087, 3 gives 3093, 9 gives 3100, and the 0
    // entries at 4 and 8 give no text at all. With 12 strikes the count is past the last entry, at
    // 11, and 3100 is spoken again.
    for (const Case& c : {Case{0, {3087}}, Case{3, {3093}}, Case{4, {}}, Case{8, {}}, Case{9, {3100}}, Case{12, {3100}}}) {
        SCOPED_TRACE(c.strikes);
        Swordbirds f;
        f.set_key(kMeBehave1, 1);
        f.set_key(kMeStrikes, c.strikes);
        f.set_key(kMeBehave2, 1);
        // The taunt comes as kMeTalk passes 80, so one step from 79.5 is enough. Once past it, a
        // higher strike count does not bring another taunt; the count has to start again from 0,
        // which is where the end of the punch's knock-back puts it.
        f.set_key(kMeTalk, 79.5);
        narrow(f.frames, kNpcList, is_stronghold_boss, [&] { run_swordbirds_behaviour(f.frames); });
        EXPECT_EQ(f.taunt_lines(), c.lines);
        f.next_tick();
        f.set_key(kMeStrikes, c.strikes + 1);  // a hit alone
        for (int t = 0; t < 20; ++t) narrow(f.frames, kNpcList, is_stronghold_boss, [&] { run_swordbirds_behaviour(f.frames); });
        EXPECT_TRUE(f.taunt_lines().empty()) << "no new taunt without a punch";
    }

    // Slow motion holds the count.
    set_key(kMeTalk, 79.5);
    set_global(frames, kGlobalSlowMotion, 5);
    narrow(frames, kNpcList, is_stronghold_boss, [&] { run_swordbirds_behaviour(frames); });
    EXPECT_TRUE(taunt_lines().empty());
    EXPECT_EQ(key(kMeTalk), 79.5);
}

TEST_F(SwordbirdsBehaviourTest, ThePaceGrowsAsHealthFallsAndTheSnowBuildsWhenWeak) {
    set_key(kMeBehave1, 1);
    working(frames).insert(kSnowShow, 99.9);
    // The pace is 2 - health / 800, so 400 gives 2 - 0.5 = 1.5 and 200 gives 2 - 0.25 = 1.75.
    // These values are exact in binary, which is why they can be compared with EXPECT_EQ.
    for (const auto& [health, speed] : {std::pair{800.0, 1.0}, {400.0, 1.5}, {200.0, 1.75}, {0.0, 2.0}}) {
        set_value(*boss_, kNpcHealth, health);
        narrow(frames, kNpcList, is_stronghold_boss, [&] { run_swordbirds_behaviour(frames); });
        EXPECT_EQ(key(kMeSpeed), speed) << health;
    }
    EXPECT_EQ(key(kSnowShow), 100) << "stopped at full";
    EXPECT_TRUE(progress(frames).has(kSnow2));
}

// A strike is followed from the body step that takes it to the moves step that answers it. kMeHit
// carries it across: 0 before, 1 once the hit is counted, 2 when the counter punch has begun. The
// shot burst is set midway, so the hit has a move to cancel.
TEST_F(SwordbirdsBehaviourTest, AHitCancelsARunningMoveAndCountsOnce) {
    for (const double difficulty : {0.0, 2.0}) {
        SCOPED_TRACE(difficulty);
        Swordbirds f;
        set_global(f.frames, kGlobalDifficulty, difficulty);
        f.set_key(kMeStrikes, 3);
        f.set_key(kMeMove1, 2);
        f.set_key(kMeMove2, 250);
        // The overlay flash is placed at the view's own position, so the view is moved off the
        // origin first. A flash left at 0, 0 would then be noticed.
        f.view->set_position(1280, 720);
        set_value(*f.boss_, kNpcVulnerable, -10);
        set_value(*f.boss_, kNpcDirection, 0);
        level_frame::TestSoundBank sounds;
        sounds.hear(f.frames, {78});
        // Both draws of r(17) are made to give 16, so the shake is 16 - 8 = 8 on x and on y, its
        // largest offset to the right and down.
        random_seed = level_frame::seed_for({{17, 16}, {17, 16}});
        narrow(f.frames, kNpcList, is_stronghold_boss, [&] { update_swordbirds_body_and_sprite(f.frames); });
        EXPECT_EQ(level_frame::TestSoundBank::heard(), (level_frame::Sounds{{78, 0.8, -5}}));
        EXPECT_EQ(level_frame::TestSoundBank::pans(), (std::vector<double>{0})) << "centred";
        // The sprite shakes r(17) - 8 each way round the boss: from a seed at
        // the tops of both draws.
        EXPECT_EQ(f.lawrence_->exact_x, f.boss_->exact_x + 8);
        EXPECT_EQ(f.lawrence_->exact_y, f.boss_->exact_y + 8);
        EXPECT_EQ(value(*f.boss_, kNpcDirection), 1) << "a boss facing nowhere faces right";
        const std::vector<Sprite*> flashes = f.made(kEffectsList);
        ASSERT_EQ(flashes.size(), 1u) << "a red flash over the view";
        EXPECT_EQ(seen(*flashes[0]), (std::vector<double>{1280, 720, kLayerBack, 23, 1280, 720, 50, 70, 0, 255, 0, 0,
                                                          127}))
            << "behind, red at 50 fading by 70";
        EXPECT_EQ(value(*flashes[0], kEffectsType), kEffectViewOverlay);
        EXPECT_EQ(f.key(kMeMove1), 0) << "the shot burst stops";
        EXPECT_EQ(f.key(kMeHit), 1);
        // A hit counts as two strikes at difficulty 2 and as one at difficulty 0, so 3 becomes 5
        // or 4. The strike count thus reaches the new moves, waves and taunts sooner on the harder
        // setting.
        EXPECT_EQ(f.key(kMeStrikes), difficulty == 2 ? 5 : 4);
        EXPECT_EQ(global(f.frames, kGlobalSlowMotion), 30);
        EXPECT_TRUE(f.lawrence_->is_animation("Hurt"));
        EXPECT_EQ(f.lawrence_->blend_color.g, 0) << "tinted red";
        set_value(*f.boss_, kNpcVulnerable, -12);
        narrow(f.frames, kNpcList, is_stronghold_boss, [&] { update_swordbirds_body_and_sprite(f.frames); });
        EXPECT_EQ(f.key(kMeStrikes), difficulty == 2 ? 5 : 4) << "counted once";

        // The counter punch waits while the player cannot be punched.
        set_value(*f.player, kMotherMove1, 52);
        // While the player is in its own move 52 the punch is put off, not dropped. kMeHit still
        // asks for it, and the same call starts it as soon as that move is back at 0.
        narrow(f.frames, kNpcList, is_stronghold_boss, [&] { run_swordbirds_moves(f.frames); });
        EXPECT_EQ(f.key(kMeMove1), 0);
        set_value(*f.player, kMotherMove1, 0);
        set_value(*f.player, kMotherDirection, -1);
        narrow(f.frames, kNpcList, is_stronghold_boss, [&] { run_swordbirds_moves(f.frames); });
        EXPECT_EQ(f.key(kMeMove1), 4);
        EXPECT_EQ(value(*f.player, kMotherDirection), 1) << "taken facing the boss";
        EXPECT_EQ(f.key(kMeHit), 2);
        EXPECT_TRUE(f.lawrence_->is_animation("Punch")) << "its first tick in the same call";
    }
}

// kMeStrikes is 0 here, so no move can be rolled and a kMeMove1 of 4 can come just from standing
// near. The player is 96 from the boss, the furthest distance that still counts; at 97 the count
// goes back to 0.
TEST_F(SwordbirdsBehaviourTest, TheClosePunchWaitsForTheGroundAfterStandingNearLongEnough) {
    set_key(kMeBehave1, 1);
    set_key(kMeBehave2, 100);
    place_player(2256 - 96);
    set_value(*player, kMotherAir, 1);
    for (int t = 0; t < 160; ++t) narrow(frames, kNpcList, is_stronghold_boss, [&] { run_swordbirds_behaviour(frames); });
    EXPECT_EQ(key(kMeMove1), 0) << "in the air";
    // The count goes on while the player is in the air, so the punch is due already and starts on
    // the first step after the landing. Only its start waits for the ground.
    EXPECT_GE(key(kMeClose), 150);
    set_value(*player, kMotherAir, 0);
    narrow(frames, kNpcList, is_stronghold_boss, [&] { run_swordbirds_behaviour(frames); });
    EXPECT_EQ(key(kMeMove1), 4);
    EXPECT_EQ(key(kMeMove2), 20);
    EXPECT_TRUE(lawrence_->is_animation("Punch"));
    EXPECT_TRUE(elro_->is_animation("Sword Idle"));
    // The sprite is pushed to frame 6 by force, past the wind-up. The moves step has to bring it
    // back to 3, or the punch would be seen to land before its timer says so.
    lawrence_->force_frame(6);
    narrow(frames, kNpcList, is_stronghold_boss, [&] { run_swordbirds_moves(frames); });
    EXPECT_EQ(lawrence_->get_frame(), 3) << "the wind-up held at its third frame";

    // Stepping out of reach starts the count again.
    Swordbirds f;
    f.set_key(kMeBehave1, 1);
    f.set_key(kMeClose, 140);
    // One pixel too far clears the whole count of 140; it is neither paused nor run down slowly.
    f.place_player(2256 - 97);
    narrow(f.frames, kNpcList, is_stronghold_boss, [&] { run_swordbirds_behaviour(f.frames); });
    EXPECT_EQ(f.key(kMeClose), 0);
}

TEST_F(SwordbirdsBehaviourTest, TheKnockBackEasesThePlayerToItsStopAndEndsWhenClamped) {
    set_key(kMeMove1, 4);
    // The punch lands as kMeMove2 passes 210, so the first step from 209.5 throws the player and
    // the wind-up is skipped.
    set_key(kMeMove2, 209.5);
    set_key(kMeHit, 2);
    place_player(2200);
    set_value(*player, kMotherAir, 0);
    level_frame::TestSoundBank sounds;
    sounds.hear(frames, {13, 63, 92});
    int ticks = 0;
    bool crouched_once = false;
    // The checks at the top of the loop see what the step before left: those at tick 1 see the
    // landing of the punch. There is no next_tick() in the loop, so made() goes on listing the
    // first step's spark and flash.
    for (; ticks < 200 && key(kMeMove1) == 4; ++ticks) {
        if (ticks == 1) {
            EXPECT_EQ(value(*player, kMotherAir), 1) << "thrown up";
            // kMeMove4 keeps the x from which the player was thrown, 2200. The knock-back covers
            // the 616 from there to the stop at 1584.
            EXPECT_EQ(key(kMeMove4), 2200);
            EXPECT_TRUE(elro_->is_animation("Jump"));
            EXPECT_EQ(lawrence_->get_frame(), 4) << "the punch's hit frame";
            EXPECT_EQ(level_frame::TestSoundBank::heard(), (level_frame::Sounds{{63, 1.3, -4}, {13, 0.75, 0}}))
                << "the punch lands";
            EXPECT_EQ(level_frame::TestSoundBank::pans(),
                      (std::vector<double>{sound_pan(frames, 2256), sound_pan(frames, 2256)}))
                << "from the boss";
            EXPECT_EQ(value(*view_camera, kScrollShake), 20);
            EXPECT_EQ(global(frames, kGlobalHitPause), 10);
            // Its spark hit and flash just up from the player it throws.
            const std::vector<Sprite*> sparks = made(kRandomsList);
            const std::vector<Sprite*> flashes = made(kEffectsList);
            ASSERT_EQ(sparks.size(), 1u);
            ASSERT_EQ(flashes.size(), 1u);
            // The sparks a grey ring of dust (2, 0, 200); the flash frame 5,
            // gone after its first death tick, turned 45.
            EXPECT_EQ(emitter_seen(*sparks[0]), (std::vector<double>{2200 + 8, 400 - 48, kLayerFront, 2, 0, 200}));
            EXPECT_EQ(value(*sparks[0], kRandomsGrey), 1);
            EXPECT_EQ(seen(*flashes[0]), (std::vector<double>{2200 + 8, 400 - 48, kLayerFront, 5, 122, 122, 100, 0, 1,
                                                              255, 255, 255, 255}));
            EXPECT_EQ(value(*flashes[0], kEffectsLife), 1);
            EXPECT_FLOAT_EQ(flashes[0]->angle, 45);
        }
        if (ticks == 30) {
            set_value(*player, kMotherAir, 0);  // lands
            level_frame::TestSoundBank::reset_channels();
        }
        if (ticks == 31) {
            EXPECT_EQ(level_frame::TestSoundBank::heard(), (level_frame::Sounds{{92, 2, 0}})) << "the landing";
            EXPECT_EQ(level_frame::TestSoundBank::pans(),
                      (std::vector<double>{sound_pan(frames, player->exact_x)}))
                << "from the player";
            EXPECT_EQ(elro_->get_frame(), 2);
            // The landing puts Elro at frame 2. Moving it on to 3 by hand makes a second landing
            // visible, as that would set the frame back to 2 on a later tick.
            elro_->force_frame(3);
            crouched_once = true;
        }
        if (ticks > 31 && key(kMeMove1) == 4) {
            EXPECT_EQ(elro_->get_frame(), 3) << "the landing plays once";
        }
        narrow(frames, kNpcList, is_stronghold_boss, [&] { run_swordbirds_moves(frames); });
    }
    EXPECT_TRUE(crouched_once);
    EXPECT_NEAR(ticks, 90, 3) << "about 88 ticks of knock-back";
    EXPECT_EQ(value(*player, kMotherX), 1920 - 336);
    // The end clears what the punch used, so that the next one can start: kMeHit drops from 2 to 0
    // and kMeTalk restarts the wait for a taunt. The short kMeBehave2 of 20 brings the next roll
    // soon.
    EXPECT_EQ(key(kMeHit), 0);
    EXPECT_EQ(key(kMeBehave2), 20);
    EXPECT_EQ(key(kMeTalk), 0);
    EXPECT_TRUE(elro_->is_animation("Sword Stand"));
}

// kMeBirds2 counts down the current phase and kMeBirds3 holds the length that the far phase starts
// from. Three ticks for each keep the test short.
TEST_F(SwordbirdsBehaviourTest, ABirdWaveCrossesNearThenFar) {
    set_key(kMeBirds1, 1);
    set_key(kMeBirds3, 3);
    set_key(kMeBirds2, 3);
    set_global(frames, kGlobalPlayWidth, 1280);
    set_global(frames, kGlobalPlayHeight, 720);
    std::vector<double> phases;
    std::vector<Sprite*> birds;
    for (int t = 0; t < 8; ++t) {
        run_swordbirds_birds(frames);
        for (Sprite* b : made(kObject162List)) birds.push_back(b);
        phases.push_back(key(kMeBirds1));
        next_tick();
    }
    // The sixth bird comes by the fifth step because the third one does two things: it makes the
    // last near bird, turns to phase 2 and makes the first far bird in the same call.
    EXPECT_EQ(phases, (std::vector<double>{1, 1, 2, 2, 0, 0, 0, 0}));
    ASSERT_EQ(birds.size(), 6u) << "one bird a tick, three near and three far";
    const Sprite& reference = reference_object(frames);
    for (int i = 0; i < 6; ++i) {
        const Sprite& b = *birds[i];
        EXPECT_EQ(value(b, kObject162Kind), kKindBird);
        EXPECT_EQ(value(b, kObject162BirdKind), kBirdCrosses);
        EXPECT_TRUE(b.is_animation("Bird Fly"));
        const bool near = i < 3;
        EXPECT_EQ(layer_index_of(b), near ? kLayerCollisions : kLayerFar);
        EXPECT_EQ(b.get_scaled_width() < 0, near) << "only the near birds are mirrored";
        // The birds start 64 outside the view, the near ones past its right edge flying left and
        // the far ones before its left edge flying right.
        EXPECT_EQ(b.get_x(), near ? reference.get_x() + 1280 + 64 : reference.get_x() - 64);
        EXPECT_EQ(value(b, kObject162BirdSpeedX) < 0, near);
    }
}

// A near bird comes r(300) below 0.6 of the play height, rising at
// -200 - r(200), flying at -1200 - r(1500); a far bird r(360) below the
// view's top, rising at -100 - r(150), flying at 900 + r(1200), tinted and
// three quarters of its size. Each row's seed takes one draw to its top.
TEST_F(SwordbirdsBehaviourTest, ABirdsDrawsReachTheirTops) {
    using level_frame::draws_after;
    using level_frame::pinned_by;
    using level_frame::kFree;
    // A row pins a single draw and leaves the other two columns free. draws_after(n) passes over n
    // draws, so the rows also fix the order y, rise, speed. For the first one, y is 200 + 0.6 *
    // 720 + 299 = 931.
    const struct {
        double phase;
        level_frame::Draws draws;
        std::vector<double> want;  // y, rise, speed
    } cases[] = {
        {1, {{300, 299}}, {200 + 432 + 299, kFree, kFree}},
        {1, draws_after(1, {{200, 199}}), {kFree, -399, kFree}},
        {1, draws_after(2, {{1500, 1499}}), {kFree, kFree, -2699}},
        {2, {{360, 359}}, {200 + 359, kFree, kFree}},
        {2, draws_after(1, {{150, 149}}), {kFree, -249, kFree}},
        {2, draws_after(2, {{1200, 1199}}), {kFree, kFree, 2099}},
    };
    set_global(frames, kGlobalPlayWidth, 1280);
    set_global(frames, kGlobalPlayHeight, 720);
    reference_object(frames).set_position(1000, 200);
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.phase << " " << c.draws.back().first);
        set_key(kMeBirds1, c.phase);
        // With 3 left the single step cannot end the phase. At 1, a near phase would turn over to
        // the far one and make a second bird.
        set_key(kMeBirds2, 3);
        // The timers are put back for each row, so that what the row before left in them cannot
        // hold up this one's bird.
        frames.every_timers.assign(kLevelTimerSlots, kTimerUnset);
        random_seed = level_frame::seed_for(c.draws);
        run_swordbirds_birds(frames);
        const std::vector<Sprite*> birds = made(kObject162List);
        ASSERT_EQ(birds.size(), 1u);
        const Sprite& b = *birds[0];
        const std::vector<double> got{b.exact_y, value(b, kObject162BirdSpeedY), value(b, kObject162BirdSpeedX)};
        // The free columns are masked out on both sides, so just the value that the row's seed
        // decides is compared.
        EXPECT_EQ(pinned_by(got, c.want), pinned_by(c.want, c.want));
        const bool far = c.phase == 2;
        EXPECT_EQ(b.blend_color, far ? (Color{228, 77, 30, 255}) : Color::white());
        EXPECT_FLOAT_EQ(b.get_scaled_height(), (far ? 0.75f : 1.0f) * object_type(kObject162List).height);
        next_tick();
    }
}

}  // namespace swordbirds_behaviour_test
