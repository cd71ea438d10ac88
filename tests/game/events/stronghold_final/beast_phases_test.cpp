// The beast fight's phase machine: the intro's jumps and its end, the
// switch to the first form's death when the three cores are dead, the
// reassembly that ends when its blend is exactly 1, the end of the fight
// with and without the story's "mad_black3", and the loose parts' fall.
#include <vector>

#include "game/definitions/values/effects.h"
#include "game/definitions/values/mother.h"
#include "game/definitions/values/object117.h"
#include "game/definitions/values/object88.h"
#include "game/definitions/values/scroll.h"
#include "tests/game/events/stronghold_final/beast_fixture.h"

namespace beast_phases_test {

using level_frame::Sounds;
using level_frame::TestSoundBank;

class BeastPhasesTest : public beast_fixture::BeastFixture {
protected:
    // The fight set up and its phase under way.
    void in_phase(double phase, double clock) {
        set_up_fight();
        w.insert(kMeBehave1, phase);
        w.insert(kMeBehave2, clock);
    }
    void at(double phase, double clock) {
        w.set(kMeBehave1, phase);
        w.set(kMeBehave2, clock);
    }
};

// Each case one tick of the intro from that clock (a tick adds 1).
TEST_F(BeastPhasesTest, TheIntroJumpsAndEnds) {
    in_phase(kBeastIntro, -50);
    Sprite& royal = place(kRoyalList);
    const struct {
        double before, after, pose;
    } cases[] = {
        {-10.5, -9.5, 0}, {-9.5, 1, kBeastPoseRise}, {59.5, 70, kBeastPoseBodySlam},
        {69, 70, 0},      {149.5, 210, kBeastPoseRattle}, {209, 210, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.before);
        at(kBeastIntro, c.before);
        w.set(kWormAnim, 0);
        TestSoundBank bank;
        bank.hear(frames, {29, 54});
        step();
        // The rise is heard: 54 at 0.8, -8 dB and 29 at 1.2, -3 dB.
        EXPECT_EQ(TestSoundBank::heard(),
                  c.pose == kBeastPoseRise ? (Sounds{{54, 0.8, -8}, {29, 1.2, -3}}) : Sounds{});
        EXPECT_EQ(TestSoundBank::pans(), (c.pose == kBeastPoseRise ? std::vector<double>{0, 0} : std::vector<double>{}))
            << "unpanned";
        EXPECT_EQ(w.number(kMeBehave1), kBeastIntro);
        EXPECT_DOUBLE_EQ(w.number(kMeBehave2), c.after);
        EXPECT_EQ(w.number(kWormAnim), c.pose);
        if (c.pose == kBeastPoseRise) {
            EXPECT_EQ(royal.get_index_in_layer() + 1, player_sprite(frames).get_index_in_layer())
                << "the royal steps just behind the player";
        }
    }
    // The rise: the trees, the slow motion, the shake, the camera held, and
    // its impact taken by the root in the same tick. The trees are "Mother
    // Tree" at frame 8, one tinted sky blue in front, one greyer far back,
    // mirrored and 110 degrees on in its sway.
    const std::vector<Sprite*> trees = effects_of(kBeastTreeEffect);
    ASSERT_EQ(trees.size(), 2u);
    const struct {
        int x, y, layer;
        Color tint;
        double sway, width_factor;
    } looks[] = {{2380, 820, kLayerFront, {143, 219, 255, 255}, 0, 1},
                 {1740, 750, kLayerFar, {153, 168, 196, 255}, 110, -1}};
    for (std::size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const Sprite& tree = *trees[i];
        EXPECT_EQ(tree.get_x(), looks[i].x);
        EXPECT_EQ(tree.get_y(), looks[i].y);
        EXPECT_EQ(layer_index_of(tree), looks[i].layer);
        EXPECT_EQ(tree.get_animation_name(), "Mother Tree");
        EXPECT_EQ(tree.get_frame(), 8);
        EXPECT_EQ(tree.blend_color.r, looks[i].tint.r);
        EXPECT_EQ(tree.blend_color.g, looks[i].tint.g);
        EXPECT_EQ(tree.blend_color.b, looks[i].tint.b);
        EXPECT_EQ(value(tree, kEffectsVariable2), looks[i].sway + 4 * 1.5) << "swayed for the four ticks since";
        EXPECT_EQ(value(tree, kEffectsVariable3), looks[i].width_factor);
    }
    EXPECT_EQ(global(frames, kGlobalSlowMotion), 35);
    EXPECT_EQ(value(camera(frames), kScrollShake), 15);
    EXPECT_EQ(value(camera(frames), kScrollShakeVel), 40);
    EXPECT_EQ(value(reference_object(frames), kReferenceCameraHeld), 1);
    EXPECT_FALSE(w.has(kMeBoom));

    at(kBeastIntro, 349.5);
    w.set(kWormAnim, 0);
    std::vector<Sprite*> markers = step_made(kTextList);
    EXPECT_EQ(w.number(kMeBehave1), kBeastFirstFight);
    EXPECT_DOUBLE_EQ(w.number(kMeBehave2), -99) << "the fight's clock runs in the same tick";
    EXPECT_EQ(w.number(kRoyStuff), -200);
    ASSERT_EQ(markers.size(), 1u);
    EXPECT_EQ(value(*markers[0], kTextLineId), 3206);
    // The royal's first line, its marker made on the text layer at the origin.
    EXPECT_EQ(layer_index_of(*markers[0]), kLayerText);
    EXPECT_EQ(markers[0]->get_x(), 0);
    EXPECT_EQ(markers[0]->get_y(), 0);
}

// The third dead core switches to phase 9 in its tick, from the intro as
// from the fight; two are not enough.
TEST_F(BeastPhasesTest, ThreeDeadCoresStartTheFirstFormsDeath) {
    in_phase(kBeastIntro, 100);
    Sprite& controller = effect_of_type(0);
    controller.set_animation("Alien Controller");
    for (const double phase : {kBeastIntro, kBeastFirstFight}) {
        SCOPED_TRACE(phase);
        at(phase, 20);
        w.set(kMeMove1, 3);
        w.remove(kMeDeadCore3);
        w.insert(kMeDeadCore1, 0);
        w.insert(kMeDeadCore2, 0);
        step();
        EXPECT_EQ(w.number(kMeBehave1), phase) << "two dead cores";
        w.insert(kMeDeadCore3, 0);
        set_value(player_controller(frames), kMotherX, 900);
        step();
        EXPECT_EQ(w.number(kMeBehave1), kBeastFirstDeath);
        EXPECT_EQ(w.number(kMeBehave2), 1) << "the death's first tick ran in the same tick";
        EXPECT_EQ(value(player_controller(frames), kMotherX), 1504) << "the death's first tick kept the player in";
        EXPECT_EQ(w.number(kWormAnim), kBeastPoseIdle);
        EXPECT_EQ(w.number(kMeMove1), 0) << "the move ended";
    }
    EXPECT_TRUE(live_instances(kEffectsList, [](const Sprite& e) { return e.is_animation("Alien Controller"); }).empty())
        << "the alien controllers went";
}

// The blend is held at 1 in the tick it passes it, and the second form
// fights from that tick on.
TEST_F(BeastPhasesTest, TheReassemblyEndsWhenTheBlendIsExactlyOne) {
    in_phase(kBeastReassembly, 0.5);
    w.set(kMeMove2, 1000);
    w.set(kMeMove3, 600);
    Sprite& body = part(kBeastBodyPart, 0, kBeastSecondForm, 100, 100);
    Sprite& limb = part(4, kBeastBodyPart, kBeastSecondForm);
    Sprite& arm = part(12, kBeastBodyPart, kBeastSecondForm);
    step();
    const double t = 0.5 + 1.5 / 60;
    EXPECT_DOUBLE_EQ(w.number(kMeBehave2), t);
    EXPECT_EQ(w.number(kMeBehave1), kBeastReassembly);
    EXPECT_DOUBLE_EQ(value(body, kRigGoalX), 1000 + (2246 - 1000) * t);
    EXPECT_DOUBLE_EQ(value(body, kRigGoalY), 600 + (200 - 600) * t);
    EXPECT_DOUBLE_EQ(value(limb, kRigAngleOffsetK), 60 - 60 * t);

    at(kBeastReassembly, 0.99);
    TestSoundBank bank;
    bank.hear(frames, {113});
    step();
    EXPECT_EQ(TestSoundBank::heard(), (Sounds{{113, 0.8, -4}})) << "the climb";
    EXPECT_EQ(TestSoundBank::pans(),
              (std::vector<double>{sound_pan(frames, frames.list(kPartList).first_instance()->get_x())}))
        << "from the rig's first part";
    EXPECT_EQ(value(camera(frames), kScrollShake), 15);
    EXPECT_EQ(value(camera(frames), kScrollShakeVel), 20);
    EXPECT_EQ(w.number(kMeBehave1), kBeastSecondFight);
    EXPECT_EQ(w.number(kMeBehave2), 0);
    EXPECT_EQ(w.number(kWormAnim), kBeastPoseClimb);
    // Inserted at -70, then climbed once by the elevator stage the same tick.
    EXPECT_EQ(w.number(kElevatin), -69);
    EXPECT_TRUE(w.has(kHardRain));
    EXPECT_EQ(value(body, kRigGoalX), 2246);
    // The climb starts in the same tick and sways the body and part 4.
    const double s = w.number(kWormAnimSine);
    EXPECT_NEAR(value(body, kRigGoalAngle), 6 * sin_degrees(s), 1e-9);
    EXPECT_NEAR(value(limb, kRigAngleOffsetK), 10 * sin_degrees(s - 90), 1e-9);
    EXPECT_EQ(value(arm, kRigAngleOffsetK), 90 * value(arm, kBeastArmStep)) << "the chain took the arm over";
}

// The dead body ends the fight whether or not the story made
// "mad_black3", which is only changed when it is there.
TEST_F(BeastPhasesTest, TheEndMarksTheStoryOnlyWhenItAsked) {
    for (const bool asked : {false, true}) {
        SCOPED_TRACE(asked);
        in_phase(kBeastSecondFight, 0);
        p.remove(kMadBlack3);
        if (asked) p.insert(kMadBlack3, 1);
        w.set(kMeMove4, 0);
        w.insert(kMeDeadAll, 0);
        effect_of_type(kSwayingBombEffect);
        // A spike that has fired already: a firing one would be heard too.
        set_value(effect_of_type(kBeastSpikeEffect), kEffectsVariable3, 1);
        TestSoundBank bank;
        bank.hear(frames, {26, 34});
        const std::size_t had = effects_of(kEffectViewOverlay).size();
        set_value(player(), kMotherDirection, -1);
        step();
        EXPECT_EQ(TestSoundBank::heard(), (Sounds{{34, 2, -6}, {26, 0.5, -4}}));
        EXPECT_EQ(TestSoundBank::pans(), (std::vector<double>{0, 0})) << "unpanned";
        const std::vector<Sprite*> flashes = effects_of(kEffectViewOverlay);
        ASSERT_EQ(flashes.size(), had + 1) << "a flash over the view";
        EXPECT_EQ(flashes.back()->get_x(), reference_object(frames).get_x());
        EXPECT_EQ(flashes.back()->get_y(), reference_object(frames).get_y());
        EXPECT_EQ(flashes.back()->layer->index, kLayerHud);
        EXPECT_EQ(flashes.back()->get_frame(), 23);
        EXPECT_EQ(flashes.back()->get_scaled_width(), 1280);
        EXPECT_EQ(flashes.back()->get_scaled_height(), 720);
        EXPECT_EQ(value(*flashes.back(), kEffectsOpacity), 200) << "fading by 200";
        EXPECT_EQ(value(*flashes.back(), kEffectsSubOpacity), 200);
        EXPECT_EQ(flashes.back()->blend_color, (Color{255, 0, 0, 255})) << "red";
        EXPECT_EQ(w.number(kMeBehave1), kBeastEnd);
        EXPECT_EQ(w.number(kWormAnim), kBeastPoseDeath);
        EXPECT_EQ(p.has(kMadBlack3), asked);
        EXPECT_EQ(p.number(kMadBlack3), asked ? 4 : 0);
        EXPECT_TRUE(effects_of(kSwayingBombEffect).empty());
        EXPECT_TRUE(effects_of(kBeastSpikeEffect).empty());
        EXPECT_EQ(value(player(), kMotherX), view_width(frames) * 0.5 + reference_object(frames).get_x());
        EXPECT_EQ(value(player(), kMotherDirection), 1) << "facing right, mid-view";
        w.remove(kMeStart);
        w.remove(kMeBehave1);
    }
}

// After the fight the player relaxes once a body lies on the ground.
TEST_F(BeastPhasesTest, TheEndRelaxesThePlayerOnceABodyIsDown) {
    in_phase(kBeastEnd, 0);
    Sprite& body = place(kNpcList);
    each_instance(frames, kNpcList, [](Sprite& npc) { set_value(npc, kNpcAir, 1); });
    step();
    EXPECT_FALSE(player_sprite(frames).is_animation("Relax")) << "nothing down yet";
    set_value(body, kNpcAir, 0);
    step();
    EXPECT_TRUE(player_sprite(frames).is_animation("Relax"));
}

// The second form's rain starts some 3.3 seconds into its phase: its
// sound 67 on channel 2 at 0.5, -15 dB, unpanned, and a seed and a spike
// at once, then each on its own clock.
TEST_F(BeastPhasesTest, TheRainStartsLateInThePhase) {
    in_phase(kBeastSecondFight, 0);
    w.set(kMeMove4, 198.5);
    EXPECT_TRUE(effects_of(kSwayingBombEffect).empty());
    step();
    EXPECT_TRUE(effects_of(kSwayingBombEffect).empty());
    TestSoundBank bank;
    bank.hear(frames, {67, 108});
    // The seed drawn at the top of its ranges, y then x, then the spike's x.
    random_seed = level_frame::seed_for({{100, 99}, {700, 699}, {320, 319}});
    step();
    EXPECT_TRUE(TestSoundBank::playing({108, 1.4, -2})) << "the spike";
    EXPECT_EQ(TestSoundBank::heard(67), (TestSoundBank::Heard{67, 0.5, -15})) << "the rain";
    EXPECT_EQ(TestSoundBank::channel_of(67), 2);
    EXPECT_EQ(TestSoundBank::pan_of(67), 0);
    const Sprite& view = reference_object(frames);
    const std::vector<Sprite*> seeds = effects_of(kSwayingBombEffect);
    ASSERT_EQ(seeds.size(), 1u);
    EXPECT_EQ(value(*seeds[0], kEffectsVariable8), 1);
    EXPECT_EQ(seeds[0]->get_x(), view.get_x() + 200 + 699);
    EXPECT_EQ(seeds[0]->get_y(), view.get_y() - 48 - 99);
    EXPECT_EQ(seeds[0]->layer->index, kLayerSprites);
    const std::vector<Sprite*> spikes = effects_of(kBeastSpikeEffect);
    ASSERT_EQ(spikes.size(), 1u);
    EXPECT_EQ(spikes[0]->get_x(), player_controller(frames).get_x() - 160 + 319);
    EXPECT_EQ(spikes[0]->layer->index, kLayerFront);
    EXPECT_EQ(spikes[0]->get_animation_name(), "Default3");
    EXPECT_EQ(spikes[0]->get_frame(), 7);
    // Pointing up, anchored where it rises, firing after 80 ticks, counting
    // down from now and hurting only once fired.
    EXPECT_EQ(spikes[0]->get_angle(), 90);
    EXPECT_EQ(value(*spikes[0], kEffectsY), spikes[0]->get_y());
    EXPECT_EQ(value(*spikes[0], kEffectsVariable2), 80);
    EXPECT_EQ(value(*spikes[0], kEffectsVariable4), 1);
    EXPECT_EQ(value(*spikes[0], kEffectsVariable7), 1);
    EXPECT_EQ(spikes[0]->get_y(), view_height(frames) + reference_object(frames).get_y() + 150);
    EXPECT_EQ(value(*spikes[0], kEffectsX), spikes[0]->get_x());
    EXPECT_EQ(TestSoundBank::pan_of(108), sound_pan(frames, spikes[0]->get_x()))
        << "the spike heard from where it rises";
    step();
    EXPECT_EQ(effects_of(kSwayingBombEffect).size(), 1u) << "the next seed comes 0.9 s later";
}

// From phase 10 on the loose parts fall at their speeds and go once well
// below the view.
TEST_F(BeastPhasesTest, LoosePartsFallAndGo) {
    in_phase(kBeastSecondFight, 0);
    Sprite& loose = part(7, 6, 0, 100, 100);
    set_value(loose, kRigOffsetX, 60);
    const double bottom = view_height(frames) + reference_object(frames).get_y();
    Sprite& low = part(8, 6, 0, 100, static_cast<int>(bottom) + 200);
    step();
    EXPECT_DOUBLE_EQ(value(loose, kRigGoalY), 2.5);
    EXPECT_EQ(loose.get_x(), 101);
    EXPECT_TRUE(is_destroyed(low));
}

}  // namespace beast_phases_test
