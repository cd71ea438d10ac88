// The grabber's body upkeep through the fight's root: the knock-down of a
// kind-6 hit, the sprite following, facing and flashing, the defeat's
// start, and the health bar's raw numbers.
#include "game/definitions/values/object117.h"
#include "game/definitions/values/object162.h"
#include "game/definitions/values/object220.h"
#include "tests/game/events/second_stronghold/grabber_fixture.h"
#include "tests/game/events/second_stronghold/seen_effects.h"

namespace grabber_body_test {

class GrabberBodyTest : public grabber_fixture::GrabberFixture {};

// The hit kind is cleared in every case; the boss falls over only when it
// neither burns, ignites nor has just fallen.
TEST_F(GrabberBodyTest, AKindSixHitKnocksOverOnlyABossThatCanFall) {
    const struct {
        double ignited, move, fell;
        bool knocked;
    } cases[] = {{0, 0, 0, true}, {1, 0, 0, false}, {0, 1, 0, false}, {0, 0, 1, false}, {0.5, 3, 0, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.ignited << " " << c.move << " " << c.fell);
        w.insert(kMeFellOver, 0);
        w.set(kMeIgnited, c.ignited);
        w.set(kMeIgniteTime, 100);  // burning on through the tick
        w.set(kMeMove1, c.move);
        w.set(kMeFellOver, c.fell);
        set_value(body(), kNpcHitBy, kHitByCompanionShot);
        tick();
        EXPECT_EQ(value(body(), kNpcHitBy), 0);
        EXPECT_EQ(w.number(kMeMove1) == 7, c.knocked);
    }
}

// The sprite sits on the body, mirrored when it faces left, white; in the
// hurt window it shakes r(17) - 8 each way round the body (here from a
// seed at the tops of both draws) and shows red.
TEST_F(GrabberBodyTest, TheSpriteFollowsFacesAndFlashesRed) {
    const struct {
        double vulnerable;
        bool hurt;
    } cases[] = {{-5, false}, {-10, true}, {-24, true}, {-25, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.vulnerable);
        set_value(body(), kNpcX, 1400.5);
        set_value(body(), kNpcY, 500);
        set_value(body(), kNpcDirection, -1);
        set_value(body(), kNpcVulnerable, c.vulnerable);
        random_seed = level_frame::seed_for({{17, 16}, {17, 16}});
        tick();
        EXPECT_EQ(body().get_x(), 1401) << "halves round up";
        EXPECT_LT(sprite().get_scaled_width(), 0);
        EXPECT_EQ(sprite().get_x(), 1401 + (c.hurt ? 8 : 0));
        EXPECT_EQ(sprite().get_y(), 500 + (c.hurt ? 8 : 0));
        EXPECT_EQ(sprite().blend_color.g, c.hurt ? 0 : 255);
    }
    set_value(body(), kNpcDirection, 0);
    tick();
    EXPECT_EQ(value(body(), kNpcDirection), 1) << "a boss without a facing faces right";
    EXPECT_GT(sprite().get_scaled_width(), 0);
}

TEST_F(GrabberBodyTest, TheDefeatStartsOnceWithTheFallThePlayerFrozenOnItsFloor) {
    Sprite& left = floor(700, 600, -1);
    Sprite& right = floor(1900, 640, 1);
    player().set_position(1000, 500);
    Sprite& mina = place(kMinaList, 1100, 576);
    set_value(body(), kNpcHealth, 0);
    reference_object(frames).set_position(100, 50);
    tick();
    // A flash over the view on the HUD's layer: frame 23, 1280 by 720,
    // 150 fading by 400.
    std::vector<std::vector<double>> flashes;
    for (const Sprite* e : made(kEffectsList)) {
        if (value(*e, kEffectsType) == kEffectViewOverlay) flashes.push_back(seen_effects::seen(*e));
    }
    EXPECT_EQ(flashes, (std::vector<std::vector<double>>{{100, 50, kLayerHud, 23, 1280, 720, 150, 400, 0, 255, 255, 255, 255}}));
    for (StoreKey k : {kMeDeath, kMeDeath2, kMeDeath3}) EXPECT_EQ(w.number(k), 0) << k.text;
    EXPECT_TRUE(w.has(kMeDeath));
    EXPECT_EQ(level_frame::TestSoundBank::heard(78), (level_frame::TestSoundBank::Heard{78, 0.8, -5}));
    EXPECT_EQ(level_frame::TestSoundBank::pan_of(78), 0) << "centred";
    EXPECT_EQ(global(frames, kGlobalSlowMotion), 200);
    EXPECT_EQ(w.number(kMeTrail), 1);
    EXPECT_EQ(w.number(kLeapFromX), kBodyX);
    EXPECT_EQ(w.number(kLeapFromY), kBodyY);
    EXPECT_EQ(w.number(kLeapToX), 1280);
    EXPECT_EQ(w.number(kLeapToY), 624);
    EXPECT_EQ(w.number(kLeapPeakX), 1390);
    EXPECT_EQ(w.number(kLeapPeakY), -100);
    EXPECT_FALSE(w.has(kMeIgnite)) << "its sets make no key";
    EXPECT_TRUE(sprite().is_animation("Shot"));
    EXPECT_EQ(sprite().get_frame(), 1);
    EXPECT_NE(sprite().flags & FrameObject::kEffectOff, 0u);
    EXPECT_TRUE(mina.is_animation("Shotgun Idle"));
    Sprite& p = player();
    EXPECT_EQ(value(p, kMotherCutscene), kInCutscene);
    EXPECT_EQ(value(p, kMotherStop), 1) << "frozen";
    EXPECT_EQ(value(p, kMotherY), 576);
    EXPECT_EQ(value(p, kMotherDirection), 1) << "facing the centre";
    EXPECT_EQ(left.get_x(), 1280 - 448);
    EXPECT_EQ(right.get_x(), 1280 + 448);
    EXPECT_EQ(left.get_y(), 576);
    EXPECT_EQ(value(p, kMotherX), 1280 - 448) << "on its own side's floor";

    quiet();
    set_value(body(), kNpcX, 100);
    tick();
    EXPECT_FALSE(played(78)) << "once";
    EXPECT_EQ(w.number(kLeapFromX), kBodyX);
    EXPECT_EQ(body().get_x(), kBodyX) << "no living upkeep any more";
}

// The bar shows the raw health, above the maximum too.
TEST_F(GrabberBodyTest, TheHealthBarShowsRawHealth) {
    std::vector<Sprite*> items;
    for (double kind : {7.0, 10.0, 11.0}) {
        Sprite& item = place(kHudItemList);
        set_value(item, kHudItemKind, kind);
        items.push_back(&item);
    }
    set_value(body(), kNpcHealth, 5000);
    tick();
    EXPECT_EQ(value(*items[0], kBossBarHealth), 5000);
    EXPECT_EQ(value(*items[1], kBossBarMaxHealth), 4000);
    EXPECT_EQ(value(*items[2], kBossBarHealth), 0) << "item 11 is not written";
}

}  // namespace grabber_body_test
