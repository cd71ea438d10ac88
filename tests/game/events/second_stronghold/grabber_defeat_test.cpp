// The grabber's defeat over ticks through the fight's root: the fall along
// the curve, the landing with its first crackle, the burnout, the reward
// once, the roadblocks' blast only where there are roadblocks, and the end
// of the fight.
#include <filesystem>
#include <vector>

#include "game/definitions/values/object117.h"
#include "game/definitions/values/object162.h"
#include "game/definitions/values/object88.h"
#include "game/definitions/values/scroll.h"
#include "tests/game/events/second_stronghold/grabber_fixture.h"
#include "tests/game/events/second_stronghold/seen_effects.h"

namespace grabber_defeat_test {

class GrabberDefeatTest : public grabber_fixture::GrabberFixture {
protected:
    GrabberDefeatTest() {
        set_value(body(), kNpcHealth, 0);
        step();
    }
    // Ticks until the stage is reached (at most `limit`); how many ran.
    int run_to_stage(double stage, int limit) {
        int n = 0;
        while (w.number(kMeDeath) != stage && n < limit) {
            last_effects = step_made(kEffectsList);
            ++n;
        }
        return n;
    }
    // Where each effect stands and its layer.
    static std::vector<double> places(const std::vector<const Sprite*>& effects) {
        std::vector<double> out;
        for (const Sprite* e : effects) {
            out.insert(out.end(), {e->exact_x, e->exact_y, static_cast<double>(layer_index_of(*e))});
        }
        return out;
    }
    // The effects the last tick made.
    std::vector<Sprite*> last_effects;
};

// Half a second a unit of the curve: at its middle the sprite is at the
// curve's middle point, (start + 2 control + end) / 4.
TEST_F(GrabberDefeatTest, TheFallFollowsTheCurve) {
    for (int i = 0; i < 59; ++i) step();
    EXPECT_NEAR(w.number(kLeapProgress), 0.5, 1e-9);
    EXPECT_NEAR(sprite().exact_x, (1500 + 2 * 1390 + 1280) / 4.0, 1e-6);
    EXPECT_NEAR(sprite().exact_y, (576 - 2 * 100 + 624) / 4.0, 1e-6);
    EXPECT_EQ(sprite().get_frame(), 1) << "arms still closed";
    EXPECT_EQ(sprite().speed, 6);
    for (int i = 0; i < 14; ++i) step();
    EXPECT_EQ(sprite().get_frame(), 2) << "arms open from 0.6 on";
    EXPECT_EQ(sprite().speed, 4);
    sprite().force_frame(8);
    step();
    EXPECT_EQ(sprite().get_frame(), 6) << "the fall's pose held at its sixth frame";
}

TEST_F(GrabberDefeatTest, TheLandingCracklesInTheSameTick) {
    Sprite& post = place(kObject162List, 900, 600);
    set_value(post, kObject162Kind, kKindElectricTrap);
    set_value(post, kObject162Id, 3);
    Sprite& bolt = effect_of_type(kFuryBoltEffect);
    set_value(bolt, kEffectsVariable, 3);
    bolt.set_visible(false);
    reference_object(frames).set_position(100, 50);
    const int ticks = run_to_stage(1, 200);
    EXPECT_NEAR(ticks, 119, 1) << "two seconds";
    EXPECT_EQ(sprite().get_x(), 1280);
    EXPECT_EQ(sprite().get_y(), 624);
    EXPECT_TRUE(sprite().is_animation("Shock"));
    EXPECT_EQ(layer_index_of(sprite()), kLayerCollisions);
    EXPECT_EQ(w.number(kMeTrail), 0);
    // The shock's flash over the view in front and its shade behind; its
    // burst at the sprite's chest, 50 over its feet, in front.
    std::vector<const Sprite*> views, bursts;
    for (const Sprite* e : last_effects) {
        if (e->get_scaled_width() == 1280) views.push_back(e);
        if (value(*e, kEffectsResize) == 1200) bursts.push_back(e);
    }
    EXPECT_EQ(places(views), (std::vector<double>{100, 50, kLayerFront, 100, 50, kLayerBack}));
    EXPECT_EQ(places(bursts), (std::vector<double>{1280, 624 - 50, kLayerFront}));
    // Both over the view are view overlays at frame 23, the view's size: the
    // flash gone after 2, the shade at 40 fading by 50. The burst is frame 7
    // at half its size, 300 fading by 1200, tinted (90, 215, 254).
    ASSERT_EQ(views.size(), 2u);
    ASSERT_EQ(bursts.size(), 1u);
    EXPECT_EQ((std::vector<std::vector<double>>{seen_effects::seen(*views[0]), seen_effects::seen(*views[1]),
                                                seen_effects::seen(*bursts[0])}),
              (std::vector<std::vector<double>>{
                  {100, 50, kLayerFront, 23, 1280, 720, 100, 0, 2, 255, 255, 255, 255},
                  {100, 50, kLayerBack, 23, 1280, 720, 40, 50, 0, 255, 255, 255, 255},
                  {1280, 624 - 50, kLayerFront, 7, seen_effects::sized(0.5), seen_effects::sized(0.5), 300, 1200, 0, 90, 215,
                   254, 255}}));
    EXPECT_EQ(value(*views[0], kEffectsType), kEffectViewOverlay);
    EXPECT_EQ(value(*views[1], kEffectsType), kEffectViewOverlay);
    // The landing's 55 at 0.85, -4 dB; the crackle's 65 at 1.1 and 63 at
    // 0.4, -6 dB, each on its channel.
    EXPECT_EQ(level_frame::TestSoundBank::heard(55), (level_frame::TestSoundBank::Heard{55, 0.85, -4}));
    EXPECT_EQ(level_frame::TestSoundBank::heard(65), (level_frame::TestSoundBank::Heard{65, 1.1, -6}));
    EXPECT_EQ(level_frame::TestSoundBank::heard(63), (level_frame::TestSoundBank::Heard{63, 0.4, -6}));
    for (int n : {55, 65, 63}) {
        EXPECT_EQ(level_frame::TestSoundBank::pan_of(n), sound_pan(frames, 1280))
            << n << " from the sprite";
    }
    EXPECT_EQ(level_frame::TestSoundBank::channel_of(65), 45) << "channel 46 counted from 1";
    EXPECT_EQ(level_frame::TestSoundBank::channel_of(63), 46);
    EXPECT_DOUBLE_EQ(w.number(kMeDeath2), 1 - 20) << "twice as long between crackles at first";
    EXPECT_EQ(value(camera(frames), kScrollShake), 10);
    EXPECT_TRUE(bolt.is_visible()) << "the posts' bolts show";
    EXPECT_EQ(value(post, kObject162TrapTimer), 10);

    quiet();
    const int burning = run_to_stage(2, 400);
    EXPECT_EQ(burning, 250 - 1);
    EXPECT_TRUE(sprite().is_animation("Burnt"));
    EXPECT_EQ(sprite().get_y(), 624 - 32);
    // The burnout: 32 at 0.6, -5 dB on the crackle's channel; a shade over
    // the view behind (60, fading by 50) and a burst from the dropped
    // sprite's chest in front (300 fading by 600, frame 7 at 0.3 of its
    // size). The shade is a view overlay at frame 23, the view's size.
    EXPECT_EQ(level_frame::TestSoundBank::heard(32), (level_frame::TestSoundBank::Heard{32, 0.6, -5}));
    EXPECT_EQ(level_frame::TestSoundBank::channel_of(32), 45);
    EXPECT_EQ(AudioManager::channels[45].pan, sound_pan(frames, 1280)) << "from the sprite";
    // Place, layer, opacity, its fade; the shade's type, frame and height,
    // the burst's frame.
    std::vector<double> shade, burst;
    double burst_scale = 0, burst_height_scale = 0;
    for (const Sprite* e : last_effects) {
        if (e->get_scaled_width() == 1280) {
            shade.insert(shade.end(), {e->exact_x, e->exact_y, static_cast<double>(layer_index_of(*e)),
                                       value(*e, kEffectsOpacity), value(*e, kEffectsSubOpacity),
                                       value(*e, kEffectsType), static_cast<double>(e->get_frame()),
                                       e->get_scaled_height()});
        }
        if (value(*e, kEffectsResize) == 900) {
            burst.insert(burst.end(), {e->exact_x, e->exact_y, static_cast<double>(layer_index_of(*e)),
                                       value(*e, kEffectsOpacity), value(*e, kEffectsSubOpacity),
                                       static_cast<double>(e->get_frame())});
            burst_scale = e->get_scaled_width() / object_type(kEffectsList).width;
            burst_height_scale = e->get_scaled_height() / object_type(kEffectsList).height;
        }
    }
    EXPECT_EQ(shade, (std::vector<double>{100, 50, kLayerBack, 60, 50, kEffectViewOverlay, 23, 720}));
    EXPECT_EQ(burst, (std::vector<double>{1280, 624 - 32 - 50, kLayerFront, 300, 600, 7}));
    EXPECT_FLOAT_EQ(burst_scale, 0.3);
    EXPECT_FLOAT_EQ(burst_height_scale, 0.3);
    EXPECT_TRUE(is_destroyed(post));
    EXPECT_TRUE(is_destroyed(bolt));
}

// The burnout throws sparks and embers from the sprite's chest, 50 over its
// feet, and the end lets smoke rise from it: each from a seed at the tops
// of its draws, on a tick when it alone is due.
TEST_F(GrabberDefeatTest, TheBurnoutSparksAndEmbersAndTheEndsSmokeAtTheTopsOfTheirRanges) {
    const auto due_alone = [this](LevelTimer due, LevelTimer other) {
        frames.every_timers[static_cast<std::size_t>(due)] = kTimerUnset;
        frames.every_timers[static_cast<std::size_t>(other)] = frames.frame_time + 1;
    };
    run_to_stage(1, 200);
    // The spark: 2000 + r(301) along -r(180), on the back layer, a fifth of
    // its size, slowing by 9000 and shrinking by 90.
    due_alone(LevelTimer::kGrabberDefeatSparks, LevelTimer::kGrabberDefeatEmbers);
    random_seed = level_frame::seed_for({{301, 300}, {180, 179}});
    const double size = seen_effects::sized(1);
    std::vector<double> seen;  // frame, speed, way, x, y, layer, width, height, slowing, resize
    for (const Sprite* e : step_made(kEffectsList)) {
        seen.insert(seen.end(), {static_cast<double>(e->get_frame()), value(*e, kEffectsMoveSpeed),
                                 value(*e, kEffectsMoveDir), e->exact_x, e->exact_y,
                                 static_cast<double>(layer_index_of(*e)), e->get_scaled_width(),
                                 e->get_scaled_height(), value(*e, kEffectsSlowDown), value(*e, kEffectsResize)});
    }
    EXPECT_EQ(seen, (std::vector<double>{76, 2300, -179, 1280, 624 - 50, kLayerBack, seen_effects::sized(0.2),
                                         seen_effects::sized(0.2), 9000, -90}))
        << "the spark";
    // The ember: turned 90 x r(4), frame 68 + r(3), r(97) down from 98 over
    // the feet and r(129) across from 64 left, in front, at its own size.
    due_alone(LevelTimer::kGrabberDefeatEmbers, LevelTimer::kGrabberDefeatSparks);
    random_seed = level_frame::seed_for({{4, 3}, {3, 2}, {97, 96}, {129, 128}});
    seen.clear();  // angle, frame, death, x, y, layer, width, height
    for (const Sprite* e : step_made(kEffectsList)) {
        seen.insert(seen.end(), {e->get_angle(), static_cast<double>(e->get_frame()), value(*e, kEffectsDeath),
                                 e->exact_x, e->exact_y, static_cast<double>(layer_index_of(*e)),
                                 e->get_scaled_width(), e->get_scaled_height()});
    }
    EXPECT_EQ(seen, (std::vector<double>{270, 70, 3, 1280 - 64 + 128, 624 - 98 + 96, kLayerFront, size, size}))
        << "the ember";
    // The smoke: 40 + r(40) up, turned 10 + r(10) either way, r(height) up
    // from 40 over the feet and r(61) across from 30 left, in front (the
    // sprite made 16 high, so that such a seed is found); a quarter of its
    // size, seen at 75 percent, its opacity 75 fading by 50, shrinking by
    // 20, tinted grey (127, 127, 127).
    run_to_stage(2, 400);
    sprite().set_height(16);
    frames.every_timers[static_cast<std::size_t>(LevelTimer::kGrabberDefeatSmoke)] = kTimerUnset;
    random_seed = level_frame::seed_for({{40, 39}, {10, 9}, {2, 1}, {16, 15}, {61, 60}});
    seen.clear();  // speed, way, angle, x, y, layer, resize, then its look
    for (const Sprite* e : step_made(kEffectsList)) {
        EXPECT_TRUE(e->is_animation("Default2"));
        seen.insert(seen.end(), {value(*e, kEffectsMoveSpeed), value(*e, kEffectsMoveDir), e->get_angle(), e->exact_x,
                                 e->exact_y, static_cast<double>(layer_index_of(*e)), value(*e, kEffectsResize)});
        const std::vector<double> look = seen_effects::look_of(*e);
        seen.insert(seen.end(), look.begin(), look.end());
    }
    const double quarter = seen_effects::sized(0.25);
    EXPECT_EQ(seen, (std::vector<double>{79, -90, 19, 1280 - 30 + 60, 624 - 32 - 40 - 15, kLayerFront, -20, 107,
                                         quarter, quarter, 75, 50, 0, 127, 127, 127, 191}))
        << "the smoke";
}

// From the burnout to the end: the reward's text once, the sprite's thud
// as it drops, the roadblocks blown (when there are some) and the boom,
// then the fight over and the game saved. Each sound with the shake of its
// tick.
struct EndSeen {
    int rewards = 0;
    int blasts = 0;
    int thuds = 0;
    int booms = 0;
    level_frame::TestSoundBank::Heard thud, boom;
    double thud_shake = 0, boom_shake = 0;
    double thud_pan = 0, boom_pan = 0;
    std::vector<double> blast_at;  // x, y, layer, kind, pieces, values 8 and 9, grey of each blast
};

class GrabberEndTest : public GrabberDefeatTest {
protected:
    EndSeen run_end() {
        run_to_stage(2, 400);
        EndSeen seen;
        for (int n = 0; n < 800 && flag(frames, LevelFlag::kGrabberFight); ++n) {
            ++frames.loop_count;
            frames.frame_time += level_frame::kTick;
            quiet();
            tick();
            if (played(29)) {
                ++seen.thuds;
                seen.thud = level_frame::TestSoundBank::heard(29);
                seen.thud_shake = value(camera(frames), kScrollShake);
                seen.thud_pan = level_frame::TestSoundBank::pan_of(29);
            }
            if (played(32)) {
                ++seen.booms;
                seen.boom = level_frame::TestSoundBank::heard(32);
                seen.boom_shake = value(camera(frames), kScrollShake);
                seen.boom_pan = level_frame::TestSoundBank::pan_of(32);
            }
            for (Sprite* text : made(kTextList)) seen.rewards += value(*text, kTextLineId) == 3023 ? 1 : 0;
            for (Sprite* r : made(kRandomsList)) {
                if (string(*r, kRandomsStrString) != "Explosion 2") continue;
                ++seen.blasts;
                seen.blast_at.insert(seen.blast_at.end(),
                                     {r->exact_x, r->exact_y, static_cast<double>(layer_index_of(*r)),
                                      value(*r, kRandomsValue2), value(*r, kRandomsValue1), value(*r, kRandomsValue8),
                                      value(*r, kRandomsValue9), value(*r, kRandomsGrey)});
            }
            frames.commit_new_instances();
        }
        return seen;
    }
    // The drop's thud: 29 at 1.25, -3 dB, heard from the sprite, a shake
    // of 7.
    void expect_thud(const EndSeen& seen) {
        EXPECT_EQ(seen.thuds, 1);
        EXPECT_EQ(seen.thud, (level_frame::TestSoundBank::Heard{29, 1.25, -3}));
        EXPECT_EQ(seen.thud_pan, sound_pan(frames, 1280)) << "from the sprite";
        EXPECT_EQ(seen.thud_shake, 7);
    }
    void expect_fight_over() {
        EXPECT_FALSE(flag(frames, LevelFlag::kGrabberFight));
        EXPECT_TRUE(w.table().get_entries().empty()) << "the store is cleared";
        EXPECT_EQ(global(frames, kGlobalSaveSlot), -1);
        EXPECT_TRUE(std::filesystem::exists("data/point")) << "the checkpoint";
        EXPECT_EQ(value(player(), kMotherStop), 0) << "released";
        EXPECT_EQ(value(player(), kMotherCutscene), 0);
        EXPECT_EQ(value(reference_object(frames), kReferenceCameraHeld), 0);
        EXPECT_TRUE(is_destroyed(sprite()));
    }
};

TEST_F(GrabberEndTest, WithoutRoadblocksNothingBlows) {
    const EndSeen seen = run_end();
    EXPECT_EQ(seen.rewards, 1);
    EXPECT_EQ(seen.blasts, 0);
    expect_thud(seen);
    expect_fight_over();
}

TEST_F(GrabberEndTest, TheRoadblocksBlowOnce) {
    Sprite& block = place(kObject162List, 2000, 400);
    set_value(block, kObject162Kind, kKindRoadblock);
    const EndSeen seen = run_end();
    EXPECT_EQ(seen.rewards, 1);
    EXPECT_EQ(seen.blasts, 1);
    // In front, 32 in and 96 down: eight pieces of the blast emitter (15),
    // 600 and 1200, grey 16.
    EXPECT_EQ(seen.blast_at, (std::vector<double>{2000 + 32, 400 + 96, kLayerFront, 15, 8, 600, 1200, 16}));
    expect_thud(seen);
    // The boom: 32 at 1, -5 dB, a shake of 10.
    EXPECT_EQ(seen.booms, 1);
    EXPECT_EQ(seen.boom, (level_frame::TestSoundBank::Heard{32, 1, -5}));
    EXPECT_EQ(seen.boom_pan, sound_pan(frames, 1280)) << "from the sprite";
    EXPECT_EQ(seen.boom_shake, 10);
    EXPECT_TRUE(is_destroyed(block));
    expect_fight_over();
}

}  // namespace grabber_defeat_test
