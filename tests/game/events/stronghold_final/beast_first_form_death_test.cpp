// The first form's death: its first tick (the player frozen inside the
// arena, the hurting objects gone, the blocks rebuilt), the timeline's
// jumps with their poses, the pose held only in its window, the sac's
// throb, the sag, the goop only with a body part, and the burst that asks
// for the second form and lets every part fall away.
#include <utility>
#include <vector>

#include "game/definitions/values/effects.h"
#include "game/definitions/values/mother.h"
#include "game/definitions/values/object246.h"
#include "tests/game/events/stronghold_final/beast_fixture.h"

namespace beast_first_form_death_test {

class BeastFirstFormDeathTest : public beast_fixture::BeastFixture {
protected:
    BeastFirstFormDeathTest() {
        set_up_fight();
        frames.commit_new_instances();
        w.insert(kMeBehave1, kBeastFirstDeath);
        w.insert(kMeBehave2, 0);
    }
    // One tick of the death alone; the instances it made.
    template <typename Kind = Sprite>
    std::vector<Kind*> death_tick(int list = -1) {
        ++frames.loop_count;
        frames.frame_time += level_frame::kTick;
        run_first_form_death(frames);
        std::vector<Kind*> made_now = made<Kind>(list);
        frames.commit_new_instances();
        return made_now;
    }
    Sprite& first_form_part(double id) {
        Sprite* p = part_with_id(id, kBeastFirstForm);
        EXPECT_NE(p, nullptr) << id;
        return *p;
    }
    Sprite* beast_wall() {
        const std::vector<Sprite*> walls = live_instances(kSolidBlockList, [](const Sprite& b) {
            return value(b, kSolidBlockTag) == kSolidBlockPoundFloor &&
                   value(b, kSolidBlockFightMark) == kSolidBlockBeastFight;
        });
        return walls.empty() ? nullptr : walls.front();
    }
};

// The first tick: the player frozen and put at the nearer bound when
// outside the arena, the walkers killed, the body target and the hurting
// effects gone, the wall moved to the view's right edge and two blocks
// laid, every part's easing and turning stopped.
TEST_F(BeastFirstFormDeathTest, TheFirstTickFreezesThePlayerAndClearsTheArena) {
    Sprite& walker = place(kNpcList);
    set_value(walker, kNpcType, kStrongholdWalkerNpc);
    set_value(walker, kNpcHealth, 30);
    set_value(walker, kNpcDrop, 1);
    set_value(walker, kNpcDeathPause, 20);
    for (double type : {kBeastSpikeEffect, kSwayingBombEffect, kHatchBombEffect, kBeastTreeEffect}) {
        effect_of_type(type);
    }
    set_value(first_form_part(kBeastHandPart), kRigEasingRate, 3);
    set_value(first_form_part(kBeastHandPart), kRigTurningRate, 4);
    ASSERT_EQ(npcs_of(kBeastBodyTarget).size(), 1u);
    reference_object(frames).set_position(300, 100);
    const std::vector<Sprite*> blocks = death_tick(kSolidBlockList);
    // A red flash over the view on the HUD's layer, frame 23, 1280 by 720,
    // 200 fading by 200.
    std::vector<double> flashes;  // x, y, layer, frame, size, opacity, fade, colour
    for (const Sprite* e : effects_of(kEffectViewOverlay)) {
        flashes.insert(flashes.end(), {e->exact_x, e->exact_y, static_cast<double>(layer_index_of(*e)),
                                       static_cast<double>(e->get_frame()), e->get_scaled_width(),
                                       e->get_scaled_height(), value(*e, kEffectsOpacity), value(*e, kEffectsSubOpacity),
                                       static_cast<double>(e->blend_color.r), static_cast<double>(e->blend_color.g),
                                       static_cast<double>(e->blend_color.b)});
    }
    EXPECT_EQ(flashes, (std::vector<double>{300, 100, kLayerHud, 23, 1280, 720, 200, 200, 255, 0, 0}));

    EXPECT_EQ(value(walker, kNpcHealth), 0);
    EXPECT_EQ(value(walker, kNpcDrop), 0);
    EXPECT_EQ(value(walker, kNpcDeathPause), 0);
    EXPECT_TRUE(npcs_of(kBeastBodyTarget).empty());
    for (double type : {kBeastSpikeEffect, kSwayingBombEffect, kHatchBombEffect}) {
        EXPECT_TRUE(effects_of(type).empty()) << type;
    }
    EXPECT_EQ(effects_of(kBeastTreeEffect).size(), 1u) << "the trees stay";
    for (Sprite* p : parts_of_form(kBeastFirstForm)) {
        EXPECT_EQ(value(*p, kRigEasingRate), 0);
        EXPECT_EQ(value(*p, kRigTurningRate), 0);
    }

    const Sprite* wall = beast_wall();
    ASSERT_NE(wall, nullptr);
    const Sprite& view = reference_object(frames);
    EXPECT_EQ(value(*wall, kSolidBlockWorkX), global(frames, kGlobalPlayWidth) + view.get_x() - 64);
    EXPECT_EQ(value(*wall, kSolidBlockWorkY), view.get_y());
    EXPECT_EQ(wall->get_scaled_height(), 752);
    ASSERT_EQ(blocks.size(), 2u);
    const Sprite& ledge = *blocks[0];
    EXPECT_EQ(value(ledge, kSolidBlockTag), kSolidBlockBeastLedge);
    EXPECT_EQ(ledge.get_x(), 1472);
    EXPECT_EQ(ledge.get_y(), 576);
    EXPECT_EQ(ledge.get_scaled_width(), 512);
    EXPECT_EQ(ledge.get_scaled_height(), 128);
    EXPECT_EQ(value(ledge, kSolidBlockWorkX), 0) << "the ledge has no work place";
    const Sprite& floor = *blocks[1];
    EXPECT_EQ(value(floor, kSolidBlockTag), kSolidBlockPoundFloor);
    EXPECT_EQ(floor.get_scaled_width(), 1280);
    EXPECT_EQ(floor.get_scaled_height(), 64);
    EXPECT_EQ(value(floor, kSolidBlockWorkX), 1216);
    EXPECT_EQ(value(floor, kSolidBlockWorkY), 752);
    EXPECT_EQ(layer_index_of(floor), kLayerCollisions);

    Sprite& player = player_controller(frames);
    const struct {
        double x, kept_at;
    } cases[] = {{900, 1504}, {1503.6, 1504}, {1504, 1504}, {1700.4, 1700.4}, {1951.9, 1951.9}, {1952, 1952},
                 {2600, 1952}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.x);
        w.set(kMeBehave2, 0);
        set_value(player, kMotherX, c.x);
        player.set_x(1000);
        set_value(player, kMotherAniLock, 1);
        set_value(player, kMotherStop, 0);
        death_tick();
        EXPECT_DOUBLE_EQ(value(player, kMotherX), c.kept_at);
        const bool placed = c.x < 1504 || c.x >= 1952;
        EXPECT_EQ(player.get_x(), placed ? c.kept_at : 1000) << "placed only by the bounds' steps";
        EXPECT_EQ(value(player, kMotherStop), 1) << "frozen";
        EXPECT_EQ(value(player, kMotherAniLock), 0);
        EXPECT_EQ(value(player, kMotherDirection), 1);
    }

    // Only the first tick does all this.
    set_value(player, kMotherX, 900);
    EXPECT_TRUE(death_tick(kSolidBlockList).empty());
    EXPECT_EQ(value(player, kMotherX), 900);
}

// Each case one tick from that clock: the jumps with their poses, the
// later two after the rest pose (which clears the pose's clock).
TEST_F(BeastFirstFormDeathTest, TheTimelineJumpsWithItsPoses) {
    const struct {
        double before, after, pose;
        bool rested;
    } cases[] = {
        {98.5, 99.5, 0, false},  {99, 220, kBeastPoseBodySlam, false}, {199, 200, 0, false},
        {220, 221, 0, false},    {299.5, 400, kBeastPoseRattle, true}, {399, 400, 0, false},
        {499, 600, kBeastPoseShove, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.before);
        w.set(kMeBehave2, c.before);
        w.set(kWormAnim, 0);
        w.set(kWormAnimAdd, 110);
        death_tick();
        EXPECT_EQ(w.number(kMeBehave1), kBeastFirstDeath);
        EXPECT_DOUBLE_EQ(w.number(kMeBehave2), c.after);
        EXPECT_EQ(w.number(kWormAnim), c.pose);
        EXPECT_EQ(w.number(kWormAnimAdd), c.rested ? 0 : 110);
    }
}

// From 600 a pose whose clock is from 25 to below 100 holds at 50; one
// already past 100 runs on.
TEST_F(BeastFirstFormDeathTest, ThePoseHoldsOnlyInItsWindow) {
    const struct {
        double clock, before, after;
    } cases[] = {{400, 60, 60}, {620, 24.9, 24.9}, {620, 25, 50}, {620, 99.9, 50}, {620, 100, 100}, {620, 180, 180}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.clock << " " << c.before);
        w.set(kMeBehave2, c.clock);
        w.set(kWormAnimAdd, c.before);
        death_tick();
        EXPECT_EQ(w.number(kWormAnimAdd), c.after);
    }
}

// The sac throbs by its reach (seconds since 600 times 8) at its angle
// (4000 degrees a second); from 640 the limbs bend and the body and hand
// sink by the clock; below 640 nothing sags.
TEST_F(BeastFirstFormDeathTest, TheSacThrobsAndThePartsSag) {
    Sprite& sac = first_form_part(kBeastGoopSac);
    w.set(kMeBehave2, 620);
    w.set(kMeMove1, 1.5 - level_frame::kTick);
    w.set(kMeMove2, 90 - 4000 * level_frame::kTick);
    death_tick();
    EXPECT_DOUBLE_EQ(w.number(kMeMove1), 1.5);
    EXPECT_NEAR(w.number(kMeMove2), 90, 1e-9);
    EXPECT_NEAR(sac.get_scaled_width(), 2 * sac.get_image_width() + 12, 1e-3);
    EXPECT_NEAR(sac.get_scaled_height(), 2 * sac.get_image_height() + 12, 1e-3);

    Sprite& plain = first_form_part(9);
    Sprite& limb = first_form_part(11);
    Sprite& anchor = first_form_part(kBeastHandLinkAnchorPart);
    Sprite& body = first_form_part(kBeastBodyPart);
    Sprite& hand = first_form_part(kBeastHandPart);
    ASSERT_EQ(value(limb, kRigPartClass), kBeastClassLimb);
    for (const double before : {638.0, 700.0}) {
        SCOPED_TRACE(before);
        const bool sags = before + 1 >= 640;
        for (Sprite* p : {&plain, &limb, &anchor, &sac, &body, &hand}) {
            set_value(*p, kRigAngleOffsetL, 10);
            set_value(*p, kRigGoalY, 300);
        }
        w.set(kMeBehave2, before);
        death_tick();
        const double dt = level_frame::kTick;
        const double clock = before + 1;
        EXPECT_DOUBLE_EQ(value(plain, kRigAngleOffsetL), sags ? 10 - 6 * dt : 10);
        EXPECT_DOUBLE_EQ(value(body, kRigAngleOffsetL), sags ? 10 - 6 * dt : 10);
        EXPECT_DOUBLE_EQ(value(limb, kRigAngleOffsetL), sags ? 10 + 8 * dt : 10);
        EXPECT_EQ(value(anchor, kRigAngleOffsetL), 10);
        EXPECT_EQ(value(sac, kRigAngleOffsetL), 10);
        EXPECT_DOUBLE_EQ(value(body, kRigGoalY), sags ? 300 + clock * 0.1 * dt : 300);
        EXPECT_DOUBLE_EQ(value(hand, kRigGoalY), sags ? 300 + clock * 0.15 * dt : 300);
        EXPECT_EQ(value(plain, kRigGoalY), 300);
    }
}

// The body spits three kinds of goop above itself, on their own timers (the
// fine spray "Default2" at frame 63, the blasts "Goop Blast"); without a
// body part there is none and the timeline still runs.
TEST_F(BeastFirstFormDeathTest, TheGoopComesFromTheBodyOnly) {
    Sprite& body = first_form_part(kBeastBodyPart);
    body.set_position(1800, 500);
    w.set(kMeBehave2, 10);
    level_frame::TestSoundBank sounds;
    sounds.hear(frames, {28, 55});
    std::vector<Sprite*> spray, blobs, blasts;
    for (int tick = 0; tick < 24; ++tick) {
        for (Sprite* e : death_tick(kEffectsList)) {
            EXPECT_GE(e->get_x(), 1800 - 175);
            EXPECT_LT(e->get_x(), 1800 + 175);
            EXPECT_GT(e->get_y(), 500 - 300);
            EXPECT_LE(e->get_y(), 500);
            EXPECT_EQ(layer_index_of(*e), kLayerFront);
            if (value(*e, kEffectsMoveSpeed) == -3500) spray.push_back(e);
            if (value(*e, kEffectsMoveSpeed) == -1500) blobs.push_back(e);
            if (value(*e, kEffectsAnimDestroy) == 1) blasts.push_back(e);
        }
    }
    // 0.4 s: every 0.05, 0.15 and 0.2 s, each also on its first tick.
    EXPECT_GE(spray.size(), 8u);
    EXPECT_LE(spray.size(), 9u);
    EXPECT_EQ(blobs.size(), 3u);
    EXPECT_EQ(blasts.size(), 2u);
    for (Sprite* s : spray) {
        EXPECT_EQ(value(*s, kEffectsResize), -50);
        EXPECT_EQ(s->get_animation_name(), "Default2");
        EXPECT_EQ(s->get_frame(), 63);
    }
    for (Sprite* b : blobs) EXPECT_EQ(value(*b, kEffectsOpacity), 600);
    for (Sprite* b : blasts) {
        EXPECT_TRUE(b->get_angle() <= 45 || b->get_angle() >= 315) << b->get_angle();
        EXPECT_EQ(b->get_animation_name(), "Goop Blast");
        EXPECT_FLOAT_EQ(b->get_scaled_width(), 1.5f * object_type(kEffectsList).width) << "half as big again";
        EXPECT_FLOAT_EQ(b->get_scaled_height(), 1.5f * object_type(kEffectsList).height);
    }
    // Each blast sounds 28 on channel 48 at -4 dB and 55 on channel 49 at
    // -8 dB, their pitches drawn from 0.5 and 0.7 up by 0.2.
    EXPECT_EQ(level_frame::TestSoundBank::channel_of(28), 47);
    EXPECT_EQ(level_frame::TestSoundBank::channel_of(55), 48);
    const level_frame::TestSoundBank::Heard boom = level_frame::TestSoundBank::heard(28);
    const level_frame::TestSoundBank::Heard splash = level_frame::TestSoundBank::heard(55);
    EXPECT_EQ(boom.volume_db, -4);
    EXPECT_EQ(splash.volume_db, -8);
    for (int s : {28, 55}) {
        EXPECT_EQ(level_frame::TestSoundBank::pan_of(s), 0) << "unpanned: " << s;
    }
    EXPECT_TRUE(boom.rate >= 0.5 - 1e-6 && boom.rate <= 0.69 + 1e-6) << boom;
    EXPECT_TRUE(splash.rate >= 0.7 - 1e-6 && splash.rate <= 0.89 + 1e-6) << splash;

    frames.dispose_instance(&body);
    w.set(kMeBehave2, 99.5);
    EXPECT_TRUE(death_tick(kEffectsList).empty());
    EXPECT_EQ(w.number(kMeBehave2), 220);
    EXPECT_EQ(w.number(kWormAnim), kBeastPoseBodySlam);
}

// The goop's draws reach their tops, each from a seed that draws the top
// of one range (the draws before it filled by draws of r(1)). On the first
// tick all three fire in turn: the spray (its y r(300) and x r(350) above
// the body, its direction r(800) - 400, its turn r(4000) - 2000, its
// gravity -r(850) - 400), the blob (its place, its look r(4), its direction
// r(800) - 400, turn, gravity -r(650) - 400) and the blast (its place, its
// angle r(90) - 45 and its sounds' rates (r(20) + 50) / 100 and
// (r(20) + 70) / 100).
TEST_F(BeastFirstFormDeathTest, TheGoopsDrawsReachTheirTops) {
    Sprite& body = first_form_part(kBeastBodyPart);
    body.set_position(1800, 500);
    w.set(kMeBehave2, 10);
    level_frame::TestSoundBank sounds;
    sounds.hear(frames, {28, 55});
    enum class Read { kSprayX, kSprayY, kSprayDir, kSprayTurn, kSprayGravity, kBlobX, kBlobY, kBlobLook, kBlobDir,
                      kBlobGravity, kBlastAngle, kBoomRate, kSplashRate };
    const struct {
        const char* what;
        int before;  // draws filled before the top's
        std::pair<int, int> top_draw;
        Read read;
        double top;
    } cases[] = {
        {"spray's height", 0, {300, 299}, Read::kSprayY, 500 - 299},
        {"spray's place across", 1, {350, 349}, Read::kSprayX, 1800 - 175 + 349},
        {"spray's direction", 2, {800, 799}, Read::kSprayDir, 399},
        {"spray's turn", 3, {4000, 3999}, Read::kSprayTurn, 1999},
        {"spray's gravity", 4, {850, 849}, Read::kSprayGravity, -1249},
        {"blob's height", 5, {300, 299}, Read::kBlobY, 500 - 299},
        {"blob's place across", 6, {350, 349}, Read::kBlobX, 1800 - 175 + 349},
        {"blob's look", 7, {4, 3}, Read::kBlobLook, 4},
        {"blob's direction", 8, {800, 799}, Read::kBlobDir, 399},
        {"blob's gravity", 10, {650, 649}, Read::kBlobGravity, -1049},
        {"blast's angle", 13, {90, 89}, Read::kBlastAngle, 44},
        {"boom's rate", 14, {20, 19}, Read::kBoomRate, static_cast<float>(69) / 100.0f},
        {"splash's rate", 15, {20, 19}, Read::kSplashRate, static_cast<float>(89) / 100.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        level_frame::Draws draws(static_cast<std::size_t>(c.before), {1, 0});
        draws.push_back(c.top_draw);
        random_seed = level_frame::seed_for(draws);
        level_frame::TestSoundBank::reset_channels();
        frames.every_timers.assign(kLevelTimerSlots, kTimerUnset);
        Sprite* spray = nullptr;
        Sprite* blob = nullptr;
        Sprite* blast = nullptr;
        for (Sprite* e : death_tick(kEffectsList)) {
            if (value(*e, kEffectsMoveSpeed) == -3500) spray = e;
            if (value(*e, kEffectsMoveSpeed) == -1500) blob = e;
            if (value(*e, kEffectsAnimDestroy) == 1) blast = e;
        }
        ASSERT_NE(spray, nullptr);
        ASSERT_NE(blob, nullptr);
        ASSERT_NE(blast, nullptr);
        double got = 0;
        switch (c.read) {
            case Read::kSprayX: got = spray->get_x(); break;
            case Read::kSprayY: got = spray->get_y(); break;
            case Read::kSprayDir: got = value(*spray, kEffectsMoveDir); break;
            case Read::kSprayTurn: got = value(*spray, kEffectsAngle); break;
            case Read::kSprayGravity: got = value(*spray, kEffectsGravity); break;
            case Read::kBlobX: got = blob->get_x(); break;
            case Read::kBlobY: got = blob->get_y(); break;
            case Read::kBlobLook: got = blob->get_animation_name() == "Goop 4" ? 4 : 0; break;
            case Read::kBlobDir: got = value(*blob, kEffectsMoveDir); break;
            case Read::kBlobGravity: got = value(*blob, kEffectsGravity); break;
            case Read::kBlastAngle: got = blast->get_angle(); break;
            case Read::kBoomRate: got = level_frame::TestSoundBank::frequency_of(28); break;
            case Read::kSplashRate: got = level_frame::TestSoundBank::frequency_of(55); break;
        }
        EXPECT_EQ(got, c.top);
        w.set(kMeBehave2, 10);
    }
}

// At 840 the form bursts: the second form asked for, phase 10, every part
// loose, the sac dropped where it is with no speed and marking where the
// second form grows; through the root the loose parts fall and go once
// below the view.
TEST_F(BeastFirstFormDeathTest, TheBurstDetachesEveryPartAndAsksForTheSecondForm) {
    Sprite& sac = first_form_part(kBeastGoopSac);
    sac.set_position(1700, 400);
    sac.force_frame(5);
    sac.set_width(3);
    for (Sprite* p : parts_of_form(kBeastFirstForm)) {
        set_value(*p, kRigOffsetX, 33);
        set_value(*p, kRigOffsetY, 44);
        set_value(*p, kRigGoalY, 55);
    }
    const std::vector<Sprite*> parts = parts_of_form(kBeastFirstForm);
    w.set(kMeBehave2, 839);
    level_frame::TestSoundBank sounds;
    sounds.hear(frames, {23, 54, 112});
    // The parts' throws across r(400) - 200 and down r(100) are drawn after
    // the goop's sixteen draws of this first tick, a part at a time: the
    // first part's each from the top of its range.
    const std::size_t loose_parts = parts.size() - 1;
    level_frame::Draws draws(16, {1, 0});
    draws.push_back({400, 399});
    draws.insert(draws.end(), loose_parts - 1, {1, 0});
    draws.push_back({100, 99});
    random_seed = level_frame::seed_for(draws);
    reference_object(frames).set_position(300, 100);
    const std::vector<Sprite*> burst = death_tick(kEffectsList);
    EXPECT_EQ(level_frame::TestSoundBank::heard(),
              (level_frame::Sounds{{23, 0.6, -4}, {54, 0.55, -8}, {112, 0.7, -4}, {112, 0.5, -4}}));
    EXPECT_EQ(level_frame::TestSoundBank::pans(), (std::vector<double>{0, 0, 0, 0})) << "unpanned";
    // A flash over the view on the HUD's layer (frame 23, 1280 by 720, 60
    // fading by 50) and the sac's splash on the collisions' layer 60 left
    // of it and 60 below (frame 12, 120 fading by 500).
    std::vector<double> flash, splash;  // x, y, layer, frame, opacity, fade; the flash's size and alpha
    for (const Sprite* e : burst) {
        if (value(*e, kEffectsType) == kEffectViewOverlay) {
            flash.insert(flash.end(), {e->exact_x, e->exact_y, static_cast<double>(layer_index_of(*e)),
                                       static_cast<double>(e->get_frame()), value(*e, kEffectsOpacity),
                                       value(*e, kEffectsSubOpacity), e->get_scaled_width(), e->get_scaled_height(),
                                       static_cast<double>(e->blend_color.a)});
        }
        if (value(*e, kEffectsSubOpacity) == 500 && value(*e, kEffectsOpacity) == 120) {
            splash.insert(splash.end(), {e->exact_x, e->exact_y, static_cast<double>(layer_index_of(*e)),
                                         static_cast<double>(e->get_frame()), value(*e, kEffectsOpacity),
                                         value(*e, kEffectsSubOpacity)});
        }
    }
    EXPECT_EQ(flash, (std::vector<double>{300, 100, kLayerHud, 23, 60, 50, 1280, 720, 153}));
    EXPECT_EQ(splash, (std::vector<double>{1700 - 60, 400 + 60, kLayerCollisions, 12, 120, 500}));
    EXPECT_TRUE(w.has(kBrainSlug));
    EXPECT_EQ(w.number(kMeBehave1), kBeastReassembly);
    EXPECT_EQ(w.number(kMeBehave2), 0);
    EXPECT_EQ(global(frames, kGlobalSlowMotion), 80);
    EXPECT_TRUE(parts_of_form(kBeastFirstForm).empty());
    for (Sprite* p : parts) {
        EXPECT_EQ(value(*p, kRigInPlay), 0);
        EXPECT_EQ(value(*p, kRigOffsetY), 0);
        if (p == &sac) continue;
        EXPECT_GE(value(*p, kRigOffsetX), -200);
        EXPECT_LT(value(*p, kRigOffsetX), 200);
        EXPECT_GE(value(*p, kRigGoalY), 0);
        EXPECT_LT(value(*p, kRigGoalY), 100);
    }
    const Sprite& first_loose = *(parts[0] == &sac ? parts[1] : parts[0]);
    EXPECT_EQ(value(first_loose, kRigOffsetX), 199);
    EXPECT_EQ(value(first_loose, kRigGoalY), 99);
    EXPECT_EQ(value(sac, kRigOffsetX), 0);
    EXPECT_EQ(value(sac, kRigGoalY), 0);
    EXPECT_EQ(sac.get_frame(), 1);
    EXPECT_EQ(sac.get_scaled_width(), 2 * sac.get_image_width());
    EXPECT_EQ(sac.layer->front(), &sac) << "drawn over every other part";
    EXPECT_EQ(w.number(kMeMove2), 1640);
    EXPECT_EQ(w.number(kMeMove3), 460);

    // The root: the loose parts fall, the sac straight down from rest; each
    // goes only once well below the view.
    const auto loose = [this] { return live_instances(kPartList, [](const Sprite& p) { return value(p, kRigInPlay) == 0; }); };
    const double gone_below = global(frames, kGlobalPlayHeight) + reference_object(frames).get_y() + 100;
    for (int tick = 0; tick < 10; ++tick) step();
    const double dt = level_frame::kTick;
    EXPECT_EQ(sac.exact_x, 1700);
    EXPECT_NEAR(sac.exact_y, 400 + 150 * dt * dt * 55, 1e-9) << "from rest at 150 pixels per second squared";
    for (int tick = 0; tick < 600 && !loose().empty(); ++tick) {
        for (Sprite* p : loose()) {
            ASSERT_LT(p->get_y(), gone_below + p->get_scaled_height() / 2.0f) << "still listed below the view";
        }
        step();
    }
    EXPECT_TRUE(loose().empty());
    EXPECT_EQ(parts_of_form(kBeastSecondForm).size(), 15u) << "the root made the second form on \"brainslug\"";
}

}  // namespace beast_first_form_death_test
