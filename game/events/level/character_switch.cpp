/*
 * Moves control between the player sprite and a companion from one of two lists.
 * run_switch_character clears kGlobalScratch3, hides two overlays and calls switch_character,
 * which tries the way back first and goes out to a companion only when that scratch is still 0.
 * Each companion carries kCompanionPlayed and kCompanionSteered, and these marks decide what a
 * later switch back does with it. kGlobalCounter carries the answer to whether a companion already
 * existed from one half of switch_to to the other.
 */
#include "game/definitions/creators.h"
#include "game/definitions/named_variables.h"
#include "game/definitions/values/n_elro3.h"
#include "game/definitions/values/n_mina.h"
#include "game/definitions/values/object140.h"
#include "game/definitions/values/object141.h"
#include "game/events/level/shared_routines.h"
#include "game/events/vocabulary/selection_steps.h"
#include "game/events/vocabulary/vocabulary.h"

namespace character_switch_cpp {

// Scratch globals: kGlobalScratch3 is 1 when this call has switched back,
// kGlobalCounter is 1 when the companions existed.

// A companion made for the switch waits off screen here.
constexpr int kNewCompanionX = -100;
constexpr int kNewCompanionY = 0;

void show_fully(Sprite& sprite) {
    sprite.set_visible(true);
    sprite.blend_color.a = 255;
}

// The controller takes over a body: its position, kept in "x" and "y" too.
void put_controller_at(Frames& frames, const FrameObject& body) {
    Sprite& controller = player_controller(frames);
    controller.set_position(body.exact_x, body.exact_y);
    set_value(controller, kMotherX, body.exact_x);
    set_value(controller, kMotherY, body.exact_y);
}

// On the companions of one list narrowed by the caller: those made for the
// switch go, the steered one hands the controller back to the player sprite.
void switch_back_in(Frames& frames, int list) {
    // This pass must come before the next one, which sets kCompanionSteered to 0: in the other
    // order the companion just released would match here and be destroyed.
    narrow_each(
        frames, list, [](const Sprite& c) { return value(c, kCompanionSteered) == 0.0; },
        [](Sprite& c) { c.destroy(); });
    narrow(
        frames, list, [](const Sprite& c) { return value(c, kCompanionSteered) == 1.0; },
        [&] {
            each_selected(frames.list(list), [](Sprite& c) { set_value(c, kCompanionSteered, 0); });
            put_controller_at(frames, player_sprite(frames));
        });
}

// The caller must set kGlobalCounter to 0 first. With a 1 left over and an empty list, no
// companion would be made and the second half would still ask the list for its first instance.
void switch_to(Frames& frames, int list, Sprite* (*create)(int, int)) {
    Sprite& player = player_sprite(frames);
    if (!frames.list(list).empty()) {
        set_global(frames, kGlobalCounter, 1);
        each_instance(frames, list, show_fully);
    }
    if (global(frames, kGlobalCounter) == 0.0) {
        Sprite* companion = create(kNewCompanionX, kNewCompanionY);
        frames.add_instance(companion, player.layer->index);
        companion->move_behind(player);
        // Marked as played but not as steered, so a switch back that still finds kCompanionSteered
        // at 0 destroys this companion.
        set_value(*companion, kCompanionPlayed, 1);
        set_value(player_controller(frames), kMotherCharacter2, 0);
    }
    if (global(frames, kGlobalCounter) == 1.0) {
        each_instance(frames, list, [&](Sprite& c) {
            c.move_behind(player);
            set_value(c, kCompanionPlayed, 1);
            set_value(c, kCompanionSteered, 1);
        });
        // Every companion of the list is marked as steered, but the controller takes its position
        // and direction from the first one alone. A scaled width of -64, a mirrored sprite, gives
        // the sign of -64 as direction.
        const Sprite& first = static_cast<const Sprite&>(*frames.list(list).first_instance());
        put_controller_at(frames, first);
        Sprite& controller = player_controller(frames);
        set_value(controller, kMotherDirection, sign_of(first.get_scaled_width()));
        set_value(controller, kMotherCharacter2, 1);
    }
}

}  // namespace character_switch_cpp

void run_switch_character(Frames& frames) {
    using namespace character_switch_cpp;
    if (!flag(frames, LevelFlag::kSharedRoutines)) return;
    // switch_character reads this scratch without clearing it, so a 1 from an earlier switch back
    // would block the way out to a companion.
    set_global(frames, kGlobalScratch3, 0);
    first_sprite(frames, kOverlay141List).set_visible(false);
    first_sprite(frames, kOverlay140List).set_visible(false);
    switch_character(frames);
}

// Back from a companion when one is steered, else to the companion of
// number 1; never both in one call.
void switch_character(Frames& frames) {
    using namespace character_switch_cpp;
    Sprite& controller = player_controller(frames);
    Sprite& player = player_sprite(frames);
    if (value(controller, kMotherCharacter) != 0.0) {
        set_value(controller, kMotherCharacter, 0);
        set_value(controller, kMotherCharacter2, 0);
        set_value(controller, kMotherDirection, sign_of(player.get_scaled_width()));
        // kMotherCharacter is 0 by now, so this 1 is what keeps the second condition below from
        // switching out again in the same call.
        set_global(frames, kGlobalScratch3, 1);
        show_fully(player);
        switch_back_from_companions(frames);
    }
    if (global(frames, kGlobalScratch3) == 0.0 && value(controller, kMotherCharacter) == 0.0) {
        set_value(controller, kMotherCharacter, frames.params.number(1));
        set_value(player, kRobinShooting, 0);
        switch_to_companion(frames);
    }
}

// Only companions with kCompanionPlayed at 1 take part. The mark is cleared after they are
// selected, so the step for their list still works on that selection.
void switch_back_from_companions(Frames& frames) {
    using namespace character_switch_cpp;
    constexpr struct {
        int list;
        void (*step)(Frames&);
    } kLists[] = {{kMinaList, switch_back_n_mina}, {kElro3List, switch_back_n_elro3}};
    for (const auto& companions : kLists) {
        narrow(
            frames, companions.list, [](const Sprite& c) { return value(c, kCompanionPlayed) == 1.0; },
            [&] {
                each_selected(frames.list(companions.list), [](Sprite& c) { set_value(c, kCompanionPlayed, 0); });
                companions.step(frames);
            });
    }
}

void switch_back_n_mina(Frames& frames) { character_switch_cpp::switch_back_in(frames, kMinaList); }
void switch_back_n_elro3(Frames& frames) {
    character_switch_cpp::switch_back_in(frames, kElro3List);
}

// Number 1 leads to kMinaList and 2 to kElro3List; another number switches to nobody.
// kGlobalCounter is cleared just before each call because switch_to relies on it.
void switch_to_companion(Frames& frames) {
    using namespace character_switch_cpp;
    const double character = value(player_controller(frames), kMotherCharacter);
    if (character == 1.0) {
        set_global(frames, kGlobalCounter, 0);
        switch_to_n_mina(frames);
    }
    if (character == 2.0) {
        set_global(frames, kGlobalCounter, 0);
        switch_to_n_elro3(frames);
    }
}

void switch_to_n_mina(Frames& frames) { character_switch_cpp::switch_to(frames, kMinaList, create_N_Mina); }
void switch_to_n_elro3(Frames& frames) {
    character_switch_cpp::switch_to(frames, kElro3List, create_N_Elro3);
}
