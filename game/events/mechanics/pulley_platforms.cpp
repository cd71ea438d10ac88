// Pulley platforms: platforms that their hanging pulley moves along a
// straight line, carrying the player. A platform its pulley did not drive
// in this tick stands at home, or at the far end while the pulley holds it
// there. One that would push the carried player sideways into solid ground
// puts both back and raises the stop key, which holds the pulley.
#include <string>

#include "game/definitions/creators.h"
#include "game/definitions/values/mother.h"
#include "game/definitions/values/object162.h"
#include "game/definitions/values/object246.h"
#include "game/events/mechanics/children.h"

namespace pulley_platforms_cpp {

constexpr double kPlatformSetUp = 3;
constexpr int kBoxParkedX = -400;
// How far below its feet the player is tested for a platform that carries
// it sideways.
constexpr int kFeelBelow = 2;

void set_up_platform(Frames& frames, Sprite& platform) {
    set_value(platform, kObject162Setup, kPlatformSetUp);
    set_value(platform, kObject162PlatformHomeX, platform.x);
    set_value(platform, kObject162PlatformHomeY, platform.y);
    Sprite& box = spawn_at(frames, create_object_246, kBoxParkedX, 0, kLayerCollisions);
    box.set_width(static_cast<float>(platform.get_box_edge(2) - platform.get_box_edge(0)));
    box.set_height(static_cast<float>(platform.get_box_edge(3) - platform.get_box_edge(1)));
    set_value(box, kSolidBlockOwner, value(platform, kObject162Id));
    set_value(box, kSolidBlockMark, 1);
}

// The point d pixels along the platform's line from its home.
void place_along_line(Sprite& platform, double d) {
    const double a = value(platform, kObject162PlatformDirection);
    place_rounded(platform, value(platform, kObject162PlatformHomeX) + cos_degrees(a) * d,
                  value(platform, kObject162PlatformHomeY) + sin_degrees(a) * d);
}

void move_by(FrameObject& o, double dx, double dy) { o.set_position(o.x + dx, o.y + dy); }

// "stopthepulley_" and the platform's number, which its pulley reads.
void stop_pulley(Frames& frames, Sprite& platform) {
    Sprite& player = player_controller(frames);
    place_rounded(player, value(player, kMotherX), value(player, kMotherY));
    platform.set_position(value(platform, kObject162PlatformLastX), value(platform, kObject162PlatformLastY));
    frames.working().insert_double("stopthepulley_" + number_to_string(value(platform, kObject162PlatformNumber)),
                                   0);
}

void carry_player(Frames& frames, Sprite& platform) {
    Sprite& player = player_controller(frames);
    const double dx = platform.x - value(platform, kObject162PlatformLastX);
    const double dy = platform.y - value(platform, kObject162PlatformLastY);
    if (platform.overlaps(player)) {
        move_by(player, dx, dy);
        if (value(player, kMotherMove1) == kPlayerHangingFromWrench) {
            call_reset_player_state_all_object162(frames);
        }
        // The stop puts the player back at its last place clear of the
        // platform: that must be the place before this push, not the push
        // into the solid ground, so a stopping push is not kept as clear.
        if (dx != 0 && overlaps_obstacle(frames, player)) {
            stop_pulley(frames, platform);
        } else if (!platform.overlaps(player)) {
            set_value(player, kMotherX, player.x);
            set_value(player, kMotherY, player.y);
        }
    }
    move_by(player, 0, kFeelBelow);
    if (platform.overlaps(player)) {
        move_by(player, platform.x - value(platform, kObject162PlatformLastX), 0);
        if (overlaps_obstacle(frames, player)) {
            set_value(player, kMotherX, player.x);
        }
    }
    if (!overlaps_obstacle(frames, player)) {
        set_value(player, kMotherX, player.x);
    }
    move_by(player, 0, -kFeelBelow);
}

void drive_platform(Frames& frames, Sprite& platform) {
    set_value(platform, kObject162PlatformLastX, platform.x);
    set_value(platform, kObject162PlatformLastY, platform.y);
    place_along_line(platform, value(platform, kObject162PlatformFraction) * value(platform, kObject162PlatformLength));
    carry_player(frames, platform);
}

// The platform's solid boxes go where the platform's box is.
void move_solid_boxes(Frames& frames, const Sprite& platform) {
    const double id = value(platform, kObject162Id);
    each_instance(frames, kSolidBlockList, [&](FrameObject& box) {
        if (value(box, kSolidBlockOwner) == id) {
            box.set_position(platform.get_box_edge(0), platform.get_box_edge(1));
        }
    });
}

}  // namespace pulley_platforms_cpp

void update_pulley_platforms(Frames& frames) {
    using namespace pulley_platforms_cpp;
    narrow_each(frames, kObject162List, value_equals(kObject162Setup, kSetupDone),
                [&](Sprite& platform) { set_up_platform(frames, platform); });
    narrow_each_counted(
        frames, kObject162List,
        [](const Sprite& p) {
            return value(p, kObject162PlatformPulled) == 1 && value(p, kObject162PlatformAtFarEnd) != 1;
        },
        [&](Sprite& platform) { drive_platform(frames, platform); });
    narrow_each(frames, kObject162List, value_equals(kObject162PlatformPulled, 0), [](Sprite& platform) {
        platform.set_position(value(platform, kObject162PlatformHomeX), value(platform, kObject162PlatformHomeY));
    });
    narrow_each(frames, kObject162List, value_equals(kObject162PlatformAtFarEnd, 1),
                [](Sprite& platform) { place_along_line(platform, value(platform, kObject162PlatformLength)); });
    each_selected_counted(frames, mechanics_list(frames),
                          [&](Sprite& platform) { move_solid_boxes(frames, platform); });
}
