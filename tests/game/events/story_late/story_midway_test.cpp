#include <gtest/gtest.h>

#include <vector>

#include "game/definitions/values/object117.h"
#include "game/definitions/values/object88.h"
#include "midway_fixture.h"

namespace story_midway_test {

class StoryMidwayTest : public midway_fixture::MidwayTest {};

// The moon's gravity replaces exactly the normal 1, whatever set it back,
// and nothing else.
TEST_F(StoryMidwayTest, LowGravityOnlyWhenTheMultiplierIsExactlyOne) {
    in_room("4+");
    for (double given : {1.0, 0.75, 1.5, 0.0, 0.999}) {
        set_value(player(), kMotherMultiY, given);
        tick();
        EXPECT_EQ(value(player(), kMotherMultiY), given == 1.0 ? 0.75 : given) << given;
    }
}

TEST_F(StoryMidwayTest, KeyNCracksTheMoonOnlyInDeveloperMode) {
    in_room("4+");
    set_global(frames, kGlobalDeveloperMode, 0);
    press('n');
    tick();
    release_keys();
    EXPECT_FALSE(w.has(kDecompression));
    EXPECT_FALSE(p.has(kMoonCrackFlag));

    set_global(frames, kGlobalDeveloperMode, 1);
    tick();
    EXPECT_FALSE(w.has(kDecompression)) << "only when pressed";
    press('n');
    tick();
    EXPECT_TRUE(w.has(kDecompression));
    EXPECT_EQ(w.number(kDecompression), 0);
    EXPECT_EQ(p.number(kMoonCrackFlag), 1);
}

TEST_F(StoryMidwayTest, ARoyalsadRequestShowsOneEmoteAndIsConsumed) {
    in_room("4+");
    p.insert(kRoyalSad, 3401.7);
    tick();
    const std::vector<Sprite*> emotes = made(kTextList);
    ASSERT_EQ(emotes.size(), 1u);
    EXPECT_EQ(value(*emotes[0], kTextLineId), 3401);
    EXPECT_EQ(emotes[0]->get_x(), 0);
    EXPECT_EQ(emotes[0]->get_y(), -300);
    EXPECT_EQ(layer_index_of(*emotes[0]), kLayerText);
    EXPECT_FALSE(p.has(kRoyalSad));
    frames.commit_new_instances();
    tick();
    EXPECT_TRUE(made(kTextList).empty());
}

// The royal's emotes (its lines from 3377 on, spoken by the royal's actor)
// are kept 200 pixels above the royal of their place, counted round the
// royals; others are left alone.
TEST_F(StoryMidwayTest, EmotesFollowTheRoyalsOfTheirPlace) {
    in_room("4+");
    reference_object(frames).set_position(100, 50);
    Sprite& first = royal(700, 500);
    Sprite& second = royal(900, 300);
    std::vector<Sprite*> emotes;
    for (int i = 0; i < 3; ++i) {
        Sprite& e = place(kTextList);
        set_value(e, kTextLineId, 3377 + i);
        set_value(e, kTextSpeaker, 1);
        set_value(e, kTextWidest, 40);
        emotes.push_back(&e);
    }
    Sprite& other = place(kTextList);
    set_value(other, kTextLineId, 3376);
    set_value(other, kTextSpeaker, 1);
    tick();
    const Sprite* partners[] = {&first, &second, &first};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(value(*emotes[i], kTextViewX), partners[i]->get_x() - 20 - 100) << i;
        EXPECT_EQ(value(*emotes[i], kTextViewY), partners[i]->get_y() - 200 - 50) << i;
    }
    EXPECT_EQ(value(other, kTextViewX), kOffsetNotTaken);
}

// With no royal in the room an emote is placed over the royals' default
// instance, with no division by the royal count.
TEST_F(StoryMidwayTest, EmotesWithoutARoyalUseTheDefaultInstance) {
    in_room("4+");
    Sprite& e = place(kTextList);
    set_value(e, kTextLineId, 3377);
    set_value(e, kTextSpeaker, 1);
    tick();
    const FrameObject& fallback = *frames.list(kRoyalList).first_instance();
    const Sprite& view = reference_object(frames);
    EXPECT_EQ(value(e, kTextViewX), fallback.get_x() - view.get_x());
    EXPECT_EQ(value(e, kTextViewY), fallback.get_y() - 200 - view.get_y());
}

// The escort key goes on every room entry and comes back at 0 in rooms
// "1+" and "6+" whose door has not been escorted yet.
TEST_F(StoryMidwayTest, TheDoorEscortIsReArmedOnEachEntry) {
    struct Case {
        const char* room;
        bool door_done;
        bool armed;
    };
    for (const Case& c : {Case{"1+", false, true}, Case{"6+", false, true}, Case{"1+", true, false},
                          Case{"6+", true, false}, Case{"4+", false, false}, Case{"1+0", false, false}}) {
        p.remove(kMidwayDoor1);
        p.remove(kMidwayDoor6);
        if (c.door_done) {
            p.insert(kMidwayDoor1, 1);
            p.insert(kMidwayDoor6, 1);
        }
        w.remove(kRoyalDoors);
        w.insert(kRoyalDoors, 2);
        entering(c.room);
        tick();
        EXPECT_EQ(w.has(kRoyalDoors), c.armed) << c.room << " " << c.door_done;
        if (c.armed) {
            EXPECT_EQ(w.number(kRoyalDoors), 0) << c.room;
        }
    }
    // Off the entry tick the key is kept.
    in_room("4+");
    w.insert(kRoyalDoors, 2);
    tick();
    EXPECT_EQ(w.number(kRoyalDoors), 2);
}

// The decompression runs only while its key exists and the game runs; the
// driver counts its jolt clock, and puts every royal in front of the player.
TEST_F(StoryMidwayTest, TheDecompressionRunsWhileItsKeyExistsAndTheGameRuns) {
    in_room("3+");
    Sprite& r = royal(0, 0);
    Sprite& sprite = player_sprite(frames);
    w.insert(kDecompression, 1);
    set_global(frames, kGlobalPause, 1);
    tick();
    EXPECT_FALSE(w.has(kDecompressionJolts));
    set_global(frames, kGlobalPause, 0);
    tick();
    ASSERT_TRUE(w.has(kDecompressionJolts));
    EXPECT_EQ(r.layer, sprite.layer);
    EXPECT_EQ(sprite.next, &r);
    w.set(kDecompressionJolts, -50);
    tick();
    EXPECT_DOUBLE_EQ(w.number(kDecompressionJolts), -49);
    w.remove(kDecompression);
    tick();
    EXPECT_DOUBLE_EQ(w.number(kDecompressionJolts), -49);
}

}  // namespace story_midway_test
