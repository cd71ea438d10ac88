// The city's group and the boss fight's frame: the set-up, the start
// phases over real ticks, the start signal, the gate of global value 31,
// and the frame's small steps (ball pieces, camera, markers, Mina's line).
#include <cmath>
#include <cstdint>
#include <vector>

#include "game/definitions/values/demo.h"
#include "game/definitions/values/object162.h"
#include "game/definitions/values/object246.h"
#include "game/definitions/values/object88.h"
#include "game/definitions/values/scroll.h"
#include "game/definitions/values/object117.h"
#include "game/events/level/routines.h"
#include "tests/game/events/stronghold_city/city_fixture.h"

namespace city_group_test {

using city_test::CityFixture;

// Runs the city's group a tick at a time, or calls one of the fight's steps by itself, and reads
// back the keys, parts, targets and HUD items it leaves. The key store and the instance lists are
// the shared state: an object made during a tick waits in new_instances until next_tick commits
// it. So a check through count or first_npc follows a commit, while one through made comes before
// next_tick. Where the running fight is needed, the boss's sprite comes first and three ticks
// bring kMotherStart to 3. Tests that loop over cases build a CityFixture for each, so that no key
// carries over.
class CityGroupTest : public ::testing::Test, public CityFixture {};

// The two keys seeded by hand show both halves of the insert rule: their values survive the
// set-up, and a later value is worked out from them, as 410 lies 190 above the floor at 600.
TEST_F(CityGroupTest, TheSetUpInsertsWithoutOverwritingAndMakesThePartsOnce) {
    set_key(kMotherSummon, 0);  // the story ran first
    set_key(kMotherGround, 600);
    mother();
    // One tick is enough to count the parts, because fight_tick commits what the set-up made
    // before it returns.
    fight_tick();
    EXPECT_EQ(key(kMotherStart), 1);
    EXPECT_EQ(key(kMotherSummon), 0) << "an insert never overwrites";
    EXPECT_EQ(key(kMotherMainY), 410) << "read from the floor already there";
    EXPECT_EQ(key(kMotherBallY), 360);
    EXPECT_EQ(key(kMotherMainD), -1);
    EXPECT_EQ(key(kMotherLimitR), 4848);
    EXPECT_EQ(key(kMotherJumpHeight), 300);
    EXPECT_FALSE(has(kMotherBehave)) << "the story's key, not the set-up's";
    EXPECT_EQ(count(kSolidBlockList), 2);
    EXPECT_EQ(parts_where(kMotherTailSegment), 15);
    EXPECT_EQ(parts_where(kMotherBallPiece), 16);
    // Twelve of the first 16 are the leg segments counted below, which leaves four for the rear,
    // torso, neck and head. With 15 tail segments and 16 ball pieces that makes 47.
    EXPECT_EQ(count(kPartList), 16 + 15 + 16) << "part 6 gives way to the tail";
    int legs = 0;
    each_instance(frames, kPartList, [&](Sprite& p) {
        const double kind = value(p, kCityRigKind);
        const int group_index = static_cast<int>(value(p, kCityRigGroupIndex));
        SCOPED_TRACE(testing::Message() << "kind " << kind << ", index " << value(p, kCityRigIndex));
        if (kind == kMotherTailSegment) {
            // The tail segments share one creation index, so the group index is what tells them
            // apart. Ball pieces are told apart by kCityRigIndex itself, so a lookup by index
            // picks out one ball piece but just the first of the fifteen segments.
            EXPECT_EQ(value(p, kCityRigIndex), kMotherTailIndex);
            EXPECT_EQ(p.exact_x, 4712);
            EXPECT_EQ(p.exact_y, 0);
            EXPECT_EQ(p.get_frame(), 12 + group_index % 2) << "the segments alternate two frames";
        } else if (kind < kMotherBallPiece) {
            EXPECT_NE(value(p, kCityRigIndex), kMotherTailIndex) << "part 6 never survives";
        }
        // Each leg's three segments count up from their leg's first frame;
        // the rear, torso, neck and head show 2 to 5.
        if (kind == kMotherLegA) {
            EXPECT_EQ(p.get_frame(), 9 + group_index);
        }
        if (kind == kMotherLegB) {
            EXPECT_EQ(p.get_frame(), 6 + group_index);
        }
        if (kind >= kMotherRear && kind <= kMotherHead) {
            EXPECT_EQ(p.get_frame(), static_cast<int>(kind) - 1);
        }
        if (kind == kMotherLegA || kind == kMotherLegB) ++legs;
        // Legs, body, tail and ball alike are still hidden at the end of the set-up's tick.
        EXPECT_FALSE(p.is_visible());
    });
    EXPECT_EQ(legs, 12);
    // The ball's layout: piece 0 on the centre, the factors by piece; the
    // laid-out pieces 1 to 10 show their own frames, the rest alternate
    // the tail's two.
    constexpr int kBallFrames[] = {12, 17, 17, 16, 16, 17, 15, 16, 17, 16, 6, 13, 12, 13, 12, 13};
    each_instance(frames, kPartList, [&](Sprite& p) {
        if (value(p, kCityRigKind) != kMotherBallPiece) return;
        const double g = value(p, kCityRigIndex);
        EXPECT_EQ(p.get_frame(), kBallFrames[static_cast<int>(g)]) << "ball piece " << g;
        if (g == 0) {
            EXPECT_EQ(value(p, kCityRigAngleL), 0);
            EXPECT_EQ(value(p, kRigDistanceM), 0);
            EXPECT_EQ(value(p, kCityRigReachN), 100);
        }
        if (g == 3) {
            EXPECT_EQ(value(p, kCityRigAngleL), -110);
            EXPECT_EQ(value(p, kCityRigAngleJ), 0);
            EXPECT_EQ(value(p, kCityRigReachN), 64);
        }
        if (g == 13) {
            // The angles grow by a fixed step per piece and are kept unwrapped: piece 13 holds 80
            // + 1430 = 1510 and 80 + 910 = 990, not values below 360. Its distance is 195 - 40 =
            // 155.
            EXPECT_EQ(value(p, kCityRigAngleL), 80 + 13 * 110);
            EXPECT_EQ(value(p, kCityRigAngleJ), 80 + 13 * 70);
            EXPECT_EQ(value(p, kRigDistanceM), 13 * 15 - 40);
        }
        if (g == 15) {
            EXPECT_EQ(value(p, kCityRigReachN), 120);
        }
    });

    // A set-up that runs again with "mo_start" present makes nothing twice.
    set_key(kMotherStart, 3);
    // The commit that follows this direct call matters: a second batch of parts would otherwise
    // wait in new_instances and stay out of the count.
    init_mother_fight(frames);
    frames.commit_new_instances();
    EXPECT_EQ(count(kPartList), 47);
}

// The phase key goes from 1 to 3 over three ticks, and each tick's work is checked before the next
// one runs: no targets after the first, all three after the second, the order of the parts after
// the third.
TEST_F(CityGroupTest, TheStartPhasesMakeTheTargetsOnceAndOrderTheParts) {
    // The fractions show that the targets stand on whole pixels: the rider made from 4712.6
    // reports 4712.
    Sprite* boss = mother(4712.6, 380.4);
    fight_tick();
    EXPECT_EQ(count(kNpcList), 0) << "no targets on the set-up's tick";
    fight_tick();
    EXPECT_EQ(key(kMotherStart), 2);
    Sprite* rider = first_npc(kMotherRiderTarget);
    Sprite* box = first_npc(kMotherBodyBox);
    Sprite* head = first_npc(kMotherHeadTarget);
    ASSERT_NE(rider, nullptr);
    ASSERT_NE(box, nullptr);
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(rider->get_x(), 4712);
    EXPECT_EQ(value(*rider, kNpcHealth), 5000);
    EXPECT_EQ(string(*rider, kNpcStrWeakMulti), "0,0,0,0,0,0,0,0,0,0,0");
    EXPECT_EQ(value(*head, kNpcHealth), 1110);
    EXPECT_EQ(string(*head, kNpcStrWeakMulti), "0,0,0,1.5,0,1.5,0,0,0,0,-0.35");
    EXPECT_EQ(value(*box, kNpcWidth), 320);
    int bar_items = 0;
    each_instance(frames, kHudItemList, [&](Sprite& item) {
        if (value(item, kHudItemKind) == kHudKindHeadBarFill) {
            EXPECT_EQ(item.blend_color.g, 87);
            EXPECT_EQ(item.get_scaled_height(), 4);
            EXPECT_EQ(item.get_frame(), 37);
        }
        if (value(item, kHudItemKind) == kHudKindHeadBarFrame) {
            EXPECT_EQ(item.get_frame(), 33);
        }
        // Counts each item up to the frame's kind, so an extra bar item of a lower kind would fail
        // the total just as a second fill or frame would.
        bar_items += value(item, kHudItemKind) <= kHudKindHeadBarFrame ? 1 : 0;
    });
    EXPECT_EQ(bar_items, 2);
    // The lowest six parts went to the back of "Sprites".
    const Sprite* back = first_instance_where(frames, kPartList, value_equals(kCityRigIndex, 0));
    // A lower index is further back in the layer. The boss's sprite serves as the mark because it
    // was on the layer before the parts were made.
    EXPECT_LT(back->get_index_in_layer(), boss->get_index_in_layer());

    fight_tick();
    EXPECT_EQ(key(kMotherStart), 3);
    // Read only after the third tick, because reordering the parts can shift other sprites too,
    // and an index taken earlier might no longer be the player's.
    const int player_place = player_sprite->get_index_in_layer();
    each_instance(frames, kPartList, [&](Sprite& p) {
        // (the rig puts leg one's middle segments in front every tick)
        if (in_range(value(p, kCityRigKind), kMotherRear, kMotherHead)) {
            EXPECT_LT(p.get_index_in_layer(), player_place) << "just behind the player";
        }
    });
    for (int i = 0; i < 3; ++i) fight_tick();
    EXPECT_EQ(count(kNpcList), 3) << "the targets are made once per set-up";
    EXPECT_EQ(key(kMotherStart), 3);
}

// With the story's key present the signal sets it to the intro; without it the signal must not
// create the key. The signal is used up either way, and the other keys, the player's idle value,
// Mina's layer and the boss bar are the same in both passes.
TEST_F(CityGroupTest, TheStartSignalStartsTheIntroOnlyWhereTheStoryInsertedTheBehaviour) {
    for (bool story : {true, false}) {
        SCOPED_TRACE(story);
        // A fixture for this pass alone. Its constructor installs the still frames again, which is
        // needed because the destructor of the pass before replaced the installed content. For the
        // same reason the test's own fixture is not used here.
        CityFixture f;
        f.mother();
        if (story) f.set_key(kMotherBehave, 0);
        Sprite* mina = f.make(kMinaList, 4300, 500, kLayerSprites);
        f.set_up_fight();
        f.set_key(kMotherStartSignal, 1);
        f.set_key(kMotherBehave4, 77);
        f.fight_tick();
        EXPECT_FALSE(f.has(kMotherStartSignal));
        EXPECT_EQ(f.has(kMotherBehave), story);
        if (story) {
            EXPECT_EQ(f.key(kMotherBehave), kMotherIntro);
            EXPECT_EQ(f.key(kMotherBehave2), 1) << "the intro clock ran in the same tick";
        }
        EXPECT_EQ(f.key(kMotherBehave4), 77) << "inserted, never overwritten";
        for (StoreKey k : {kMotherGoVomit, kMotherBusy, kMotherRockMaker, kMotherNearEdge, kElroBehave2}) {
            EXPECT_TRUE(f.has(k)) << k.text;
        }
        EXPECT_EQ(value(*f.player_sprite, kRobinIdle), 1);
        EXPECT_EQ(layer_index_of(*mina), kLayerFront);
        const Sprite* bar = first_instance_where(f.frames, kHudItemList, value_equals(kHudItemKind, kHudKindBossHealth));
        ASSERT_NE(bar, nullptr) << "the boss bar";
        EXPECT_EQ(value(*bar, kHudItemColour), 1);
    }
}

// The cast step is called by itself, with no boss sprite and no set-up tick. It picks props by
// kind: the one whose kind was left unset is shown, the one of kind 1 stays hidden.
TEST_F(CityGroupTest, TheCastComesInWithMinasFighter) {
    Sprite* hidden_prop = make(kObject162List, 0, 0);
    hidden_prop->set_visible(false);
    Sprite* other_prop = make(kObject162List, 0, 0);
    other_prop->set_visible(false);
    set_value(*other_prop, kObject162Kind, 1);
    Sprite* boss_actor = make(kDemoList, 0, 0);
    // The actors get uids other than 0, so that the 0 read back later can only have been written
    // by the cast step.
    set_value(*boss_actor, kDemoId, kCityMotherActor);
    set_value(*boss_actor, kDemoUid, 55);
    Sprite* mina_actor = make(kDemoList, 0, 0);
    set_value(*mina_actor, kDemoId, kCityMinaActor);
    set_value(*mina_actor, kDemoUid, 56);
    make(kMinaList, 4300, 500, kLayerSprites);
    start_mother_fight_cast(frames);
    EXPECT_TRUE(hidden_prop->is_visible());
    EXPECT_FALSE(other_prop->is_visible());
    EXPECT_EQ(value(*boss_actor, kDemoUid), 0);
    EXPECT_EQ(value(*mina_actor, kDemoUid), 0);
    // The fighter is looked up through the NPC list, which it joins only at this commit.
    frames.commit_new_instances();
    Sprite* fighter = first_npc(kMinaAgent);
    ASSERT_NE(fighter, nullptr);
    EXPECT_EQ(fighter->get_x(), 4300);
    EXPECT_EQ(value(*fighter, kNpcNotEnemy), 1);
}

// Only the flag changes. That kMotherStart stays at 3 matters beyond this tick, since its presence
// is what keeps a repeated set-up from making the parts twice.
TEST_F(CityGroupTest, AStartingRoomSwitchesTheFightOffAndKeepsItsKeys) {
    mother();
    set_up_fight();
    set_key(kMotherAnimVar3, 12);
    set_global(frames, kGlobalRoomStarted, 0);
    fight_tick();
    EXPECT_FALSE(flag(frames, LevelFlag::kMotherFight));
    for (StoreKey k : {kMotherMainX, kMotherGround, kMotherLimitL, kMotherBallY, kMotherSummon}) {
        EXPECT_TRUE(has(k)) << k.text;
    }
    EXPECT_EQ(key(kMotherAnimVar3), 12);
    EXPECT_EQ(key(kMotherStart), 3);
}

TEST_F(CityGroupTest, TheCameraFollowsBetweenBossAndPlayerWithinTheArena) {
    struct Case {
        double main_x, player_x;
        bool cutscene;
        double slide;
    };
    // The aim is the midpoint, held within 360 of the player and then within the arena, in that
    // order. For 4800 and 3400 the midpoint 4100 comes down to 3760 and then up to 4112; the other
    // order would end at 3760. For 4600 and 5200 the midpoint 4900 is cut to 4848.
    const Case cases[] = {
        {4600, 4400, false, 4500},  // the middle
        {4800, 3400, false, 4112},  // within 360 of the player, then the arena's left limit
        {4800, 4700, false, 4750},
        {4600, 5200, false, 4848},  // the right limit
        {4600, 4400, true, 0},      // a cutscene leaves the camera alone
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.player_x);
        CityFixture f;
        f.mother();
        f.set_key(kMotherBehave, 0);
        f.set_up_fight();
        // The boss's place is overwritten once the start phases are over, and the two camera
        // values below are zeroed, so what is read back comes from the single tick that follows.
        f.set_key(kMotherMainX, c.main_x);
        f.player->set_position(c.player_x, 500);
        set_value(*f.player, kMotherCutscene, c.cutscene ? 1 : 0);
        set_value(*f.view_camera, kScrollSlideX, 0);
        set_value(*f.view, kReferenceCameraHeld, 0);
        f.fight_tick();
        EXPECT_EQ(value(*f.view_camera, kScrollSlideX), c.slide);
        EXPECT_EQ(value(*f.view, kReferenceCameraHeld), c.cutscene ? 0 : 1);
    }
}

// The distance counts as it is, while the reach is scaled by the ball's size on each axis: 10 + 20
// * 2 = 50 across and 10 + 20 * 1 = 30 down. The ball's 30 degrees and the piece's 60 add up to
// 90, so the whole offset is downward and y is 530. The drawn angle is separate: 30 + 5 = 35.
TEST_F(CityGroupTest, TheBallPiecesSitOnTheirCircle) {
    set_key(kMotherBallX, 1000);
    set_key(kMotherBallY, 500);
    set_key(kMotherBallSizeX, 2);
    set_key(kMotherBallSizeY, 1);
    set_key(kMotherBallAngle, 30);
    Sprite* centre = part(kMotherBallPiece, 0);
    Sprite* piece = part(kMotherBallPiece, 4);
    set_value(*piece, kCityRigAngleL, 60);
    set_value(*piece, kRigDistanceM, 10);
    set_value(*piece, kCityRigReachN, 20);
    set_value(*piece, kCityRigAngleJ, 5);
    // The placing function is given no list or filter, so it runs inside narrow, which limits the
    // part list to the ball's pieces for the length of the call.
    narrow(frames, kPartList, is_mother_ball_piece, [&] { place_mother_ball_pieces(frames); });
    EXPECT_EQ(centre->exact_x, 1000);
    EXPECT_EQ(centre->exact_y, 500);
    EXPECT_EQ(piece->exact_x, 1000 + 50 * cos_degrees(90)) << "the cosine exactly 0 at 90";
    EXPECT_DOUBLE_EQ(piece->exact_y, 530);
    EXPECT_EQ(piece->get_angle(), 35);
}

// While the boss summons, a mote rises from her every 0.111 s with its
// sound, just behind her: (x - 24 + r2, y - r1), truncated, r1 = random(96)
// drawn before r2 = random(48), its spin the third draw.
TEST_F(CityGroupTest, WhileSheSummonsAMoteRisesJustBehindHerWithItsSound) {
    Sprite* boss = mother(4712.7, 380.6);
    set_up_fight();
    ASSERT_EQ(key(kMotherSummon), 1);
    level_frame::TestSoundBank bank;
    bank.hear(frames, {48});
    set_global(frames, kGlobalPanDivisor, 1);  // a sound asked for off 0 is panned
    // Puts the timer a whole interval behind the frame time, which makes a mote due on the next
    // run without ticking for 0.111 s.
    frames.every_timers[static_cast<std::size_t>(LevelTimer::kMotherSummonParticles)] = frames.frame_time - 0.111;
    // From a seed at the tops of r1 and r2.
    const std::uint32_t seed = level_frame::seed_for({{96, 95}, {48, 47}});
    random_seed = seed;
    const int r1 = random(96);
    const int r2 = random(48);
    const int spin = random(100);
    EXPECT_EQ(r1, 95);
    EXPECT_EQ(r2, 47);
    // Back to the seed, so that the fight draws the same three numbers that were just drawn here
    // for the expected values.
    random_seed = seed;
    level_frame::TestSoundBank::reset_channels();
    // The group is run without next_tick, so the mote is still in new_instances and at the place
    // where it was made.
    run_cityone_encounters(frames);
    std::vector<Sprite*> motes;
    for (FrameObject* o : frames.new_instances) {
        if (o->type_id == kEffectsList) motes.push_back(static_cast<Sprite*>(o));
    }
    ASSERT_EQ(motes.size(), 1u);
    const Sprite& mote = *motes[0];
    // At the top draws this is 4712.7 - 24 + 47 = 4735.7, cut to 4735, and 380.6 - 95 = 285.6, cut
    // to 285.
    EXPECT_EQ(mote.exact_x, std::floor(4712.7 - 24 + r2));
    EXPECT_EQ(mote.exact_y, std::floor(380.6 - r1));
    EXPECT_EQ(layer_index_of(mote), kLayerSprites);
    EXPECT_EQ(mote.get_frame(), 56);
    EXPECT_EQ(value(mote, kEffectsMoveDir), -90);
    EXPECT_EQ(value(mote, kEffectsMoveSpeed), 100);
    EXPECT_EQ(value(mote, kEffectsSubOpacity), 100);
    EXPECT_EQ(value(mote, kEffectsAngle), 200 + spin);
    EXPECT_EQ(mote.get_scaled_width(), mote.get_image_width() * 0.75f);
    EXPECT_EQ(mote.get_scaled_height(), mote.get_image_height() * 0.75f);
    EXPECT_EQ(level_frame::TestSoundBank::heard(48), (level_frame::TestSoundBank::Heard{48, 4, -5}));
    EXPECT_EQ(level_frame::TestSoundBank::pans(), (std::vector<double>{sound_pan(frames, mote.exact_x)}))
        << "from the mote";
    next_tick();
    EXPECT_EQ(mote.get_index_in_layer() + 1, boss->get_index_in_layer()) << "just behind her";
    // Not again until the next 0.111 s.
    level_frame::TestSoundBank::reset_channels();
    run_cityone_encounters(frames);
    EXPECT_EQ(made(kEffectsList), 0);
    EXPECT_TRUE(level_frame::TestSoundBank::heard().empty());
    // The next mote, from a seed at the top of its spin (a draw of r(1) is
    // 0 from any seed, so it pins nothing).
    frames.every_timers[static_cast<std::size_t>(LevelTimer::kMotherSummonParticles)] = frames.frame_time - 0.111;
    random_seed = level_frame::seed_for({{1, 0}, {1, 0}, {100, 99}});
    run_cityone_encounters(frames);
    // The run before this one made no effect, so the last new instance has to be this run's mote.
    // The test for empty keeps back() off an empty list.
    const FrameObject* next = frames.new_instances.empty() ? nullptr : frames.new_instances.back();
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->type_id, kEffectsList);
    EXPECT_EQ(value(*next, kEffectsAngle), 200 + 99);
}

// A marker's place is its speaker's, less a fixed offset and the view's corner: 4712 - 160 - 1000
// = 3552 and 380 - 240 - 100 = 40. The stray's speaker has no sprite, so its 7 must survive.
TEST_F(CityGroupTest, TheMarkersFollowTheirSpeakersAndMinaSpeaksAtThreeSeeds) {
    view->set_position(1000, 100);
    Sprite* boss = mother(4712, 380);
    Sprite* marker = make(kTextList, 0, 0, kLayerText);
    set_value(*marker, kTextSpeaker, kCityMotherActor);
    Sprite* stray = make(kTextList, 0, 0, kLayerText);
    set_value(*stray, kTextSpeaker, kCityMinaActor);  // no Mina: left alone
    set_value(*stray, kTextViewX, 7);
    anchor_mother_fight_markers(frames);
    EXPECT_EQ(value(*marker, kTextViewX), boss->exact_x - 160 - 1000);
    EXPECT_EQ(value(*marker, kTextViewY), 380 - 240 - 100);
    EXPECT_EQ(value(*stray, kTextViewX), 7);

    set_key(kMinaTalkDone, 0);
    set_key(kMinaSeed, 2);
    // Two seeds are one short, so no line is made. The third makes the text and moves
    // kMinaTalkDone from 0 to 1000.
    check_mina_seeds(frames);
    EXPECT_EQ(made(kTextList), 0);
    set_key(kMinaSeed, 3);
    check_mina_seeds(frames);
    EXPECT_EQ(key(kMinaTalkDone), 1000);
    ASSERT_EQ(made(kTextList), 1);
    EXPECT_EQ(value(*frames.new_instances.back(), kTextLineId), 2743);
}

}  // namespace city_group_test
