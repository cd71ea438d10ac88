// The puppet's last stand: the collapse that lets the agent out on foot,
// the re-emergence on alternate sides, and the arm cycle's wind-up, shot,
// burrow and restart.
#include <string>
#include <tuple>
#include <vector>

#include "game/definitions/values/effects.h"
#include "game/definitions/values/randoms.h"
#include "game/events/wasteland/kibuka_fight.h"
#include "runtime/random.h"
#include "tests/game/events/wasteland/kibuka_fixture.h"

namespace {

using enemy_test::are;
using enemy_test::Ears;
using enemy_test::Heard;
using wasteland_test::KibukaPhases;
using wasteland_test::kMid;
using kibuka::facing;
using kibuka::move;
using kibuka::phase_timer;

// Runs the last stand one tick at a time from a phase timer (Z) set by hand, then checks what that
// tick leaves on the controller, the parts, the npcs, the camera and the sound log. A test first
// calls in_last_stand for the controller, then adds the parts and npcs the step needs, then calls
// last_stand. Where the outcome hangs on random draws, the seed is chosen before the tick, and
// some tests also replay the draws and seed again so the routine meets the same numbers.
class KibukaLastStand : public KibukaPhases {
public:
    // Must come before last_stand, which selects the controllers that already exist. The view size
    // matters to the step-out at Z 160, whose overlay is expected to stretch to 1280 by 720.
    Sprite* in_last_stand(double z) {
        Sprite* c = controller_in(kKibukaPhaseLastStand, z);
        set_global(frames, kGlobalViewWidth, 1280);
        set_global(frames, kGlobalViewHeight, 720);
        return c;
    }
    // One tick. run_selected commits new instances after the routine returns, so sprites made in
    // the tick can be looked up straight afterwards.
    void last_stand() { run_selected([&] { run_kibuka_last_stand(frames); }); }
    // Emitters share one list and are told apart by their second value: here 1 marks the dust
    // columns, 2 the flash at arm 6 and 9 the bursts from the ground. The result covers live
    // emitters from earlier ticks too, so a count can show that nothing was added.
    std::vector<Sprite*> emitters(double value2) {
        return live_instances(kRandomsList, [value2](const Sprite& r) {
            return value(r, kRandomsType) == kEmitterType && value(r, kRandomsValue2) == value2;
        });
    }
};

// Kept apart from KibukaLastStand because a class derived from testing::Test stays abstract until
// TEST_F supplies its body. The plain base can be made as a local, which the tables use for a
// clean fixture per case.
class KibukaLastStandTest : public KibukaLastStand, public ::testing::Test {};

TEST_F(KibukaLastStandTest, AtZ160TheAgentStepsOutOnFootInAFlashBetweenThreeDustColumns) {
    Sprite* c = in_last_stand(160);
    // Starts facing right so the turn to -1 shows: a controller whose facing is never set already
    // reads as -1 in the other tests.
    set_value(*c, kBossControllerFacing, 1);
    set_value(*c, kBossControllerBursts, 3);
    Sprite* head = part(kKibukaHead, 1000, 600);
    // The agent is expected to take over this sprite's position and layer, so both differ from the
    // head's place and from the default npc layer.
    Sprite* placeholder = npc(kAgentPlaceholder, 700, 640, kLayerCollisions);
    progress(frames).insert(kAgentWeapon, 100);
    Ears ears(frames);
    // From a seed at the tops of the head's shake, r(17), and the last
    // column's 800 - r(200).
    const std::uint32_t seed = level_frame::seed_for({{17, 16}, {200, level_frame::kAnyDraw}, {200, level_frame::kAnyDraw}, {200, 199}});
    random_seed = seed;
    // The replay has to follow the routine's own order, the head's shake first and then the three
    // columns from left to right. Another draw or a swap in the routine would shift every later
    // number.
    const double shake = random(17);
    std::vector<double> columns;
    for (int i = 0; i < 3; ++i) columns.push_back(800 - random(200));
    // The replay used up four draws, so the seed is put back for the tick to start from the same
    // point.
    random_seed = seed;
    last_stand();

    EXPECT_EQ(phase_timer(*c), 165.0);
    EXPECT_EQ(value(*c, kBossControllerBursts), 0.0);
    EXPECT_EQ(facing(*c), -1.0);
    // Z 160 is still in the shaking window, facing right then.
    EXPECT_FLOAT_EQ(head->get_angle(), static_cast<float>(160 - 8 + shake));
    // Confirms that the seed really gives the extremes: 16 is the largest r(17), making the head's
    // angle 160 - 8 + 16 = 168, and 199 the largest r(200), making the last column 800 - 199 =
    // 601.
    EXPECT_EQ(shake, 16.0);
    EXPECT_EQ(columns[2], 601.0);
    EXPECT_EQ(value(*view_camera, kScrollShake), 30.0);
    EXPECT_EQ(value(*view_camera, kScrollShakeVel), 30.0);
    // Z 161 adds only 1 to the explosion counter's 3: no explosions yet.
    EXPECT_THAT(Ears::heard(), are({{27, 0.5, -2}}));
    EXPECT_EQ(level_frame::TestSoundBank::pans(), (std::vector<double>{0})) << "not panned";

    const std::vector<Sprite*> flash = effects_of(kEffectViewOverlay);
    ASSERT_EQ(flash.size(), 1u);
    EXPECT_EQ(flash[0]->get_x(), 0);
    EXPECT_EQ(flash[0]->get_y(), 0);
    EXPECT_EQ(flash[0]->get_frame(), kEffectsWhiteFrame);
    EXPECT_EQ(value(*flash[0], kEffectsSubOpacity), 800.0);
    EXPECT_EQ(flash[0]->get_scaled_width(), 1280.0f);
    EXPECT_EQ(flash[0]->get_scaled_height(), 720.0f);
    EXPECT_EQ(layer_index_of(*flash[0]), kLayerHud);

    const std::vector<Sprite*> dust = emitters(1);
    ASSERT_EQ(dust.size(), 3u);
    for (std::size_t i = 0; i < dust.size(); ++i) {
        SCOPED_TRACE(i);
        // The columns stand 72 apart around the head's x: 928, 1000 and 1072, each 32 above its y
        // at 568. Their list order is left to right, which is what lets columns[i] be matched by
        // index.
        EXPECT_EQ(dust[i]->get_x(), 1000 - 72 + 72 * static_cast<int>(i));
        EXPECT_EQ(dust[i]->get_y(), 600 - 32);
        EXPECT_EQ(value(*dust[i], kRandomsValue3), 270.0);
        EXPECT_EQ(value(*dust[i], kRandomsValue4), columns[i]);
        EXPECT_EQ(value(*dust[i], kRandomsValue5), 450.0);
    }

    EXPECT_TRUE(is_destroyed(*placeholder));
    EXPECT_EQ(progress(frames).number(kAgentWeapon), 0.0);
    const std::vector<Sprite*> agents = npcs_of(kRoyalAgent);
    ASSERT_EQ(agents.size(), 1u);
    const Sprite& agent = *agents[0];
    EXPECT_EQ(agent.get_x(), 700);
    EXPECT_EQ(agent.get_y(), 640);
    EXPECT_EQ(layer_index_of(agent), kLayerCollisions);
    EXPECT_EQ(value(agent, kNpcNotEnemy), 1.0);
    EXPECT_EQ(value(agent, kNpcVariable), -140.0);
    EXPECT_EQ(value(agent, kNpcEnabled), 1.0);
    EXPECT_EQ(value(agent, kNpcX), 700.0);
    EXPECT_EQ(value(agent, kNpcY), 640.0);
    EXPECT_EQ(string(agent, kNpcStrWeaknesses), "");

    // Without a placeholder no agent steps out and the weapon timer stays.
    KibukaLastStand f;
    f.in_last_stand(160);
    progress(f.frames).insert(kAgentWeapon, 100);
    f.last_stand();
    EXPECT_TRUE(f.npcs_of(kRoyalAgent).empty());
    EXPECT_EQ(progress(f.frames).number(kAgentWeapon), 100.0);
}

// The collapse shakes the head from z 50, 8 either way of its side's 160
// (here facing left, at the top of its r(17)).
TEST_F(KibukaLastStandTest, TheCollapseShakesTheHeadFromZ50) {
    // 49 and 50 sit either side of the edge where the shaking starts.
    for (const auto& [z, shakes] : {std::pair{49.0, false}, std::pair{50.0, true}}) {
        SCOPED_TRACE(z);
        KibukaLastStand f;
        f.in_last_stand(z);
        Sprite* head = f.part(kKibukaHead, 1000, 600);
        // A starting angle that the shake cannot produce, so an untouched head is told from a
        // shaken one.
        head->set_angle(10);
        random_seed = level_frame::seed_for({{17, 16}});
        f.last_stand();
        // Facing left mirrors the 160, so the kept angle is 360 - 160 - 8 + 16 = 208.
        EXPECT_FLOAT_EQ(head->get_angle(), shakes ? 360.0f - 160 - 8 + 16 : 10.0f);
    }
}

// Each fifth unit of the shaking window bursts two explosions over the
// head, rising (a big one, then a small one), shakes the view and rumbles.
TEST_F(KibukaLastStandTest, TheCollapseBurstsTwoExplosionsOverTheHeadEveryFiveUnits) {
    Sprite* c = in_last_stand(100);
    // One short of five: this tick's step completes the count, which fires the burst and puts the
    // counter back to 0.
    set_value(*c, kBossControllerBursts, 4);
    part(kKibukaHead, 1000, 600);
    Ears ears(frames);
    // The draws replayed: the head's shake, then each burst's y, x and
    // speed, from a seed at the tops of the big burst's y and x.
    const std::uint32_t seed = level_frame::seed_for(level_frame::draws_after(1, {{160, 159}, {260, 259}}));
    random_seed = seed;
    // Throws away the head's shake, which the routine draws before the bursts; the seed was picked
    // with that one draw skipped.
    random(17);
    struct Drawn {
        const char* animation;
        double up, along, speed;
    };
    std::vector<Drawn> drawn;
    // Each entry is the animation, its lowest speed and the number of speeds: 350 to 450 for the
    // big one, 125 to 175 for the small one.
    for (const auto& [animation, speed, spread] : {std::tuple{"Explosion 2", 350, 101}, std::tuple{"Explosion 1", 125, 51}}) {
        // Separate statements fix the order of the draws as height, then x, then speed. Reordering
        // them would give each quantity another one's number.
        const double up = random(160);
        const double along = random(260);
        drawn.push_back({animation, up, along, speed + static_cast<double>(random(spread))});
    }
    random_seed = seed;
    last_stand();
    EXPECT_EQ(drawn[0].up, 159.0);
    EXPECT_EQ(drawn[0].along, 259.0);
    EXPECT_EQ(value(*c, kBossControllerBursts), 0.0);
    EXPECT_EQ(value(*view_camera, kScrollShake), 5.0);
    EXPECT_THAT(Ears::heard(), are({{27, 1.4, -10}}));
    for (const Drawn& d : drawn) {
        SCOPED_TRACE(d.animation);
        const std::vector<Sprite*> bursts =
            live_instances(kEffectsList, [&](const Sprite& e) { return e.is_animation(d.animation); });
        ASSERT_EQ(bursts.size(), 1u);
        // With the top draws the big burst lands at x 1000 - 130 + 259 = 1129 and y 600 + 64 - 159
        // = 505, the far corner of the area over the head.
        EXPECT_EQ(bursts[0]->exact_x, 1000 - 130 + d.along);
        EXPECT_EQ(bursts[0]->exact_y, 600 + 64 - d.up);
        EXPECT_EQ(value(*bursts[0], kEffectsMoveSpeed), d.speed);
        EXPECT_EQ(value(*bursts[0], kEffectsMoveDir), -90.0);
        EXPECT_EQ(layer_index_of(*bursts[0]), kLayerSprites);
    }
}

TEST_F(KibukaLastStandTest, TheSinkingHeadThudsOnceIntoTheGround) {
    Sprite* c = in_last_stand(120);
    Sprite* head = part(kKibukaHead, 1000, 600);
    Ears ears(frames);
    last_stand();
    EXPECT_EQ(phase_timer(*c), 125.0);
    // Sinks 600 a second, so 10 in a tick of a sixtieth.
    EXPECT_DOUBLE_EQ(head->exact_y, 610.0);
    std::vector<Sprite*> thud = emitters(9);
    ASSERT_EQ(thud.size(), 1u);
    EXPECT_EQ(thud[0]->get_x(), 1000);
    EXPECT_EQ(thud[0]->get_y(), 508 + 130);
    EXPECT_EQ(value(*thud[0], kRandomsValue6), 2.0);
    EXPECT_EQ(value(*thud[0], kRandomsValue7), 28.0);
    EXPECT_EQ(thud[0]->blend_color.r, 254);
    EXPECT_EQ(thud[0]->blend_color.g, 237);
    EXPECT_EQ(thud[0]->blend_color.b, 186);
    EXPECT_THAT(Ears::heard(), are({{29, 0.9, 1}}));
    EXPECT_EQ(level_frame::TestSoundBank::pans(), std::vector<double>{sound_pan(frames, box_centre_x(*head))})
        << "from the head's box";

    // Empties the log so that the next check sees the second tick alone. That tick carries on from
    // Z 125, where the first one left the timer, and so must not thud again.
    Ears::clear();
    last_stand();
    EXPECT_DOUBLE_EQ(head->exact_y, 620.0);
    EXPECT_EQ(emitters(9).size(), 1u) << "one thud a collapse";
    EXPECT_TRUE(Ears::heard().empty());
}

TEST_F(KibukaLastStandTest, TheHoleShowsUntilZ240AndIsThenDestroyed) {
    Sprite* c = in_last_stand(239);
    Sprite* hole = part(kKibukaHole, 1000, 600);
    // Hidden beforehand, so that being visible afterwards can only come from the tick.
    hole->set_visible(false);
    last_stand();
    EXPECT_TRUE(hole->is_visible());
    EXPECT_FALSE(is_destroyed(*hole));
    set_value(*c, kBossControllerPhaseTimer, 240);
    last_stand();
    EXPECT_TRUE(is_destroyed(*hole));
}

TEST_F(KibukaLastStandTest, TheHitBodyIsExposedOnceThenTheHeadIsBuriedAtTheSideItFaces) {
    Sprite* c = in_last_stand(240);
    set_value(*c, kBossControllerMove, kKibukaSlam);
    // The health, the move and the body's invincibility all start at values other than the
    // expected ones, so each check below proves a write.
    progress(frames).insert(kKibukaHp, 2);
    Sprite* body = hit_body(1000, 500);
    set_value(*body, kNpcInvincible, 1);
    Sprite* head = part(kKibukaHead, 1000, 600);
    Sprite* arm = part(kKibukaArm5, 900, 500);
    Ears ears(frames);
    last_stand();
    // The jump from 240 to 245 is what keeps the exposure to a single tick.
    EXPECT_EQ(phase_timer(*c), 245.0);
    EXPECT_TRUE(Ears::heard().empty());
    EXPECT_EQ(progress(frames).number(kKibukaHp), -1.0);
    EXPECT_EQ(move(*c), kKibukaSway);
    EXPECT_EQ(value(*body, kNpcSeeMe), 1.0);
    EXPECT_EQ(value(*body, kNpcDeathStyle), 2.0);
    EXPECT_EQ(value(*body, kNpcInvincible), 0.0);
    EXPECT_EQ(string(*body, kNpcStrWeaknesses), "1,1,1,1,1,1,0");
    EXPECT_EQ(head->get_frame(), 2);

    // Facing left, every part goes 440 right of the arena's middle.
    set_value(*c, kBossControllerPhaseTimer, 255);
    last_stand();
    EXPECT_EQ(phase_timer(*c), 260.0);
    // 1024 + 440 = 1464. The arm is checked as well because it started at another x than the head,
    // and both must end on the same one.
    EXPECT_EQ(head->exact_x, kMid + 440);
    EXPECT_EQ(arm->exact_x, kMid + 440);
    EXPECT_EQ(head->exact_y, 508 + 400.0);
    EXPECT_EQ(value(*view_camera, kScrollShake), 50.0);
    // A single burst also shows that the exposing tick at 240 made none, since emitters from both
    // ticks would be counted.
    const std::vector<Sprite*> burst = emitters(9);
    ASSERT_EQ(burst.size(), 1u);
    EXPECT_EQ(burst[0]->get_x(), kMid + 440);
    EXPECT_EQ(burst[0]->get_y(), 508 + 130);
    EXPECT_EQ(value(*burst[0], kRandomsValue6), 2.0);
    EXPECT_EQ(value(*burst[0], kRandomsValue7), 50.0);
    EXPECT_EQ(burst[0]->blend_color.g, 237);
    EXPECT_THAT(Ears::heard(), are({{29, 0.9, 1}}));
    EXPECT_EQ(level_frame::TestSoundBank::pans(), std::vector<double>{sound_pan(frames, kMid + 440)})
        << "from the head, moved aside";
}

// Once the head rises again (z 300), a hit body reeling from a hit (its
// vulnerability above -25 and up to -12) tints every part red, and one over
// it (above -12) white again.
TEST_F(KibukaLastStandTest, AReelingHitBodyTintsThePartsRedAndOneOverItWhite) {
    struct Case {
        double vulnerable;
        int r, g, b;
    };
    // The parts start tinted (10, 20, 30), which a body past reeling leaves.
    const Case cases[] = {{-12, 255, 0, 0}, {-24.9, 255, 0, 0}, {-25, 10, 20, 30}, {-11.9, 255, 255, 255}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.vulnerable);
        KibukaLastStand f;
        // Any Z before 300 would miss the tint, as the head has not yet risen again.
        f.in_last_stand(340);
        Sprite* body = f.hit_body(1000, 500);
        set_value(*body, kNpcVulnerable, k.vulnerable);
        Sprite* head = f.part(kKibukaHead, 1000, 600);
        Sprite* arm = f.part(kKibukaArm5, 900, 500);
        for (Sprite* p : {head, arm}) p->blend_color = Color{10, 20, 30, 255};
        f.last_stand();
        for (const Sprite* p : {head, arm}) {
            EXPECT_EQ(p->blend_color.r, k.r);
            EXPECT_EQ(p->blend_color.g, k.g);
            EXPECT_EQ(p->blend_color.b, k.b);
        }
    }
}

TEST_F(KibukaLastStandTest, TheHeadRisesFastUntilZ325ThenSlowlyUntil335) {
    struct Case {
        double z, rise, z_after;
        std::vector<Heard> sounds = {};
    };
    // Z 300 and 304 both jump to 305, so the sound and the shake happen once wherever in that
    // window the timer arrives. The later cases keep their Z: the routine does not count the timer
    // on by itself. A rise of 850 a second moves the head 850 / 60, about 14.17, in the tick, and
    // 150 moves it 2.5.
    const Case cases[] = {{300, 850, 305, {{29, 1.2, -4}}}, {304, 850, 305, {{29, 1.2, -4}}}, {305, 850, 305},
                          {324, 850, 324}, {325, 150, 325}, {335, 0, 335}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.z);
        KibukaLastStand f;
        Ears ears(f.frames);
        Sprite* c = f.in_last_stand(k.z);
        Sprite* head = f.part(kKibukaHead, 1000, 900);
        f.last_stand();
        EXPECT_NEAR(head->exact_y, 900 - k.rise / 60, 1e-9);
        EXPECT_EQ(phase_timer(*c), k.z_after);
        EXPECT_EQ(value(*f.view_camera, kScrollShake), k.z < 305 ? 20.0 : 0.0);
        EXPECT_THAT(Ears::heard(), are(k.sounds));
        // One pan for each expected sound, so a silent case expects an empty list.
        EXPECT_EQ(level_frame::TestSoundBank::pans(), std::vector<double>(k.sounds.size(), sound_pan(f.frames, 1000)))
            << "from the head";
    }
}

TEST_F(KibukaLastStandTest, TheArmsWindUpAndArmSixThrowsOneExplosiveACycle) {
    Sprite* c = in_last_stand(340);
    Sprite* arm5 = part(kKibukaArm5, 900, 500);
    Sprite* arm6 = part(kKibukaArm6, 950, 500);
    // A leftover reach, which the wind-up has to clear to 0.
    set_value(*arm6, kKibukaReach, 30);
    Ears ears(frames);
    last_stand();
    EXPECT_THAT(Ears::heard(), are({{12, 1.5, 1}}));
    EXPECT_EQ(level_frame::TestSoundBank::pans(), std::vector<double>{sound_pan(frames, 950)}) << "from arm 6";
    EXPECT_EQ(phase_timer(*c), 345.0);
    EXPECT_EQ(value(*arm5, kKibukaRestAngle), 45.0);
    EXPECT_EQ(value(*arm6, kKibukaTurn), -90.0);
    EXPECT_EQ(value(*arm6, kKibukaRestAngle), -90.0);
    EXPECT_EQ(value(*arm6, kKibukaReach), 0.0);

    // Set by hand to the shot's step, since the wind-up left the timer at 345.
    set_value(*c, kBossControllerPhaseTimer, 365);
    Ears::clear();
    last_stand();
    EXPECT_THAT(Ears::heard(), are({{55, 1.5, -4}}));
    EXPECT_EQ(level_frame::TestSoundBank::pans(), std::vector<double>{sound_pan(frames, 950)}) << "from arm 6";
    EXPECT_EQ(phase_timer(*c), 370.0);
    // Aiming from 365: arm 5 at rest 45, arm 6 turned -90 at rest -70.
    EXPECT_EQ(value(*arm5, kKibukaRestAngle), 45.0);
    EXPECT_EQ(value(*arm6, kKibukaTurn), -90.0);
    EXPECT_EQ(value(*arm6, kKibukaRestAngle), -70.0);
    EXPECT_EQ(value(*view_camera, kScrollShake), 10.0);
    const std::vector<Sprite*> bombs = npcs_of(kThrownExplosive);
    ASSERT_EQ(bombs.size(), 1u);
    const Sprite& bomb = *bombs[0];
    // The fixture gives the limb image its point 1. It is read here after the tick, so the match
    // holds only while nothing in the routine moves or turns the arm once the bomb is made.
    EXPECT_EQ(bomb.get_x(), arm6->get_image_point_x(1));
    EXPECT_EQ(bomb.get_y(), arm6->get_image_point_y(1));
    EXPECT_EQ(value(bomb, kNpcVariable), 3.0);
    EXPECT_EQ(value(bomb, kNpcSpeed2), -900.0);
    EXPECT_EQ(value(bomb, kNpcMaxSpeed), 70.0);
    EXPECT_EQ(value(bomb, kNpcAir), 1.0);
    // Thrown the way the puppet faces, which is left here.
    EXPECT_EQ(value(bomb, kNpcDirection), -1.0);
    EXPECT_EQ(string(bomb, kNpcStrData), "10,100,0,17,59");
    EXPECT_EQ(layer_index_of(bomb), kLayerSprites);
    const std::vector<Sprite*> flash = emitters(2);
    ASSERT_EQ(flash.size(), 1u);
    EXPECT_EQ(value(*flash[0], kRandomsGrey), 1.0);
    EXPECT_EQ(flash[0]->get_x(), arm6->get_image_point_x(1));
    EXPECT_EQ(flash[0]->get_y(), arm6->get_image_point_y(1));
    EXPECT_EQ(layer_index_of(*flash[0]), kLayerSprites);

    set_value(*c, kBossControllerPhaseTimer, 380);
    Ears::clear();
    last_stand();
    // The one found is the bomb from the tick at 365; a second throw in the same cycle would make
    // two.
    EXPECT_EQ(npcs_of(kThrownExplosive).size(), 1u);
    EXPECT_TRUE(Ears::heard().empty());
}

TEST_F(KibukaLastStandTest, TheCycleBurrowsAt580AndComesBackOnTheOtherSideAt710) {
    struct Case {
        double z, z_after, move, facing, attacking;
    };
    // At 710 the timer goes back to 245, just past the exposure at 240 and before the burial at
    // 255, so a new cycle buries and raises the head again without exposing the body a second
    // time. Z 600 lies between the events and shows that the timer, move, facing and attack value
    // are then left alone.
    for (const Case& k : {Case{580, 585, kKibukaBurrow, -1, 90}, Case{710, 245, kKibukaSway, 1, 0},
                          Case{600, 600, kKibukaSlam, -1, 90}}) {
        SCOPED_TRACE(k.z);
        KibukaLastStand f;
        Sprite* c = f.in_last_stand(k.z);
        // Neither the burrow nor the sway, so a changed move is seen in the first two cases and an
        // unchanged one in the third.
        set_value(*c, kBossControllerMove, kKibukaSlam);
        progress(f.frames).insert(kAgentAttacking, 90);
        Sprite* arm = f.part(kKibukaArm5, 900, 500);
        // Leftovers from a volley: the rest angle and the reach must drop to 0 in every case,
        // while the turn is checked only at Z 600.
        set_value(*arm, kKibukaRestAngle, 33);
        set_value(*arm, kKibukaReach, 12);
        set_value(*arm, kKibukaTurn, -23);
        f.last_stand();
        EXPECT_EQ(phase_timer(*c), k.z_after);
        EXPECT_EQ(move(*c), k.move);
        EXPECT_EQ(facing(*c), k.facing);
        EXPECT_EQ(progress(f.frames).number(kAgentAttacking), k.attacking);
        // Outside the volleys the arms rest; without a pose reset they keep
        // their turn.
        EXPECT_EQ(value(*arm, kKibukaRestAngle), 0.0);
        EXPECT_EQ(value(*arm, kKibukaReach), 0.0);
        if (k.z == 600) { EXPECT_EQ(value(*arm, kKibukaTurn), -23.0); }
    }
}

}  // namespace
