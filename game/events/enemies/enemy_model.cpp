/*
 * Sets up the NPCs of a room and remembers which were killed. update_each_enemy gives an NPC its
 * id, stored position and start text, then register_enemy builds a memory key and looks it up in
 * the counter table it shares with recall_killed_enemy and age_enemy_memories. The key and the
 * verdict pass between register_enemy and recall_killed_enemy through two globals, so nothing else
 * may write these in between. activate_onscreen_enemies stands apart and marks the NPCs in view.
 */
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "game/definitions/creators.h"
#include "game/definitions/values/object233.h"
#include "game/events/enemies/enemies.h"
#include "runtime/text.h"

namespace enemy_model_cpp {

constexpr int kKeyHolderToken = 1;

// A remembered kill: the enemy stays away (at set-up) while its counter is
// at least this.
constexpr int kCounterKillRemembered = 2;
constexpr double kCounterRemoved = 99;
// The counter of a removed enemy, aged once more, wraps to 1.
constexpr int kCounterWrap = 100;

// One counter: grown by one while above 0, wrapped at 100, forgotten above 2.
void age_enemy_memory(Hashtable& counters, const std::string& key) {
    // A counter at 0 stays 0, 1 becomes 2 and is kept, 2 becomes 3 and is removed, and 99 becomes
    // 100 and restarts at 1. The wrap must come before the removal, or 100 would be dropped as
    // above 2.
    if (double_to_int(counters.get_number(key)) > 0) {
        counters.add_double(key, 1);
    }
    if (double_to_int(counters.get_number(key)) == kCounterWrap) {
        counters.set_double(key, 1);
    }
    if (double_to_int(counters.get_number(key)) > kCounterKillRemembered) {
        counters.remove(key);
    }
}

}  // namespace enemy_model_cpp

int nearest_int(double v) { return double_to_int(round_half_up(v)); }

void activate_onscreen_enemies(Frames& frames) {
    const Sprite& view = reference_object(frames);
    const double width = global(frames, kGlobalPlayWidth);
    const double height = global(frames, kGlobalPlayHeight);
    each_instance<Sprite>(frames, kNpcList, [&](Sprite& enemy) {
        const float half_w = enemy.get_scaled_width() / 2.0f;
        const float half_h = enemy.get_scaled_height() / 2.0f;
        // An enemy 64 wide counts from 32 pixels outside the left edge up to, but not including,
        // 32 pixels outside the right one. The mark is set here but not cleared.
        const bool inside = enemy.exact_x >= view.exact_x - half_w && enemy.exact_x < width + view.exact_x + half_w &&
                            enemy.exact_y >= view.exact_y - half_h && enemy.exact_y < height + view.exact_y + half_h;
        if (inside) {
            set_value(enemy, kNpcOnScreen, 1);
        }
    });
}

void update_each_enemy(Frames& frames, Sprite& enemy) {
    add_global(frames, kGlobalIdCounter, 1);
    set_value(enemy, kNpcId, global(frames, kGlobalIdCounter));
    set_value(enemy, kNpcX, enemy.exact_x);
    set_value(enemy, kNpcY, enemy.exact_y);
    // register_enemy reads this text and the id, so both are set before it is called. A start at
    // 128.4, 256 gives "128+256".
    set_string(enemy, kNpcStrStartPos,
               int_to_string(nearest_int(enemy.exact_x)) + "+" + int_to_string(nearest_int(enemy.exact_y)));
    set_value(enemy, kNpcSet, kEnemySetUp);
    register_enemy(frames, enemy);
}

void register_enemy(Frames& frames, Sprite& enemy) {
    using namespace enemy_model_cpp;
    const std::string where = current_area(frames) + "+" + room_id(frames);
    const bool key_holder = string_to_int(get_token(string(enemy, kNpcStrData), kKeyHolderToken, token_delimiter)) == 1;
    if (key_holder && !progress(frames).table().has_key("keymaster+" + where + "+" + string(enemy, kNpcStrStartPos))) {
        FrameObject* marker = create_Effects(-200, 0);
        frames.add_instance(marker, kLayerCollisions);
        set_value(*marker, kEffectsType, kKeyMarkerEffect);
        // The marker waits off-screen and is tied to its enemy by the id kept in movedir.
        set_value(*marker, kEffectsMoveDir, value(enemy, kNpcId));
    }

    // Enemies of one kind placed at the same rounded position in one room
    // share their memory.
    const std::string memory =
        "enemy-" + number_to_text(value(enemy, kNpcType)) + "-" + int_to_string(nearest_int(enemy.exact_x)) + "-" +
        int_to_string(nearest_int(enemy.exact_y)) + "-" + current_area(frames) + "-" + room_id(frames);
    set_string(enemy, kNpcStrMemory, memory);
    global_value(frames, kGlobalValueScratch24).set_string(memory);
    // Cleared first, as a 1 left from elsewhere would destroy an enemy whose key is new.
    set_global(frames, kGlobalCounter, 0);
    Hashtable& counters = keyed_counter(frames).table();
    if (counters.has_key(memory)) {
        recall_killed_enemy(frames);
    } else {
        counters.insert_double(memory, 0);
    }
    if (global(frames, kGlobalCounter) == 1) {
        enemy.destroy();
        set_value(enemy, kNpcSet, kEnemyRemembered);
    }
}

void recall_killed_enemy(Frames& frames) {
    using namespace enemy_model_cpp;
    Hashtable& counters = keyed_counter(frames).table();
    const std::string key = global_value(frames, kGlobalValueScratch24).get_string();
    // n is read once, so the reset to 0 cannot affect the second test. A counter of 1 goes back to
    // 0 and the enemy stays; 2 becomes 99 and it goes, and so does a twin with the same key, which
    // then finds 99.
    const double n = counters.get_number(key);
    if (double_to_int(n) < kCounterKillRemembered) {
        counters.set_double(key, 0);
    }
    if (n >= kCounterKillRemembered) {
        counters.set_double(key, kCounterRemoved);
        set_global(frames, kGlobalCounter, 1);
    }
}

void age_enemy_memories(Frames& frames) {
    if (!room_entry(frames)) {
        return;
    }
    Hashtable& counters = keyed_counter(frames).table();
    // A copy: the entries list is shared and the ageing removes entries.
    std::vector<std::pair<std::string, double>> entries = counters.get_entries();
    for (const auto& entry : entries) {
        enemy_model_cpp::age_enemy_memory(counters, entry.first);
    }
}
