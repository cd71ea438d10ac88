/*
 * Places a marker with a command text, runs apply_room_marker on it and checks what changed: keys
 * in the progress store, texts of the level controller, the player's place, or the instances a
 * talk marker makes. A command is a number, with comma-separated values after it where it takes
 * some. The tests also check whether the marker is flagged destroyed and which kind it is left
 * with. The fixture supplies the area, room and music table that some commands read. The loops
 * reuse one set of frames, so each clears the store or commits the instances that an earlier case
 * could have left behind.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/definitions/values/demo.h"
#include "game/definitions/values/object233.h"
#include "game/definitions/values/object235.h"
#include "rooms_test_support.h"

namespace room_markers_test {

using level_frame::logged;
using rooms_test::RoomsFixture;

// Reads the flag on the object itself, so a marker can be checked right after its command ran,
// without a pass of the destroy queue in between.
bool destroyed(const FrameObject& o) { return (o.flags & FrameObject::kDestroyed) != 0; }

// A store key's expected state: absent, a number or a text.
struct Key {
    const char* key;
    // The kind decides which of the two values below counts; an absent key uses neither, which is
    // why both have defaults.
    enum { kAbsent, kNumber, kText } kind;
    double number = 0;
    const char* text = "";
};
Key absent(const char* key) { return {key, Key::kAbsent}; }
Key number(const char* key, double n) { return {key, Key::kNumber, n}; }
Key text(const char* key, const char* t) { return {key, Key::kText, 0, t}; }

class RoomMarkersTest : public RoomsFixture {
protected:
    // Area and room reappear in the pickup key "keypickup_isi_7+_1024_512", and a load request of
    // 0 is what lets a player start marker be used.
    RoomMarkersTest() {
        set_string(controller(), kLevelControllerStrArea, "isi");
        set_string(controller(), kLevelControllerStrRoom, "7+");
        set_value(controller(), kLevelControllerLoadRequest, 0);
        // The area music table: a label and an entry per area music, the
        // last line without its line ending.
        std::string table;
        // Entry n is a label line followed by a line of values: "1,351,21,1" for n = 1 and
        // "1,3540,240,1" for n = 40.
        for (int n = 1; n <= 40; ++n) {
            table += "--- " + std::to_string(n) + " = AREA\r\n1,35" + std::to_string(n) + ",2" + std::to_string(n) + ",1";
            // Decides the texts expected below: entry 1 is read with the carriage return of its
            // line ending still on it, entry 40 without one.
            if (n < 40) table += "\r\n";
        }
        place<TextHolder>(93, 0, 0, 10).text = table;
    }

    Sprite& controller() { return level_controller(frames); }
    // Sets only the command, so the kind a test reads afterwards comes from apply_room_marker and
    // not from the set-up.
    Sprite& marker(const std::string& command, int x = 0, int y = 0) {
        Sprite& m = place(kMarkerList, x, y, kLayerCollisions);
        set_string(m, kMarkerStrCommand, command);
        return m;
    }
};

TEST_F(RoomMarkersTest, CommandsSetTheirKeysAndUseUpTheirMarkers) {
    struct Case {
        const char* command;
        std::vector<Key> before;  // progress keys present before
        std::vector<Key> after;
        bool destroyed;
        // Independent of the destroyed flag: "7" with its pickup key present is destroyed and
        // still has kind 7, while the unknown "99" stays with kind 0.
        double kind;  // the marker's value A afterwards
    };
    // Command 15 writes its value to subtractive and subtractive2 with goal -1, but with roulette
    // mode 1 and type 7 a 40 becomes 80 in subtractive and in the goal, while a 90 stays 90 with
    // goal -1. Command 300 outside entries 1 to 40 stores an empty text, even over an old one.
    // Commands 400 and 13 leave a key that is already there as it was.
    const std::vector<Case> cases = {
        {"11", {}, {number("rain", 1)}, true, 0},
        {"11,0", {}, {number("rain", 1)}, true, 0},
        {"11,3", {}, {number("rain", 3)}, true, 0},
        {"15,40", {}, {number("subtractive", 40), number("subtractive2", 40), number("subtractive_goal", -1)}, true, 0},
        {"15,40",
         {number("roulette_mode", 1), number("roulette_type", 7)},
         {number("subtractive", 80), number("subtractive2", 40), number("subtractive_goal", 80)},
         true,
         0},
        {"15,90",
         {number("roulette_mode", 1), number("roulette_type", 7)},
         {number("subtractive", 90), number("subtractive_goal", -1)},
         true,
         0},
        {"15,40",
         {number("subtractive", 5), number("subtractive2", 5), number("subtractive_goal", 3)},
         {number("subtractive", 40), number("subtractive2", 40), number("subtractive_goal", -1)},
         true,
         0},
        {"17,1", {}, {number("snow", 1), number("snowdir", -1), absent("snow2")}, true, 0},
        {"17,2", {}, {number("snow", 2), number("snow2", 0)}, true, 0},
        {"17", {}, {number("snow", 0), number("snow2", 0)}, true, 0},
        {"19", {}, {number("mist", 0), number("mistx", 0), number("mistop", 0)}, true, 0},
        {"300,1", {}, {text("set_area_and_music", "1,351,21,1\r")}, true, 0},
        {"300,40", {}, {text("set_area_and_music", "1,3540,240,1")}, true, 0},
        {"300,0", {text("set_area_and_music", "old")}, {text("set_area_and_music", "")}, true, 0},
        {"300,41", {}, {text("set_area_and_music", "")}, true, 0},
        {"400,3,4,5", {}, {text("set_music", "400,3,4,5")}, true, 0},
        {"400,3,4,5", {text("set_music", "kept")}, {text("set_music", "kept")}, true, 0},
        {"13,Seen_The_Sea", {}, {number("seen_the_sea", 1)}, true, 0},
        {"13,seen", {number("seen", 4)}, {number("seen", 4)}, true, 0},
        {"3", {}, {}, false, 3},
        {"6", {}, {}, false, 6},
        {"14", {}, {}, false, 14},
        {"16", {}, {}, false, 16},
        {"18", {}, {}, false, 18},
        {"7", {}, {}, false, 7},
        {"7", {number("keypickup_isi_7+_1024_512", 1)}, {}, true, 7},
        {"99", {}, {}, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        // Without this a key written by one case could satisfy the next, or block it, as with
        // set_music.
        frames.progress().clear();
        frames.progress().insert_int("rain", 0);  // room loading makes sure of it
        for (const Key& k : c.before) {
            if (k.kind == Key::kNumber) frames.progress().insert_double(k.key, k.number);
            if (k.kind == Key::kText) frames.progress().insert_string(k.key, k.text);
        }
        // The position matters to command 7 alone among these cases: 1024 and 512 end the key that
        // marks its pickup as taken.
        Sprite& m = marker(c.command, 1024, 512);
        apply_room_marker(frames, m);
        for (const Key& k : c.after) {
            SCOPED_TRACE(k.key);
            // Presence is checked apart from the value, so an expected 0 or empty text has to be
            // stored and cannot pass as a missing key.
            EXPECT_EQ(frames.progress().has_key(k.key), k.kind != Key::kAbsent);
            if (k.kind == Key::kNumber) {
                EXPECT_EQ(frames.progress().get_number(k.key), k.number);
            }
            if (k.kind == Key::kText) {
                EXPECT_EQ(frames.progress().get_value(k.key).to_string(), k.text);
            }
        }
        EXPECT_EQ(destroyed(m), c.destroyed);
        EXPECT_EQ(value(m, kMarkerKind), c.kind);
    }
    // A flag is found in any letter case.
    Sprite& flag = marker("13,SEEN_IT");
    apply_room_marker(frames, flag);
    EXPECT_TRUE(frames.progress().has_key("Seen_It"));
}

TEST_F(RoomMarkersTest, APlayerStartIsUnusedAfterAnExitOrAFailedExit) {
    struct Case {
        bool exit;
        double load_request;
        double returned;
        bool used;
    };
    // The first case meets the three conditions: no "exit_dir", load request 0 and exit returned
    // 0. Each later case breaks one of them, and the marker then stays with neither its flag nor
    // its kind changed.
    const Case cases[] = {{false, 0, 0, true}, {true, 0, 0, false}, {false, 0, 1, false}, {false, -1, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.exit) + std::to_string(c.load_request) + std::to_string(c.returned));
        frames.working().clear();
        if (c.exit) frames.working().insert_int("exit_dir", 1);
        set_value(controller(), kLevelControllerLoadRequest, c.load_request);
        set_value(controller(), kLevelControllerExitReturned, c.returned);
        Sprite& player = player_controller(frames);
        // Puts the player back at a place other than the marker's, since the used case has moved
        // it to 300,400.
        player.set_position(5, 6);
        Sprite& start = marker("1", 300, 400);
        apply_room_marker(frames, start);
        EXPECT_EQ(player.exact_x, c.used ? 300 : 5);
        EXPECT_EQ(player.exact_y, c.used ? 400 : 6);
        if (c.used) {
            // Checked only on use, because nothing here resets these values between cases.
            EXPECT_EQ(value(player, kMotherX), 300);
            EXPECT_EQ(value(player, kMotherY), 400);
        }
        EXPECT_EQ(destroyed(start), c.used);
        EXPECT_EQ(value(start, kMarkerKind), 0);
    }
}

// The offset is added to the marker's place, 100 + 10 = 110 and 200 - 20 = 180, and is also kept
// unadded in a text of its own.
TEST_F(RoomMarkersTest, TheWeatherAnchorIsTheMarkerMovedByItsOffset) {
    Sprite& anchor = marker("2,10,-20", 100, 200);
    apply_room_marker(frames, anchor);
    EXPECT_EQ(string(controller(), kLevelControllerStrWeather), "110,180");
    EXPECT_EQ(string(controller(), kLevelControllerStrWeatherOffset), "10,-20");
    EXPECT_TRUE(destroyed(anchor));
}

TEST_F(RoomMarkersTest, TalkMarkersMakeTheirCharacterByExactNameAndAnActor) {
    struct Case {
        const char* command;
        const char* log;  // both standard-output lines, or none
        int character;    // the type made, -1 none
        double direction;
        double eyes;
        const char* patrol;
        const char* animation;
    };
    // The patrol text is the marker's x plus and minus the eighth value: 500 and 100 give
    // "600,400", 500 and -10 give "490,510", and a missing value gives "500,500". Direction 2 is
    // stored as direction 1 with the eyes following. A one-letter animation such as "W" falls back
    // to "Default", as a missing one does.
    const Case cases[] = {
        {"5,a,b,c,Mina,12,2,100,50,Walk", "Dynamic create: N_Mina\n", 71, 1, 1, "600,400", "Walk"},
        {"5,a,b,c,Black,12,-1,0,0,W", "Dynamic create: N_Black\n", 263, -1, 0, "500,500", "Default"},
        {"5,a,b,c,mina,12,1,-10", "Dynamic create: N_mina\nNo match found: N_mina\n", -1, 1, 0, "490,510", "Default"},
        {"5,a,b,c,Nobody,12", "Dynamic create: N_Nobody\nNo match found: N_Nobody\n", -1, 0, 0, "500,500", "Default"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        // Moves the previous case's actor and character out of the new instances, so that exactly
        // one actor is expected below.
        frames.commit_new_instances();
        Sprite& talk = marker(c.command, 500, 300);
        const std::string out = logged([&] { apply_room_marker(frames, talk); });
        EXPECT_EQ(out, c.log);
        const std::vector<Sprite*> actors = made(kDemoList);
        ASSERT_EQ(actors.size(), 1u);
        const Sprite& actor = *actors[0];
        EXPECT_EQ(actor.get_x(), 500);
        EXPECT_EQ(actor.get_y(), 300);
        EXPECT_EQ(actor.layer->index, kLayerSprites);
        EXPECT_EQ(value(actor, kDemoUid), -1);
        EXPECT_EQ(value(actor, kDemoId), 12);
        EXPECT_EQ(value(actor, kDemoDirection), c.direction);
        EXPECT_EQ(value(actor, kDemoEyesFollow), c.eyes);
        EXPECT_EQ(string(actor, kDemoStrPatrol), c.patrol);
        EXPECT_EQ(string(actor, kDemoStrAnimation), c.animation);
        // The marker keeps the id of its actor and stays alive, unlike the markers that are used
        // up.
        EXPECT_EQ(value(talk, kTalkControllerActor), 12);
        EXPECT_EQ(value(talk, kMarkerKind), 5);
        EXPECT_FALSE(destroyed(talk));
        // Counts what was made besides the actor. A name without a match, such as "mina" for
        // "Mina", still gets its actor but no character.
        std::size_t characters = 0;
        for (FrameObject* o : frames.new_instances) {
            if (o->type_id != kDemoList) {
                ++characters;
                EXPECT_EQ(o->type_id, c.character);
                EXPECT_EQ(o->layer->index, kLayerSprites);
            }
        }
        EXPECT_EQ(characters, c.character < 0 ? 0u : 1u);
    }
}

TEST_F(RoomMarkersTest, ATalkMarkerWithoutANameMakesNothing) {
    // A one-letter name, an empty one and a missing one are treated alike, whereas the longer
    // "Nobody" above still gets an actor.
    for (const char* command : {"5,a,b,c,M,12", "5,a,b,c,,12", "5"}) {
        SCOPED_TRACE(command);
        frames.commit_new_instances();
        Sprite& talk = marker(command);
        // A value the command would not write by itself, so finding 77 afterwards shows that the
        // actor id was left alone.
        set_value(talk, kTalkControllerActor, 77);
        const std::string out = logged([&] { apply_room_marker(frames, talk); });
        EXPECT_EQ(out, "");
        // A marker placed by the fixture is not among the new instances, so an empty list means
        // the command made nothing.
        EXPECT_TRUE(frames.new_instances.empty());
        EXPECT_EQ(value(talk, kTalkControllerActor), 77);
        EXPECT_EQ(value(talk, kMarkerKind), 5);
    }
}

}  // namespace room_markers_test
