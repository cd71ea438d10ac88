// Roadblocks: solid gates that slide away along their direction when the
// roadblock signal names their id, stop when they have travelled their
// distance or hit something, and slide home again unless they stay open.
// A roadblock that stays open can record it in the story progress, so that
// the room builds it open the next time.
#include <algorithm>
#include <iterator>

#include "game/definitions/creators.h"
#include "game/definitions/values/object162.h"
#include "game/definitions/values/object246.h"
#include "game/events/mechanics/children.h"

namespace roadblocks_cpp {

// Set-up states after the common one.
constexpr double kParametersRead = 3;
constexpr double kBlockMade = 4;

// Tokens of string 0.
constexpr int kTokenId = 1;
constexpr int kTokenSpeed = 2;
constexpr int kTokenStaysOpen = 6;
constexpr int kTokenRecords = 7;

struct ParameterToken {
    int value;
    int token;
};
constexpr ParameterToken kParameterTokens[] = {
    {kObject162RoadblockDirection, 3},   {kObject162RoadblockDistance, 5},   {kObject162RoadblockOpeningSpeed, 2},
    {kObject162RoadblockReturnDelay, 4}, {kObject162RoadblockExtraSpeed, 8},
};

// The result of one roadblock's movement tests (global value 0), and of
// one back-off test (global value 3).
constexpr double kFree = 0;
constexpr double kEndReached = 1;
constexpr double kBlocked = 2;

constexpr double kDeceleration = 500;      // pixels per second squared
constexpr double kCountdownRate = 60;      // per second, less the return delay
constexpr double kCountdownStart = -1;
constexpr double kShakeFrom = -50;
constexpr double kMoveHomeAt = -100;
constexpr double kMovingHome = -105;
constexpr double kLoudArrivalSpeed = 500;  // opening speeds from this on arrive home with a jolt
constexpr double kCameraJolt = 6;
constexpr int kBackOffSteps = 129;
constexpr int kPushOutSteps = 61;
constexpr int kPlayerProbe = 2;  // the player is tested this far below its position
constexpr double kRewardQuads = 10;
constexpr const char* kSignalWord = "roadblock";
constexpr const char* kRecordSuffix = "+roadblock";

double dir_cos(const FrameObject& r) { return cos_degrees(value(r, kObject162RoadblockDirection)); }
double dir_sin(const FrameObject& r) { return sin_degrees(value(r, kObject162RoadblockDirection)); }

void set_precise(Sprite& r, double x, double y) {
    set_value(r, kObject162RoadblockPreciseX, x);
    set_value(r, kObject162RoadblockPreciseY, y);
    place_rounded(r, x, y);
}

// How many selected solid blocks overlapping the object belong to another
// mechanic than the roadblock.
int foreign_solids_overlapping(Frames& frames, const FrameObject& object, const FrameObject& roadblock) {
    int n = 0;
    each_selected(frames.list(kSolidBlockList), [&](const FrameObject& block) {
        if (object.overlaps(block) && value(block, kSolidBlockOwner) != value(roadblock, kObject162Id)) {
            ++n;
        }
    });
    return n;
}

// The player controller, tested 2 pixels lower, is pushed (or pulled)
// sideways with a touching roadblock: its "x" moves by dx and its x
// follows; the move is taken back once when that puts it into an obstacle,
// and once more for every foreign solid block it then overlaps. The
// vertical part of the travel never moves the player.
void carry_player(Frames& frames, const Sprite& roadblock, double dx) {
    Sprite& player = player_controller(frames);
    player.set_y(player.y + kPlayerProbe);
    if (roadblock.overlaps(player)) {
        add_value(player, kMotherX, dx);
        player.set_x(round_half_up(value(player, kMotherX)));
        if (overlaps_any_selected(frames.list(kGroupRoadblockObstacles), player)) {
            add_value(player, kMotherX, -dx);
        }
        for (int n = foreign_solids_overlapping(frames, player, roadblock); n > 0; --n) {
            add_value(player, kMotherX, -dx);
        }
    }
    player.set_y(player.y - kPlayerProbe);
}

bool overlaps_foreign_solid(Frames& frames, const FrameObject& roadblock) {
    return foreign_solids_overlapping(frames, roadblock, roadblock) > 0;
}

// Blocked by the player, else by a foreign solid block, else by an obstacle.
void test_blocked(Frames& frames, const Sprite& roadblock) {
    if (roadblock.overlaps(player_controller(frames))) {
        set_global(frames, kGlobalCounter, kBlocked);
    }
    if (global(frames, kGlobalCounter) == kFree && overlaps_foreign_solid(frames, roadblock)) {
        set_global(frames, kGlobalCounter, kBlocked);
    }
    if (global(frames, kGlobalCounter) == kFree &&
        overlaps_any_selected(frames.list(kGroupRoadblockObstacles), roadblock)) {
        set_global(frames, kGlobalCounter, kBlocked);
    }
}

// One pixel at a time along the travel direction (sign -1 back towards
// home, +1 towards the open end) while the roadblock still overlaps a
// foreign solid block, an obstacle or the player, at most `steps` times.
void step_out_of_overlaps(Frames& frames, Sprite& roadblock, double sign, int steps) {
    for (int i = 0; i < steps; ++i) {
        set_global(frames, kGlobalScratch3, 0);
        narrow(
            frames, kSolidBlockList, [&](const FrameObject& block) { return roadblock.overlaps(block); },
            [&] { flag_foreign_solid_overlap(frames, roadblock); });
        if (overlaps_any_selected(frames.list(kGroupRoadblockObstacles), roadblock) ||
            roadblock.overlaps(player_controller(frames))) {
            set_global(frames, kGlobalScratch3, 1);
        }
        if (global(frames, kGlobalScratch3) != 1) {
            return;
        }
        set_precise(roadblock, roadblock.x + sign * dir_cos(roadblock), roadblock.y + sign * dir_sin(roadblock));
    }
}

void raise(Frames& frames, StoreKey key, const FrameObject& source) { working(frames).insert(key, source.x); }

void jolt_camera(Frames& frames) { set_value(camera(frames), kScrollShake, kCameraJolt); }

void stop(Frames& frames, Sprite& roadblock) {
    if (global(frames, kGlobalCounter) == kBlocked) {
        step_out_of_overlaps(frames, roadblock, -1, kBackOffSteps);
    }
    jolt_camera(frames);
    raise(frames, kDoorOpener3, roadblock);
    if (token_int(roadblock, kTokenStaysOpen) == 1) {
        set_value(roadblock, kObject162RoadblockFixedOpen, 1);
    }
    set_value(roadblock, kObject162RoadblockSpeed, 0);
}

void open_end(const Sprite& roadblock, double& x, double& y) {
    x = value(roadblock, kObject162RoadblockHomeX) + value(roadblock, kObject162RoadblockDistance) * dir_cos(roadblock);
    y = value(roadblock, kObject162RoadblockHomeY) + value(roadblock, kObject162RoadblockDistance) * dir_sin(roadblock);
}

void opening_step(Frames& frames, Sprite& roadblock) {
    const double dt = frame_delta;
    const double speed = value(roadblock, kObject162RoadblockSpeed);
    set_precise(roadblock, value(roadblock, kObject162RoadblockPreciseX) + speed * dt * dir_cos(roadblock),
                value(roadblock, kObject162RoadblockPreciseY) + speed * dt * dir_sin(roadblock));
    set_value(roadblock, kObject162RoadblockSpeed, speed - kDeceleration * dt);
    set_global(frames, kGlobalCounter, kFree);
    carry_player(frames, roadblock,
                 (value(roadblock, kObject162RoadblockExtraSpeed) + value(roadblock, kObject162RoadblockSpeed)) * dt *
                     dir_cos(roadblock));
    if (value(roadblock, kObject162RoadblockSpeed) < 0) {
        set_value(roadblock, kObject162RoadblockSpeed, 0);
    }
    if (point_distance(value(roadblock, kObject162RoadblockHomeX), value(roadblock, kObject162RoadblockHomeY),
                       roadblock.x, roadblock.y) > value(roadblock, kObject162RoadblockDistance)) {
        double x = 0;
        double y = 0;
        open_end(roadblock, x, y);
        set_precise(roadblock, x, y);
        set_global(frames, kGlobalCounter, kEndReached);
    }
    test_blocked(frames, roadblock);
    if (global(frames, kGlobalCounter) >= kEndReached) {
        stop(frames, roadblock);
    }
}

void move_home(Frames& frames, Sprite& roadblock) {
    if (value(roadblock, kObject162RoadblockSpeed) > kMovingHome) {
        set_value(roadblock, kObject162RoadblockSpeed, kMovingHome);
        raise(frames, kDoorOpener2, roadblock);
    }
    const double step =
        (value(roadblock, kObject162RoadblockExtraSpeed) + value(roadblock, kObject162RoadblockOpeningSpeed)) * frame_delta;
    set_precise(roadblock, value(roadblock, kObject162RoadblockPreciseX) - step * dir_cos(roadblock),
                value(roadblock, kObject162RoadblockPreciseY) - step * dir_sin(roadblock));
    carry_player(frames, roadblock, -step * dir_cos(roadblock));
    double end_x = 0;
    double end_y = 0;
    open_end(roadblock, end_x, end_y);
    if (point_distance(end_x, end_y, value(roadblock, kObject162RoadblockPreciseX),
                       value(roadblock, kObject162RoadblockPreciseY)) > value(roadblock, kObject162RoadblockDistance)) {
        set_value(roadblock, kObject162RoadblockSpeed, 0);
        set_precise(roadblock, value(roadblock, kObject162RoadblockHomeX), value(roadblock, kObject162RoadblockHomeY));
        if (value(roadblock, kObject162RoadblockOpeningSpeed) >= kLoudArrivalSpeed) {
            jolt_camera(frames);
            raise(frames, kDoorOpener, roadblock);
        }
    }
    // Global value 0 is still 0 here, so the player test is as conditional
    // as the other two.
    test_blocked(frames, roadblock);
    if (global(frames, kGlobalCounter) == kBlocked) {
        step_out_of_overlaps(frames, roadblock, 1, kPushOutSteps);
    }
}

void return_step(Frames& frames, Sprite& roadblock) {
    add_value(roadblock, kObject162RoadblockSpeed,
              -((kCountdownRate - value(roadblock, kObject162RoadblockReturnDelay)) * frame_delta));
    if (value(roadblock, kObject162RoadblockSpeed) <= kMoveHomeAt) {
        move_home(frames, roadblock);
    }
    if (value(roadblock, kObject162RoadblockSteady) != 0) {
        return;
    }
    const double countdown = value(roadblock, kObject162RoadblockSpeed);
    if (countdown > kMoveHomeAt && countdown <= kShakeFrom) {
        roadblock.set_x(value(roadblock, kObject162RoadblockPreciseX) + 2 - random(5));
        roadblock.set_y(value(roadblock, kObject162RoadblockPreciseY) + 2 - random(5));
    }
    if (countdown <= kMoveHomeAt) {
        for (int draw = 0; draw < 2; ++draw) {
            roadblock.set_y(value(roadblock, kObject162RoadblockPreciseY) + 1 - random(2));
        }
    }
}

void hold_open(Frames& frames, Sprite& roadblock) {
    double x = 0;
    double y = 0;
    open_end(roadblock, x, y);
    set_precise(roadblock, x, y);
    set_global(frames, kGlobalCounter, token_int(roadblock, kTokenId));
    call_mechanics_routine_b_all_object162(frames);
    if (token_int(roadblock, kTokenRecords) != 1) {
        return;
    }
    const std::string record = get_token_default(string(roadblock, 0), kTokenId) + kRecordSuffix;
    Hashtable& story = progress(frames).table();
    if (story.has_key(record)) {
        return;
    }
    story.insert_double(record, 0);
    if (value(player_controller(frames), kMotherCutscene) != 1) {
        call_update_stack_slots_all_object162(frames, (roadblock.get_box_edge(0) + roadblock.get_box_edge(2)) / 2.0,
                                              (roadblock.get_box_edge(1) + roadblock.get_box_edge(3)) / 2.0,
                                              kRewardQuads);
    }
}

void make_solid_block(Frames& frames, Sprite& roadblock) {
    set_value(roadblock, kObject162Setup, kBlockMade);
    Sprite& block = spawn_at(frames, create_object_246, roadblock.x, roadblock.y, kLayerCollisions);
    block.set_width(roadblock.get_scaled_width());
    block.set_height(roadblock.get_scaled_height());
    block.set_angle(roadblock.get_angle());
    set_value(block, kSolidBlockOwner, value(roadblock, kObject162Id));
    set_value(block, kSolidBlockMark, 1);
}

void read_parameters(Frames&, Sprite& roadblock) {
    set_value(roadblock, kObject162Setup, kParametersRead);
    for (const ParameterToken& p : kParameterTokens) {
        set_value(roadblock, p.value, token_int(roadblock, p.token));
    }
    set_value(roadblock, kObject162RoadblockHomeX, roadblock.x);
    set_value(roadblock, kObject162RoadblockPreciseX, roadblock.x);
    set_value(roadblock, kObject162RoadblockHomeY, roadblock.y);
    set_value(roadblock, kObject162RoadblockPreciseY, roadblock.y);
}

void show_fixed_open(Frames&, Sprite& roadblock) {
    roadblock.force_frame(roadblock.get_frame() + 2);
    set_value(roadblock, kObject162RoadblockFixedOpen, 2);
}

// The signal names an id; the roadblocks of that id that are not fixed
// open start opening, and the signal is used up. A signal that opens
// nothing stays for its other readers.
void read_signal(Frames& frames) {
    Sprite& player = player_sprite(frames);
    const std::string& signal = string(player, kRobinStrInteract);
    if (signal.empty() || get_token_default(signal, 2) != kSignalWord) {
        return;
    }
    const int id = string_to_int(get_token_default(signal, 1));
    const auto opened = [id](const FrameObject& r) {
        return value(r, kObject162RoadblockFixedOpen) == 0 && token_int(r, kTokenId) == id && token_int(r, kTokenId) >= 1;
    };
    narrow(frames, kObject162List, opened, [&] {
        ObjectList& list = mechanics_list(frames);
        each_selected(list, [](FrameObject& r) { set_value(r, kObject162RoadblockSpeed, token_int(r, kTokenSpeed)); });
        set_string(player, kRobinStrInteract, "");
        raise(frames, kDoorOpener2, *list.first_selected());
    });
}

void move_solid_blocks(Frames& frames, Sprite& roadblock) {
    const bool turned = roadblock.get_angle() != 0;
    const auto owned = value_equals(kSolidBlockOwner, value(roadblock, kObject162Id));
    narrow_each(frames, kSolidBlockList, owned, [&](FrameObject& block) {
        place_rounded(block, value(roadblock, kObject162RoadblockPreciseX), value(roadblock, kObject162RoadblockPreciseY));
        if (turned) {
            block.set_y(block.y + 1);
        }
    });
}

// The player's moves during which a roadblock keeps its steady flag.
constexpr double kSteadyMoves[] = {4, 5};

bool keeps_steady(Frames& frames) {
    const double move = value(player_controller(frames), kMotherMove1);
    return std::find(std::begin(kSteadyMoves), std::end(kSteadyMoves), move) != std::end(kSteadyMoves);
}

}  // namespace roadblocks_cpp

void update_roadblocks(Frames& frames) {
    using namespace roadblocks_cpp;
    auto any_roadblock = [](const Sprite&) { return true; };
    // The solid block comes one tick after the parameters are read.
    narrow_each_counted(frames, kObject162List, value_equals(kObject162Setup, kParametersRead),
                        [&](Sprite& r) { make_solid_block(frames, r); });
    narrow_each_counted(frames, kObject162List, value_equals(kObject162Setup, kSetupDone),
                        [&](Sprite& r) { read_parameters(frames, r); });
    narrow_each_counted(frames, kObject162List, value_equals(kObject162RoadblockFixedOpen, 1),
                        [&](Sprite& r) { show_fixed_open(frames, r); });
    narrow_each_counted(frames, kObject162List, any_roadblock,
                        [](Sprite& r) { place_rounded(r, value(r, kObject162RoadblockPreciseX), value(r, kObject162RoadblockPreciseY)); });
    read_signal(frames);
    set_global(frames, kGlobalCounter, kFree);
    narrow_each_counted(
        frames, kObject162List, [](const Sprite& r) { return value(r, kObject162RoadblockSpeed) > 0; },
        [&](Sprite& r) { opening_step(frames, r); });
    // At rest away from home: the return countdown starts.
    narrow_each_counted(
        frames, kObject162List, [](const Sprite& r) { return value(r, kObject162RoadblockSpeed) == 0 && value(r, kObject162RoadblockFixedOpen) == 0; },
        [](Sprite& r) {
            if (value(r, kObject162RoadblockHomeX) != r.x || value(r, kObject162RoadblockHomeY) != r.y) {
                set_value(r, kObject162RoadblockSpeed, kCountdownStart);
            }
        });
    // Roadblocks without an id never return.
    narrow_each_counted(
        frames, kObject162List, [](const Sprite& r) { return value(r, kObject162RoadblockSpeed) < 0 && token_int(r, kTokenId) >= 1; },
        [&](Sprite& r) {
            set_global(frames, kGlobalCounter, kFree);
            return_step(frames, r);
        });
    narrow_each_counted(frames, kObject162List, any_roadblock, [&](Sprite& r) { move_solid_blocks(frames, r); });
    narrow_each_counted(
        frames, kObject162List, [](const Sprite& r) { return value(r, kObject162RoadblockFixedOpen) >= 1; },
        [&](Sprite& r) { hold_open(frames, r); });
    if (!keeps_steady(frames)) {
        narrow_each_counted(frames, kObject162List, any_roadblock, [](Sprite& r) { set_value(r, kObject162RoadblockSteady, 0); });
    }
}

void flag_foreign_solid_overlap(Frames& frames, FrameObject& mover) {
    const double owner = value(mover, kObject162Id);
    narrow(
        frames, kSolidBlockList, [owner](const FrameObject& block) { return value(block, kSolidBlockOwner) != owner; },
        [&] { set_global(frames, kGlobalScratch3, 1); });
}

void ease_roadblocks_to(Frames& frames, double target) {
    constexpr double kEase = 20;
    each_instance(frames, kObject162List, [&](Sprite& block) {
        if (value(block, kObject162Kind) != kKindRoadblock) return;
        const double y = round_half_up(block.get_y() + (target - block.get_y()) * frame_delta * kEase);
        block.set_y(y);
        set_value(block, kObject162RoadblockPreciseY, y);
        set_value(block, kObject162RoadblockHomeY, y);
    });
}
