// The beast fight's developer keys as a table: the pose and move digits
// under their modifiers, M before a digit, the move forced only between
// moves.
#include <SDL.h>

#include <initializer_list>

#include "input/key_records.h"
#include "tests/game/events/stronghold_final/beast_fixture.h"

namespace beast_developer_keys_test {

// Drives the fight's developer keys by writing key-down records into the shared input_records,
// running run_beast_developer_keys once and reading back what changed. The constructor sets up the
// fight first, so the worm values, cores and body parts exist before a key is handled. The key
// records outlive a single run, so the tests empty them before recording and again afterwards;
// otherwise keys from one row would still count as held in the next.
class BeastDeveloperKeysTest : public beast_fixture::BeastFixture {
protected:
    BeastDeveloperKeysTest() { set_up_fight(); }
};

TEST_F(BeastDeveloperKeysTest, DigitsForcePosesAndMovesUnderTheirModifier) {
    const struct {
        const char* name;
        std::initializer_list<int> keys;
        double move_before;
        double anim, move;
    } cases[] = {
        {"shift and 3: pose 4", {SDLK_LSHIFT, SDLK_3}, 0, 4, 0},
        {"shift, 2 and 7: the highest wins", {SDLK_LSHIFT, SDLK_2, SDLK_7}, 0, 8, 0},
        {"M and a digit: the digit wins", {SDLK_m, SDLK_LSHIFT, SDLK_5}, 0, 6, 0},
        {"M alone: idle", {SDLK_m}, 0, 1, 0},
        {"ctrl and 4: move 3", {SDLK_RCTRL, SDLK_4}, 0, 5, 3},
        {"ctrl and 8: move 7", {SDLK_RCTRL, SDLK_8}, 0, 5, 7},
        {"ctrl during a move: nothing", {SDLK_RCTRL, SDLK_4}, 6, 5, 6},
        {"both modifiers: neither table", {SDLK_LSHIFT, SDLK_RCTRL, SDLK_3}, 0, 5, 0},
        {"a digit alone: nothing", {SDLK_3}, 0, 5, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Pose 5 marks "untouched": no row that forces a pose expects it. Shift with 3 gives 4, a
        // digit plus one, while ctrl with 4 leaves 5 and sets the move to 3, a digit minus one.
        w.set(kWormAnim, 5);
        w.set(kMeMove1, c.move_before);
        input_records.key_count = 0;
        for (int key : c.keys) record_key_event(key, true);
        run_beast_developer_keys(frames);
        input_records.key_count = 0;
        EXPECT_EQ(w.number(kWormAnim), c.anim);
        EXPECT_EQ(w.number(kMeMove1), c.move);
    }
}

// J beats the three cores at once; N drags the body to the mouse.
TEST_F(BeastDeveloperKeysTest, JBeatsTheCoresAndNDragsTheBody) {
    input_records.key_count = 0;
    record_key_event(SDLK_j, true);
    record_key_event(SDLK_n, true);
    run_beast_developer_keys(frames);
    input_records.key_count = 0;
    // The cores must still exist after the run, with their health at 0, so the null check comes
    // before the read.
    for (double n : {1.0, 2.0, 3.0}) {
        ASSERT_NE(core_npc(n), nullptr);
        EXPECT_EQ(value(*core_npc(n), kNpcHealth), 0) << n;
    }
    const Sprite* body = part_with_id(kBeastBodyPart, kBeastFirstForm);
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->get_x(), frames.get_mouse_x());
    EXPECT_EQ(body->get_y(), frames.get_mouse_y());
}

}  // namespace beast_developer_keys_test
