/*
 * Checks the two cutscenes of room isi 1+, from Polro's dialogue and its answers to the request
 * for the next room. Tests set the scene clock near a moment, tick through it, and read back
 * boxes, actors, effects and the transition string. Answers leave their mark in the progress
 * store, which outlasts a scene, while clock and scene number live on the view. Actor movement is
 * not simulated, so a test reports an arrival itself and the scene reacts on the next tick. Scene
 * 2 reuses the scene 1 fixture and arms it again.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/definitions/values/n_royal.h"
#include "isi_scene_fixture.h"

namespace isi_1_scenes_test {

using namespace isi_scene_test;

class IsiRoom1Test : public IsiSceneTest {
public:
    // The player needs the "Wake" animation before the first tick, since scene 1 poses the player
    // by frame number and the tests read those frames back, such as 9 and 12.
    IsiRoom1Test() {
        arm("1+", 1);
        give_player_animations({"Wake"});
        player_sprite->set_animation("Wake");
    }

    // Some steps look at the N_Royal sprite's current animation and frame rather than at the
    // clock. Forcing the frame holds it there, so a test decides how long such a stretch lasts.
    Sprite& royal_showing(const char* animation, int frame = 1) {
        Sprite& royal = *add(create_N_Royal(704, 640), 2);
        royal.set_animation(animation);
        royal.force_frame(frame);
        return royal;
    }
};

// Each answer places its reply box from actor 1, moves "polro" by one and
// inserts its key; the room inserts "polro" first, so the first answer of a
// new game already counts, and a replay keeps the first answer's key.
TEST_F(IsiRoom1Test, PolroAnswersMoveTheCounterAndKeepTheFirstAnswer) {
    struct Case {
        double question;
        double choice;
        double reply;
        double dx;
        double dy;
        int layer;
        double change;
        StoreKey key;
        // What the key holds after the answer. It does not follow from the counter's change: for
        // kPolroGone a +1 answer stores 0 and a -1 answer stores 1, the reverse of the other three
        // keys.
        double kept;
    };
    const Case cases[] = {
        {470, 0, 472, -80, -190, kLayerText, +1, kPolroWeek, 1},
        {470, 1, 473, -80, -210, kLayerHud, -1, kPolroWeek, 0},
        {475, 0, 477, -80, -240, kLayerHud, -1, kPolroMechanic, 0},
        {475, 1, 478, -40, -190, kLayerText, +1, kPolroMechanic, 1},
        {480, 0, 482, -80, -240, kLayerHud, +1, kPolroLove, 1},
        {480, 1, 483, -40, -210, kLayerText, -1, kPolroLove, 0},
        {484, 0, 486, -80, -270, kLayerHud, +1, kPolroGone, 0},
        {484, 1, 487, -40, -240, kLayerText, -1, kPolroGone, 1},
    };
    actor(1, 300, 500);
    Store p = progress(frames);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        // An empty store makes each case a new game. Without it the key of the previous case would
        // still be there and, as the first answer is kept, the second answer to the same question
        // would not be stored.
        p.table().clear();
        set_clock(1200);
        answer(c.question, c.choice);
        tick();
        EXPECT_EQ(p.number(kPolro), c.change) << "inserted at 0 before the answer";
        EXPECT_EQ(p.number(c.key), c.kept);
        EXPECT_TRUE(p.has(c.key));
        const std::vector<Sprite*> replies = boxes_of_line(c.reply);
        ASSERT_EQ(replies.size(), 1u);
        // Positions are offsets from actor 1 at (300, 500); the first case puts its box at 300 -
        // 80 = 220 and 500 - 190 = 310.
        EXPECT_EQ(replies[0]->exact_x, 300 + c.dx);
        EXPECT_EQ(replies[0]->exact_y, 500 + c.dy);
        EXPECT_EQ(layer_index_of(*replies[0]), c.layer);
        tick();
        EXPECT_EQ(boxes_of_line(c.reply).size(), 1u) << "an answer is seen on one tick";

        // The scene played again, the other answer: the counter moves, the key stays.
        p.set(c.key, c.kept);
        // The two choices of a question change the counter by opposite amounts, so +1 followed by
        // -1, or the reverse, brings it back to 0 while the key keeps its first value.
        answer(c.question, 1 - c.choice);
        tick();
        EXPECT_EQ(p.number(c.key), c.kept);
        EXPECT_EQ(p.number(kPolro), 0.0);
        each_instance(frames, kTextList, [](FrameObject& b) { b.destroy(); });
    }
}

// The counter is inserted before the check for an armed scene, so it appears even though the clock
// stands still and no box opens.
TEST_F(IsiRoom1Test, NothingRunsUnarmedButPolroIsStillInserted) {
    actor(1, 300, 500);
    set_value(*view, kReferenceRoomScene, 0);
    set_clock(959);
    tick();
    EXPECT_EQ(clock(), 959.0);
    EXPECT_EQ(box_of_line(469), nullptr);
    EXPECT_TRUE(progress(frames).has(kPolro));
}

// Polro's talk and its poses run by the clock from actor 1, and only while
// actor 1 is there.
TEST_F(IsiRoom1Test, PolroTalksByTheClockAndFadesOut) {
    Sprite& polro_actor = actor(1, 300, 500);
    Sprite& polro = *add(create_N_Polro(1000, 500), 2);
    tick();
    set_clock(450);
    tick();
    // The fade gains a third of a percent per unit, so 50 units give 16.6 percent, and 255 * 0.166
    // is cut to 42.
    EXPECT_EQ(polro.blend_color.a, 42) << "a third of 50 units in: 16.6 percent";
    // The camera pans from 656 to Polro's x of 1000 over 300 units; 50 units in, it has covered
    // 344 / 6, about 57, and stands near 713.
    EXPECT_NEAR(view_camera->exact_x, 656 + (1000 - 656) * 50.0 / 300, 1.0);
    tick_until(1265);
    EXPECT_EQ(polro.blend_color.a, 255);
    for (double line : {469.0, 470.0, 474.0}) EXPECT_EQ(boxes_of_line(line).size(), 1u) << line;
    EXPECT_EQ(string(polro_actor, kDemoStrAnimation), "Sit Look");
    EXPECT_EQ(value(polro_actor, kDemoNextAnim), 2.0);
    EXPECT_EQ(value(polro_actor, kDemoForceFrame), 4.0);
    EXPECT_EQ(value(polro_actor, kDemoDirection), 1.0);
    set_clock(1610);
    tick();
    EXPECT_EQ(polro.blend_color.a, 127) << "half faded out";
    EXPECT_NEAR(view_camera->exact_y, 420, 1.0);
    tick_until(1690);
    EXPECT_EQ(value(polro_actor, kDemoDestroy), 1.0);
    EXPECT_EQ(player_sprite->get_frame(), 12);

    // The clock is wound back to run the talk again without its actor. Box 470 of the first pass
    // is still open, so a count of 1 means that no second one was added.
    polro_actor.destroy();
    tick();
    set_clock(1100);
    tick();
    EXPECT_EQ(boxes_of_line(470).size(), 1u) << "without actor 1 no box opens";
}

// Actor 3's arrival sets the clock to exactly 2275, and actor 2's steps,
// which run after, open box 506 on that tick; the clock then moves on.
TEST_F(IsiRoom1Test, Box506OpensOnceOnTheTickActor3Arrives) {
    tick();
    set_clock(1705);
    tick();
    Sprite* royal_actor = first_actor(frames, 3);
    Sprite* mina_actor = first_actor(frames, 2);
    ASSERT_NE(royal_actor, nullptr);
    ASSERT_NE(mina_actor, nullptr);
    EXPECT_EQ(string(*royal_actor, kDemoStrAnimation), "Sit");
    // Actor 3 is tied to the N_Royal sprite through that sprite's fixed value.
    EXPECT_EQ(value(*royal_actor, kDemoUid), first_sprite(frames, kRoyalList).get_fixed_value());
    EXPECT_EQ(mina_actor->exact_x, 1488.0);
    EXPECT_EQ(player_sprite->get_frame(), 9);
    tick_until(2180);
    EXPECT_EQ(string(*royal_actor, kDemoStrAnimation), "Shirt Walk");
    EXPECT_EQ(value(*royal_actor, kDemoMoveX), royal_actor->exact_x + 114);
    // The arrival brings the clock from about 2180 straight to 2275, so this part of the scene
    // lasts as long as the walk does.
    arrive(*royal_actor);
    tick();
    EXPECT_EQ(string(*royal_actor, kDemoStrAnimation), "Shirt Idle");
    EXPECT_GT(clock(), 2275.0);
    EXPECT_EQ(boxes_of_line(506).size(), 1u);
    // Ten more ticks guard against a condition that stays true once 2275 is passed, which would
    // open a box on every tick.
    for (int n = 0; n < 10; ++n) tick();
    EXPECT_EQ(boxes_of_line(506).size(), 1u);
}

TEST_F(IsiRoom1Test, MinaIsSeenOnlyWhenSheArrivesInsideAWindow) {
    tick();
    set_clock(1705);
    tick();
    Sprite& mina = *first_actor(frames, 2);
    tick_until(2010);
    // Her target is 608 to the left of where she appeared: 1488 - 608 = 880.
    EXPECT_EQ(value(mina, kDemoMoveX), 1488.0 - 608);
    arrive(mina);
    tick();
    EXPECT_EQ(string(mina, kDemoStrAnimation), "Scared");
    EXPECT_EQ(boxes_of_line(500).size(), 1u);
    // Her arrival at about 2010 moves the clock on to at least 2150 instead of waiting for it.
    EXPECT_GE(clock(), 2150.0);
    tick_until(2160);
    EXPECT_EQ(string(mina, kDemoStrAnimation), "Run");
    EXPECT_EQ(value(mina, kDemoMoveX), player->exact_x + 72);
    arrive(mina);
    tick();
    EXPECT_EQ(string(mina, kDemoStrAnimation), "Run") << "an arrival before 2175 is not seen";
    // The arrival is reported again once the second window is open; the early one has left her
    // running.
    tick_until(2200);
    arrive(mina);
    tick();
    EXPECT_EQ(string(mina, kDemoStrAnimation), "Crouch");
}

// The shirt leaves N_Royal once per stretch of frame 3, blinks from 20 units
// of age and is gone at 45; it slows down as it flies.
TEST_F(IsiRoom1Test, TheShirtIsThrownOnceBlinksAndGoes) {
    actor(3, 704, 640);
    // The throw is tied to frame 3 of "Throw Shirt", and the sprite is held on that frame
    // throughout. A throw per tick instead of per stretch would therefore show up as extra shirts.
    Sprite& royal = royal_showing("Throw Shirt", 3);
    set_clock(1940);
    tick();
    tick();
    std::vector<Sprite*> shirts = effects_of_type(-77);
    ASSERT_EQ(shirts.size(), 1u);
    Sprite& shirt = *shirts[0];
    EXPECT_EQ(shirt.exact_x, royal.get_image_point_x(0));
    // A lower index within the layer means that the shirt is drawn behind N_Royal.
    EXPECT_LT(shirt.get_index_in_layer(), royal.get_index_in_layer());
    EXPECT_LT(value(shirt, kEffectsMoveSpeed), 150.0);
    for (int n = 0; n < 19; ++n) tick();
    EXPECT_TRUE(shirt.is_visible());
    std::vector<bool> shown;
    for (int n = 0; n < 6; ++n) {
        tick();
        shown.push_back(shirt.is_visible());
    }
    // Whole units of age: shown one tick in three.
    EXPECT_EQ(shown, (std::vector<bool>{false, false, true, false, false, true}));
    EXPECT_EQ(effects_of_type(-77).size(), 1u) << "still one throw while frame 3 lasts";
    // Two, 19, 6 and 25 ticks make 52 since the throw began, beyond the age of 45 at which the
    // shirt goes; the count above was taken after 27, while it still had to exist.
    for (int n = 0; n < 25; ++n) tick();
    EXPECT_TRUE(effects_of_type(-77).empty());
}

TEST_F(IsiRoom1Test, Scene1SkipEndsAtOnceWithTheRequestForRoom3AndNoOverlay) {
    actor(1, 300, 500);
    tick();
    set_clock(1900);
    // Given a nonzero value so that the check for 0 after the skip proves a reset.
    set_value(*view, kReferenceSceneValue29, 4);
    confirm_skip();
    tick();
    EXPECT_EQ(value(*view, kReferenceRoomScene), 0.0);
    EXPECT_EQ(clock(), 0.0);
    EXPECT_EQ(value(*view, kReferenceSceneValue29), 0.0);
    EXPECT_FALSE(flag(frames, LevelFlag::kRoomScenes));
    EXPECT_EQ(value(*player, kMotherCutscene), 0.0);
    EXPECT_EQ(transition(), "99,isi,3+,1,1");
    EXPECT_EQ(value(*controller, kLevelControllerLoadRequest), 0.0);
    EXPECT_TRUE(effects_of_type(kBlackOverlayType).empty());
}

TEST_F(IsiRoom1Test, Scene1FadesToBlackAndRequestsRoom3) {
    tick();
    set_clock(2358);
    tick_until(2390);
    const std::vector<Sprite*> overlays = effects_of_type(kBlackOverlayType);
    ASSERT_EQ(overlays.size(), 1u);
    EXPECT_EQ(overlays[0]->get_scaled_width(), 1280.0f);
    // The overlay gains 2 percent per unit from 2365. The clock has moved on since the overlay was
    // drawn, hence the minus 1: with the clock at 2390 that is 24 * 2 = 48 percent, an alpha of
    // about 122. Full black comes after 50 units, at 2415, so at 2420 it must be 255.
    EXPECT_NEAR(overlays[0]->blend_color.a, (clock() - 1 - 2365) * 2 / 100 * 255, 6.0);
    tick_until(2420);
    EXPECT_EQ(overlays[0]->blend_color.a, 255);
    EXPECT_EQ(transition(), "99,isi,3+,1,1");
    EXPECT_TRUE(scene_over());
}

// ---------------------------------------------------------------------------
// Scene 2.

class IsiSummoningTest : public IsiRoom1Test {
public:
    // The base constructor has already armed scene 1, so this call replaces it with scene 2 and
    // keeps the player's animation.
    IsiSummoningTest() { arm("1+", 2); }
};

TEST_F(IsiSummoningTest, ParticlesRiseEveryNineTicksWhileNRoyalSummons) {
    actor(1, 600, 640);
    tick();
    EXPECT_EQ(count(kHudItemList), 1) << "the skip prompt shows";
    tick_until(205);
    EXPECT_EQ(string(*first_actor(frames, 1), kDemoStrAnimation), "Shirt Sit Summon");
    royal_showing("Shirt Sit Summon");
    const int before = count(kEffectsList);
    tick_until(350);
    // Integer division gives 11 particles for the 100 units.
    EXPECT_EQ(count(kEffectsList) - before, 100 / 9) << "one particle per 9 units of [250, 350)";
    tick();
    const std::vector<Sprite*> bursts = effects_of_type(-90);
    ASSERT_EQ(bursts.size(), 1u);
    EXPECT_EQ(bursts[0]->exact_x, 600 - 72.0);
    EXPECT_EQ(value(*bursts[0], kEffectsVariable), 640.0);
    // The puffs lie at 496, 528 and 560 for the actor at 600, and the global counter is left at
    // the last offset, 64.
    EXPECT_EQ(global(frames, kGlobalCounter), 64.0) << "three puffs from x - 104, 32 apart";
    tick();
    EXPECT_LT(bursts[0]->exact_y, 640.0) << "it rises";
}

TEST_F(IsiSummoningTest, RunsToRoom3WithoutReleasingThePlayer) {
    actor(1, 600, 640);
    tick();
    set_clock(470);
    tick();
    Sprite* line = box_of_line(628);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->exact_x, 575.0);
    EXPECT_EQ(layer_index_of(*line), kLayerText);
    set_clock(799);
    tick();
    tick();
    EXPECT_EQ(transition(), "99,isi,3+,1,1");
    EXPECT_EQ(value(*view, kReferenceRoomScene), 0.0);
    // Scene 2 hands over to room 3 with the player still held and the scene flag still set,
    // whereas the scene 1 skip clears both before the same request.
    EXPECT_EQ(value(*player, kMotherCutscene), 1.0);
    EXPECT_TRUE(flag(frames, LevelFlag::kRoomScenes));
}

// The skip runs after the end step: on the tick the end asks for room 3 the
// skip's request for room 7 wins, and "isi" moves to 9 only when present.
TEST_F(IsiSummoningTest, TheSkipWinsOverTheEndOnTheSameTick) {
    for (const bool has_isi : {true, false}) {
        SCOPED_TRACE(has_isi);
        // The first pass ends the scene, so the second has to arm it again. The store is emptied
        // too, or "isi" from the first pass would still be present.
        arm("1+", 2);
        progress(frames).table().clear();
        if (has_isi) progress(frames).insert(kIsi, 4);
        tick();
        set_clock(800);
        set_string(*view, kReferenceStrSongRequest, "methodical,4,1");
        confirm_skip();
        tick();
        EXPECT_EQ(transition(), "99,isi,7+,1,1");
        EXPECT_EQ(progress(frames).has(kIsi), has_isi);
        // A missing key reads as 0, so the has() check above is what tells a missing "isi" from
        // one stored as 0.
        EXPECT_EQ(progress(frames).number(kIsi), has_isi ? 9.0 : 0.0);
        EXPECT_EQ(string(*view, kReferenceStrSongRequest), "");
        EXPECT_TRUE(scene_over());
        // Removes the confirmed skip prompt, which would otherwise still be there when the second
        // pass starts and could end it on its first tick.
        each_instance(frames, kHudItemList, [](FrameObject& o) { o.destroy(); });
    }
}

}  // namespace isi_1_scenes_test
