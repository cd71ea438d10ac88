// The puppet's defeat: bombs in flight and the fight's puffs cleared, the
// player held in the battle pose, the bursts over the glowing head and its
// topple, and the collapse that takes every part away.
#include <cmath>
#include <vector>

#include "game/definitions/values/demo.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/mother.h"
#include "game/definitions/values/object100.h"
#include "game/definitions/values/object117.h"
#include "game/definitions/values/randoms.h"
#include "game/events/vocabulary/story_steps.h"
#include "game/events/wasteland/kibuka_fight.h"
#include "runtime/random.h"
#include "tests/game/events/wasteland/kibuka_fixture.h"

namespace {

using enemy_test::are;
using enemy_test::Ears;
using enemy_test::Heard;
using wasteland_test::KibukaPhases;
using kibuka::phase_timer;

// Kept apart from ::testing::Test so that a test can build a fresh one inside a loop. Cases that
// count effects or destroyed sprites then start from an empty scene instead of inheriting what the
// previous case left.
class KibukaDefeat : public KibukaPhases {
public:
    // The timer value z picks which part of the defeat the next run goes through. The view size is
    // set because the room flash is measured against it, and the player gets a "Battler" animation
    // so that the battle pose can be told from "Default".
    Sprite* defeated_at(double z) {
        Sprite* c = controller_in(kKibukaPhaseDefeat, z);
        set_global(frames, kGlobalViewWidth, 1280);
        set_global(frames, kGlobalViewHeight, 720);
        give_player_animations({"Default", "Battler"});
        return c;
    }
    // Calls the defeat routine directly rather than a whole fight tick, so the timer keeps the
    // value the defeat itself leaves and no later step adds to it.
    void defeat() { run_selected([&] { run_kibuka_defeat(frames); }); }
    // Compares red, green and blue only. Alpha is left out, so a test that cares about it has to
    // check it separately.
    static bool tinted(const Sprite& s, int r, int g, int b) {
        return s.blend_color.r == r && s.blend_color.g == g && s.blend_color.b == b;
    }
    // The one room flash: over the view (its top-left at the reference
    // object, here (0, 0)), frame 23, the room's size.
    void expect_one_flash() {
        // The size is asserted, not just expected, because the lines below index the first element
        // and would read past an empty vector.
        const std::vector<Sprite*> flash = effects_of(kEffectViewOverlay);
        ASSERT_EQ(flash.size(), 1u);
        EXPECT_EQ(flash[0]->get_x(), 0);
        EXPECT_EQ(flash[0]->get_y(), 0);
        EXPECT_EQ(layer_index_of(*flash[0]), kLayerHud);
        EXPECT_EQ(flash[0]->get_frame(), 23);
        EXPECT_FLOAT_EQ(flash[0]->get_scaled_width(), 1280);
        EXPECT_FLOAT_EQ(flash[0]->get_scaled_height(), 720);
        EXPECT_EQ(value(*flash[0], kEffectsSubOpacity), 800.0);
    }
};

class KibukaDefeatTest : public KibukaDefeat, public ::testing::Test {};

TEST_F(KibukaDefeatTest, BombsInFlightWithTheirSpritesGoUpInSmoke) {
    struct Case {
        const char* name;
        double type, variable;
        bool linked, smoked;
    };
    // The bomb's variable decides together with its type: an explosive counts at 3 but not at 0, a
    // skull bomb at 0 but not at 99. The third row has the right type and variable but no sprite
    // of its own, and that alone keeps it from going up.
    const Case cases[] = {
        {"explosive", kThrownExplosive, 3, true, true},    {"skull bomb", kSkullBomb, 0, true, true},
        {"no sprite", kThrownExplosive, 3, false, false},  {"other explosive", kThrownExplosive, 0, true, false},
        {"other skull bomb", kSkullBomb, 99, true, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        KibukaDefeat f;
        f.defeated_at(300);
        Sprite* bomb = f.npc(k.type, 800, 400);
        set_value(*bomb, kNpcVariable, k.variable);
        set_value(*bomb, kNpcId, 7);
        bomb->set_height(40);
        Sprite* sprite = f.spawn(kChargeList, 800, 400);
        // A sprite belongs to a bomb when its owner value equals the bomb's id, here 7. Owner 8
        // leaves a sprite standing at the same spot without a link, which shows that position does
        // not count.
        set_value(*sprite, kBombSpriteOwner, k.linked ? 7 : 8);
        f.defeat();
        // Bomb and sprite share one expectation: they go together or both stay.
        EXPECT_EQ(is_destroyed(*bomb), k.smoked);
        EXPECT_EQ(is_destroyed(*sprite), k.smoked);
        const std::vector<Sprite*> smoke =
            f.live_instances(kEffectsList, [](const Sprite& e) { return e.is_animation("Smoke 2"); });
        ASSERT_EQ(smoke.size(), k.smoked ? 1u : 0u);
        if (k.smoked) {
            EXPECT_EQ(smoke[0]->get_x(), 800);
            // The smoke is centred on the bomb's height: half of the 40 set above, so 20 over its
            // y of 400.
            EXPECT_EQ(smoke[0]->get_y(), 400 - 20);
            EXPECT_EQ(layer_index_of(*smoke[0]), kLayerFront);
        }
    }
}

TEST_F(KibukaDefeatTest, ThePlayerHoldsTheBattlePoseFacingThePuppetUntilSentWalking) {
    for (double move1 : {0.0, story_steps::kWalkTo}) {
        SCOPED_TRACE(move1);
        KibukaDefeat f;
        f.defeated_at(300);
        set_value(*f.player, kMotherMove1, move1);
        // Starting from 0 makes the turn visible: a held player ends on 1, while one already sent
        // walking keeps the 0.
        set_value(*f.player, kMotherDirection, 0);
        f.defeat();
        const bool held = move1 != story_steps::kWalkTo;
        EXPECT_EQ(value(*f.player, kMotherDirection), held ? 1.0 : 0.0);
        EXPECT_EQ(f.player_sprite->is_animation("Battler"), held);
    }
}

TEST_F(KibukaDefeatTest, TheFirstTickWhitensThePartsFlashesAndClearsTheFightsPuffs) {
    // Timer 0 is the tick that does the one-time work checked below.
    defeated_at(0);
    Sprite* head = part(kKibukaHead, 1000, 508);
    // A red tint with a partly clear alpha shows both halves of the rule: the colour is
    // overwritten with white, the alpha of 200 survives.
    head->blend_color = Color{255, 0, 0, 200};
    Sprite* fight_puff = spawn(kRandomsList, 900, 600);
    set_value(*fight_puff, kRandomsType, kEmitterType);
    // Both puffs are emitters at the same place, so only this value tells them apart: 11 is
    // cleared as one of the fight's, 9 stays.
    set_value(*fight_puff, kRandomsValue2, 11);
    Sprite* other_puff = spawn(kRandomsList, 900, 600);
    set_value(*other_puff, kRandomsType, kEmitterType);
    set_value(*other_puff, kRandomsValue2, 9);
    Sprite* actor = spawn(kDemoList, 700, 600);
    Ears ears(frames);
    defeat();
    EXPECT_THAT(Ears::heard(), are({{26, 0.5, -3}, {32, 0.5, -3}}));
    EXPECT_EQ(level_frame::TestSoundBank::pans(), (std::vector<double>{0, 0})) << "neither panned";
    EXPECT_TRUE(tinted(*head, 255, 255, 255));
    EXPECT_EQ(head->blend_color.a, 200);
    EXPECT_TRUE(is_destroyed(*fight_puff));
    EXPECT_FALSE(is_destroyed(*other_puff));
    EXPECT_TRUE(is_destroyed(*actor));
    expect_one_flash();
    // The opacity differs from the decay value checked in the shared helper, and is read here
    // because only this test pins it.
    EXPECT_EQ(value(*effects_of(kEffectViewOverlay).front(), kEffectsOpacity), 150.0);
}

TEST_F(KibukaDefeatTest, TheHeadGlowsBurstsEverySixTicksShakesThenTopples) {
    struct Case {
        const char* name;
        double z, z_after;
        bool explodes, shakes, topples;
    };
    // Traced by the rule: 130 % 6 is 4, a burst; 153 % 6 is 3, none; 399.5 rounds to 400, whose
    // remainder 4 gives a burst although the collapse has not begun. At 100 the remainder is also
    // 4, but the timer jumps to 105 first, whose remainder 3 gives none. Shaking has stopped by
    // 155 and the topple has started at 180.
    const Case cases[] = {
        // Bursts come while Z rounded, modulo 6, is above 3, from 100 to
        // the last tick before the collapse at 400.
        {"before the glow", 99, 99, false, false, false}, {"last burst", 399.5, 399.5, true, false, true},
        {"glow", 100, 105, false, true, false},        {"burst", 130, 130, true, true, false},
        {"still shaking", 153, 153, false, true, false}, {"steady", 162, 162, false, false, false},
        {"steady from 155", 155, 155, true, false, false}, {"toppling from 180", 180, 180, false, false, true},
        {"topple", 200, 200, false, false, true},      {"topple and burst", 202, 202, true, false, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        KibukaDefeat f;
        Ears ears(f.frames);
        Sprite* c = f.defeated_at(k.z);
        Sprite* head = f.part(kKibukaHead, 1000, 508);
        head->set_angle(10);
        Sprite* arm5 = f.part(kKibukaArm5, 950, 450);
        Sprite* arm6 = f.part(kKibukaArm6, 1050, 450);
        // The expected positions come from replaying the random stream: the test draws with seed
        // 13 and then resets the seed before the routine runs. The draws must be made with the
        // same ranges and in the same order as the routine makes them, or every later number
        // shifts.
        random_seed = 13;
        std::vector<double> draws;
        if (k.explodes) {
            // Three draws for each burst, in the order height, sideways offset, speed; the second
            // burst has a smaller speed range.
            for (int n : {224, 224, 150, 224, 224, 50}) draws.push_back(random(n));
        }
        // Drawn after the bursts' numbers, so its value depends on whether this case explodes.
        // Cases without a shake draw it too, which does no harm because the seed is reset next.
        const double shake = random(41) - 20;
        random_seed = 13;
        f.defeat();
        // The defeat leaves the timer alone except at 100, where it skips ahead to 105.
        EXPECT_EQ(phase_timer(*c), k.z_after);
        EXPECT_EQ(tinted(*head, 255, 160, 160), k.z == 100);
        // The bursts' sound on channel 1.
        EXPECT_THAT(Ears::heard(), are(k.explodes ? std::vector<Heard>{{54, 1.5, -12}} : std::vector<Heard>{}));
        if (k.explodes) { EXPECT_EQ(level_frame::TestSoundBank::channel_of(54), 1); }

        const std::vector<Sprite*> bursts = f.live_instances(kEffectsList, [](const Sprite& e) {
            return e.is_animation("Explosion 2") || e.is_animation("Explosion 3");
        });
        ASSERT_EQ(bursts.size(), k.explodes ? 2u : 0u);
        if (k.explodes) {
            // The draw is added to a corner 160 above and 112 left of the head, so the 224 range
            // is centred on the head sideways but reaches higher above it than below.
            EXPECT_EQ(bursts[0]->get_y(), double_to_int(508 - 160 + draws[0]));
            EXPECT_EQ(bursts[0]->get_x(), double_to_int(1000 - 112 + draws[1]));
            EXPECT_EQ(value(*bursts[0], kEffectsMoveSpeed), 300 + draws[2]);
            EXPECT_EQ(bursts[1]->get_y(), double_to_int(508 - 160 + draws[3]));
            EXPECT_EQ(bursts[1]->get_x(), double_to_int(1000 - 112 + draws[4]));
            EXPECT_EQ(value(*bursts[1], kEffectsMoveSpeed), 175 + draws[5]);
            EXPECT_TRUE(bursts[0]->is_animation("Explosion 2"));
            EXPECT_TRUE(bursts[1]->is_animation("Explosion 3"));
            for (const Sprite* b : bursts) {
                EXPECT_EQ(value(*b, kEffectsMoveDir), 270.0);
                EXPECT_EQ(layer_index_of(*b), kLayerSprites);
            }
            EXPECT_EQ(value(*f.view_camera, kScrollShake), 5.0);
            EXPECT_EQ(value(*f.view_camera, kScrollShakeVel), 8.0);
        }
        // Facing left the topple turns the head and arm 5 the other way.
        const double turned = k.topples ? 20.0 / 60 : 0;
        if (k.shakes) {
            // The shake replaces the head's angle of 10 instead of adding to it. Adding 360 before
            // the remainder turns a negative shake into the range the sprite reports: -5 becomes
            // 355.
            EXPECT_FLOAT_EQ(head->get_angle(), static_cast<float>(std::fmod(shake + 360, 360)));
        } else {
            EXPECT_FLOAT_EQ(head->get_angle(), static_cast<float>(10 + turned));
        }
        // One tick is a sixtieth of a second, so a fall of 50 a second moves the head by about
        // 0.83. The exact position is read because a whole-pixel one would hide that.
        EXPECT_NEAR(head->exact_y, 508 + (k.topples ? 50.0 / 60 : 0), 1e-9);
        EXPECT_FLOAT_EQ(arm5->get_angle(), static_cast<float>(k.topples ? 30.0 / 60 : 0));
        // Arm 5 turns its own angle one way while its rest angle goes the other; arm 6 changes its
        // rest angle at twice that rate.
        EXPECT_NEAR(value(*arm5, kKibukaRestAngle), k.topples ? -20.0 / 60 : 0, 1e-9);
        EXPECT_NEAR(value(*arm6, kKibukaRestAngle), k.topples ? -40.0 / 60 : 0, 1e-9);
    }
}

TEST_F(KibukaDefeatTest, TheCollapseRaisesDustFlashesAndTakesEveryPart) {
    Sprite* c = defeated_at(400);
    Sprite* head = part(kKibukaHead, 1000, 300);
    Sprite* arm = part(kKibukaArm5, 950, 450);
    Ears ears(frames);
    defeat();
    // As with the glow, the timer skips ahead by 5, past the value that sets off the collapse.
    EXPECT_EQ(phase_timer(*c), 405.0);
    EXPECT_THAT(Ears::heard(), are({{29, 0.6, -2}, {29, 0.5, -2}, {27, 0.5, -2}}));
    // The two thuds are not panned; the crash is, to the head.
    const std::vector<double> pans = level_frame::TestSoundBank::pans();
    ASSERT_EQ(pans.size(), 3u);
    EXPECT_EQ(pans[0], 0.0);
    EXPECT_EQ(pans[1], 0.0);
    EXPECT_EQ(pans[2], sound_pan(frames, 1000));
    EXPECT_TRUE(is_destroyed(*head));
    EXPECT_TRUE(is_destroyed(*arm));
    const std::vector<Sprite*> dust = live_instances(kRandomsList, [](const Sprite& r) {
        return value(r, kRandomsType) == kEmitterType;
    });
    ASSERT_EQ(dust.size(), 4u);
    // The first puff is of another kind, 2 instead of 1, and has heading 0; the other three fan
    // out to both sides of -90. Values 4 and 5 are checked for those three only.
    const double headings[] = {0, -35, -145, -90};
    for (std::size_t i = 0; i < dust.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(dust[i]->get_x(), 1000);
        // The head was placed at 300, yet the dust rises at 638: its height is taken from 508 and
        // not from the head, while its x is the head's.
        EXPECT_EQ(dust[i]->get_y(), 508 + 130);
        EXPECT_EQ(layer_index_of(*dust[i]), kLayerCollisions);
        EXPECT_EQ(value(*dust[i], kRandomsValue2), i == 0 ? 2.0 : 1.0);
        EXPECT_EQ(value(*dust[i], kRandomsValue3), headings[i]);
        if (i > 0) {
            EXPECT_EQ(value(*dust[i], kRandomsValue4), 1000.0);
            EXPECT_EQ(value(*dust[i], kRandomsValue5), 800.0);
        }
    }
    expect_one_flash();
    EXPECT_EQ(global(frames, kGlobalSlowMotion), 30.0);
    EXPECT_EQ(value(*view_camera, kScrollShake), 40.0);
    EXPECT_EQ(value(*view_camera, kScrollShakeVel), 15.0);

    // Without a head only the parts go, in silence.
    KibukaDefeat f;
    // The list of heard sounds is shared between fixtures, so the first collapse's three sounds
    // have to be dropped before silence can be checked.
    Ears::clear();
    Ears f_ears(f.frames);
    f.defeated_at(400);
    // An arm with no head beside it: the parts are still removed, but the flash, the slow motion
    // and the sounds depend on the head.
    Sprite* alone = f.part(kKibukaArm5, 950, 450);
    f.defeat();
    EXPECT_TRUE(is_destroyed(*alone));
    EXPECT_TRUE(f.effects_of(kEffectViewOverlay).empty());
    EXPECT_EQ(global(f.frames, kGlobalSlowMotion), 0.0);
    EXPECT_TRUE(Ears::heard().empty());
}

// From z 500 the agent runs off as the scene's actor 1, from where its royal
// sprite stands and facing its way, the player walks to 96 short of the
// arena's middle, and the room's scene 2 takes over from the fight.
TEST_F(KibukaDefeatTest, TheHandOverSendsTheAgentOffAsActorOneAndThePlayerWalking) {
    Sprite* c = defeated_at(500);
    Sprite* royal = spawn(kRoyalList, 900, 650);
    defeat();
    // Twice its image's size, turned away from the puppet, which faces left.
    EXPECT_EQ(royal->get_scaled_width(), 2.0f * royal->get_image_width());
    EXPECT_TRUE(royal->is_animation("Run"));
    const Sprite* actor = first_instance_where(frames, kDemoList, value_equals(kDemoId, 1));
    // Asserted because the checks that follow read through the pointer.
    ASSERT_NE(actor, nullptr);
    EXPECT_EQ(actor->exact_x, 900);
    EXPECT_EQ(actor->exact_y, 650);
    EXPECT_EQ(layer_index_of(*actor), kLayerSprites);
    // The actor keeps the royal sprite's fixed value, which ties it to that very sprite and not
    // just to its position.
    EXPECT_EQ(value(*actor, kDemoUid), royal->get_fixed_value());
    EXPECT_EQ(value(*actor, kDemoDirection), 1.0);
    EXPECT_EQ(string(*actor, kDemoStrAnimation), "Run");
    EXPECT_EQ(value(*player, kMotherMove1), story_steps::kWalkTo);
    EXPECT_EQ(value(*player, kMotherMove3), wasteland_test::kMid - 96);
    // With the controller gone the defeat has nothing left to run on, so the hand-over happens
    // once.
    EXPECT_TRUE(is_destroyed(*c));
    EXPECT_FALSE(flag(frames, LevelFlag::kKibukaBossFight));
    EXPECT_EQ(value(reference_object(frames), kReferenceRoomScene), 2.0);
    EXPECT_TRUE(flag(frames, LevelFlag::kRoomScenes));
}

}  // namespace
