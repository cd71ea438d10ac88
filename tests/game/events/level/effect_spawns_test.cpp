// Impacts, explosions, parries, stack quads, the tremor and the other
// shared effect routines: what they make, what they keep of the caller's
// parameters around their own sounds, and their gates.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "game/definitions/values/n_controller.h"
#include "game/definitions/values/object100.h"
#include "game/definitions/values/object162.h"
#include "game/definitions/values/object223.h"
#include "game/definitions/values/object5.h"
#include "level_frame_support.h"
#include "support/work_deadline.h"

namespace effect_spawns_test {

using level_test::LevelFixture;
using level_frame::TestSoundBank;

// The fixture joins a plain gtest case with the shared level setup and owns the sound bank, so
// frames, globals and sounds start anew for each test.
class EffectSpawnTest : public ::testing::Test, public LevelFixture {
protected:
    EffectSpawnTest() {
        // Sounds 29 and 98 are the two that the tests look up by channel; channel_of gives -1 for
        // a sound that is not playing, which is how silence is checked.
        for (int sound : {29, 98}) bank.add_sound(sound);
        working(frames).insert(kBaseFxVolume, 9);
        settings(frames).insert(kSetting3, 9);
        set_global(frames, 4, 1);
    }

    // Debris pieces: grey "Randoms" of type 5 flung up.
    // x < 0: the caller checks the x of each piece.
    void expect_debris(const std::vector<Sprite*>& pieces, int x, int y, double value4, double value5) {
        // The impact, the explosion and the tremor each fling four pieces, so the count is fixed
        // here and not passed in.
        ASSERT_EQ(pieces.size(), 4u);
        for (const Sprite* piece : pieces) {
            if (x >= 0) {
                EXPECT_EQ(piece->x, x);
            }
            EXPECT_EQ(piece->y, y);
            EXPECT_EQ(layer_of(*piece), kLayerFront);
            EXPECT_EQ(value(*piece, kRandomsType), 5.0);
            EXPECT_EQ(value(*piece, kRandomsGrey), 1.0);
            EXPECT_EQ(value(*piece, kRandomsValue2), 1.0);
            EXPECT_EQ(value(*piece, kRandomsValue3), 90.0);
            // A negative value4 or value5 switches off the exact check. The tremor draws these two
            // at random, so its test passes -1 and checks the ranges itself.
            if (value4 >= 0) {
                EXPECT_EQ(value(*piece, kRandomsValue4), value4);
            }
            if (value5 >= 0) {
                EXPECT_EQ(value(*piece, kRandomsValue5), value5);
            }
        }
    }

    // Copies the first parameters of the current call. Parameters are numbered from 1, so slot 0
    // is skipped: block(2) returns numbers 1 and 2, which a test compares with what the caller
    // passed.
    std::vector<double> block(int width) const {
        return {frames.params.numbers.begin() + 1, frames.params.numbers.begin() + 1 + width};
    }

    TestSoundBank bank;
};

// The sounds, the explosion and the Effects, Randoms and hit-box spawners
// use no selection: called with the NPCs whole or narrowed to one, they play and
// make the same, read the same block, and the caller has its own selection
// back. A case of sound 0 plays none and makes an instance of `made_list`.
TEST_F(EffectSpawnTest, TheSoundsTheExplosionAndTheSpawnersDoTheSameWhateverTheCallersSelection) {
    // Several NPCs are needed, since narrowing a list of one would leave the same selection as the
    // whole list.
    for (int i = 0; i < 3; ++i) put(create_NPC, 10 * i);
    struct Case {
        const char* name;
        int sound;
        std::function<void(Frames&)> call;
        // Read only for the cases with sound 0, where it names the list that must hold a new
        // instance. The hit-box case sets it to Randoms although its routine is called with the
        // Effects list.
        int made_list = kEffectsList;
    };
    const std::vector<Case> cases = {
        {"play_sound", 29, [](Frames& f) { call_routine<kNpcList>(f, kPlaySound, 29, 1.5, 200, -3); }},
        {"play_sound_on_channel", 29,
         [](Frames& f) { call_routine<kNpcList, kEffectsList>(f, kPlaySoundOnChannel, 29, 1.5, 200, -3, 7); }},
        {"spawn_explosion", 98, [](Frames& f) { call_routine<kNpcList, kChargerBodyList>(f, kSpawnExplosion, 300, 40); }},
        {"spawn_effects", 0,
         [](Frames& f) {
             // The option string names NPC itself, so this case covers a spawn that refers to the
             // very type whose selection is being changed.
             call_routine<kNpcList, kEffectsList>(f, kSpawnEffects, 1, 120, 80,
                                                  std::string("AnimFrame,75,Back,#Resize,-200,Width*,0.5,Behind,NPC"));
         }},
        {"spawn_randoms", 0,
         [](Frames& f) {
             call_routine<kNpcList, kRandomsList>(f, kSpawnRandoms, 1, 60, 30, std::string("X,70,Behind,NPC,Height,9"));
         },
         kRandomsList},
        {"spawn_hitbox", 0,
         [](Frames& f) {
             call_routine<kNpcList, kEffectsList>(f, kSpawnHitbox, 1, 90, 50,
                                                  std::string("HitPlayer,Damage,10,Width,8,Height,8"));
         },
         kRandomsList},
    };
    ObjectList& npcs = frames.list(kNpcList);
    FrameObject* second = npcs.instance(2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string outcome[2];
        // Pass 0 calls the routine with the whole NPC list selected, pass 1 with just the second
        // NPC. The two outcomes are compared as text after both have run.
        for (int narrowed = 0; narrowed < 2; ++narrowed) {
            // Channels and new instances of the previous pass must go first, or they would show up
            // in this outcome. The selection is also made whole again, because the pass before may
            // have left it narrowed to one.
            TestSoundBank::reset_channels();
            frames.commit_new_instances();
            npcs.select_all();
            if (narrowed == 1) keep_if(npcs, [&](const FrameObject& o) { return &o == second; });
            // The height of the selection stack is noted before the call, so that a routine which
            // pushes a selection without popping it is caught even when the list itself looks
            // right.
            const std::size_t top = frames.selection_stack.top();
            c.call(frames);
            std::ostringstream seen;
            const int channel = TestSoundBank::channel_of(c.sound);
            // The channel is written first, so an outcome that begins with -1 means that no sound
            // was playing. The check after the loop depends on this order.
            seen << channel;
            // A case without a sound has channel -1, which must not be used as an index into the
            // channels.
            if (channel >= 0) {
                seen << " " << AudioManager::channels[channel].frequency << " "
                     << AudioManager::channels[channel].volume_db;
            }
            for (int list : {kEffectsList, kRandomsList}) {
                for (const Sprite* made_one : made(list)) {
                    seen << " " << list << ":" << made_one->get_animation_name() << "@" << made_one->x << ","
                         << made_one->y;
                }
            }
            // Seven numbers and the count go into the outcome, so a parameter block left different
            // by one of the two passes makes the strings differ.
            for (double n : block(7)) seen << " " << n;
            seen << " count " << frames.params.count;
            outcome[narrowed] = seen.str();
            EXPECT_EQ(npcs.selected_count(), narrowed == 1 ? 1 : npcs.instance_count());
            // The count alone would accept another NPC in the selection, so the first selected one
            // is compared as well.
            EXPECT_EQ(npcs.first_selected(), narrowed == 1 ? second : npcs.instance(1));
            EXPECT_EQ(frames.selection_stack.top(), top);
        }
        if (c.sound != 0) {
            // rfind with start 0 can match only at the beginning of the string, so this tests for
            // the prefix -1 and not for a -1 further on, such as a coordinate.
            EXPECT_NE(outcome[0].rfind("-1", 0), 0u) << "the sound played";
        } else {
            // Equal outcomes would also come from two calls that made nothing. Finding the list
            // number followed by a colon proves that an instance was there to compare.
            EXPECT_NE(outcome[0].find(" " + std::to_string(c.made_list) + ":"), std::string::npos) << outcome[0];
        }
        EXPECT_EQ(outcome[0], outcome[1]);
    }
}

// A crowd whose every member plays its sounds in one tick: each call saved,
// selected and gave back the whole NPC list (300,000 calls by 40,000 NPCs:
// some 11 s); a routine that uses no selection is called on the lists as
// they are, and the calls end well under the bound.
TEST_F(EffectSpawnTest, ACrowdPlayingItsSoundsEndsItsTick) {
    constexpr int kNpcs = 40000;
    constexpr int kCalls = 300000;
    for (int i = 0; i < kNpcs; ++i) put(create_NPC);
    working(frames).set(kBaseFxVolume, 0);
    work_deadline::ends_in_time([&] {
        for (int i = 0; i < kCalls; ++i) call_routine<kNpcList>(frames, kPlaySound, 29, 1, 0, 0);
    });
    // The crowd's selection must still be whole after the calls, so speed is not gained by leaving
    // the list changed.
    EXPECT_EQ(frames.list(kNpcList).selected_count(), frames.list(kNpcList).instance_count());
}

// A crowd whose members leave trail puffs, as a room of turrets' rockets
// does: each spawn saved, selected and gave back the whole NPC list (40,000
// calls over a list of 400,000: over a minute); the spawner is called on
// the lists as they are. The list holds one NPC many times: the length is what
// each call paid for.
TEST_F(EffectSpawnTest, ACrowdLeavingTrailsEndsItsTick) {
    constexpr int kListed = 400000;
    constexpr int kPuffs = 40000;
    FrameObject& npc = put(create_NPC);
    ObjectList& npcs = frames.list(kNpcList);
    std::vector<FrameObject*> once;
    // The list as it stood is kept before the repeats go in, since the real instances could not be
    // told from the repeats later.
    for (int i = 1; i <= npcs.instance_count(); ++i) once.push_back(npcs.instance(i));
    // The count starts at 1 because the NPC is already listed once; 399,999 more links bring it to
    // at least 400,000 entries.
    for (int i = 1; i < kListed; ++i) npcs.add_linked(&npc);
    work_deadline::ends_in_time([&] {
        for (int i = 0; i < kPuffs; ++i) {
            call_routine<kNpcList>(frames, kSpawnEffects, 1, i, 0, std::string("AnimFrame,75,Back"));
        }
    });
    // The calls past the bound on a type's list make none.
    EXPECT_EQ(made(kEffectsList).size(), static_cast<std::size_t>(std::min(kPuffs, Frames::kMaxTypeInstances)));
    // The repeats count on both sides here, so this must come before the list is rebuilt.
    EXPECT_EQ(npcs.selected_count(), npcs.instance_count());
    // Each instance listed once again, as the frame's end disposes them.
    npcs.reset();
    for (FrameObject* o : once) npcs.add_linked(o);
}

TEST_F(EffectSpawnTest, AnImpactShakesSoundsAndLeavesDebrisAFallingPieceAndAFlash) {
    // The five numbers are x 100, y 200, drop 30, then 7, which is not followed into an effect
    // here, and 5, which ends up in the falling piece's third variable.
    call_routine(frames, kSpawnImpact, 100, 200, 30, 7, 5);

    EXPECT_EQ(value(camera(frames), kScrollShake), 10.0);
    const int channel = TestSoundBank::channel_of(29);
    // The channel is asserted before it is used as an index, so a missing sound ends the test
    // instead of reading channels[-1].
    ASSERT_GE(channel, 0);
    EXPECT_EQ(AudioManager::channels[channel].frequency, 0.8);
    EXPECT_EQ(AudioManager::channels[channel].volume_db, -3.0);
    EXPECT_EQ(frames.params.count, 5) << "the caller's numbers and count are back after the sound";
    EXPECT_EQ(block(5), (std::vector<double>{100, 200, 30, 7, 5}));

    expect_debris(made(kRandomsList), 100, 200, 500, 180);
    const std::vector<Sprite*> effects = made(kEffectsList);
    // The order of making matters for the lookups below: the falling piece comes first and the
    // flash second.
    ASSERT_EQ(effects.size(), 2u);
    const Sprite& falling = *effects[0];
    EXPECT_EQ(falling.get_frame(), 42);
    EXPECT_EQ(value(falling, kEffectsType), 26.0);
    EXPECT_EQ(value(falling, kEffectsVariable), 230.0) << "y plus the drop";
    EXPECT_EQ(value(falling, kEffectsVariable3), 5.0);
    EXPECT_EQ(layer_of(falling), kLayerCollisions);
    const Sprite& flash = *effects[1];
    EXPECT_EQ(flash.get_frame(), 12);
    EXPECT_EQ(value(flash, kEffectsSubOpacity), 800.0);
    EXPECT_EQ(layer_of(flash), kLayerFront);

    // The short call reads numbers 4 and 5 as 0.
    frames.commit_new_instances();
    // With three numbers given, the 5 left by the first call must not leak into the falling piece.
    // The count kept afterwards is 3, the caller's own.
    call_routine(frames, kSpawnImpact, 1, 2, 3);
    EXPECT_EQ(value(*made(kEffectsList)[0], kEffectsVariable3), 0.0);
    EXPECT_EQ(frames.params.count, 3);
}

TEST_F(EffectSpawnTest, AnExplosionSoundsAndBurstsAtFiveSixthsOfItsSize) {
    call_routine<kNpcList, kChargerBodyList>(frames, kSpawnExplosion, 300, 40);

    EXPECT_EQ(global(frames, 0), 300.0);
    EXPECT_EQ(global(frames, 3), 45.0);
    const int channel = TestSoundBank::channel_of(98);
    ASSERT_GE(channel, 0);
    EXPECT_EQ(AudioManager::channels[channel].frequency, 1.0);
    EXPECT_EQ(block(2), (std::vector<double>{300, 40}));
    EXPECT_EQ(frames.params.count, 2);

    const std::vector<Sprite*> effects = made(kEffectsList);
    ASSERT_EQ(effects.size(), 1u);
    const Sprite& burst = *effects[0];
    EXPECT_EQ(burst.get_animation_name(), "Explosion 2");
    EXPECT_EQ(layer_of(burst), kLayerFront);
    // A fresh Effects with the same animation supplies the unscaled size, and the burst must
    // measure 0.85 of it both ways. It is put after the effects were collected, so it does not
    // disturb their count.
    Sprite& whole = put(create_Effects);
    whole.set_animation("Explosion 2");
    EXPECT_FLOAT_EQ(burst.get_scaled_width(), whole.get_scaled_width() * 0.85f);
    EXPECT_FLOAT_EQ(burst.get_scaled_height(), whole.get_scaled_height() * 0.85f);
    expect_debris(made(kRandomsList), 300, 40, 500, 180);
}

TEST_F(EffectSpawnTest, AParryFlashesBlocksDeflectionAndHoldsTheGameAtLeastEightTicks) {
    struct Case {
        bool key_there;
        double pause_before;
        double pause_after;
    };
    // The pause is raised to 8 but never shortened: 3 becomes 8, while 12 stays 12. The second
    // case also starts with the deflection key present.
    for (const Case& c : std::vector<Case>{{false, 3, 8}, {true, 12, 12}}) {
        SCOPED_TRACE(c.pause_before);
        // The first case leaves the key behind, so it is removed here. Where the key exists with
        // 2, the parry must overwrite it with 20 and not keep the old value.
        working(frames).remove(kNoDeflect);
        if (c.key_there) working(frames).insert(kNoDeflect, 2);
        set_global(frames, 9, c.pause_before);
        call_parry_all_effects_randoms(frames, 64, 80);
        EXPECT_EQ(working(frames).number(kNoDeflect), 20.0);
        EXPECT_EQ(global(frames, 9), c.pause_after);
        EXPECT_EQ(global(frames, 0), 64.0);
        EXPECT_EQ(global(frames, 3), 30.0);
        EXPECT_EQ(block(2), (std::vector<double>{64, 80})) << "kept around the sound on channel 28";
        EXPECT_EQ(frames.params.count, 2);
        ASSERT_FALSE(made(kEffectsList).empty());
        // New instances are not committed between the two cases, so the list also holds the first
        // case's effects; back() picks the newest one.
        EXPECT_EQ(made(kEffectsList).back()->get_frame(), 12);
    }
}

TEST_F(EffectSpawnTest, StackQuadsComeOnlyWhenStackChargeCounts) {
    progress(frames).insert(kStackSlots, 1);
    struct Case {
        const char* name;
        std::function<void()> arrange;
        std::size_t quads;
    };
    // Each refusing case spoils one condition of an otherwise open state, so a result of 0 quads
    // can be laid to that condition alone.
    const std::vector<Case> cases = {
        {"allowed", [] {}, 3},
        {"another character", [&] { set_value(player_controller(frames), kMotherCharacter, 1); }, 0},
        {"no stack slot", [&] { progress(frames).set(kStackSlots, 0); }, 0},
        {"build switch", [&] { set_global(frames, 75, 1); }, 0},
        {"difficulty 2", [&] { set_global(frames, 76, 2); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The conditions are put back before each arrange, or the change made by one case would
        // close the gate for the next.
        set_value(player_controller(frames), kMotherCharacter, 0);
        progress(frames).set(kStackSlots, 1);
        set_global(frames, 75, 0);
        set_global(frames, 76, 0);
        set_global(frames, 0, 9);
        c.arrange();
        frames.commit_new_instances();
        call_routine<kNpcList>(frames, kUpdateStackSlots, 50, 60, 3);
        // Global 0 starts at 9 and must end at 0 in the refused cases too, so the routine writes
        // it even where it makes no quad. A closed group, tested at the end, leaves it alone.
        EXPECT_EQ(global(frames, 0), 0.0);
        const std::vector<Sprite*> quads = made(kEffectsList);
        ASSERT_EQ(quads.size(), c.quads);
        for (const Sprite* quad : quads) {
            EXPECT_EQ(quad->x, 50);
            EXPECT_EQ(layer_of(*quad), kLayerHud);
            EXPECT_EQ(quad->get_animation_name(), "Quad");
            EXPECT_EQ(value(*quad, kEffectsType), 48.0);
            // Frame, speed and direction are random draws, so only their inclusive bounds are
            // checked.
            EXPECT_TRUE(in_range(quad->get_frame(), 1, 5));
            EXPECT_TRUE(in_range(value(*quad, kEffectsMoveSpeed), 700, 899));
            EXPECT_TRUE(in_range(value(*quad, kEffectsMoveDir), 0, 359));
        }
    }
}

TEST_F(EffectSpawnTest, ATremorShakesTheViewAndDropsDebrisAcrossIt) {
    Sprite& reference = reference_object(frames);
    // The fractions show the rounding: 1000.6 + 160 is 1160.6 and the first piece stands at
    // exactly 1160, while y 500.2 gives 516.
    reference.set_position(1000.6, 500.2);
    call_routine(frames, Routine{run_play_sound_and_spawn_randoms, 0});
    EXPECT_EQ(value(camera(frames), kScrollShake), 50.0);
    EXPECT_EQ(value(camera(frames), kScrollShakeVel), 30.0);
    EXPECT_GE(TestSoundBank::channel_of(29), 0);
    // 1280 is four steps of 320, the distance between neighbouring pieces.
    EXPECT_EQ(global(frames, 0), 1280.0);
    const std::vector<Sprite*> pieces = made(kRandomsList);
    // The pieces differ in x and in their random values, so -1 turns those checks off and the loop
    // below makes them piece by piece.
    expect_debris(pieces, -1, 516, -1, -1);
    for (int i = 0; i < 4; ++i) {
        // (int)(1000.6 + 160 + 320 i), every piece at its own place.
        EXPECT_EQ(pieces[i]->exact_x, 1160.0 + 320 * i);
        EXPECT_TRUE(in_range(value(*pieces[i], kRandomsValue4), 200, 299));
        EXPECT_TRUE(in_range(value(*pieces[i], kRandomsValue5), 150, 199));
    }
}

TEST_F(EffectSpawnTest, LightsAndTargetMarkers) {
    // The routine is run directly, so its numbers are laid down by hand first. The third, 2, is
    // the scale: the light must be twice its image in width and height.
    numbers({40, 50, 2});
    run_spawn_subtractive_effect(frames);
    ASSERT_EQ(made(kEffectsList).size(), 1u);
    const Sprite& light = *made(kEffectsList)[0];
    EXPECT_EQ(layer_of(light), kLayerSubtractive);
    EXPECT_EQ(light.get_animation_name(), "Subtractive");
    EXPECT_EQ(value(light, kEffectsType), 50.0);
    EXPECT_EQ(value(light, kEffectsVariable8), 1.0);
    EXPECT_EQ(light.get_frame(), 1);
    EXPECT_FLOAT_EQ(light.get_scaled_width(), 2.0f * light.get_image_width());
    EXPECT_FLOAT_EQ(light.get_scaled_height(), 2.0f * light.get_image_height());

    // The reference point gives the first marker its offsets: 300 - 100 is 200 and 200 - 10 is
    // 190, held in variables 4 and 5.
    reference_object(frames).set_position(100, 10);
    for (double n3 : {0.0, 1.0}) {
        SCOPED_TRACE(n3);
        frames.commit_new_instances();
        call_routine<kNpcList, kEffectsList, kBossControllerList>(frames, kSpawnKind11EffectPair, 300, 200, n3,
                                                                        4);
        const std::vector<Sprite*> pair = made(kEffectsList);
        ASSERT_EQ(pair.size(), 2u);
        // The third number chooses the layer: 0 puts the pair on the Hud layer, 1 on the
        // Collisions layer.
        const int layer = n3 != 0 ? kLayerCollisions : kLayerHud;
        EXPECT_EQ(value(*pair[0], kEffectsType), 10.0);
        EXPECT_EQ(value(*pair[0], kEffectsVariable4), 200.0);
        EXPECT_EQ(value(*pair[0], kEffectsVariable5), 190.0);
        EXPECT_EQ(value(*pair[0], kEffectsVariable3), n3);
        EXPECT_EQ(value(*pair[0], kEffectsVariable6), 4.0);
        EXPECT_EQ(value(*pair[1], kEffectsType), 11.0);
        for (const Sprite* e : pair) {
            // Both sprites are made at x -200, while the target position is carried in their own X
            // and Y values.
            EXPECT_EQ(e->x, -200);
            EXPECT_EQ(layer_of(*e), layer);
            EXPECT_EQ(value(*e, kEffectsX), 300.0);
            EXPECT_EQ(value(*e, kEffectsY), 200.0);
        }
        // The second marker was sent back after the first, so it holds index 1 and pushes the
        // first up to 2.
        EXPECT_EQ(pair[1]->get_index_in_layer(), 1) << "both sent to the back";
        EXPECT_EQ(pair[0]->get_index_in_layer(), 2);
    }

    // Markers of both kinds go; other effects stay.
    frames.commit_new_instances();
    call_routine<kEffectsList>(frames, Routine{run_reset_effect_kinds, 0});
    int left = 0;
    ObjectList& effects = frames.list(kEffectsList);
    for (int i = 1; i < effects.count(); ++i) {
        const double type = value(*effects.instance(i), kEffectsType);
        // Destroyed effects are still listed at this point and only carry a flag, so the loop can
        // look at the type of each one it visits.
        const bool destroyed = (effects.instance(i)->flags & FrameObject::kDestroyed) != 0;
        EXPECT_EQ(destroyed, type == 10.0 || type == 11.0) << type;
        left += destroyed ? 0 : 1;
    }
    // The one left is the light of type 50 from the start of the test; the four markers of the two
    // pairs are gone.
    EXPECT_EQ(left, 1);
}

TEST_F(EffectSpawnTest, ForestWalkersShareOneTurnPaceAndStride) {
    call_routine<kObject162List>(frames, kSpawnForestObjects, 3, layer_index(frames, "Sprites"), 20, 30,
                                         int_to_string(7), -1, 1);
    // Turn, pace and stride are random, so they are read back from the globals and then compared
    // with each walker. A draw made anew per walker would fail the comparisons.
    const double turn = global(frames, 3);
    const double pace = global(frames, 7);
    const double stride = global(frames, 11);
    EXPECT_TRUE(in_range(turn, 0, 359));
    EXPECT_TRUE(in_range(pace, 400, 549));
    EXPECT_TRUE(in_range(stride, 0, 11));
    EXPECT_EQ(global(frames, 0), 3.0);
    const std::vector<Sprite*> walkers = made(kObject223List);
    ASSERT_EQ(walkers.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        const Sprite& w = *walkers[i];
        EXPECT_EQ(w.get_animation_name(), "7");
        EXPECT_EQ(w.get_frame(), i + 1);
        EXPECT_EQ(layer_of(w), kLayerSprites);
        EXPECT_EQ(w.y, 30);
        // The walkers are set apart by steps of 11 in value 0: 0, 11 and 22 for the three.
        EXPECT_EQ(value(w, 0), 11.0 * i);
        EXPECT_EQ(value(w, 1), turn);
        EXPECT_EQ(value(w, 4), stride + 30);
        EXPECT_EQ(value(w, 5), pace);
        EXPECT_EQ(value(w, 6), -1.0);
        EXPECT_EQ(value(w, 7), 1.0);
        EXPECT_EQ(w.get_scaled_width(), 0.0f);
    }

    // Under the forest control they walk 96 pixels lower; no group gates them.
    working(frames).insert(kForestControl, 0);
    // With the level group flags cleared the spawn must still happen; 30 + 96 gives the expected y
    // of 126.
    frames.level_group_flags.fill(0);
    frames.commit_new_instances();
    call_routine<kObject162List>(frames, kSpawnForestObjects, 1, layer_index(frames, "Sprites"), 20, 30,
                                         int_to_string(7), 0, 0);
    ASSERT_EQ(made(kObject223List).size(), 1u);
    EXPECT_EQ(made(kObject223List)[0]->y, 126);
}

TEST_F(EffectSpawnTest, HitMarksRiseFromTheUpperHalfOfTheFirstSelectedEnemy) {
    ObjectList& npcs = frames.list(kNpcList);
    Sprite& enemy = put(create_NPC, 500, 400);
    enemy.set_width(300);
    enemy.set_height(60);
    // The mark takes its place and size from the first selected NPC, so the selection is narrowed
    // to the enemy whose measures are known.
    keep_if(npcs, [&](FrameObject& o) { return &o == &enemy; });
    for (double n1 : {0.0, 1.0}) {
        frames.commit_new_instances();
        numbers({n1});
        run_spawn_hit_mark(frames);
        EXPECT_EQ(global(frames, 19), 128.0) << "the width is capped";
        EXPECT_EQ(global(frames, 20), 60.0);
        ASSERT_EQ(made(kEffectsList).size(), 1u);
        const Sprite& mark = *made(kEffectsList)[0];
        EXPECT_EQ(mark.get_animation_name(), n1 == 1.0 ? "HitCross" : "HitSkull");
        EXPECT_EQ(layer_of(mark), kLayerText);
        // The capped width of 128 gives 128 places around x 500, from 436 to 563. Without the cap,
        // a width of 300 would let the mark land far outside them.
        EXPECT_TRUE(in_range(mark.x, 500 - 64, 500 + 63));
        // Half of the height 60 is 30, so y is drawn from 340 to 369, the upper half of a body
        // that stands on y 400.
        EXPECT_TRUE(in_range(mark.y, 400 - 60, 400 - 31));
        EXPECT_EQ(value(mark, kEffectsMoveDir), -90.0);
        EXPECT_TRUE(in_range(value(mark, kEffectsMoveSpeed), 100, 199));
        EXPECT_EQ(value(mark, kEffectsOpacity), 150.0);
        EXPECT_EQ(value(mark, kEffectsSubOpacity), 160.0);
    }
    frames.commit_new_instances();
    // 20 is the value that a parry writes under this key.
    working(frames).insert(kNoDeflect, 20);
    run_spawn_hit_mark(frames);
    EXPECT_TRUE(made(kEffectsList).empty()) << "no mark while a parry blocks deflection";
}

TEST_F(EffectSpawnTest, TheSilverDashKeysOfADashUnderWayStay) {
    // Only the first key exists beforehand. It must keep its 5 against the 10 passed in, while the
    // missing keys take their values from the call.
    working(frames).insert(store_key("silverdash_x1"), 5);
    numbers({10, 20, 30, 40, 1.9});
    run_start_silver_dash(frames);
    const Store w = working(frames);
    EXPECT_EQ(w.number(store_key("silverdash_x1")), 5.0);
    EXPECT_EQ(w.number(store_key("silverdash_y1")), 20.0);
    EXPECT_EQ(w.number(store_key("silverdash_x2")), 30.0);
    EXPECT_EQ(w.number(store_key("silverdash_y2")), 40.0);
    // The fifth number loses its fraction: 1.9 is stored as 1.
    EXPECT_EQ(w.number(store_key("silverdash_fast")), 1.0);
    EXPECT_TRUE(w.has(store_key("silverdash_startend")));
    EXPECT_TRUE(w.has(store_key("silverdash_travel")));
}

// A closed gate: no sound, no instance, no value written.
TEST_F(EffectSpawnTest, ClosedGroupsDoNothing) {
    struct Case {
        const char* name;
        LevelFlag closed;
        std::function<void(Frames&)> call;
    };
    const std::vector<Case> cases = {
        {"impact", LevelFlag::kSharedRoutines, [](Frames& f) { call_routine(f, kSpawnImpact, 1, 2, 3, 4, 5); }},
        {"explosion", LevelFlag::kSharedRoutines,
         [](Frames& f) { call_routine<kNpcList, type_list("Object6")>(f, kSpawnExplosion, 1, 2); }},
        {"parry", LevelFlag::kSharedRoutines,
         [](Frames& f) { call_routine<kNpcList, kRandomsList, kChargerBodyList>(f, kParry, 1, 2); }},
        {"tremor", LevelFlag::kSharedRoutines,
         [](Frames& f) { call_routine(f, Routine{run_play_sound_and_spawn_randoms, 0}); }},
        {"stack quads", LevelFlag::kSharedRoutines,
         [](Frames& f) { call_routine<kDemoList>(f, kUpdateStackSlots, 1, 2, 3); }},
        {"hit mark", LevelFlag::kSharedRoutines, [](Frames& f) { call_routine(f, Routine{run_spawn_hit_mark, 1}, 0); }},
        {"silver dash", LevelFlag::kSharedRoutines,
         [](Frames& f) { call_routine(f, kStartSilverDash, 1, 2, 3, 4, 5); }},
        {"light", LevelFlag::kGenericLevelObjects,
         [](Frames& f) { call_routine<kChargeList, kNpcList>(f, kSpawnSubtractiveEffect, 1, 2, 3); }},
        {"markers", LevelFlag::kGameplay,
         [](Frames& f) {
             call_routine<kNpcList, kEffectsList, kBossControllerList>(f, kSpawnKind11EffectPair, 1, 2, 3, 4);
         }},
    };
    // A filled stack slot and an NPC are in place, so the stack quads and the hit mark are not
    // held back merely for want of them.
    progress(frames).insert(kStackSlots, 1);
    put(create_NPC, 10, 10);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The groups are opened again before one is closed, so each case tests its own gate and
        // not one closed earlier.
        frames.level_group_flags.fill(1);
        close(c.closed);
        // -1 is a mark that the open routines would replace: the explosion writes its x there, and
        // the stack quads write 0.
        set_global(frames, 0, -1);
        set_value(camera(frames), kScrollShake, 0);
        TestSoundBank::reset_channels();
        c.call(frames);
        EXPECT_TRUE(frames.new_instances.empty());
        EXPECT_EQ(global(frames, 0), -1.0);
        EXPECT_EQ(value(camera(frames), kScrollShake), 0.0);
        EXPECT_EQ(TestSoundBank::channel_of(29), -1);
        // The parry would leave the first of these keys and the silver dash the second, so their
        // absence shows that neither wrote to the store.
        EXPECT_FALSE(working(frames).has(kNoDeflect));
        EXPECT_FALSE(working(frames).has(store_key("silverdash_x1")));
    }
}

}  // namespace effect_spawns_test
