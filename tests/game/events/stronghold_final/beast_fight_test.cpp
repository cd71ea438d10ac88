// The beast fight's root through the area group: its gate, its set-up on
// an empty store and on one an earlier fight left, the second form built
// when asked, a rise's ground impact and the royal's speech markers.
#include <string>
#include <vector>

#include "game/definitions/values/demo.h"
#include "game/definitions/values/n_royal.h"
#include "game/definitions/values/npc.h"
#include "game/definitions/values/object117.h"
#include "game/definitions/values/object182.h"
#include "game/definitions/values/object246.h"
#include "game/definitions/values/object88.h"
#include "game/definitions/values/randoms.h"
#include "tests/game/events/stronghold_final/beast_fixture.h"

namespace beast_fight_test {

using BeastFightTest = beast_fixture::BeastFixture;

// Its first tick sets the fight up after the phase machine, so the phase
// starts on the next tick; the fight's effects and its lightning follow in
// the same tick (the new parts join their list only after the tick).
TEST_F(BeastFightTest, TheAreaGroupRunsTheFightOnlyUnderItsFlagAndOpenGate) {
    Sprite& strand = effect_of_type(kBeastTreeEffect);
    set_value(strand, kEffectsCutsceneMade, 1);
    Sprite& sky = place(kObject182List);
    set_value(sky, kObject182Role, kObject182StormSky);
    w.insert(kThundar, 0);
    step();
    EXPECT_EQ(value(strand, kEffectsCutsceneMade), 0) << "the effects ran";
    EXPECT_GE(w.number(kThundar), 100) << "the lightning struck";
    EXPECT_TRUE(w.has(kMeStart));
    EXPECT_FALSE(w.has(kMeBehave1)) << "the phase starts on the next tick";
    step();
    EXPECT_EQ(w.number(kMeBehave1), kBeastIntro);

    w.remove(kMeStart);
    set_flag(frames, LevelFlag::kStrongholdFight5, false);
    tick();
    EXPECT_FALSE(w.has(kMeStart)) << "no flag, no fight";

    set_flag(frames, LevelFlag::kStrongholdFight5, true);
    set_global(frames, kGlobalRoomStarted, 0);
    tick();
    EXPECT_FALSE(w.has(kMeStart)) << "the shut play gate switches the fight off first";
    EXPECT_FALSE(flag(frames, LevelFlag::kStrongholdFight5));
}

// Another fight of the area runs before it in the same tick: its start
// mark is seen, and the beast is not set up over it.
TEST_F(BeastFightTest, TheFightRunsLastInTheAreaGroup) {
    set_flag(frames, LevelFlag::kVanisherFight, true);
    tick();
    EXPECT_TRUE(w.has(kMeStart));
    EXPECT_TRUE(made(kPartList).empty());
}

TEST_F(BeastFightTest, SetUpOnAnEmptyStoreMakesTheKeysAndTheFirstForm) {
    random_seed = level_frame::seed_for({{100, 99}});  // the first lightning's draw at its top
    set_up_fight();
    const struct {
        StoreKey key;
        double value;
    } keys[] = {{kMeLessRepeat, -1},   {kMeForceAdds, 0},   {kMeCenter, 1856},     {kMeGround, 576},
                {kWormBodyX, 1986},    {kWormBodyY, 560},   {kWormBodyX2, 2246},   {kWormBodyBreath, 200},
                {kWormHandX, 2350},    {kWormHandY, 420},   {kMeThrob, 480},       {kMeClimbSpeed, 80},
                {kAnimTwitch, 50},     {kWormAnim, 0},      {kAnimGoop, 0},        {kMeMove4, 0}};
    for (const auto& k : keys) {
        SCOPED_TRACE(std::string(k.key.text));
        EXPECT_EQ(w.number(k.key), k.value);
    }
    EXPECT_TRUE(w.has(kMeString));
    EXPECT_EQ(w.number(kThundar), 198) << "100 to 199, here its top, less the set-up tick";
    EXPECT_EQ(global(frames, kGlobalCounter), 3) << "the cores count in global value 0";

    // The parts: ids 2 to 15 on their frames of "Ivory Beast" on the
    // sprites' layer, hung on the body but for the three tips on part 13,
    // with their ranks and classes; a part the rig has not placed yet waits
    // off the stage at (-600, 360).
    const std::vector<Sprite*> parts = parts_of_form(kBeastFirstForm);
    ASSERT_EQ(parts.size(), 14u);
    const struct {
        double id, parent, distance, angle, rank, part_class;
    } rows[] = {{3, 13, 133, -60, 2, kBeastClassTip}, {4, 6, 115, -140, 0, 0},
                {8, 6, 14, -180, 0, 0},               {10, 13, 57, -115, 3, kBeastClassTip},
                {11, 6, 325, -50, 0, kBeastClassLimb}, {12, 13, 115, -78, 1, kBeastClassTip},
                {14, 6, 0, 0, 0, kBeastClassHand},    {15, 6, 277, -61, 0, 0}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.id);
        Sprite* p = part_with_id(r.id, kBeastFirstForm);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->get_frame(), r.id);
        EXPECT_TRUE(p->is_animation("Ivory Beast"));
        EXPECT_EQ(layer_index_of(*p), kLayerSprites);
        EXPECT_EQ(value(*p, kRigParentPart), r.parent);
        EXPECT_EQ(value(*p, kRigDistanceP), r.distance);
        EXPECT_EQ(value(*p, kRigParentAngleR), r.angle);
        EXPECT_EQ(value(*p, kRigLateRank), r.rank);
        EXPECT_EQ(value(*p, kRigPartClass), r.part_class);
    }
    Sprite& hand = *part_with_id(kBeastHandPart, kBeastFirstForm);
    EXPECT_EQ(value(hand, kRigGoalX), -1200);
    const Sprite& waiting = *part_with_id(4, kBeastFirstForm);
    EXPECT_EQ(waiting.get_x(), -600);
    EXPECT_EQ(waiting.get_y(), 360);
    EXPECT_EQ(hand.get_y(), 420);
    EXPECT_EQ(value(hand, kRigGoalY), 420);
    EXPECT_EQ(value(hand, kRigPartClass), kBeastClassHand);
    EXPECT_EQ(player_sprite(frames).get_index_in_layer(), part_with_id(8, kBeastFirstForm)->get_index_in_layer() + 1)
        << "the player drawn just in front of part 8";
    Sprite& body = *part_with_id(kBeastBodyPart, kBeastFirstForm);
    EXPECT_EQ(body.get_y(), 560);
    EXPECT_EQ(value(body, kRigGoalX), -1200);

    // The cores: a spot on its host part, behind on the back layer, with a
    // hit body of its own on the collisions' layer, both made at the
    // frame's origin until the cores' routine hangs them on the part.
    const std::vector<Sprite*> spots = core_spots();
    ASSERT_EQ(spots.size(), 3u);
    // Every core hurts from each blow but the stomp; the last blow's
    // multiplier is lowered on all three, the fourth's raised on the two
    // smaller ones.
    const struct {
        double host, angle, distance, health, size;
        const char* weak_multi;
    } cores[] = {{6, -135, 160, 800, 120, "0,0,0,0,0,0,0,0,0,0,-0.4"},
                 {5, -70, 190, 350, 120, "0,0,0,1,0,0,0,0,0,0,-0.3"},
                 {11, -55, 220, 200, 60, "0,0,0,1,0,0,0,0,0,0,-0.3"}};
    for (int n = 1; n <= 3; ++n) {
        SCOPED_TRACE(n);
        const auto& c = cores[n - 1];
        Sprite& spot = *spots[n - 1];
        EXPECT_EQ(value(spot, kBeastCoreNumber), n);
        EXPECT_EQ(value(spot, kBeastCoreHost), c.host);
        EXPECT_EQ(value(spot, kBeastCoreAngle), c.angle);
        EXPECT_EQ(value(spot, kBeastCoreDistance), c.distance);
        EXPECT_EQ(layer_index_of(spot), kLayerBack);
        EXPECT_EQ(spot.get_index_in_layer(), 4 - n) << "each sent to the back as it is made";
        EXPECT_EQ(spot.get_x(), 0);
        EXPECT_EQ(spot.get_y(), 0);
        Sprite* npc = core_npc(n);
        ASSERT_NE(npc, nullptr);
        EXPECT_EQ(layer_index_of(*npc), kLayerCollisions);
        EXPECT_EQ(npc->get_x(), 0);
        EXPECT_EQ(npc->get_y(), 0);
        EXPECT_EQ(value(*npc, kNpcHealth), c.health);
        EXPECT_EQ(value(*npc, kNpcMaxHealth), c.health);
        EXPECT_EQ(npc->get_scaled_width(), c.size);
        EXPECT_EQ(npc->get_scaled_height(), c.size);
        EXPECT_EQ(string(*npc, kNpcStrWeaknesses), kWeaknessesOpen);
        EXPECT_EQ(string(*npc, kNpcStrWeakMulti), c.weak_multi);
    }
    EXPECT_TRUE(spots[0]->is_animation("Beast Spot"));
    EXPECT_TRUE(spots[2]->is_animation("Beast Spot 2"));
    EXPECT_EQ(value(*core_npc(2), kNpcSeeMe), 0);

    // The body target beside the wall on the ground, and the wall at the
    // arena's centre from the view's top, both on the collisions' layer.
    ASSERT_EQ(npcs_of(kBeastBodyTarget).size(), 1u);
    Sprite& target = *npcs_of(kBeastBodyTarget)[0];
    EXPECT_EQ(target.get_x(), 1856 + 64);
    EXPECT_EQ(target.get_y(), 576);
    EXPECT_EQ(layer_index_of(target), kLayerCollisions);
    EXPECT_EQ(string(target, kNpcStrWeaknesses), kWeaknessesPassAll);
    EXPECT_EQ(string(target, kNpcStrWeakMulti), "0,0,0,0,0,0,0,0,0,0,-0.3");
    EXPECT_EQ(value(target, kNpcHealth), 1000);
    const std::vector<Sprite*> walls = live_instances(kSolidBlockList, [](const Sprite& b) {
        return value(b, kSolidBlockFightMark) == kSolidBlockBeastFight;
    });
    ASSERT_EQ(walls.size(), 1u);
    EXPECT_EQ(walls[0]->get_x(), 1856);
    EXPECT_EQ(walls[0]->get_y(), reference_object(frames).get_y());
    EXPECT_EQ(layer_index_of(*walls[0]), kLayerCollisions);
    EXPECT_EQ(value(*walls[0], kSolidBlockTag), kSolidBlockPoundFloor);
    EXPECT_EQ(walls[0]->get_scaled_height(), 720);
    EXPECT_EQ(walls[0]->get_scaled_width(), 128);
}

// Keys an earlier fight of the area left stay, and the fight is built from
// them; the rise later puts the body at the kept x.
TEST_F(BeastFightTest, SetUpKeepsWhatAnEarlierFightLeft) {
    w.insert(kMeCenter, 1000);
    w.insert(kWormBodyX, 1500);
    w.insert(kWormBodyY, 300);
    set_up_fight();
    EXPECT_EQ(w.number(kMeCenter), 1000);
    EXPECT_EQ(w.number(kWormBodyX), 1500);
    EXPECT_EQ(npcs_of(kBeastBodyTarget)[0]->get_x(), 1064);
    EXPECT_EQ(part_with_id(kBeastBodyPart, kBeastFirstForm)->get_y(), 300);
    w.insert(kMeBehave1, kBeastIntro);
    w.insert(kMeBehave2, -10);
    tick();
    Sprite& body = *part_with_id(kBeastBodyPart, kBeastFirstForm);
    EXPECT_EQ(value(body, kRigGoalX), 1500) << "risen at the kept rest place";
    EXPECT_EQ(value(body, kRigGoalY), 300 + 100 - 4) << "the rise starts 100 below it, a tick in";
}

// The first form's death asks for the second form: fifteen parts of "Ivory
// Beast 2" on their frames, from the frame's origin, the arm parts stepping
// down, and the body, on the collisions' layer, taking global value 0 as
// its variable.
TEST_F(BeastFightTest, TheSecondFormIsBuiltInTheTickItIsAskedFor) {
    set_up_fight();
    w.insert(kBrainSlug, 0);
    set_global(frames, kGlobalCounter, 7);
    w.insert(kMeBehave1, kBeastFirstDeath);
    tick();
    EXPECT_FALSE(w.has(kBrainSlug));
    std::vector<Sprite*> made_parts = made(kPartList);
    ASSERT_EQ(made_parts.size(), 15u);
    for (int i = 0; i < 15; ++i) {
        SCOPED_TRACE(i + 1);
        EXPECT_EQ(value(*made_parts[i], kRigPartNumber), i + 1);
        EXPECT_EQ(value(*made_parts[i], kRigInPlay), kBeastSecondForm);
        EXPECT_EQ(layer_index_of(*made_parts[i]), kLayerFront);
        EXPECT_TRUE(made_parts[i]->is_animation("Ivory Beast 2"));
        EXPECT_EQ(made_parts[i]->get_x(), 0);
        EXPECT_EQ(made_parts[i]->get_y(), 0);
    }
    EXPECT_EQ(made_parts[0]->get_frame(), 1);
    // The arm parts, 11 to 15, each sent to the back as it is made: the
    // last one made furthest back, all behind the rest of the form.
    for (int i = 10; i < 15; ++i) EXPECT_EQ(made_parts[i]->get_index_in_layer(), 15 - i) << i + 1;
    EXPECT_GT(made_parts[0]->get_index_in_layer(), 5);
    EXPECT_EQ(value(*made_parts[10], kBeastArmStep), 5);
    EXPECT_EQ(value(*made_parts[14], kBeastArmStep), 1);
    EXPECT_EQ(made_parts[14]->get_frame(), 11);
    EXPECT_EQ(value(*made_parts[0], kRigDistanceP), 60);
    EXPECT_EQ(value(*made_parts[0], kRigParentAngleR), -150);
    const std::vector<Sprite*> bodies = made(kNpcList);
    ASSERT_EQ(bodies.size(), 1u);
    EXPECT_EQ(value(*bodies[0], kNpcType), kBeastSecondBody);
    EXPECT_EQ(layer_index_of(*bodies[0]), kLayerCollisions);
    EXPECT_EQ(bodies[0]->get_x(), 0);
    EXPECT_EQ(bodies[0]->get_y(), 0);
    EXPECT_EQ(value(*bodies[0], kNpcVariable), 7);
    EXPECT_EQ(value(*bodies[0], kNpcHealth), 800);
    EXPECT_EQ(string(*bodies[0], kNpcStrWeaknesses), kWeaknessesOpen);
    EXPECT_EQ(string(*bodies[0], kNpcStrWeakMulti), "0,0,0,0,0,0,0,0,0,0,-0.4") << "as the big core";
}

// A rise's impact is taken in any case; only a complete rise step shakes
// the ground: four hit boxes of 3 along it, 250 to 850 right of the view's
// left, and four puffs of smoke rising at 150 + r(150) from 250 + r(600)
// right of it, on the sprites' layer, three times their size each way (the
// first from a seed at the tops of both draws).
TEST_F(BeastFightTest, TheGroundImpactNeedsACompleteRiseStep) {
    set_up_fight();
    // The player inside the view, where the beast's line does not hurt.
    player_controller(frames).exact_x = reference_object(frames).get_x();
    const double ground = w.number(kMeGround);
    for (const double lerp : {0.5, 1.0}) {
        SCOPED_TRACE(lerp);
        w.set(kWormAnimLerp, lerp);
        w.insert(kMeBoom, 0);
        random_seed = level_frame::seed_for({{150, 149}, {600, 599}});
        tick();
        EXPECT_FALSE(w.has(kMeBoom));
        const double left = reference_object(frames).get_x();
        const std::vector<Sprite*> boxes = made(kRandomsList);
        ASSERT_EQ(boxes.size(), lerp == 1.0 ? 4u : 0u);
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            EXPECT_EQ(value(*boxes[i], kRandomsValue2), 3);
            EXPECT_EQ(boxes[i]->get_x(), left + 250 + 200 * static_cast<double>(i));
            EXPECT_EQ(boxes[i]->get_y(), ground);
            EXPECT_EQ(layer_index_of(*boxes[i]), kLayerSprites);
        }
        std::vector<Sprite*> smoke;
        for (Sprite* e : made(kEffectsList)) {
            if (e->get_animation_name() == "Smoke 2") smoke.push_back(e);
        }
        ASSERT_EQ(smoke.size(), lerp == 1.0 ? 4u : 0u);
        for (const Sprite* puff : smoke) {
            EXPECT_EQ(value(*puff, kEffectsMoveDir), -90);
            EXPECT_EQ(puff->get_y(), ground);
            EXPECT_EQ(layer_index_of(*puff), kLayerSprites);
            EXPECT_FLOAT_EQ(puff->get_scaled_width(), 3.0f * object_type(kEffectsList).width) << "three times its size";
            EXPECT_FLOAT_EQ(puff->get_scaled_height(), 3.0f * object_type(kEffectsList).height);
        }
        if (!smoke.empty()) {
            EXPECT_EQ(value(*smoke[0], kEffectsMoveSpeed), 150 + 149);
            EXPECT_EQ(smoke[0]->get_x(), left + 250 + 599);
        }
        frames.commit_new_instances();
    }
}

// The royal's markers hang above him, those of lines 3208 and 3209 beside
// the parts instead; with no part at all they keep the royal's places.
TEST_F(BeastFightTest, SpeechMarkersFollowTheRoyalOrTheParts) {
    place(kRoyalList, 500, 400);
    auto marker = [&](double line) -> FrameObject& {
        FrameObject& m = place<FrameObject>(kTextList, 0, 0, kLayerText);
        set_value(m, kTextLineId, line);
        set_value(m, kTextWidest, 40);
        return m;
    };
    FrameObject& royal_line = marker(3206);
    FrameObject& beast_line = marker(3208);
    FrameObject& other = marker(3211);
    set_value(other, kTextViewX, 7);
    const Sprite& view = reference_object(frames);
    w.insert(kMeStart, 0);  // no set-up, so no parts
    tick();
    EXPECT_EQ(value(royal_line, kTextViewX), 500 - 20 - view.get_x());
    EXPECT_EQ(value(royal_line, kTextViewY), 400 - 180 - view.get_y());
    EXPECT_EQ(value(beast_line, kTextViewX), 500 - 20 - view.get_x()) << "no part: the royal's place stays";
    EXPECT_EQ(value(other, kTextViewX), 7);

    part(9, 6, kBeastFirstForm, 300, 200);
    tick();
    EXPECT_EQ(value(beast_line, kTextViewX), 300 - 40 - 100 - view.get_x());
    EXPECT_EQ(value(beast_line, kTextViewY), 200 - 60 - view.get_y());
}

}  // namespace beast_fight_test
