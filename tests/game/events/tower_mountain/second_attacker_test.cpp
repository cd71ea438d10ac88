/*
 * Checks the second attacker of the cave fight, from following and slashing through the flip, the
 * slash-down and the orb to the stumble and the defeat. One attacker is spread over three objects,
 * an anchor that carries its place and facing, a picture that shows the animation and an NPC that
 * holds the health, while its state and clock are keys in the working store. A test enters a state
 * at a clock value, forces a frame, often seeds the random draws, runs run_second_attacker and
 * reads what was made, heard or changed. Objects made are read before next_tick closes the tick.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "game/definitions/values/effects.h"
#include "game/definitions/values/object162.h"
#include "game/definitions/values/object69.h"
#include "game/definitions/values/randoms.h"
#include "game/definitions/values/scroll.h"
#include "game/events/tower_mountain/second_attacker.h"
#include "game/events/vocabulary/hit_boxes.h"
#include "tests/game/events/tower_mountain/tower_mountain_fixture.h"

namespace second_attacker_test {

using tower_mountain_test::TowerMountainFixture;

// The attacker's animations with their frame counts, standing still so
// that a test shows the frame it wants.
std::vector<Animation> attacker_animations() {
    std::vector<Animation> list;
    // The counts must cover each frame a test forces or expects: the flip's end is checked on
    // frame 24, which only the 28 of "Eye Stumble" reach.
    const std::pair<const char*, int> rows[] = {{"Eye Stand", 6},     {"Eye Slash", 8},     {"Eye SlashF", 8},
                                                {"Eye SlashB", 8},    {"Eye Madslash", 4},  {"Eye Stumble", 28},
                                                {"Eye Flip", 8},      {"Eye Slashaway", 4}, {"Eye Slashdown", 13}};
    for (const auto& [name, frames] : rows) list.push_back(level_frame::placeholder_animation(name, frames, 0, 1));
    return list;
}

// The fight in its first phase: the creature's keys, the anchor and the
// picture at (1000, 500), the attacker's hit part on screen with its full
// health, and the player to the left at (500, 400).
class SecondAttackerTest : public ::testing::Test, public TowerMountainFixture {
protected:
    SecondAttackerTest() {
        // Installed before the objects are made, as the picture is given "Eye Stand" a few lines
        // further down and needs that animation to exist.
        level_frame::install_test_content({
            {kPartList, level_frame::still_animations({"Default", "Eyethunk"}, 20)},
            {kNpcList, level_frame::still_animations({"Default"}, 20)},
            {kSilverList, attacker_animations()},
            {kDemoList, level_frame::still_animations({"Default"}, 20)},
            {kEffectsList, level_frame::still_animations({"Default", "Default2", "Smoke 1", "Smoke 2", "Red Puff", "Subtractive", "Splat"}, 123)},
        });
        init_parameter_keys(frames);
        set_flag(frames, LevelFlag::kDarkCaveFight, true);
        set_global(frames, kGlobalPanDivisor, 1);  // a sound asked for off 0 is panned
        anchor = make(kDemoList, 1000, 500);
        picture = make(kSilverList, 1000, 500);
        picture->set_animation("Eye Stand");
        attacker = npc(kCreatureAttackerPart, 1000, 500);
        set_value(*attacker, kNpcHealth, 1300);
        set_value(*attacker, kNpcMaxHealth, 1300);
        set_value(*attacker, kNpcOnScreen, 1);
        // The keys are created first and only then is the phase set to 100, the one in which
        // attacks are chosen.
        init_creature_keys(frames);
        w.set(kCreatureActive, 100);
    }
    // The attacker in a state, its clock at t.
    void enter(double state, double t = 0) {
        w.set(kCreatureSilverBehave, state);
        w.set(kCreatureSilverAdd, t);
    }
    // For ticks whose products nobody looks at. A test that reads made, made_effects or
    // made_randoms calls run_second_attacker itself and next_tick afterwards.
    void tick() {
        run_second_attacker(frames);
        next_tick();
    }
    // The picture showing frame n of its animation.
    void show(int n) { picture->force_frame(n); }
    // Picks out effects by their type value, which tells slashes, orbs, rings and specks apart.
    // Effects without a type of their own are found by animation, frame or resize instead.
    std::vector<Sprite*> made_effects(double type) {
        std::vector<Sprite*> out;
        for (Sprite* e : made(kEffectsList)) {
            if (value(*e, kEffectsType) == type) out.push_back(e);
        }
        return out;
    }
    // The same for the randoms list, where the hit boxes and the emitters of the shock waves are
    // found.
    std::vector<Sprite*> made_randoms(double type) {
        std::vector<Sprite*> out;
        for (Sprite* r : made(kRandomsList)) {
            if (value(*r, kRandomsType) == type) out.push_back(r);
        }
        return out;
    }
    double state() { return w.number(kCreatureSilverBehave); }
    double clock() { return w.number(kCreatureSilverAdd); }
    // The four puffs of an impact made this tick, in the order made: from
    // x (the last two 64 further right) on line y, on the sprites' layer,
    // thrown at -170, -150, -30 and -10 at `speed`, slowing by `slowdown`.
    void expect_impact_puffs(double x, double y, double speed, double slowdown) {
        std::vector<Sprite*> puffs;
        for (Sprite* e : made(kEffectsList)) {
            if (e->is_animation("Smoke 2")) puffs.push_back(e);
        }
        ASSERT_EQ(puffs.size(), 4u);
        const double ways[] = {-170, -150, -30, -10};
        for (std::size_t i = 0; i < puffs.size(); ++i) {
            EXPECT_EQ(puffs[i]->exact_x, x + (i >= 2 ? 64 : 0)) << i;
            EXPECT_EQ(puffs[i]->exact_y, y) << i;
            EXPECT_EQ(puffs[i]->layer->index, kLayerSprites) << i;
            EXPECT_EQ(value(*puffs[i], kEffectsMoveDir), ways[i]) << i;
            EXPECT_EQ(value(*puffs[i], kEffectsMoveSpeed), speed) << i;
            EXPECT_EQ(value(*puffs[i], kEffectsSlowDown), slowdown) << i;
        }
    }
    // The flash of the snapped tendon made this tick: 128 above the anchor,
    // in front, a blue (filter 16696846) frame 7 at 0.8 of an effect,
    // fading from 200 by 1200.
    void expect_snap_flash() {
        std::vector<Sprite*> flashes;
        for (Sprite* e : made(kEffectsList)) {
            if (value(*e, kEffectsResize) == 1800) flashes.push_back(e);
        }
        ASSERT_EQ(flashes.size(), 1u);
        const Sprite& flash = *flashes[0];
        EXPECT_EQ(flash.exact_x, anchor->exact_x);
        EXPECT_EQ(flash.exact_y, static_cast<int>(anchor->exact_y - 128)) << "to the pixel";
        EXPECT_EQ(flash.layer->index, kLayerFront);
        EXPECT_EQ(flash.get_frame(), 7);
        EXPECT_FLOAT_EQ(flash.get_scaled_width(), 0.8f * object_type(kEffectsList).width);
        EXPECT_FLOAT_EQ(flash.get_scaled_height(), 0.8f * object_type(kEffectsList).height);
        // The filter number holds red in its lowest byte, then green, then blue: 254 * 65536 + 198
        // * 256 + 14 = 16696846.
        EXPECT_EQ((std::vector<int>{flash.blend_color.r, flash.blend_color.g, flash.blend_color.b}),
                  (std::vector<int>{14, 198, 254}));
        EXPECT_EQ(value(flash, kEffectsOpacity), 200);
        EXPECT_EQ(value(flash, kEffectsSubOpacity), 1200);
    }

    Store w = working(frames);
    Sprite* anchor = nullptr;
    Sprite* picture = nullptr;
    Sprite* attacker = nullptr;
};

// ---------------------------------------------------------------------------
// State and choice.

TEST_F(SecondAttackerTest, AnAttackIsChosenOnlyInTheFirstPhaseWithTheBodyAndThePartOnScreen) {
    struct Case {
        double active;
        bool body;
        double on_screen;
        // Row 1 alone meets the three conditions. Rows 2 and 3 miss the phase on either side of
        // 100, row 4 has no body and row 5 has the part off screen.
        bool chosen;
    } cases[] = {{100, true, 1, true}, {99, true, 1, false}, {200, true, 1, false}, {100, false, 1, false},
                 {100, true, 0, false}};
    for (const Case& c : cases) {
        Sprite* body = c.body ? part(kCreatureBody, 1000, 300) : nullptr;
        w.set(kCreatureActive, c.active);
        enter(kAttackerFollowing);
        // Less than one tick's worth is left, so the countdown runs out in this very tick if it
        // runs at all.
        w.set(kCreatureSilverAttack, 0.5);
        set_value(*attacker, kNpcOnScreen, c.on_screen);
        // After the wisp's three draws, the choice and the next countdown
        // at the tops of theirs.
        random_seed = level_frame::seed_for(level_frame::draws_after(3, {{3, 2}, {100, 99}}));
        run_second_attacker(frames);
        if (c.chosen) {
            EXPECT_EQ(state(), kAttackerOrb) << "1 + r(3) at its top";
            EXPECT_DOUBLE_EQ(clock(), 2) << "the attack started and ran on in the tick it was chosen";
            EXPECT_EQ(w.number(kCreatureSilverAttack), 25 + 99) << "the attack drew the next countdown";
            EXPECT_TRUE(made_randoms(kHitBoxType).empty()) << "no idle slashing in that tick";
        } else {
            EXPECT_EQ(state(), 0) << c.active << " " << c.body << " " << c.on_screen;
            EXPECT_EQ(w.number(kCreatureSilverAttack), 0.5) << "the countdown waits";
            EXPECT_EQ(made_randoms(kHitBoxType).size(), 1u) << "the idle hit box";
        }
        // Removed so that the row without a body really has none; next_tick then carries the
        // removal out.
        if (body != nullptr) body->destroy();
        next_tick();
    }
}

TEST_F(SecondAttackerTest, TheWispsStopWhileThePictureFlipsOrSlashesDown) {
    struct Case {
        const char* animation;
        double active;
        bool wisps;
    } cases[] = {{"Eye Slash", 100, true}, {"Eye Flip", 100, false}, {"Eye Slashdown", 100, false},
                 {"Eye Stand", 300, false}};
    for (const Case& c : cases) {
        w.set(kCreatureActive, c.active);
        // At 0 the next tick's worth makes a wisp due, so a row without one shows that they are
        // held back and not merely waiting.
        w.set(kCreatureSilverDrops, 0);
        picture->set_animation(c.animation);
        // A wisp's speed, rise and place at the tops of their draws.
        random_seed = level_frame::seed_for({{41, 40}, {12, 11}, {17, 16}});
        run_second_attacker(frames);
        // The counter gains 1 a tick and a wisp costs 8, so 0 becomes 1 and then -7: one wisp for
        // every eight ticks. While the wisps are stopped it does not even count, and stays at 0.
        EXPECT_DOUBLE_EQ(w.number(kCreatureSilverDrops), c.wisps ? 1.0 - 8 : 0) << c.animation;
        std::vector<Sprite*> wisps;
        for (Sprite* e : made(kEffectsList)) {
            // Frame 63 of "Default2" is the mark of a wisp here; the stumble and the defeat make
            // their gore with the same frame, so the filter holds only in a test without them.
            if (e->is_animation("Default2") && e->get_frame() == 63) wisps.push_back(e);
        }
        ASSERT_EQ(wisps.size(), c.wisps ? 1u : 0u) << c.animation;
        if (c.wisps) {
            EXPECT_EQ(wisps[0]->exact_x, 1000 - 8 + 16);
            EXPECT_EQ(wisps[0]->exact_y, 500 - 72 - 11);
            EXPECT_EQ(wisps[0]->layer->index, kLayerSprites);
            EXPECT_EQ(value(*wisps[0], kEffectsMoveSpeed), 40 + 40);
            EXPECT_EQ(value(*wisps[0], kEffectsMoveDir), -90);
            // Half an effect's size and half clear, spinning by 150 and
            // shrinking by 15.
            EXPECT_FLOAT_EQ(wisps[0]->get_scaled_width(), 0.5f * object_type(kEffectsList).width);
            EXPECT_FLOAT_EQ(wisps[0]->get_scaled_height(), 0.5f * object_type(kEffectsList).height);
            // An opacity of 50 in a hundred is 127.5 of 255, cut to 127.
            EXPECT_EQ(wisps[0]->blend_color.a, 127) << "opacity 50";
            EXPECT_EQ(value(*wisps[0], kEffectsAngle), 150);
            EXPECT_EQ(value(*wisps[0], kEffectsResize), -15);
        }
        next_tick();
    }
}

TEST_F(SecondAttackerTest, TheAttackerFacesThePlayerUnlessHeldAndTheIdleHitBoxIsInFront) {
    struct Case {
        double player_x;
        double lock;
        double active;
        double facing;
    } cases[] = {{1200, 0, 100, 1}, {800, 0, 100, -1}, {1000, 0, 100, 0}, {1200, 1, 100, -1}, {1200, 0, 50, 1}};
    for (const Case& c : cases) {
        set_value(*anchor, kDemoDirection, -1);
        player->set_x(c.player_x);
        w.set(kCreatureSilverDirLock, c.lock);
        w.set(kCreatureActive, c.active);
        run_second_attacker(frames);
        EXPECT_EQ(value(*anchor, kDemoDirection), c.facing) << c.player_x << " " << c.lock;
        const std::vector<Sprite*> boxes = made_randoms(kHitBoxType);
        ASSERT_EQ(boxes.size(), 1u) << "a hit box in every tick of state 0, the opening's too";
        // The box is 60 ahead of the anchor: 1060 facing right, 940 facing left.
        EXPECT_EQ(boxes[0]->get_x(), 1000 + 60 * c.facing);
        EXPECT_EQ(boxes[0]->get_y(), 450);
        EXPECT_EQ(boxes[0]->get_scaled_width(), 100);
        EXPECT_EQ(value(*boxes[0], kRandomsValue2), 10);
        EXPECT_EQ(value(*boxes[0], kRandomsValue3), kHitPlayer);
        next_tick();
    }
}

TEST_F(SecondAttackerTest, Global43FollowsPart10sHealth) {
    // A leftover value, so that the 0 below must have been written by the run.
    set_global(frames, kGlobalScratch43, 77);
    run_second_attacker(frames);
    EXPECT_EQ(global(frames, kGlobalScratch43), 0) << "no part 10 NPC";
    Sprite* part10 = npc(kCreaturePart10Npc);
    set_value(*part10, kNpcHealth, 333);
    run_second_attacker(frames);
    EXPECT_EQ(global(frames, kGlobalScratch43), 333);
}

// ---------------------------------------------------------------------------
// Following and slashing.

TEST_F(SecondAttackerTest, TheAnchorFollowsTheBodyAndRaisesSmokeOnlyWhileDragged) {
    Sprite* body = part(kCreatureBody, 1600, 300);
    // After the wisp's three draws, the puff's speed, drop and place at
    // the tops of theirs.
    random_seed = level_frame::seed_for(level_frame::draws_after(3, {{61, 60}, {5, 4}, {17, 16}}));
    run_second_attacker(frames);
    // The anchor closes twice the gap a second: 600 * 2 / 60 = 20, so it stands at 1020 after one
    // tick.
    EXPECT_NEAR(anchor->exact_x, 1000 + 600 * 2 * level_frame::kTick, 1e-9);
    EXPECT_EQ(anchor->exact_y, 500) << "only x follows";
    // This is the x the anchor had before the move, not the 600 between it and the body.
    EXPECT_EQ(w.number(kCreatureSilverDistance), 1000);
    EXPECT_EQ(w.number(kCreatureSilverDrag), 1);
    // As with the wisps, a counter gains 1 and pays for what it makes, here 3 for a puff, which
    // leaves -2.
    EXPECT_DOUBLE_EQ(w.number(kCreatureSilverDrag2), 1.0 - 3) << "one puff";
    const std::vector<Sprite*> effects = made(kEffectsList);
    const auto puff = std::find_if(effects.begin(), effects.end(), [](Sprite* e) { return e->is_animation("Smoke 1"); });
    ASSERT_NE(puff, effects.end());
    EXPECT_EQ((*puff)->exact_x, anchor->exact_x - 8 + 16);
    EXPECT_EQ((*puff)->exact_y, 500 - 2 + 4);
    EXPECT_EQ((*puff)->layer->index, kLayerSprites);
    EXPECT_EQ(value(**puff, kEffectsMoveSpeed), 40 + 60);
    EXPECT_EQ(value(**puff, kEffectsMoveDir), -90);
    next_tick();

    // A gap of 30 moves the anchor by 30 * 2 / 60 = 1 pixel. That is below the pace that counts as
    // dragging, so the counter does not move.
    body->set_x(anchor->exact_x + 30);
    w.set(kCreatureSilverDrag2, 0);
    picture->set_animation("Eye Stand");
    run_second_attacker(frames);
    EXPECT_EQ(w.number(kCreatureSilverDrag2), 0) << "a pixel a tick is no drag";
    EXPECT_TRUE(picture->is_animation("Eye Slash")) << "nearly still it slashes in place";
}

TEST_F(SecondAttackerTest, TheMovingSlashDependsOnFacingAndCrawl) {
    part(kCreatureBody, 1600, 300);
    struct Case {
        double player_x;
        double crawl;
        // Facing and crawl are taken together: when the attacker faces the way it crawls the
        // animation is "Eye SlashB", and when the two are opposed it is "Eye SlashF".
        const char* animation;
    } cases[] = {{1500, 1, "Eye SlashB"}, {1500, -1, "Eye SlashF"}, {500, 1, "Eye SlashF"}, {500, -1, "Eye SlashB"}};
    for (const Case& c : cases) {
        // The body drags the anchor 20 nearer in each row, so it is put back to give each row the
        // same pace.
        anchor->set_x(1000);
        player->set_x(c.player_x);
        w.set(kCreatureDir, c.crawl);
        run_second_attacker(frames);
        EXPECT_TRUE(picture->is_animation(c.animation)) << c.player_x << " " << c.crawl;
        next_tick();
    }
}

TEST_F(SecondAttackerTest, EachSlashSpawnerFiresOncePerShowingOfItsFrame) {
    picture->set_animation("Eye Slash");
    // Without the body the anchor does not move: it slashes in place.
    w.set(kCreatureSilverDistance, 1000);
    std::vector<int> first_slashes;
    std::vector<int> second_slashes;
    // The same frame held for several ticks may fire only once, but leaving frame 2 for frame 3
    // and coming back makes it fire again. Frame 2 belongs to the first slash and frame 6 to the
    // second.
    for (int frame : {2, 2, 2, 3, 2, 6, 6}) {
        show(frame);
        run_second_attacker(frames);
        first_slashes.push_back(static_cast<int>(made_effects(kFirstSlashEffect).size()));
        second_slashes.push_back(static_cast<int>(made_effects(kSecondSlashEffect).size()));
        next_tick();
    }
    EXPECT_EQ(first_slashes, (std::vector<int>{1, 0, 0, 0, 1, 0, 0}));
    EXPECT_EQ(second_slashes, (std::vector<int>{0, 0, 0, 0, 0, 1, 0}));
}

// Each slash sounds as it is made and turns its blade: the slash's first
// 80 at 0.5, -9 dB and 83 at 0.8, -10 dB, its second 80 at 0.7, -9 dB and
// 83 at 2.2, -10 dB; the orb's mad slashes 80 at 2.0, -10 dB and 80 at
// 1.9, -12 dB. A first blade is turned -130, a second -140; each spins at
// 900 the way the attacker faces, on the anchor (no event sets
// "e_silverdir", so a second blade's 32 times it behind is nothing).
TEST_F(SecondAttackerTest, EachSlashSoundsAndTurnsItsBladeTheWayTheAttackerFaces) {
    level_frame::TestSoundBank bank;
    bank.hear(frames, {80, 83});
    w.set(kCreatureSilverDistance, 1000);
    set_value(*anchor, kDemoDirection, -1);
    // The facing is locked at -1, so it does not depend on where the player stands and the blades
    // spin at -900 in the four rows.
    w.set(kCreatureSilverDirLock, 1);
    struct Row {
        double state;
        double clock;
        const char* animation;
        int frame;
        double type;
        level_frame::Sounds sounds;
        double angle;
        float width, height;  // times an effect's
        double opacity;
    };
    const Row rows[] = {
        {kAttackerFollowing, 0, "Eye Slash", 2, kFirstSlashEffect, {{80, 0.5, -9}, {83, 0.8, -10}}, -130, 0.9f, 0.6f, 200},
        {kAttackerFollowing, 0, "Eye Slash", 6, kSecondSlashEffect, {{80, 0.7, -9}, {83, 2.2, -10}}, -140, 0.7f, 0.6f, 200},
        {kAttackerOrb, 100, "Eye Madslash", 2, kFirstSlashEffect, {{80, 2.0, -10}}, -130, 0.4f, 0.3f, 150},
        {kAttackerOrb, 100, "Eye Madslash", 4, kSecondSlashEffect, {{80, 1.9, -12}}, -140, 0.5f, 0.4f, 150},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.animation << " " << r.frame);
        enter(r.state, r.clock);
        // Far from running out, so that no row has its state replaced by a newly chosen attack.
        w.set(kCreatureSilverAttack, 100);
        picture->set_animation(r.animation);
        show(r.frame);
        // Cleared for each row, or the sounds of the row before would be heard again in the
        // comparison.
        level_frame::TestSoundBank::reset_channels();
        run_second_attacker(frames);
        EXPECT_EQ(level_frame::TestSoundBank::heard(), r.sounds);
        // Round brackets make a vector of so many equal pans, one for each sound. With braces it
        // would be a list of two numbers.
        EXPECT_EQ(level_frame::TestSoundBank::pans(), std::vector<double>(r.sounds.size(), sound_pan(frames, 1000)))
            << "heard from the anchor";
        const std::vector<Sprite*> blades = made_effects(r.type);
        ASSERT_EQ(blades.size(), 1u);
        EXPECT_EQ(blades[0]->exact_x, 1000);
        // The blade hangs 32 below the top edge of the anchor, worked from its scaled height, so a
        // change of the anchor's size moves the blades.
        EXPECT_DOUBLE_EQ(blades[0]->exact_y, 500 - anchor->get_scaled_height() / 2.0 + 32);
        EXPECT_EQ(blades[0]->layer->index, kLayerSprites);
        // A full turn is added before the remainder is taken, so -130 and 230 both compare as 230
        // whichever way the sprite keeps its angle.
        EXPECT_EQ(std::fmod(blades[0]->get_angle() + 360, 360.0), r.angle + 360);
        EXPECT_EQ(value(*blades[0], kEffectsAngle), -900);
        // A pale blade (filter 16621823) at frame 39 of the row's size,
        // fading from its opacity by 1200 and growing by 200.
        EXPECT_EQ(blades[0]->get_frame(), 39);
        EXPECT_FLOAT_EQ(blades[0]->get_scaled_width(), r.width * object_type(kEffectsList).width);
        EXPECT_FLOAT_EQ(blades[0]->get_scaled_height(), r.height * object_type(kEffectsList).height);
        EXPECT_EQ((std::vector<int>{blades[0]->blend_color.r, blades[0]->blend_color.g, blades[0]->blend_color.b}),
                  (std::vector<int>{255, 160, 253}));
        EXPECT_EQ((std::vector<double>{value(*blades[0], kEffectsOpacity), value(*blades[0], kEffectsSubOpacity),
                                       value(*blades[0], kEffectsResize)}),
                  (std::vector<double>{r.opacity, 1200, 200}));
        next_tick();
    }
}

TEST_F(SecondAttackerTest, SlashesAndMarkersKeepToTheAttacker) {
    Sprite* slash = make(kEffectsList, 0, 0);
    set_value(*slash, kEffectsType, kFirstSlashEffect);
    Sprite* marker = make(kEffectsList, 0, 0);
    set_value(*marker, kEffectsType, kPlacedMarkEffect);
    // Picture and anchor are set apart here to show which one each effect keeps to: the slash goes
    // to the anchor at 1000, the marker to the picture, 128 above it at 572.
    picture->set_position(1200.5, 700);
    run_second_attacker(frames);
    EXPECT_EQ(slash->exact_x, 1000);
    EXPECT_DOUBLE_EQ(slash->exact_y, 500 - anchor->get_scaled_height() / 2.0 + 32);
    EXPECT_EQ(marker->exact_x, 1201) << "rounded, halves up";
    EXPECT_EQ(marker->exact_y, 572);
    w.set(kCreatureActive, 300);
    picture->set_position(100, 100);
    // The picture has moved to 100 by now, so a marker still at 1201 was not placed again.
    run_second_attacker(frames);
    EXPECT_EQ(marker->exact_x, 1201) << "from the frenzy on the markers stay";
}

// ---------------------------------------------------------------------------
// The flip.

// Each landing shakes the view (10, 12) with sounds 20 at 0.5 and 29 at
// 0.75, -4 dB; the swing sounds 80 at 0.9, -9 dB and 83 at 1.8, -10 dB.
TEST_F(SecondAttackerTest, TheFlipLandsFourTimesThenEndsOnTheGroundLine) {
    level_frame::TestSoundBank bank;
    bank.hear(frames, {20, 29, 80, 83});
    // Run once in each mode: the harder one must add two ground objects over the whole flip, the
    // other none.
    for (double mode : {0.0, 1.0}) {
        set_global(frames, kGlobalDifficulty, mode);
        anchor->set_y(500);
        enter(kAttackerFlip);
        // The landings are counted in this key, and the second pass must start its count at 0 as
        // well.
        w.set(kCreatureSilverAdd3, 0);
        std::vector<int> landing_ticks;
        int ground_objects = 0;
        int ticks = 0;
        bool swung = false;
        // The limit on the ticks turns a flip that never ends into failed checks below instead of
        // a test that hangs.
        for (; ticks < 600 && state() == kAttackerFlip; ++ticks) {
            // Kept from before the run: a rise of the count marks the tick of a landing, and the
            // old value tells which one it was, 0 for the first and 3 for the fourth.
            const double landings = w.number(kCreatureSilverAdd3);
            level_frame::TestSoundBank::reset_channels();
            run_second_attacker(frames);
            // Both sounds have to play in the same tick to count as the swing; once seen, it stays
            // noted for the rest of the flip.
            swung = swung || (level_frame::TestSoundBank::playing({80, 0.9, -9}) &&
                              level_frame::TestSoundBank::playing({83, 1.8, -10}));
            // The anchor's x is read after the run, so the sounds must be panned from the place it
            // has in this tick.
            for (double pan : level_frame::TestSoundBank::pans()) {
                EXPECT_EQ(pan, sound_pan(frames, anchor->exact_x)) << "every sound of the flip from the anchor";
            }
            if (w.number(kCreatureSilverAdd3) > landings) {
                landing_ticks.push_back(ticks);
                EXPECT_TRUE(level_frame::TestSoundBank::playing({20, 0.5, -4}));
                EXPECT_TRUE(level_frame::TestSoundBank::playing({29, 0.75, -4}));
                EXPECT_EQ(value(camera(frames), kScrollShake), 10);
                EXPECT_EQ(value(camera(frames), kScrollShakeVel), 12);
                expect_impact_puffs(1000 - 32, 500, 800, 2000);
                EXPECT_EQ(value(*attacker, kNpcSeeMe), landings < 3 ? 0 : 1) << "hidden until the fourth landing";
                if (landings == 3) {
                    EXPECT_EQ(anchor->exact_y, 500) << "back on the line, without the arc's offset";
                    EXPECT_EQ(clock(), 300);
                    // The fourth landing already shows a frame of the long stumble animation,
                    // while the flip goes on from clock 300 to its end.
                    EXPECT_EQ(picture->get_frame(), 24);
                    // The last landing's pale flash (filter 16621823), 40 up
                    // from where the arc set the anchor down (300 by the sine
                    // of its last angle and 32 below the line), before the
                    // anchor goes back on the line: frame 7 at 0.6 of an
                    // effect, fading from 200 by 600 and growing by 300.
                    std::vector<Sprite*> flashes;
                    for (Sprite* e : made(kEffectsList)) {
                        if (value(*e, kEffectsResize) == 300) flashes.push_back(e);
                    }
                    ASSERT_EQ(flashes.size(), 1u);
                    const Sprite& flash = *flashes[0];
                    EXPECT_EQ(flash.exact_x, 1000);
                    // The height is rebuilt from the last angle, since the anchor itself is back
                    // at 500 by the time it can be read. The fraction is cut off before the 40 are
                    // taken away.
                    const int arc_y = static_cast<int>(500 + 300 * sin_degrees(w.number(kCreatureSilverAdd2)) + 32);
                    EXPECT_EQ(flash.exact_y, arc_y - 40);
                    EXPECT_EQ(flash.layer->index, kLayerSprites);
                    EXPECT_EQ(flash.get_frame(), 7);
                    EXPECT_FLOAT_EQ(flash.get_scaled_width(), 0.6f * object_type(kEffectsList).width);
                    EXPECT_FLOAT_EQ(flash.get_scaled_height(), 0.6f * object_type(kEffectsList).height);
                    EXPECT_EQ((std::vector<int>{flash.blend_color.r, flash.blend_color.g, flash.blend_color.b}),
                              (std::vector<int>{255, 160, 253}));
                    EXPECT_EQ((std::vector<double>{value(flash, kEffectsOpacity), value(flash, kEffectsSubOpacity)}),
                              (std::vector<double>{200, 600}));
                }
            }
            ground_objects += static_cast<int>(made_effects(kFusedGrenadeEffect).size());
            next_tick();
        }
        ASSERT_EQ(landing_ticks.size(), 4u);
        EXPECT_TRUE(swung);
        EXPECT_EQ(state(), kAttackerFollowing);
        EXPECT_EQ(clock(), 0);
        EXPECT_EQ(w.number(kCreatureSilverDirLock), 0);
        EXPECT_EQ(ground_objects, mode > 0 ? 2 : 0);
        // Take-off to the first landing: the angle falls by 1 a tick, by
        // 2.5 from the clock's 40.
        EXPECT_NEAR(landing_ticks[0], 95, 2);
        EXPECT_NEAR(landing_ticks[1] - landing_ticks[0], 72, 1);
    }
}

TEST_F(SecondAttackerTest, TheFlipHitsThePlayerWithinReachFromClock50) {
    struct Case {
        double x;
        double t;
        // The player is at 500: gaps of 0 and 60 are within reach and 200 is not. The last row is
        // right on him, but its clock is still short of 50.
        bool hit;
    } cases[] = {{500, 100, true}, {560, 100, true}, {700, 100, false}, {500, 40, false}};
    for (const Case& c : cases) {
        enter(kAttackerFlip, c.t);
        w.set(kCreatureSilverAdd2, 0);
        w.set(kCreatureSilverAdd3, 0);
        // The arc then puts the anchor's point 40 up about on the player's middle.
        w.set(kCreatureSilverBehave2, player_centre_y(frames) + 40 - 32);
        anchor->set_x(c.x);
        run_second_attacker(frames);
        const std::vector<Sprite*> boxes = made_randoms(kHitBoxType);
        ASSERT_EQ(boxes.size(), c.hit ? 1u : 0u) << c.x << " " << c.t;
        if (c.hit) {
            // The box is placed on the player at 500 and not on the anchor, which in the second
            // row is 60 away.
            EXPECT_EQ(boxes[0]->get_x(), 500);
            EXPECT_EQ(value(*boxes[0], kRandomsValue2), 20);
        }
        next_tick();
    }
}

// ---------------------------------------------------------------------------
// The slash-down.

// The strike shakes the view (16, 12) with sounds 20 at 0.5, -4 dB and 29
// at 0.75, -3 dB, after the blade's release, 80 at 0.7, -3 dB.
TEST_F(SecondAttackerTest, TheSlashDownStrikesOnceOnFrame7) {
    level_frame::TestSoundBank bank;
    bank.hear(frames, {20, 29, 80});
    for (double mode : {0.0, 1.0}) {
        set_global(frames, kGlobalDifficulty, mode);
        set_value(*anchor, kDemoDirection, -1);
        // The clock is below the 200 at which the chance for a strike is over, and far enough on
        // for the blade to come down.
        enter(kAttackerSlashdown, 150);
        picture->set_animation("Eye Slashdown");
        show(7);
        level_frame::TestSoundBank::reset_channels();
        run_second_attacker(frames);
        // The order matters: the release is heard before the two sounds of the strike, and the
        // pans below are compared in the same order.
        EXPECT_EQ(level_frame::TestSoundBank::heard(),
                  (level_frame::Sounds{{80, 0.7, -3}, {20, 0.5, -4}, {29, 0.75, -3}}));
        const double ahead = sound_pan(frames, 1000 - 64);
        EXPECT_EQ(level_frame::TestSoundBank::pans(), (std::vector<double>{sound_pan(frames, 1000), ahead, ahead}))
            << "the release heard from the anchor, the strike 64 ahead";
        EXPECT_EQ(value(camera(frames), kScrollShake), 16);
        EXPECT_EQ(value(camera(frames), kScrollShakeVel), 12);
        // The strike sets the clock to 200 and the tick's own step is added, which gives 201. That
        // jump is also what keeps frame 7 from striking again.
        EXPECT_DOUBLE_EQ(clock(), 201);
        EXPECT_EQ(picture->get_frame(), 6);
        const std::vector<Sprite*> waves = made_randoms(kEmitterType);
        ASSERT_EQ(waves.size(), 2u);
        for (Sprite* wave : waves) {
            EXPECT_EQ(wave->get_x(), 1000 - 64);
            EXPECT_EQ(value(*wave, kRandomsValue2), kShockWaveEmitter);
            EXPECT_EQ(string(*wave, kRandomsStrString), "0,0,0,0,67");
        }
        // The two waves start at the same place, 64 ahead, and run opposite ways at the same pace.
        EXPECT_EQ(value(*waves[0], kRandomsValue3), 600);
        EXPECT_EQ(value(*waves[1], kRandomsValue3), -600);
        EXPECT_EQ(made_effects(kFusedGrenadeEffect).size(), mode > 0 ? 2u : 0u);
        // The impact lies 64 ahead of the anchor and its puffs begin 32 to the left of that, at
        // 904, slower than those of the flip's landings.
        expect_impact_puffs(1000 - 64 - 32, 500, 400, 1200);
        next_tick();
        show(7);
        run_second_attacker(frames);
        EXPECT_TRUE(made_randoms(kEmitterType).empty()) << "one strike, however long frame 7 shows";
        next_tick();
    }
}

TEST_F(SecondAttackerTest, WithoutFrame7BeforeTheClocks200ThereIsNoStrike) {
    set_value(*anchor, kDemoDirection, 1);
    player->set_x(1500);
    enter(kAttackerSlashdown);
    int strikes = 0;
    int ticks = 0;
    for (; ticks < 400 && state() == kAttackerSlashdown; ++ticks) {
        // Below clock 60 the picture is put back on frame 5 in each tick. Afterwards it is left
        // alone, and as its animation stands still, no frame 7 comes up to set off the strike.
        if (clock() < 60) show(5);  // held on frame 5 ...
        run_second_attacker(frames);
        strikes += static_cast<int>(made_randoms(kEmitterType).size());
        next_tick();
    }
    EXPECT_EQ(strikes, 0);
    EXPECT_EQ(state(), kAttackerFollowing);
    EXPECT_EQ(w.number(kCreatureRandom2), 0);
    // ... which doubles the clock's pace until the hold ends.
    EXPECT_LT(ticks, 300);
}

// The strike's four pieces of debris fly from r(193) about the anchor
// (96 left to 96 right), showing frame 10 + r(2), at -1400 with gravity
// -200 - r(700) and way r(1000) - 500; in the harder mode two hidden
// ground objects are first thrown 500 - r(200) and -300 - r(200). Each
// row's seed takes the draws it names to their tops; every value is read
// from the draws the seed gives.
TEST_F(SecondAttackerTest, TheStrikesDebrisAndGroundObjectsReachTheTopsOfTheirDraws) {
    struct Row {
        double mode;
        // Draws are pinned by their place in the order. A range of 1 with kAnyDraw stands for a
        // draw left free, so the second row skips two and pins the third, the gravity.
        level_frame::Draws pinned;
    } rows[] = {{0, {{193, 192}, {2, 1}}},
                {0, {{1, level_frame::kAnyDraw}, {1, level_frame::kAnyDraw}, {700, 699}}},
                {0, {{1, level_frame::kAnyDraw}, {1, level_frame::kAnyDraw}, {1, level_frame::kAnyDraw}, {1000, 999}}},
                {1, {{200, 199}, {200, 199}}}};
    for (const Row& r : rows) {
        // The distance from the start of the table is the row's index, which names the row in a
        // failure.
        SCOPED_TRACE(&r - rows);
        set_global(frames, kGlobalDifficulty, r.mode);
        set_value(*anchor, kDemoDirection, -1);
        enter(kAttackerSlashdown, 150);
        picture->set_animation("Eye Slashdown");
        show(7);
        std::vector<int> ranges;
        // The ground objects draw before the debris does, so their two ranges go in front. The
        // wisps do not appear in the list, since they stop while the picture slashes down.
        if (r.mode > 0) ranges = {200, 200};
        for (int i = 0; i < 4; ++i) ranges.insert(ranges.end(), {193, 2, 700, 1000});
        // Nothing here sets random_seed, so the run below relies on replayed_draws to leave the
        // generator at the seed whose draws it has listed.
        const std::vector<int> d = level_frame::replayed_draws(level_frame::seed_for(r.pinned), ranges, r.pinned);
        run_second_attacker(frames);
        const std::size_t first = r.mode > 0 ? 2 : 0;
        const std::vector<Sprite*> objects = made_effects(kFusedGrenadeEffect);
        ASSERT_EQ(objects.size(), first);
        if (r.mode > 0) {
            // At the tops of the draws the throws are 500 - 199 = 301 and -300 - 199 = -499.
            EXPECT_EQ(value(*objects[0], kEffectsMoveDir), 500 - d[0]);
            EXPECT_EQ(value(*objects[1], kEffectsMoveDir), -300 - d[1]);
            // Hidden on the sprites' layer at the floor line (568) below
            // the anchor.
            for (const Sprite* o : objects) {
                EXPECT_EQ(o->exact_x, 1000);
                EXPECT_EQ(o->exact_y, 568);
                EXPECT_EQ(o->layer->index, kLayerSprites);
                EXPECT_FALSE(o->is_visible());
            }
        }
        std::vector<Sprite*> debris;
        for (Sprite* e : made(kEffectsList)) {
            // The speed of -1400 marks the debris, as the frames are drawn and cannot be asked for
            // beforehand.
            if (value(*e, kEffectsMoveSpeed) == -1400) debris.push_back(e);
        }
        ASSERT_EQ(debris.size(), 4u);
        for (std::size_t i = 0; i < debris.size(); ++i) {
            // Each piece takes four draws in turn: place, frame, gravity and way. In the harder
            // mode two draws lie before them, so the third piece begins at 2 + 4 * 2 = 10.
            const std::size_t k = first + 4 * i;
            EXPECT_EQ(debris[i]->exact_x, 1000 - 96 + d[k]) << i;
            EXPECT_EQ(debris[i]->exact_y, 500) << i;
            EXPECT_EQ(debris[i]->layer->index, kLayerSprites) << i;
            EXPECT_EQ(debris[i]->get_frame(), 10 + d[k + 1]) << i;
            EXPECT_EQ(value(*debris[i], kEffectsGravity), -200 - d[k + 2]) << i;
            EXPECT_EQ(value(*debris[i], kEffectsMoveDir), d[k + 3] - 500) << i;
        }
        next_tick();
    }
}

// While the blade is held, sparks run at its feet: frame 57 at r(160)
// from 80 left of the anchor (79 right at the top of the draw).
TEST_F(SecondAttackerTest, TheHeldBladesSparksReachTheTopOfTheirDraw) {
    enter(kAttackerSlashdown, 50);
    picture->set_animation("Eye Slashdown");
    // Frame 5 is the one on which the blade is held; the sparks run in that stretch, well before
    // the strike.
    show(5);
    frames.frame_time += 1;  // the sparks' timer is due
    // With the wisps stopped by this animation, the spark's place is the first draw of the tick
    // and can be seeded directly.
    random_seed = level_frame::seed_for({{160, 159}});
    run_second_attacker(frames);
    std::vector<Sprite*> sparks;
    for (Sprite* e : made(kEffectsList)) {
        if (e->get_frame() == 57) sparks.push_back(e);
    }
    ASSERT_EQ(sparks.size(), 1u);
    // 1000 - 80 + 159 = 1079, the last pixel the draw can reach on the right.
    EXPECT_EQ(sparks[0]->exact_x, 1000 - 80 + 159);
    EXPECT_EQ(sparks[0]->exact_y, 500);
    EXPECT_EQ(sparks[0]->layer->index, kLayerSprites);
    // 80 wide and a fifth of an effect high, pale (filter 16621823),
    // shrinking by 400.
    EXPECT_EQ(value(*sparks[0], kEffectsFixWidth), 80);
    EXPECT_FLOAT_EQ(sparks[0]->get_scaled_height(), 0.2f * object_type(kEffectsList).height);
    EXPECT_EQ((std::vector<int>{sparks[0]->blend_color.r, sparks[0]->blend_color.g, sparks[0]->blend_color.b}),
              (std::vector<int>{255, 160, 253}));
    EXPECT_EQ(value(*sparks[0], kEffectsResize), -400);
}

// The flip's swing on frame 1, from the clock's 40, throws two blades from
// 40 above the anchor at the angle drawn that tick, r(360), and opposite.
TEST_F(SecondAttackerTest, TheFlipsSwingThrowsTwoBladesAtTheAngleDrawnThatTick) {
    for (int angle : {359, 90}) {
        // From clock 40 on the swing may come, and 45 lies just past that. The animation "Eye
        // Flip" also stops the wisps, so the angle is the first draw.
        enter(kAttackerFlip, 45);
        w.set(kCreatureSilverAdd2, 0);
        picture->set_animation("Eye Flip");
        show(2);  // off frame 1 first, so that the swing comes again
        tick();
        // The tick above moved the clock on, so it is set back before frame 1 is shown anew.
        w.set(kCreatureSilverAdd, 45);
        show(1);
        random_seed = level_frame::seed_for({{360, angle}});
        run_second_attacker(frames);
        std::vector<Sprite*> blades;
        for (Sprite* e : made(kEffectsList)) {
            if (e->is_animation("Default2") && e->get_frame() == 39) blades.push_back(e);
        }
        ASSERT_EQ(blades.size(), 2u) << angle;
        for (std::size_t i = 0; i < blades.size(); ++i) {
            EXPECT_EQ(blades[i]->exact_x, 1000) << angle;
            EXPECT_EQ(blades[i]->exact_y, static_cast<int>(anchor->exact_y - 40)) << angle << " to the pixel";
            EXPECT_EQ(blades[i]->layer->index, kLayerSprites) << angle;
            // The first blade has the drawn angle and the second half a turn more: 359 gives 359
            // and 539, which is 179 after the remainder.
            EXPECT_EQ(std::fmod(blades[i]->get_angle(), 360.0), std::fmod(angle + 180.0 * static_cast<double>(i), 360.0))
                << angle << " " << i;
            // Pale (filter 16621823), 0.8 of an effect, fading from 200 by
            // 600, growing by 120 and spinning by 1000.
            EXPECT_FLOAT_EQ(blades[i]->get_scaled_width(), 0.8f * object_type(kEffectsList).width);
            EXPECT_FLOAT_EQ(blades[i]->get_scaled_height(), 0.8f * object_type(kEffectsList).height);
            EXPECT_EQ((std::vector<int>{blades[i]->blend_color.r, blades[i]->blend_color.g, blades[i]->blend_color.b}),
                      (std::vector<int>{255, 160, 253}));
            EXPECT_EQ((std::vector<double>{value(*blades[i], kEffectsOpacity), value(*blades[i], kEffectsSubOpacity),
                                           value(*blades[i], kEffectsResize), value(*blades[i], kEffectsAngle),
                                           value(*blades[i], kEffectsType)}),
                      (std::vector<double>{200, 600, 120, 1000, -52}));
        }
        next_tick();
    }
}

// ---------------------------------------------------------------------------
// The orb.

class AttackerOrbTest : public SecondAttackerTest {
protected:
    // Runs after the fight has been set up by the base class. It adds an orb as it is in the
    // middle of the charge: 80 left of the anchor and 56 above it, on the side the player is on,
    // still growing from 0.2 and closed to strikes by a countdown of 10.
    AttackerOrbTest() {
        orb = make(kEffectsList, 920, 444, kLayerFront);
        set_value(*orb, kEffectsType, kAttackerOrbEffect);
        set_value(*orb, kEffectsVariable, 0.2);
        set_value(*orb, kEffectsVariable9, 10);
        enter(kAttackerOrb, 100);
        // Part 10 alive, so that a stumble stays a stumble.
        set_value(*npc(kCreaturePart10Npc), kNpcHealth, 100);
    }
    // Puts the orb into flight to the right, fully grown and open to strikes. The fourth variable
    // marks it as thrown, the sixth counts the strikes, the seventh is 1 while it flies back to
    // the attacker and the ninth is the countdown that closes it.
    void thrown(double strikes, double returning) {
        set_value(*orb, kEffectsVariable, 1);
        set_value(*orb, kEffectsVariable4, 1);
        set_value(*orb, kEffectsMoveSpeed, 1000);
        set_value(*orb, kEffectsMoveDir, 0);
        set_value(*orb, kEffectsVariable6, strikes);
        set_value(*orb, kEffectsVariable7, returning);
        set_value(*orb, kEffectsVariable9, 0);
    }
    Sprite* orb = nullptr;
};

TEST_F(AttackerOrbTest, TheOrbIsHeldOnThePlayersSideAndThrownTheWayTheAttackerFaces) {
    // After the wisp's three draws, the orb's red puff at the tops of its
    // two: r(80) up and r(80) left from 40 below and right of the orb.
    random_seed = level_frame::seed_for(level_frame::draws_after(3, {{80, 79}, {80, 79}}));
    run_second_attacker(frames);
    EXPECT_EQ(orb->exact_x, 1000 - 80);
    std::vector<Sprite*> puffs;
    for (Sprite* e : made(kEffectsList)) {
        if (e->is_animation("Red Puff")) puffs.push_back(e);
    }
    ASSERT_EQ(puffs.size(), 1u);
    // 920 + 40 - 79 = 881, and 444 + 40 - 79 = 405 for the height.
    EXPECT_EQ(puffs[0]->exact_x, 1000 - 80 + 40 - 79);
    EXPECT_EQ(puffs[0]->exact_y, 444 + 40 - 79);
    EXPECT_EQ(puffs[0]->layer->index, kLayerSprites);
    player->set_x(1500);
    run_second_attacker(frames);
    EXPECT_EQ(orb->exact_x, 1000 + 80) << "it jumps to the other side with the player";
    EXPECT_EQ(global(frames, kGlobalScratch7), 1);
    // The throw: sounds 80 at 1.0 and 63 at 0.6, both -8 dB, and a shake of 10.
    level_frame::TestSoundBank bank;
    bank.hear(frames, {63, 80});
    for (double side : {1500.0, 500.0}) {
        player->set_x(side);
        // The same orb is used for both sides, so it is marked as held again before each throw.
        set_value(*orb, kEffectsVariable4, 0);
        w.set(kCreatureSilverAdd, 235);
        level_frame::TestSoundBank::reset_channels();
        // The shake is put to 0 first, so the 10 read below comes from this throw.
        shake_camera(frames, 0);
        run_second_attacker(frames);
        EXPECT_EQ(level_frame::TestSoundBank::heard(), (level_frame::Sounds{{80, 1.0, -8}, {63, 0.6, -8}}));
        const double at_anchor = sound_pan(frames, anchor->exact_x);
        EXPECT_EQ(level_frame::TestSoundBank::pans(), (std::vector<double>{at_anchor, at_anchor})) << "heard from the anchor";
        EXPECT_EQ(value(camera(frames), kScrollShake), 10);
        EXPECT_EQ(value(*orb, kEffectsVariable4), 1);
        EXPECT_EQ(value(*orb, kEffectsMoveSpeed), 1000);
        // A throw to the right has the way 0 and one to the left 180. The orb has no way of its
        // own before that; the facing at the moment of the throw decides it.
        EXPECT_EQ(value(*orb, kEffectsMoveDir), side > 1000 ? 0 : 180);
        EXPECT_TRUE(picture->is_animation("Eye Slashaway"));
        // A pale flash (filter 16621823) on the orb: frame 7 at 0.4 of an
        // effect, fading from 200 by 600 and growing by 800.
        std::vector<Sprite*> flashes;
        for (Sprite* e : made(kEffectsList)) {
            if (value(*e, kEffectsResize) == 800) flashes.push_back(e);
        }
        ASSERT_EQ(flashes.size(), 1u);
        const Sprite& flash = *flashes[0];
        EXPECT_EQ(flash.exact_x, orb->exact_x);
        EXPECT_EQ(flash.exact_y, orb->exact_y);
        EXPECT_EQ(flash.layer->index, kLayerSprites);
        EXPECT_EQ(flash.get_frame(), 7);
        EXPECT_FLOAT_EQ(flash.get_scaled_width(), 0.4f * object_type(kEffectsList).width);
        EXPECT_FLOAT_EQ(flash.get_scaled_height(), 0.4f * object_type(kEffectsList).height);
        EXPECT_EQ((std::vector<int>{flash.blend_color.r, flash.blend_color.g, flash.blend_color.b}),
                  (std::vector<int>{255, 160, 253}));
        EXPECT_EQ((std::vector<double>{value(flash, kEffectsOpacity), value(flash, kEffectsSubOpacity),
                                       value(flash, kEffectsResize)}),
                  (std::vector<double>{200, 600, 800}));
        next_tick();
    }
    // From the clock's 180 an orb within 50 of the player's middle hits him
    // for 20.
    for (const double dx : {50.0, 51.0}) {
        enter(kAttackerOrb, 200);
        set_value(*orb, kEffectsVariable4, 1);
        set_value(*orb, kEffectsVariable9, 10);
        orb->set_position(player->exact_x + dx, player_centre_y(frames));
        run_second_attacker(frames);
        const std::vector<Sprite*> boxes = made_randoms(kHitBoxType);
        ASSERT_EQ(boxes.size(), dx <= 50 ? 1u : 0u) << dx;
        if (!boxes.empty()) {
            EXPECT_EQ(value(*boxes[0], kRandomsValue2), 20);
        }
        next_tick();
    }
}

// At 50 the charge: a hum, the orb 80 ahead of the anchor and 56 up, its
// two rings 48 up, on Front.
TEST_F(AttackerOrbTest, TheChargeHumsAndMakesTheOrbAndItsRings) {
    level_frame::TestSoundBank bank;
    bank.hear(frames, {64});
    // The charge belongs to this one clock value, so the 100 set by the fixture is taken back to
    // 50.
    w.set(kCreatureSilverAdd, 50);
    run_second_attacker(frames);
    EXPECT_EQ(level_frame::TestSoundBank::heard(), (level_frame::Sounds{{64, 0.4, -5}}));
    EXPECT_EQ(level_frame::TestSoundBank::pans(), (std::vector<double>{sound_pan(frames, 1000)})) << "heard from the anchor";
    const std::vector<Sprite*> orbs = made_effects(kAttackerOrbEffect);
    const std::vector<Sprite*> rings = made_effects(kOrbRingEffect);
    // The one orb found is the new one: the checks below ask for its frame, size and spin, which
    // the fixture's orb was never given.
    ASSERT_EQ(orbs.size(), 1u);
    ASSERT_EQ(rings.size(), 2u);
    // Facing -1 this is 920, the place at which the held orb is kept as well.
    const double ahead = 1000 + 80 * value(*anchor, kDemoDirection);
    EXPECT_EQ(orbs[0]->exact_x, ahead);
    EXPECT_EQ(orbs[0]->exact_y, 500 - 56);
    EXPECT_EQ(orbs[0]->layer->index, kLayerFront);
    // Frame 12 at a fifth of an effect, spinning by 1000, its growth at a
    // fifth and its strike closed for 10.
    EXPECT_EQ(orbs[0]->get_frame(), 12);
    EXPECT_FLOAT_EQ(orbs[0]->get_scaled_width(), 0.2f * object_type(kEffectsList).width);
    EXPECT_FLOAT_EQ(orbs[0]->get_scaled_height(), 0.2f * object_type(kEffectsList).height);
    EXPECT_EQ((std::vector<double>{value(*orbs[0], kEffectsAngle), value(*orbs[0], kEffectsVariable),
                                   value(*orbs[0], kEffectsVariable9)}),
              (std::vector<double>{1000, 0.2, 10}));
    for (const Sprite* ring : rings) {
        EXPECT_EQ(ring->exact_x, ahead);
        EXPECT_EQ(ring->exact_y, 500 - 48);
        EXPECT_EQ(ring->layer->index, kLayerFront);
        EXPECT_TRUE(ring->is_animation("Default2"));
        EXPECT_EQ(ring->get_frame(), 32);
        EXPECT_FLOAT_EQ(ring->get_scaled_width(), 0.2f * object_type(kEffectsList).width);
        EXPECT_FLOAT_EQ(ring->get_scaled_height(), 0.2f * object_type(kEffectsList).height);
        EXPECT_EQ(value(*ring, kEffectsAngle), 1000);
    }
    EXPECT_EQ(rings[1]->get_angle(), 180) << "the second ring turned";
}

TEST_F(AttackerOrbTest, APlayersStrikeSendsTheOrbBackAndClosesTheStrikeUntilItsCountdownRan) {
    thrown(0, 0);
    orb->set_x(500);
    w.set(kCreatureSilverAdd, 250);
    Sprite* wrench = make(kRandomsList, 500, 444);
    // The kind of attack is stored in this value, and the orb looks at it: further down the same
    // object, marked as a bomb, no longer strikes.
    set_value(*wrench, kRandomsValue6, kWrenchSwing);
    ASSERT_TRUE(wrench->overlaps(*orb));
    level_frame::TestSoundBank bank;
    bank.hear(frames, {63});
    run_second_attacker(frames);
    EXPECT_EQ(level_frame::TestSoundBank::heard(), (level_frame::Sounds{{63, 0.6, -5}})) << "the strike rings";
    EXPECT_EQ(level_frame::TestSoundBank::pans(), (std::vector<double>{sound_pan(frames, 500)})) << "heard from the orb";
    EXPECT_EQ(value(*orb, kEffectsVariable7), 1);
    EXPECT_EQ(value(*orb, kEffectsVariable6), 1);
    // The strike takes half a turn off the way, so 0 becomes -180 and not 180. The two mean the
    // same direction, but the check compares the number.
    EXPECT_EQ(value(*orb, kEffectsMoveDir), -180);
    // The strike closed it for 10, and the same tick has already taken 1 off.
    EXPECT_DOUBLE_EQ(value(*orb, kEffectsVariable9), 9) << "counting down as it flies";
    // Sent out again, it cannot be struck until the countdown has run.
    set_value(*orb, kEffectsVariable7, 0);
    run_second_attacker(frames);
    EXPECT_EQ(value(*orb, kEffectsVariable6), 1);
    // Opened by hand instead of waiting the ticks out; the wrench has not moved, so the next run
    // strikes at once.
    set_value(*orb, kEffectsVariable9, 0);
    run_second_attacker(frames);
    EXPECT_EQ(value(*orb, kEffectsVariable6), 2);
    set_value(*wrench, kRandomsValue6, kBombAttack);
    set_value(*orb, kEffectsVariable7, 0);
    // Orb and countdown are both open here, which leaves the kind of attack as the only thing that
    // can keep the strike from counting.
    set_value(*orb, kEffectsVariable9, 0);
    run_second_attacker(frames);
    EXPECT_EQ(value(*orb, kEffectsVariable6), 2) << "only the wrench strikes it";
}

TEST_F(AttackerOrbTest, TheAttackerBatsAReturningOrbAndOnlyTheFifthStrikeNearItsMiddleOverloadsIt) {
    // Half of 200 reaches 100 to each side, so an orb 60 off the middle still overlaps the anchor.
    // Without this the rows at 60 could not tell the middle from the edge.
    set_width(*anchor, 200);
    struct Case {
        double strikes;
        double dx;
        bool batted;
        bool overloaded;
    } cases[] = {{1, 60, true, false}, {3, 0, true, false}, {5, 60, false, false}, {5, 40, false, true}};
    // A bat sounds 80 at 1.0, -6 dB and 63 at 0.6, -5 dB; the overload
    // is the stumble's start.
    level_frame::TestSoundBank bank;
    bank.hear(frames, {63, 78, 80});
    for (const Case& c : cases) {
        enter(kAttackerOrb, 290);
        thrown(c.strikes, 1);
        // An overload leaves 200 behind, so the health is filled up for each row.
        set_value(*attacker, kNpcHealth, 1300);
        orb->set_position(anchor->exact_x + c.dx, anchor->exact_y + 5);
        ASSERT_TRUE(orb->overlaps(*anchor));
        level_frame::TestSoundBank::reset_channels();
        run_second_attacker(frames);
        const level_frame::Sounds batted{{80, 1.0, -6}, {63, 0.6, -5}};
        const level_frame::Sounds stumbled{{78, 0.9, -5}, {63, 0.9, -8}};
        EXPECT_EQ(level_frame::TestSoundBank::heard(),
                  c.batted ? batted : (c.overloaded ? stumbled : level_frame::Sounds{}))
            << c.strikes << " " << c.dx;
        EXPECT_EQ(value(*orb, kEffectsVariable7), c.batted ? 0 : 1) << c.strikes << " " << c.dx;
        if (c.batted) {
            EXPECT_EQ(level_frame::TestSoundBank::pans(),
                      (std::vector<double>{sound_pan(frames, anchor->exact_x), sound_pan(frames, anchor->exact_x + c.dx)}))
                << "the bat from the anchor, the ring from the orb";
            EXPECT_EQ(clock(), 240) << "the bat sets the clock back";
            EXPECT_EQ(value(*orb, kEffectsVariable6), c.strikes + 1);
            // thrown gave it 1000, so a bat sends it off 200 faster than it came.
            EXPECT_DOUBLE_EQ(value(*orb, kEffectsMoveSpeed), 1200);
        }
        EXPECT_EQ(state() == kAttackerStumble, c.overloaded) << "the overload's 999 starts the stumble";
        // 1300 - 999 = 301 lies inside the stumble's band, and the start of the stumble then sets
        // the health to 200.
        EXPECT_EQ(value(*attacker, kNpcHealth), c.overloaded ? 200 : 1300);
        next_tick();
    }
}

// ---------------------------------------------------------------------------
// The stumble and the defeat.

// Its start flashes the view and shakes it (20) with sounds 78 at 0.9,
// -5 dB and 63 at 0.9, -8 dB.
TEST_F(SecondAttackerTest, TheStumbleStartsOnlyInsideItsBandAndCancelsTheAttack) {
    level_frame::TestSoundBank bank;
    bank.hear(frames, {63, 78});
    // With health left in part 10 the stumble is not turned into the defeat, so its first tick can
    // be read.
    Sprite* part10 = npc(kCreaturePart10Npc);
    set_value(*part10, kNpcHealth, 100);
    // The next attack's countdown, 25 + r(100), drawn by the start when
    // the wisps draw nothing before it: its top and its bottom.
    struct Case {
        double health;
        bool starts;
        int countdown_draw;
    } cases[] = {{200, false, 0}, {200.5, true, 99}, {1000, true, 0}, {1000.5, false, 0}};
    for (const Case& c : cases) {
        enter(kAttackerOrb, 100);
        // The ring stands for what a broken-off orb attack leaves behind: it has to go with the
        // start of the stumble and to stay otherwise.
        Sprite* ring = make(kEffectsList, 0, 0);
        set_value(*ring, kEffectsType, kOrbRingEffect);
        set_value(*attacker, kNpcHealth, c.health);
        // So far below 0 that one tick's worth cannot make a wisp due; the countdown is then the
        // first draw, as the seed needs.
        w.set(kCreatureSilverDrops, -10);
        level_frame::TestSoundBank::reset_channels();
        shake_camera(frames, 0);
        random_seed = level_frame::seed_for({{100, c.countdown_draw}});
        run_second_attacker(frames);
        EXPECT_EQ(state() == kAttackerStumble, c.starts) << c.health;
        EXPECT_EQ(level_frame::TestSoundBank::heard(),
                  (c.starts ? level_frame::Sounds{{78, 0.9, -5}, {63, 0.9, -8}} : level_frame::Sounds{}));
        // One pan of 0 for each sound heard: two when the stumble starts and an empty list when it
        // does not.
        EXPECT_EQ(level_frame::TestSoundBank::pans(), std::vector<double>(c.starts ? 2 : 0, 0.0)) << "not panned";
        EXPECT_EQ(value(camera(frames), kScrollShake), c.starts ? 20 : 0);
        EXPECT_EQ(is_destroyed(*ring), c.starts);
        if (c.starts) {
            EXPECT_EQ(value(*attacker, kNpcHealth), 200);
            EXPECT_EQ(value(*attacker, kNpcSeeMe), 0);
            EXPECT_EQ(clock(), 0) << "the attack's clock is reset";
            EXPECT_EQ(w.number(kCreatureSilverAttack), 25 + c.countdown_draw);
            EXPECT_EQ(w.number(kCreatureSilverDirLock), 1);
            EXPECT_TRUE(picture->is_animation("Eye Stumble"));
            expect_one_view_flash(127, 50, 100);
        }
        // In the rows where no stumble started the ring is still there and would be found by the
        // next row.
        ring->destroy();
        next_tick();
    }
}

// The snap sounds 63 at 1.4, -1 dB and 0.5, -4 dB; the landing 13 at 0.8,
// +2 dB; each shakes the view (5).
TEST_F(SecondAttackerTest, TheStumbleSnapsTheTendonOnceAndLands) {
    level_frame::TestSoundBank bank;
    bank.hear(frames, {13, 63});
    Sprite* part10 = npc(kCreaturePart10Npc);
    set_value(*part10, kNpcHealth, 100);
    enter(kAttackerStumble);
    // This key says that the tendon is whole. The snap needs it at 1 together with frame 8, and
    // puts it to 0.
    w.set(kCreatureTendon, 1);
    picture->set_animation("Eye Stumble");
    // 50 above its line at 500, so that the fall can be seen in the same tick.
    anchor->set_y(450);
    show(8);
    run_second_attacker(frames);
    EXPECT_EQ(level_frame::TestSoundBank::heard(), (level_frame::Sounds{{63, 1.4, -1}, {63, 0.5, -4}}));
    EXPECT_EQ(level_frame::TestSoundBank::pans(), (std::vector<double>{0, 0})) << "not panned";
    EXPECT_EQ(value(camera(frames), kScrollShake), 5);
    EXPECT_EQ(w.number(kCreatureTendon), 0);
    EXPECT_EQ(global(frames, kGlobalSlowMotion), 30);
    // The counter is raised before each spark uses it, so the ways run 36, 72 and so on up to 360,
    // and the last one is left in the global.
    EXPECT_EQ(global(frames, kGlobalCounter), 360) << "ten sparks, 36 degrees apart";
    expect_snap_flash();
    std::vector<Sprite*> sparks;
    for (Sprite* e : made(kEffectsList)) {
        if (value(*e, kEffectsType) == 1) sparks.push_back(e);
    }
    ASSERT_EQ(sparks.size(), 10u);
    for (std::size_t i = 0; i < sparks.size(); ++i) {
        EXPECT_EQ(value(*sparks[i], kEffectsMoveDir), 36 * static_cast<double>(i + 1)) << i;
        EXPECT_EQ(value(*sparks[i], kEffectsX), 1000) << i;
        EXPECT_NEAR(value(*sparks[i], kEffectsY), anchor->exact_y - 128, 0.01) << i;
        EXPECT_EQ(sparks[i]->layer->index, kLayerSprites) << i << " moved behind the player, on his layer";
        EXPECT_EQ((std::vector<int>{sparks[i]->blend_color.r, sparks[i]->blend_color.g, sparks[i]->blend_color.b}),
                  (std::vector<int>{14, 198, 254}))
            << i;
    }
    // 800 / 60 is 13.33 a tick, so the anchor is at 463.33 and still on its way down.
    EXPECT_NEAR(anchor->exact_y, 450 + 800 * level_frame::kTick, 1e-9) << "falling to its line";
    next_tick();
    // Frame 14 is the landing. The sounds and the shake are cleared first, since the snap has left
    // a shake of 5 too and would hide a missing one.
    show(14);
    level_frame::TestSoundBank::reset_channels();
    shake_camera(frames, 0);
    // The landing's three puffs of smoke rise at 100 + r(150): the first
    // at the top of its draw.
    const std::vector<int> speeds{150, 150, 150};
    const std::vector<int> drawn =
        level_frame::replayed_draws(level_frame::seed_for({{150, 149}}), speeds, {{150, 149}});
    run_second_attacker(frames);
    std::vector<Sprite*> smoke;
    for (Sprite* e : made(kEffectsList)) {
        if (e->is_animation("Smoke 2")) smoke.push_back(e);
    }
    ASSERT_EQ(smoke.size(), 3u);
    for (std::size_t i = 0; i < smoke.size(); ++i) {
        // One puff on either side and one in the middle: 952, 1000 and 1048 for an anchor at 1000.
        EXPECT_EQ(smoke[i]->exact_x, anchor->exact_x - 48 + 48 * static_cast<double>(i)) << i;
        EXPECT_EQ(smoke[i]->exact_y, static_cast<int>(anchor->exact_y)) << i << " to the pixel";
        EXPECT_EQ(smoke[i]->layer->index, kLayerBack) << i;
        EXPECT_EQ(value(*smoke[i], kEffectsMoveSpeed), 100 + drawn[i]) << i;
        EXPECT_EQ(value(*smoke[i], kEffectsMoveDir), -90) << i;
    }
    EXPECT_EQ(level_frame::TestSoundBank::heard(), (level_frame::Sounds{{13, 0.8, 2}}));
    EXPECT_EQ(level_frame::TestSoundBank::pans(), (std::vector<double>{0})) << "not panned";
    EXPECT_EQ(value(camera(frames), kScrollShake), 5);
    // The landing jumps the clock to 200 and the tick adds its 1, as in the slash-down.
    EXPECT_EQ(clock(), 201) << "landed, the clock runs";
    EXPECT_EQ(global(frames, kGlobalCounter), 96) << "three puffs of smoke, 48 apart";
    next_tick();
    // Tendon and frame are again as the snap wants them, so only the clock, now past the landing,
    // can hold it back.
    w.set(kCreatureTendon, 1);
    show(8);
    run_second_attacker(frames);
    EXPECT_EQ(w.number(kCreatureTendon), 1) << "no second snap after the landing";
}

// Part 10 swings out from clock 240: it reaches toward 288 at twice the
// tick's share, its phase runs at 300 a second and is kept below 360, it
// hangs at 90 + R sin P with its picture turned by R sin(P - 90), its swing
// dies away by R a second, it sprays and can be hit; the body shakes from
// 230. Its tint counter blushes it from 21 and cycles at 24. From 550 it is
// drawn back at 400 a second and can no longer be hit.
TEST_F(SecondAttackerTest, Part10SwingsOutSpraysAndIsDrawnBack) {
    level_frame::TestSoundBank bank;
    bank.hear(frames, {28, 80});
    set_value(*npc(kCreaturePart10Npc), kNpcHealth, 100);
    Sprite* body = part(kCreatureBody, 900, 300);
    Sprite* swinging = part(kCreaturePart10, 900, 400);
    // 358 is just short of a full turn, so this tick's 5 degrees carry the phase to 363 and show
    // that it is brought back to 3.
    set_value(*swinging, kCreatureSwingPhase, 358);
    set_value(*swinging, kCreatureSwingAmplitude, 90);
    enter(kAttackerStumble, 245);
    // 0 means that part 10 is out and swinging, 1 that it is being drawn back and 2 that the
    // attacker gets up.
    w.set(kCreatureSilverAdd2, 0);
    w.set(kCreatureHurtable, 0);
    w.set(kCreatureTendon, 0);
    run_second_attacker(frames);
    const double t = level_frame::kTick;
    const double phase = 358 + 300 * t;
    EXPECT_DOUBLE_EQ(value(*body, kCreatureGaitPhase), 360 * t);
    // The reach closes twice the remaining gap a second: 288 * 2 / 60 = 9.6 from a start of 0.
    EXPECT_DOUBLE_EQ(value(*swinging, kCreatureHangDistance), 288 * 2 * t);
    // Angle and picture use the amplitude from before this tick's decay, the full 90, and the
    // phase from after its step. Only then does the amplitude fall, by 90 / 60 = 1.5, to 88.5.
    EXPECT_NEAR(value(*swinging, kCreatureHangAngle), 90 + 90 * sin_degrees(phase), 1e-9);
    EXPECT_NEAR(value(*swinging, kCreatureAngle), 90 * sin_degrees(phase - 90), 1e-9);
    EXPECT_NEAR(value(*swinging, kCreatureSwingPhase), phase - 360, 1e-9) << "kept below 360";
    EXPECT_NEAR(value(*swinging, kCreatureSwingAmplitude), 90 - 90 * t, 1e-9);
    EXPECT_EQ(w.number(kCreatureHurtable), 1);
    EXPECT_EQ(w.number(kCreatureTendon), 1);
    // A spray costs 5 of this counter, which gains 1 a tick, so one comes for every five ticks.
    EXPECT_EQ(value(*swinging, kCreatureSprayCounter), 1 - 5) << "one tick's worth, then one spray";
    EXPECT_EQ(value(*swinging, kCreatureTintCounter), 1);
    EXPECT_EQ(made_effects(kSpeckEffect).size(), 1u) << "the spray's speck";
    EXPECT_EQ(clock(), 246);
    EXPECT_EQ(level_frame::TestSoundBank::heard(), (level_frame::Sounds{{80, 0.4, 0}})) << "the swing's whoosh";
    EXPECT_EQ(level_frame::TestSoundBank::pans(), (std::vector<double>{0})) << "not panned";

    next_tick();
    // One tick brings it to 24.5: past 21, so the part blushes, and past 24, so 24 are taken off
    // and the half is kept for the next round.
    set_value(*swinging, kCreatureTintCounter, 23.5);
    run_second_attacker(frames);
    EXPECT_EQ(value(*swinging, kCreatureTintCounter), 24.5 - 24);
    EXPECT_EQ(swinging->blend_color.r, 255);
    EXPECT_EQ(swinging->blend_color.g, 160) << "blushing";
    EXPECT_EQ(swinging->blend_color.b, 253);

    next_tick();
    w.set(kCreatureSilverAdd, 550);
    set_value(*swinging, kCreatureHangDistance, 100);
    run_second_attacker(frames);
    EXPECT_EQ(w.number(kCreatureHurtable), 0);
    EXPECT_EQ(w.number(kCreatureSilverAdd2), 1) << "drawn back";
    // In the tick in which the drawing back starts both movements act: 188 * 2 / 60 = 6.27 outward
    // and 6.67 back, which makes 99.6.
    EXPECT_NEAR(value(*swinging, kCreatureHangDistance), 100 + (288 - 100) * 2 * t - 400 * t, 1e-9);
    EXPECT_EQ(swinging->blend_color.g, 255) << "white again";
    next_tick();
    const double held_phase = value(*swinging, kCreatureSwingPhase);
    run_second_attacker(frames);
    EXPECT_EQ(value(*swinging, kCreatureSwingPhase), held_phase) << "no swing once drawn back";
    // From the next tick on the reach outward is gone. Only a second share of 400 a second has
    // been taken off, so the first tick's 6.27 still stands in the sum.
    EXPECT_NEAR(value(*swinging, kCreatureHangDistance), 100 + (288 - 100) * 2 * t - 800 * t, 1e-9);

    // At 580 it gets up, with a squelch.
    next_tick();
    w.set(kCreatureSilverAdd, 580);
    level_frame::TestSoundBank::reset_channels();
    run_second_attacker(frames);
    EXPECT_EQ(w.number(kCreatureSilverAdd2), 2) << "getting up";
    EXPECT_EQ(level_frame::TestSoundBank::heard(), (level_frame::Sounds{{28, 0.5, 0}}));
    EXPECT_EQ(level_frame::TestSoundBank::pans(), (std::vector<double>{0})) << "not panned";
}

// Past 450, with part 10 out, one tick sprays a shadow and a speck off
// part 10, throws a jet of gore from its action point with the squelch on
// channel 45, and splats the picture. Each row's seed takes the draws it
// names to their tops; every placement is read from the draws the seed
// gives.
TEST_F(SecondAttackerTest, Part10sSprayGoreJetAndSplatsReachTheTopsOfTheirDraws) {
    level_frame::TestSoundBank bank;
    bank.hear(frames, {28});
    set_value(*npc(kCreaturePart10Npc), kNpcHealth, 100);
    Sprite* swinging = part(kCreaturePart10, 900, 400);
    // The splat's place is drawn over twice the picture's width, so that it can fall anywhere from
    // one width left of the picture's point to just short of one width right of it.
    const int w2 = 2 * picture->get_image_width();
    // The tick's draws in turn: the shadow's up and across, the speck's up
    // and across and its own look (frame, angle, flip), the jet's gravity,
    // angle, spin, down, across and pitch, the splat's down and across.
    enum { kShadowUp, kShadowAcross, kSpeckUp, kSpeckAcross, kGravity = 7, kAngle, kSpin, kJetDown, kJetAcross, kPitch,
           kSplatDown, kSplatAcross };
    const std::vector<int> ranges{128, 128, 64, 64, 3, 360, 2, 200, 360, 400, 12, 12, 501, 12, w2};
    // Each row pins one to three of the fifteen draws; taken together the rows bring each draw
    // that has a name to its top once.
    const std::vector<int> tops[] = {{kShadowUp, kShadowAcross}, {kSpeckUp, kSpeckAcross}, {kGravity, kAngle},
                                     {kSpin, kJetDown, kJetAcross}, {kPitch, kSplatDown}, {kSplatAcross}};
    for (const std::vector<int>& row : tops) {
        SCOPED_TRACE(row.front());
        level_frame::Draws pinned;
        // Each draw starts out free with its range noted, and only those named by the row are then
        // fixed, at one less than the range. The places in pinned and in ranges must stay the
        // same.
        for (int n : ranges) pinned.push_back({n, level_frame::kAnyDraw});
        for (int i : row) pinned[static_cast<std::size_t>(i)].second = ranges[static_cast<std::size_t>(i)] - 1;
        const std::vector<int> d = level_frame::replayed_draws(level_frame::seed_for(pinned), ranges, pinned);
        enter(kAttackerStumble, 460);
        w.set(kCreatureSilverAdd2, 0);
        // At 0 the next tick makes the spray due, whatever the row before has left in the counter.
        set_value(*swinging, kCreatureSprayCounter, 0);
        frames.frame_time += 1;  // the gore's and the splats' timers are due
        level_frame::TestSoundBank::reset_channels();
        // Part 10's place and its action point are taken before the run, as the expected places
        // are measured from them.
        const double x = swinging->exact_x;
        const double y = swinging->exact_y;
        const double jet_x = swinging->get_image_point_x(0);
        const double jet_y = swinging->get_image_point_y(0);
        run_second_attacker(frames);
        Sprite* shadow = nullptr;
        Sprite* gore = nullptr;
        Sprite* splat = nullptr;
        for (Sprite* e : made(kEffectsList)) {
            if (e->is_animation("Subtractive")) shadow = e;
            if (e->is_animation("Default2") && e->get_frame() == 63) gore = e;
            if (e->is_animation("Splat")) splat = e;
        }
        const std::vector<Sprite*> specks = made_effects(kSpeckEffect);
        ASSERT_TRUE(shadow != nullptr && gore != nullptr && splat != nullptr);
        ASSERT_EQ(specks.size(), 1u);
        // The draw is taken off half its range, so the shadow lies from 63 left of part 10 to 64
        // right of it. The speck does the same with 32 and the gore with 6.
        EXPECT_EQ(shadow->exact_x, x + 64 - d[kShadowAcross]);
        EXPECT_EQ(shadow->exact_y, y + 64 - d[kShadowUp]);
        EXPECT_EQ(shadow->layer->index, kLayerSubtractive);
        EXPECT_EQ(shadow->get_frame(), 1);
        EXPECT_FLOAT_EQ(shadow->get_scaled_width(), 0.4f * object_type(kEffectsList).width);
        EXPECT_FLOAT_EQ(shadow->get_scaled_height(), 0.4f * object_type(kEffectsList).height);
        EXPECT_EQ(value(*shadow, kEffectsResize), -700);
        EXPECT_EQ(specks[0]->exact_x, x + 32 - d[kSpeckAcross]);
        EXPECT_EQ(specks[0]->exact_y, y + 32 - d[kSpeckUp]);
        EXPECT_EQ(specks[0]->layer->index, kLayerBack);
        EXPECT_EQ(gore->exact_x, jet_x + 6 - d[kJetAcross]);
        EXPECT_EQ(gore->exact_y, jet_y + 6 - d[kJetDown]);
        EXPECT_EQ(gore->layer->index, kLayerBack);
        EXPECT_EQ(gore->get_angle(), d[kAngle]);
        EXPECT_EQ(value(*gore, kEffectsAngle), 400 + d[kSpin]);
        EXPECT_EQ(value(*gore, kEffectsGravity), 100 + d[kGravity]);
        EXPECT_EQ(value(*gore, kEffectsMoveSpeed), -800);
        EXPECT_EQ(value(*gore, kEffectsResize), -20);
        EXPECT_EQ(value(*gore, kEffectsDeath), 40);
        // The pitch runs from 0.5 to 1.0, as r(501) ends at 500. It is worked out in float to
        // match the value the sound was given.
        EXPECT_EQ(level_frame::TestSoundBank::heard(),
                  (level_frame::Sounds{{28, static_cast<float>(500 + d[kPitch]) / 1000.0f, -5}}));
        EXPECT_EQ(level_frame::TestSoundBank::channel_of(28), 44) << "channel 45, counted from 1";
        EXPECT_EQ(level_frame::TestSoundBank::pans(), (std::vector<double>{0})) << "not panned";
        EXPECT_EQ(splat->exact_x, picture->exact_x - w2 / 2 + d[kSplatAcross]);
        EXPECT_EQ(splat->exact_y, picture->exact_y - d[kSplatDown]);
        EXPECT_EQ(splat->layer->index, kLayerSprites);
        EXPECT_EQ((std::vector<int>{splat->blend_color.r, splat->blend_color.g, splat->blend_color.b}),
                  (std::vector<int>{14, 134, 254}))
            << "filter 16680462";
        next_tick();
    }
}

TEST_F(SecondAttackerTest, TheRecoveryRefillsTheHealthAboveTheBandAndNoHigherThanItsMaximum) {
    Sprite* part10 = npc(kCreaturePart10Npc);
    set_value(*part10, kNpcHealth, 100);
    enter(kAttackerStumble, 640);
    // Already getting up, so part 10 no longer swings, sprays or splashes and the burst is the
    // only thing in the randoms list.
    w.set(kCreatureSilverAdd2, 2);
    set_value(*attacker, kNpcHealth, 200);
    run_second_attacker(frames);
    // 1010 is just above the band that ends at 1000, so the refill cannot set off the next stumble
    // by itself.
    EXPECT_EQ(value(*attacker, kNpcHealth), 1010);
    // The refill moves the clock to 660, and the tick's 1 is added. Past that value it does not
    // come again, which the empty list of the next tick confirms.
    EXPECT_DOUBLE_EQ(clock(), 661);
    const std::vector<Sprite*> bursts = made(kRandomsList);
    ASSERT_EQ(bursts.size(), 1u) << "the refill's burst, once";
    EXPECT_EQ(bursts[0]->exact_x, picture->exact_x);
    EXPECT_EQ(bursts[0]->exact_y, picture->exact_y);
    EXPECT_EQ(bursts[0]->layer->index, kLayerFront);
    EXPECT_EQ(value(*bursts[0], kRandomsValue2), 16);
    EXPECT_EQ(value(*bursts[0], kRandomsValue3), 80);
    next_tick();
    run_second_attacker(frames);
    // 300 * 1.5 a second is 7.5 a tick, so the health reads 1017.5.
    EXPECT_DOUBLE_EQ(value(*attacker, kNpcHealth), 1010 + 300 * 1.5 * level_frame::kTick);
    EXPECT_TRUE(made(kRandomsList).empty());
    // One below the maximum: 7.5 more would give 1306.5, and the result has to stop at 1300.
    set_value(*attacker, kNpcHealth, 1299);
    run_second_attacker(frames);
    EXPECT_EQ(value(*attacker, kNpcHealth), 1300);
    // One tick on is 770.5, just past the end of the stumble at 770.
    w.set(kCreatureSilverAdd, 769.5);
    level_frame::TestSoundBank bank;
    bank.hear(frames, {63});
    run_second_attacker(frames);
    EXPECT_EQ(state(), kAttackerFollowing) << "the stumble's end";
    EXPECT_EQ(level_frame::TestSoundBank::heard(), (level_frame::Sounds{{63, 0.4, -4}})) << "the end's sound";
    EXPECT_EQ(level_frame::TestSoundBank::pans(), (std::vector<double>{0})) << "not panned";
    EXPECT_EQ(value(camera(frames), kScrollShake), 10);
    expect_one_view_flash(127, 30, 70);
    // The end flashes like the snap of the tendon did, at the same place above the anchor, so the
    // same helper checks it.
    expect_snap_flash();
    EXPECT_EQ(value(*attacker, kNpcSeeMe), 1);
    EXPECT_EQ(string(*attacker, kNpcStrWeaknesses), "1,1,1,1,1,1,1,0,1,1,1");
}

TEST_F(SecondAttackerTest, WithoutPart10sHealthTheStumbleEndsInTheDefeatAtOnce) {
    struct Case {
        bool part10;
        double health;
        double after;
    } cases[] = {{false, 0, kAttackerDefeat}, {true, 0, kAttackerDefeat}, {true, 5, kAttackerStumble}};
    for (const Case& c : cases) {
        Sprite* part10 = c.part10 ? npc(kCreaturePart10Npc) : nullptr;
        if (part10 != nullptr) set_value(*part10, kNpcHealth, c.health);
        enter(kAttackerStumble, 300);
        // A value other than 0, so that the reset by the defeat can be seen.
        w.set(kCreatureSilverDrops, 4);
        run_second_attacker(frames);
        EXPECT_EQ(state(), c.after) << c.part10 << " " << c.health;
        if (c.after == kAttackerDefeat) {
            EXPECT_EQ(clock(), 0);
            EXPECT_EQ(w.number(kCreatureSilverDrops), 0);
        }
        if (part10 != nullptr) part10->destroy();
        next_tick();
    }
}

TEST_F(SecondAttackerTest, TheDefeatNeedsPart10AndHandsTheFightToTheFrenzyWithTheCaveLit) {
    picture->set_animation("Eye Stumble");
    enter(kAttackerDefeat);
    // Several ticks, to show that the clock waits at 0 and does not merely start late; the fight
    // also stays in its first phase, with the stumble's picture held on frame 17.
    for (int i = 0; i < 3; ++i) tick();
    EXPECT_EQ(clock(), 0) << "no part 10, no start";
    EXPECT_EQ(w.number(kCreatureActive), 100);
    EXPECT_EQ(picture->get_frame(), 17);

    Sprite* part10 = part(kCreaturePart10, 1500, 300);
    // Fully out at 288, so that the check at the end can see it drawn in.
    set_value(*part10, kCreatureHangDistance, 288);
    Sprite* light = make(kEffectsList, 1920, 528);
    set_value(*light, kEffectsType, kLightEffect);
    set_value(*light, kEffectsOpacity, 50);
    Sprite* dark = make(kEffectsList, 0, 0);
    // It starts hidden and must be shown by the time the fight is handed over.
    set_value(*dark, kEffectsType, kDarkCaveEffect);
    dark->set_visible(false);
    Sprite* hanging = make(kObject162List, 0, 100);
    set_value(*hanging, kObject162Kind, kKindPart);
    level_frame::TestSoundBank bank;
    bank.hear(frames, {63, 78});
    run_second_attacker(frames);
    // The phase changes in the very tick in which part 10 is found; the frenzy follows only at the
    // end of the defeat.
    EXPECT_EQ(w.number(kCreatureActive), kCreatureAttackerPhase);
    EXPECT_EQ(level_frame::TestSoundBank::heard(), (level_frame::Sounds{{78, 0.8, -5}, {63, 0.8, -6}})) << "the start";
    EXPECT_EQ(level_frame::TestSoundBank::pans(), (std::vector<double>{0, 0})) << "not panned";
    // The helper's result is tested before use, so a missing flash is reported by the helper and
    // the colour is then not read.
    if (const Sprite* flash = expect_one_view_flash(63, 25, 50)) {
        EXPECT_EQ(flash->blend_color, (Color{255, 0, 0, 63})) << "filtered to red";
    }
    std::vector<Sprite*> part_flashes;
    for (Sprite* e : made(kEffectsList)) {
        if (value(*e, kEffectsResize) == 700) part_flashes.push_back(e);
    }
    ASSERT_EQ(part_flashes.size(), 1u) << "part 10 flashes";
    EXPECT_EQ(part_flashes[0]->exact_x, 1500);
    EXPECT_EQ(part_flashes[0]->exact_y, 300);
    EXPECT_EQ(part_flashes[0]->layer->name, "Text");
    EXPECT_EQ(part_flashes[0]->get_frame(), 122);
    EXPECT_FLOAT_EQ(part_flashes[0]->get_scaled_width(), 0.8f * object_type(kEffectsList).width);
    EXPECT_FLOAT_EQ(part_flashes[0]->get_scaled_height(), 0.8f * object_type(kEffectsList).height);
    EXPECT_EQ(value(*part_flashes[0], kEffectsOpacity), 300);
    EXPECT_EQ(value(*part_flashes[0], kEffectsSubOpacity), 400);
    EXPECT_EQ(part_flashes[0]->blend_color, (Color{255, 0, 0, 255})) << "filtered to red";
    next_tick();
    EXPECT_EQ(count(kNpcList), 0) << "the attacker's part is gone";
    int ticks = 1;
    bool jumped = false;
    // One tick has gone by already, so the count starts at 1. The limit ends the loop if the state
    // never changes, and the check of the state below then fails.
    for (; ticks < 600 && state() == kAttackerDefeat; ++ticks) {
        const double before = clock();
        tick();
        // Read on both sides of the tick: a clock that was below 160 and is at 161 or more after a
        // single tick has either jumped or just stepped over that value.
        jumped = jumped || (before < 160 && clock() >= 161);
    }
    EXPECT_TRUE(jumped) << "the lights made the clock jump to 160";
    EXPECT_EQ(state(), kAttackerOut);
    EXPECT_EQ(w.number(kCreatureActive), kCreatureFrenzy);
    EXPECT_EQ(w.number(kDarkNut), 255);
    EXPECT_TRUE(dark->is_visible());
    EXPECT_EQ(hanging->exact_y, 820) << "the hanging parts dropped out of the way";
    EXPECT_EQ(value(*light, kEffectsOpacity), 30) << "the light at (1920, 528) fades no further than 30";
    EXPECT_LT(value(*part10, kCreatureHangDistance), 288);
}

// Part 10 sprays gore while the view trembles, each with the squelch on
// its own channel. Each row's seed gives the spray's seven draws; between
// them every range is drawn at its top.
TEST_F(SecondAttackerTest, TheDefeatsGoreFliesFromPart10WithItsSquelch) {
    // The order of the members is the order in which the tick draws, and the seed below lists them
    // in the same way.
    struct Draws {
        int spread;   // of 300
        int gravity;  // of 200
        int angle;    // of 360
        int spin;     // of 400
        int down;     // of 32
        int across;   // of 32
        int rate;     // of 401
    } rows[] = {{299, 199, 128, 277, 15, 0, 58},
                {222, 72, 359, 399, 18, 20, 340},
                {10, 86, 166, 8, 31, 31, 182},
                {2, 104, 127, 85, 19, 27, 400}};
    picture->set_animation("Eye Stumble");
    enter(kAttackerDefeat);
    Sprite* part10 = part(kCreaturePart10, 1500, 300);
    set_value(*part10, kCreatureHangDistance, 288);
    // Taken on its own so that the start's sounds and flashes are over before the bank listens and
    // the gore is counted.
    tick();  // the defeat's start, with its flashes
    ASSERT_EQ(w.number(kCreatureActive), kCreatureAttackerPhase);
    level_frame::TestSoundBank bank;
    bank.hear(frames, {28});
    for (const Draws& d : rows) {
        SCOPED_TRACE(d.rate);
        frames.frame_time += 0.05;  // the gore's timer is due
        level_frame::TestSoundBank::reset_channels();
        // The seven draws must be the first of the tick, so the seed is set after the timer has
        // been moved on and nothing draws between here and the run.
        random_seed = level_frame::seed_for({{300, d.spread},
                                             {200, d.gravity},
                                             {360, d.angle},
                                             {400, d.spin},
                                             {32, d.down},
                                             {32, d.across},
                                             {401, d.rate}});
        // Measured at the action point and before the run, since the gore starts from there and
        // not from the middle of part 10.
        const double x = part10->get_image_point_x(0);
        const double y = part10->get_image_point_y(0);
        run_second_attacker(frames);
        // The pitch lies between 0.4 and 0.8: the draw of 58 gives 0.458 and the top of 400 gives
        // 0.8.
        EXPECT_EQ(level_frame::TestSoundBank::heard(), (level_frame::Sounds{{28, (400 + d.rate) / 1000.0, -3}}));
        EXPECT_EQ(level_frame::TestSoundBank::channel_of(28), 44) << "channel 45, counted from 1";
        EXPECT_EQ(level_frame::TestSoundBank::pans(), (std::vector<double>{0})) << "not panned";
        EXPECT_EQ(value(camera(frames), kScrollShake), 5) << "the view trembles";
        std::vector<Sprite*> gore;
        for (Sprite* e : made(kEffectsList)) {
            if (e->is_animation("Default2") && e->get_frame() == 63) gore.push_back(e);
        }
        ASSERT_EQ(gore.size(), 1u);
        EXPECT_EQ(gore[0]->exact_x, x + 16 - d.across);
        EXPECT_EQ(gore[0]->exact_y, y + 16 - d.down);
        EXPECT_EQ(gore[0]->layer->index, kLayerBack);
        EXPECT_EQ(gore[0]->get_angle(), d.angle);
        EXPECT_EQ(value(*gore[0], kEffectsAngle), 400 + d.spin);
        EXPECT_EQ(value(*gore[0], kEffectsGravity), 100 + d.gravity);
        // The spread is centred by taking 150 off, so the way runs from -150 to 149.
        EXPECT_EQ(value(*gore[0], kEffectsMoveDir), d.spread - 150);
        EXPECT_EQ(value(*gore[0], kEffectsMoveSpeed), -800);
        EXPECT_EQ(value(*gore[0], kEffectsResize), -20);
        EXPECT_EQ(value(*gore[0], kEffectsDeath), 40);
        next_tick();
    }
}

}  // namespace second_attacker_test
