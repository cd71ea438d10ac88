// The dialogue test room of area "house" (room 28): the player held still,
// the keyboard browses the dialogue table by line number, Space plays the
// line and Q closes every box; a text holder shows the number.
#include <SDL_keycode.h>

#include "game/definitions/creators.h"
#include "game/definitions/values/object117.h"
#include "game/definitions/values/object15.h"
#include "game/definitions/values/object261.h"
#include "game/definitions/values/object88.h"
#include "game/definitions/values/scroll.h"
#include "game/events/level/call_thunks.h"
#include "game/events/level/shared_routines.h"
#include "game/events/story_opening/story_opening.h"
#include "game/events/vocabulary/story_steps.h"
#include "input/key_records.h"
#include "runtime/array.h"
#include "runtime/text.h"
#include "runtime/text_holder.h"

namespace house_test_talk_cpp {

using namespace story_steps;

// Each call is one pass: it sets the room up once, turns key presses into a line number kept in
// the working store, and speaks that line on request. While a line is up, a countdown in the same
// store keeps the browse keys shut, so a pass must refresh the countdown before it browses. The
// number is limited after browsing, so the text holder shows a number that lies inside the table.
constexpr double kCameraX = 1600;
constexpr double kKeysBlockedTicks = 5;

struct BrowseKey {
    int key;
    double change;
};
constexpr BrowseKey kBrowseKeys[] = {
    {SDLK_RIGHT, 1}, {SDLK_LEFT, -1}, {SDLK_DOWN, 10},  {SDLK_UP, -10},
    {SDLK_d, 100},   {SDLK_a, -100},  {SDLK_s, 1000},   {SDLK_w, -1000},
};

// The number of lines is the dialogue table's X size; with no table there
// is still line 1 to stay on.
double line_count(Frames& frames) {
    const Array* table = first_array(frames, kDialogueTableList);
    return table != nullptr && table->x_size > 0 ? table->x_size : 1;
}

void reset_boxes(Frames& frames) { call_routine(frames, kResetObject88StatesAll); }

// The countdown drops by one a pass, is caught at 0 here, and goes back to 5 while a text with an
// id of 0 or more exists. Once the last such text is gone it runs 4, 3, 2, 1, 0, so browsing opens
// again on the fifth pass.
void hold_test_talk_keys(Frames& frames) {
    Store w = working(frames);
    if (w.number(kTestTalkWait) < 0) w.set(kTestTalkWait, 0);
    const bool line_active =
        first_instance_where(frames, kTextList, [](const Sprite& t) { return value(t, kTextId) >= 0; }) != nullptr;
    if (line_active) w.set(kTestTalkWait, kKeysBlockedTicks);
}

void browse_test_talk_lines(Frames& frames) {
    Store w = working(frames);
    for (const BrowseKey& k : kBrowseKeys) {
        if (is_key_pressed(k.key)) w.add(kTestTalk, k.change);
    }
}

void run_room(Frames& frames) {
    Store w = working(frames);
    Sprite& reference = reference_object(frames);
    set_value(reference, kReferenceCameraHeld, 1);
    set_value(camera(frames), kScrollForceX, kCameraX);
    // A missing line number marks the first pass; without this test the holders would be spawned
    // again on later passes.
    if (!w.has(kTestTalk)) {
        w.insert(kTestTalk, 1);
        w.insert(kTestTalkWait, 0);
        take_control(frames);
        spawn_at(frames, create_object_15, 1056, 112, kLayerText);
        set_value(spawn_at(frames, create_object_15, 1056, 480, kLayerText), kTextHolderShowsLine, 1);
    }
    w.add(kTestTalkWait, -1);
    hold_test_talk_keys(frames);
    if (is_key_pressed(SDLK_SPACE)) {
        reset_boxes(frames);
        Sprite& line = spawn_at(frames, create_object_88, reference.get_x() + 212, reference.get_y() + 212, kLayerText);
        // The number was limited at the end of the pass before; browsing in this pass comes too
        // late to change the line spoken.
        set_value(line, kTextLineId, w.number(kTestTalk));
    }
    if (is_key_pressed(SDLK_q)) reset_boxes(frames);
    if (w.number(kTestTalkWait) == 0) browse_test_talk_lines(frames);
    const double last = line_count(frames);
    // With 250 lines, 200 plus 100 is cut from 300 to 250, and 3 minus 10 is raised from -7 to 1.
    // line_count is at least 1, so the two limits can't cross.
    if (w.number(kTestTalk) > last) w.set(kTestTalk, last);
    if (w.number(kTestTalk) < 1) w.set(kTestTalk, 1);
    const std::string shown_text = concat_number("Text # = ", w.number(kTestTalk));
    each_instance<TextHolder>(frames, kTextHolderList, [&](TextHolder& holder) {
        if (value(holder, kTextHolderShowsLine) == 1) holder.text = shown_text;
    });
}

}  // namespace house_test_talk_cpp

void run_house_test_talk_room(Frames& frames) { house_test_talk_cpp::run_room(frames); }
