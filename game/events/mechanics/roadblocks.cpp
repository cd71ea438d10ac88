// Roadblocks: solid gates that slide away along their direction when the
// roadblock signal names their id, stop when they have travelled their
// distance or hit something, and slide home again unless they stay open.
// A roadblock that stays open can record it in the story progress, so that
// the room builds it open the next time.
#include <algorithm>
#include <iterator>

#include "game/definitions/creators.h"
#include "game/events/mechanics/children.h"

namespace roadblocks_cpp {

// Roadblock values.
constexpr int kDirection = 3;  // of the opening travel, degrees
constexpr int kPreciseX = 4;
constexpr int kPreciseY = 5;
// Above 0 the opening speed (pixels per second), 0 at rest, below 0 the
// return countdown, moving home from -100 on.
constexpr int kSpeed = 7;
constexpr int kHomeX = 8;
constexpr int kHomeY = 9;
constexpr int kDistance = 10;
constexpr int kFixedOpen = 11;  // 0 normal, 1 just fixed open, 2 fixed open
constexpr int kOpeningSpeed = 12;
constexpr int kSteady = 13;  // not 0: a returning roadblock does not shake
constexpr int kReturnDelay = 14;
constexpr int kExtraSpeed = 15;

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
    {kDirection, 3}, {kDistance, 5}, {kOpeningSpeed, 2}, {kReturnDelay, 4}, {kExtraSpeed, 8}};

// The roadblock's solid block is marked by its value 3.
constexpr int kBlockMark = 3;

// The result of one roadblock's movement tests (global value 0), and of
// one back-off test (global value 3).
constexpr int kGlobalMoveResult = kGlobalCounter;
constexpr int kGlobalStillOverlaps = 3;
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

constexpr StoreKey kDoorOpener = store_key("dooropener");
constexpr StoreKey kDoorOpener2 = store_key("dooropener2");
constexpr StoreKey kDoorOpener3 = store_key("dooropener3");

double dir_cos(const FrameObject& r) { return cos_degrees(value(r, kDirection)); }
double dir_sin(const FrameObject& r) { return sin_degrees(value(r, kDirection)); }

void set_precise(Sprite& r, double x, double y) {
    set_value(r, kPreciseX, x);
    set_value(r, kPreciseY, y);
    place_rounded(r, x, y);
}

double distance(double x1, double y1, double x2, double y2) { return std::hypot(x2 - x1, y2 - y1); }

// How many selected solid blocks overlapping the object belong to another
// mechanic than the roadblock.
int foreign_solids_overlapping(Frames& frames, const FrameObject& object, const FrameObject& roadblock) {
    int n = 0;
    each_selected(frames.list(kSolidBlockList), [&](const FrameObject& block) {
        if (object.overlaps(block) && value(block, kSolidBlockOwner) != value(roadblock, kMechanicId)) {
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
        set_value(player, kMotherX, value(player, kMotherX) + dx);
        player.set_x(round_half_up(value(player, kMotherX)));
        if (overlaps_any_selected(frames.list(kGroupRoadblockObstacles), player)) {
            set_value(player, kMotherX, value(player, kMotherX) - dx);
        }
        for (int n = foreign_solids_overlapping(frames, player, roadblock); n > 0; --n) {
            set_value(player, kMotherX, value(player, kMotherX) - dx);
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
        set_global(frames, kGlobalMoveResult, kBlocked);
    }
    if (global(frames, kGlobalMoveResult) == kFree && overlaps_foreign_solid(frames, roadblock)) {
        set_global(frames, kGlobalMoveResult, kBlocked);
    }
    if (global(frames, kGlobalMoveResult) == kFree &&
        overlaps_any_selected(frames.list(kGroupRoadblockObstacles), roadblock)) {
        set_global(frames, kGlobalMoveResult, kBlocked);
    }
}

// One pixel at a time along the travel direction (sign -1 back towards
// home, +1 towards the open end) while the roadblock still overlaps a
// foreign solid block, an obstacle or the player, at most `steps` times.
void step_out_of_overlaps(Frames& frames, Sprite& roadblock, double sign, int steps) {
    for (int i = 0; i < steps; ++i) {
        set_global(frames, kGlobalStillOverlaps, 0);
        narrow(
            frames, kSolidBlockList, [&](const FrameObject& block) { return roadblock.overlaps(block); },
            [&] { flag_foreign_solid_overlap(frames, roadblock); });
        if (overlaps_any_selected(frames.list(kGroupRoadblockObstacles), roadblock) ||
            roadblock.overlaps(player_controller(frames))) {
            set_global(frames, kGlobalStillOverlaps, 1);
        }
        if (global(frames, kGlobalStillOverlaps) != 1) {
            return;
        }
        set_precise(roadblock, roadblock.x + sign * dir_cos(roadblock), roadblock.y + sign * dir_sin(roadblock));
    }
}

void raise(Frames& frames, StoreKey key, const FrameObject& source) { working(frames).insert(key, source.x); }

void jolt_camera(Frames& frames) { set_value(camera(frames), kScrollShake, kCameraJolt); }

void stop(Frames& frames, Sprite& roadblock) {
    if (global(frames, kGlobalMoveResult) == kBlocked) {
        step_out_of_overlaps(frames, roadblock, -1, kBackOffSteps);
    }
    jolt_camera(frames);
    raise(frames, kDoorOpener3, roadblock);
    if (token_int(roadblock, kTokenStaysOpen) == 1) {
        set_value(roadblock, kFixedOpen, 1);
    }
    set_value(roadblock, kSpeed, 0);
}

void open_end(const Sprite& roadblock, double& x, double& y) {
    x = value(roadblock, kHomeX) + value(roadblock, kDistance) * dir_cos(roadblock);
    y = value(roadblock, kHomeY) + value(roadblock, kDistance) * dir_sin(roadblock);
}

void opening_step(Frames& frames, Sprite& roadblock) {
    const double dt = frame_delta;
    const double speed = value(roadblock, kSpeed);
    set_precise(roadblock, value(roadblock, kPreciseX) + speed * dt * dir_cos(roadblock),
                value(roadblock, kPreciseY) + speed * dt * dir_sin(roadblock));
    set_value(roadblock, kSpeed, speed - kDeceleration * dt);
    set_global(frames, kGlobalMoveResult, kFree);
    carry_player(frames, roadblock,
                 (value(roadblock, kExtraSpeed) + value(roadblock, kSpeed)) * dt * dir_cos(roadblock));
    if (value(roadblock, kSpeed) < 0) {
        set_value(roadblock, kSpeed, 0);
    }
    if (distance(value(roadblock, kHomeX), value(roadblock, kHomeY), roadblock.x, roadblock.y) >
        value(roadblock, kDistance)) {
        double x = 0;
        double y = 0;
        open_end(roadblock, x, y);
        set_precise(roadblock, x, y);
        set_global(frames, kGlobalMoveResult, kEndReached);
    }
    test_blocked(frames, roadblock);
    if (global(frames, kGlobalMoveResult) >= kEndReached) {
        stop(frames, roadblock);
    }
}

void move_home(Frames& frames, Sprite& roadblock) {
    if (value(roadblock, kSpeed) > kMovingHome) {
        set_value(roadblock, kSpeed, kMovingHome);
        raise(frames, kDoorOpener2, roadblock);
    }
    const double step = (value(roadblock, kExtraSpeed) + value(roadblock, kOpeningSpeed)) * frame_delta;
    set_precise(roadblock, value(roadblock, kPreciseX) - step * dir_cos(roadblock),
                value(roadblock, kPreciseY) - step * dir_sin(roadblock));
    carry_player(frames, roadblock, -step * dir_cos(roadblock));
    double end_x = 0;
    double end_y = 0;
    open_end(roadblock, end_x, end_y);
    if (distance(end_x, end_y, value(roadblock, kPreciseX), value(roadblock, kPreciseY)) >
        value(roadblock, kDistance)) {
        set_value(roadblock, kSpeed, 0);
        set_precise(roadblock, value(roadblock, kHomeX), value(roadblock, kHomeY));
        if (value(roadblock, kOpeningSpeed) >= kLoudArrivalSpeed) {
            jolt_camera(frames);
            raise(frames, kDoorOpener, roadblock);
        }
    }
    // Global value 0 is still 0 here, so the player test is as conditional
    // as the other two.
    test_blocked(frames, roadblock);
    if (global(frames, kGlobalMoveResult) == kBlocked) {
        step_out_of_overlaps(frames, roadblock, 1, kPushOutSteps);
    }
}

void return_step(Frames& frames, Sprite& roadblock) {
    set_value(roadblock, kSpeed,
              value(roadblock, kSpeed) - (kCountdownRate - value(roadblock, kReturnDelay)) * frame_delta);
    if (value(roadblock, kSpeed) <= kMoveHomeAt) {
        move_home(frames, roadblock);
    }
    if (value(roadblock, kSteady) != 0) {
        return;
    }
    const double countdown = value(roadblock, kSpeed);
    if (countdown > kMoveHomeAt && countdown <= kShakeFrom) {
        roadblock.set_x(value(roadblock, kPreciseX) + 2 - random(5));
        roadblock.set_y(value(roadblock, kPreciseY) + 2 - random(5));
    }
    if (countdown <= kMoveHomeAt) {
        for (int draw = 0; draw < 2; ++draw) {
            roadblock.set_y(value(roadblock, kPreciseY) + 1 - random(2));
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
    set_value(roadblock, kMechanicSetup, kBlockMade);
    Sprite& block = spawn_at(frames, create_object_246, roadblock.x, roadblock.y, kLayerCollisions);
    block.set_width(roadblock.get_scaled_width());
    block.set_height(roadblock.get_scaled_height());
    block.set_angle(roadblock.get_angle());
    set_value(block, kSolidBlockOwner, value(roadblock, kMechanicId));
    set_value(block, kBlockMark, 1);
}

void read_parameters(Frames&, Sprite& roadblock) {
    set_value(roadblock, kMechanicSetup, kParametersRead);
    for (const ParameterToken& p : kParameterTokens) {
        set_value(roadblock, p.value, token_int(roadblock, p.token));
    }
    set_value(roadblock, kHomeX, roadblock.x);
    set_value(roadblock, kPreciseX, roadblock.x);
    set_value(roadblock, kHomeY, roadblock.y);
    set_value(roadblock, kPreciseY, roadblock.y);
}

void show_fixed_open(Frames&, Sprite& roadblock) {
    roadblock.force_frame(roadblock.get_frame() + 2);
    set_value(roadblock, kFixedOpen, 2);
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
        return value(r, kFixedOpen) == 0 && token_int(r, kTokenId) == id && token_int(r, kTokenId) >= 1;
    };
    narrow(frames, kMechanicsList, opened, [&] {
        ObjectList& list = mechanics_list(frames);
        each_selected(list, [](FrameObject& r) { set_value(r, kSpeed, token_int(r, kTokenSpeed)); });
        set_string(player, kRobinStrInteract, "");
        raise(frames, kDoorOpener2, *list.first_selected());
    });
}

void move_solid_blocks(Frames& frames, Sprite& roadblock) {
    const bool turned = roadblock.get_angle() != 0;
    const auto owned = value_equals(kSolidBlockOwner, value(roadblock, kMechanicId));
    narrow_each(frames, kSolidBlockList, owned, [&](FrameObject& block) {
        place_rounded(block, value(roadblock, kPreciseX), value(roadblock, kPreciseY));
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
    auto every = [](const Sprite&) { return true; };
    // The solid block comes one tick after the parameters are read.
    narrow_each_counted(frames, kMechanicsList, value_equals(kMechanicSetup, kParametersRead),
                        [&](Sprite& r) { make_solid_block(frames, r); });
    narrow_each_counted(frames, kMechanicsList, value_equals(kMechanicSetup, kSetupDone),
                        [&](Sprite& r) { read_parameters(frames, r); });
    narrow_each_counted(frames, kMechanicsList, value_equals(kFixedOpen, 1),
                        [&](Sprite& r) { show_fixed_open(frames, r); });
    narrow_each_counted(frames, kMechanicsList, every,
                        [](Sprite& r) { place_rounded(r, value(r, kPreciseX), value(r, kPreciseY)); });
    read_signal(frames);
    set_global(frames, kGlobalMoveResult, kFree);
    narrow_each_counted(
        frames, kMechanicsList, [](const Sprite& r) { return value(r, kSpeed) > 0; },
        [&](Sprite& r) { opening_step(frames, r); });
    // At rest away from home: the return countdown starts.
    narrow_each_counted(
        frames, kMechanicsList, [](const Sprite& r) { return value(r, kSpeed) == 0 && value(r, kFixedOpen) == 0; },
        [](Sprite& r) {
            if (value(r, kHomeX) != r.x || value(r, kHomeY) != r.y) {
                set_value(r, kSpeed, kCountdownStart);
            }
        });
    // Roadblocks without an id never return.
    narrow_each_counted(
        frames, kMechanicsList, [](const Sprite& r) { return value(r, kSpeed) < 0 && token_int(r, kTokenId) >= 1; },
        [&](Sprite& r) {
            set_global(frames, kGlobalMoveResult, kFree);
            return_step(frames, r);
        });
    narrow_each_counted(frames, kMechanicsList, every, [&](Sprite& r) { move_solid_blocks(frames, r); });
    narrow_each_counted(
        frames, kMechanicsList, [](const Sprite& r) { return value(r, kFixedOpen) >= 1; },
        [&](Sprite& r) { hold_open(frames, r); });
    if (!keeps_steady(frames)) {
        narrow_each_counted(frames, kMechanicsList, every, [](Sprite& r) { set_value(r, kSteady, 0); });
    }
}

void flag_foreign_solid_overlap(Frames& frames, FrameObject& mover) {
    const double owner = value(mover, kMechanicId);
    narrow(
        frames, kSolidBlockList, [owner](const FrameObject& block) { return value(block, kSolidBlockOwner) != owner; },
        [&] { set_global(frames, roadblocks_cpp::kGlobalStillOverlaps, 1); });
}
