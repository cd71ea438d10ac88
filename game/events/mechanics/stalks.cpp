// Stalks: swaying chains of seven segments rooted at an anchor, which a
// fight places and straightens stalk by stalk through "lerp_stalk" + its
// number. Straightened fully (exactly 1) a stalk lets go: its segments burst
// with sound, debris and smoke, then spin and trail smoke for as long as
// they exist.
#include "game/definitions/creators.h"
#include "game/definitions/values/object162.h"
#include "game/events/mechanics/children.h"

namespace stalks_cpp {

// StalkState is both a state and a clock. Of the pieces run_mechanics_spark makes, the top one
// starts at 1, and sway_and_straighten releases only pieces in that state. Release sets 2, and
// from there the value counts up in sixtieths of a second.
constexpr double kAttached = 1;
constexpr double kReleased = 2;
// A released segment whose clock is below 20 still has its burst to come. The value must stay
// above kReleased by more than one tick adds, or the burst would be passed over.
constexpr double kBurst = 20;      // the release clock right after the burst
constexpr double kSmokeEnds = 60;  // the release clock stops here, and the smoke with it

constexpr int kChainLength = 7;
constexpr double kSegmentLength = 64;
constexpr double kStraight = -90;      // degrees: straight up
constexpr double kSwayReach = 10;      // degrees
constexpr double kSwayPerPlace = 45;   // degrees of phase between neighbouring segments
constexpr double kSwaySpeed = 80;      // degrees per second
constexpr double kSpinSpeed = 60;      // degrees per second
constexpr int kReleasedFrame = 6;
constexpr int kDebrisPieces = 8;
constexpr double kSmokeEvery = 0.2;    // seconds
constexpr double kTrailEvery = 8;      // sixtieths of a second

constexpr double kPieceRise = 32;  // the chain's pieces start this far above the root
constexpr int kTopFrame = 5;
constexpr int kRootFrame = 4;
constexpr float kRootAngle = -90;
constexpr const char* kSparkBurst = "AnimFrame,7,Width*,0.6,Height*,0.6,#Resize,1200,#SubOpacity,500";
constexpr const char* kSparkFlash = "AnimFrame,12,#Life,1,#Death,5";

Sprite& add_stalk_piece(Frames& frames, double x, double y, int layer, double kind, double k) {
    Sprite& piece = spawn_at(frames, create_object_162, x, y, layer);
    piece.set_animation("Stalk");
    set_value(piece, kObject162Kind, kind);
    set_value(piece, kObject162StalkNumber, k);
    piece.move_behind(player_sprite(frames));
    return piece;
}

// The working keys of stalk k: its straightening and its chain cursor.
std::string stalk_key(const char* prefix, double k) { return prefix + number_to_string(k); }

// Sets the angles of stalk k's pieces from its lerp key, where 0 is the resting pose and 1 is
// straight up; a missing key is created at 0. It must run before lay_out_chain, which builds the
// chain from these angles.
void sway_and_straighten(Frames& frames, double k) {
    Hashtable& working = frames.working();
    const std::string lerp_key = stalk_key("lerp_stalk", k);
    if (!working.has_key(lerp_key)) {
        working.insert_double(lerp_key, 0);
    }
    narrow_each(frames, kObject162List, value_equals(kObject162StalkNumber, k), [&](Sprite& s) {
        const double lerp = working.get_number(lerp_key);
        const double rest = value(s, kObject162StalkRestAngle);
        // A segment lags the one below it by 45 degrees, so the sway travels up the chain; place 2
        // is 90 degrees behind the base.
        const double sway = value(s, kObject162StalkSway) - value(s, kObject162StalkPlace) * kSwayPerPlace;
        // With a rest angle of 0 and a lerp of 0.5 the middle angle is 0 - 90 * 0.5 = -45, and at
        // 1 it is -90. The sway of up to 10 degrees is added on top, even when fully straightened.
        s.set_angle(static_cast<float>(rest - (rest - kStraight) * lerp + sin_degrees(sway) * kSwayReach));
        add_value(s, kObject162StalkSway, kSwaySpeed * frame_delta);
        if (value(s, kObject162StalkSway) >= 360) {
            add_value(s, kObject162StalkSway, -360);
        }
        // The comparison is exact, so a lerp of 0.999 does not release. The state leaves kAttached
        // here, which makes the release happen once.
        if (value(s, kObject162StalkState) == kAttached && working.get_number(lerp_key) == 1) {
            s.force_frame(kReleasedFrame);
            set_value(s, kObject162StalkState, kReleased);
        }
    });
}

// Each segment hangs where the one below it ends; the cursor starts at the
// base segment's anchor. A gap in the chain stops the layout there.
void lay_out_chain(Frames& frames, double k) {
    // kGlobalCounter is the place to look for, so the caller must set it to 0 before each stalk.
    Hashtable& working = frames.working();
    const std::string x_key = stalk_key("x_stalk", k);
    const std::string y_key = stalk_key("y_stalk", k);
    // Dropping last tick's cursor makes the first segment found seed it again from its own anchor.
    working.remove(x_key);
    working.remove(y_key);
    ObjectList& segments = mechanics_list(frames);
    for (int round = 0; round < kChainLength; ++round) {
        const double place = global(frames, kGlobalCounter);
        const auto in_place = [&](const FrameObject& s) {
            return value(s, kObject162StalkNumber) == k && value(s, kObject162StalkPlace) == place;
        };
        narrow(frames, kObject162List, in_place, [&] {
            const Sprite& first = *static_cast<Sprite*>(segments.first_selected());
            if (!working.has_key(x_key)) {
                working.insert_double(x_key, value(first, kObject162StalkAnchorX));
                working.insert_double(y_key, value(first, kObject162StalkAnchorY));
            }
            each_selected(segments, [&](Sprite& s) { s.set_position(working.get_number(x_key), working.get_number(y_key)); });
            // Read after the move, so the end point belongs to the new position. From (100, 500)
            // at -90 degrees the next segment goes to (100, 436).
            const double a = first.get_angle();
            working.set_double(x_key, first.x + cos_degrees(a) * kSegmentLength);
            working.set_double(y_key, first.y + sin_degrees(a) * kSegmentLength);
            // Raised only when a segment was found. At a gap the remaining rounds look for the
            // same place again and find nothing, which is what stops the layout.
            add_global(frames, kGlobalCounter, 1);
        });
    }
}

void burst(Frames& frames, const Sprite& s) {
    call_play_sound_all_object162(frames, 116, 1.35, 0, -3);
    call_play_sound_all_object162(frames, 30, 1.35, 0, 0);
    call_spawn_effects_all_object162(frames, kBackLayerName, s.x, s.y, "AnimFrame,7,#Resize,1200,#Opacity,500,#SubOpacity,500");
    call_spawn_effects_all_object162(frames, kBackLayerName, s.x, s.y, "AnimFrame,12,#Opacity,200,#SubOpacity,900");
    for (int i = 0; i < kDebrisPieces; ++i) {
        const int gravity = -random(800) - 500;
        const int direction = random(1400) - 700;
        call_spawn_effects_all_object162(frames, kSpritesLayerName, s.x, s.y,
                                         "AnimFrame,8,#MoveDir," + int_to_string(direction) + ",#Gravity," +
                                             int_to_string(gravity) +
                                             ",Width*,0.5,Height*,0.5,#MoveSpeed,-1500,#Angle,800,#Resize,-150");
    }
}

// update_stalks raises StalkTrail in sixtieths of a second. At zero or above a puff is spawned and
// costs 8, so there are about 7.5 a second and at most one per call.
void trail_smoke(Frames& frames, Sprite& s) {
    if (value(s, kObject162StalkTrail) < 0) {
        return;
    }
    const int speed = random(200) + 600;
    const int direction = 20 - random(220);
    call_spawn_effects_all_object162(
        frames, kBackLayerName, s.x, s.y,
        "Animation,Default3,AnimFrame,25,Width*,4,Height*,4,Opacity,0,#Opacity,0,#SubOpacity,-300,#Angle,400,"
        "#Resize,-150,#MoveDir," +
            int_to_string(direction) + ",#MoveSpeed," + int_to_string(speed));
    add_value(s, kObject162StalkTrail, -kTrailEvery);
}

// On the released segments: the burst on their first tick, smoke every
// 0.2 s for about two thirds of a second, and the trail for good.
void update_released(Frames& frames) {
    ObjectList& released = mechanics_list(frames);
    each_selected(released, [](FrameObject& s) {
        if (value(s, kObject162StalkSpin) >= 360) add_value(s, kObject162StalkSpin, -360);
    });
    // Segments at 60 or more drop out here, so their clock stands still and they get no more of
    // this smoke.
    narrow(frames, kObject162List, [](const FrameObject& s) { return value(s, kObject162StalkState) < kSmokeEnds; },
           [&] {
               each_selected(released, [](FrameObject& s) { add_value(s, kObject162StalkState, sixtieths()); });
               each_selected(released, [&](Sprite& s) {
                   // True on the first tick after release, when the clock is just above 2. Setting
                   // it to 20 keeps the segment from bursting again.
                   if (value(s, kObject162StalkState) < kBurst) {
                       set_value(s, kObject162StalkState, kBurst);
                       burst(frames, s);
                   }
               });
               // One timer serves the released segments together, so their puffs come at the same
               // moment.
               if (every(frames, LevelTimer::kStalkSmoke, kSmokeEvery)) {
                   each_selected(released, [&](const Sprite& s) {
                       call_spawn_effects_all_object162(
                           frames, kBackLayerName, s.x, s.y,
                           "AnimFrame,7,Width*,0.6,Height*,0.6,#Resize,1200,#SubOpacity,250,#Opacity,100,Opacity,50");
                   });
               }
           });
    each_selected(released, [&](Sprite& s) { trail_smoke(frames, s); });
}

}  // namespace stalks_cpp

// Lays out stalks 1 to kStalks, then handles the released segments. That part has to come second,
// because the spin angle replaces the sway angle a segment was just given. lay_out_chain has used
// the sway angle by then, so the spin does not bend the chain.
void update_stalks(Frames& frames) {
    using namespace stalks_cpp;
    set_global(frames, kGlobalScratch3, 0);
    const Store stores = working(frames);
    if (stores.has(kStalks)) {
        const int stalks = double_to_int(stores.number(kStalks));
        for (int i = 0; i < stalks; ++i) {
            add_global(frames, kGlobalScratch3, 1);
            set_global(frames, kGlobalCounter, 0);
            const double k = global(frames, kGlobalScratch3);
            sway_and_straighten(frames, k);
            lay_out_chain(frames, k);
        }
    }
    narrow(frames, kObject162List, [](const FrameObject& s) { return value(s, kObject162StalkState) >= kReleased; },
           [&] {
               each_selected(mechanics_list(frames), [](Sprite& s) {
                   add_value(s, kObject162StalkTrail, sixtieths());
                   add_value(s, kObject162StalkSpin, kSpinSpeed * frame_delta);
                   s.set_angle(static_cast<float>(value(s, kObject162StalkSpin)));
               });
               update_released(frames);
           });
}

// Builds stalk k at (x, y) from seven segments and one root. The segments start in a heap, and
// lay_out_chain spreads them out once the kStalks count reaches k.
void run_mechanics_spark(Frames& frames) {
    using namespace stalks_cpp;
    if (!mechanics_routine_gates_open(frames)) {
        return;
    }
    // Copied into locals before the calls at the end, which pass parameters of their own.
    const RoutineParameters& p = frames.params;
    const double k = p.number(1);
    const double x = p.number(2);
    const double y = p.number(3);
    set_global(frames, kGlobalCounter, 0);
    for (int place = 0; place < kChainLength; ++place) {
        Sprite& piece = add_stalk_piece(frames, x, y - kPieceRise, kLayerSprites, kKindStalk, k);
        const double count = global(frames, kGlobalCounter);
        set_value(piece, kObject162StalkAnchorX, x);
        set_value(piece, kObject162StalkAnchorY, y);
        set_value(piece, kObject162StalkPlace, count);
        set_value(piece, kObject162StalkRestAngle, place % 2 == 0 ? kStalkRestEven : kStalkRestOdd);
        // Places 0 to 5 show frames 1, 2, 3, 1, 2, 3. Place 6 is the top, and its branch also
        // makes the root, so a stalk gets one root.
        if (place < kChainLength - 1) {
            piece.force_frame(place % 3 + 1);
        } else {
            piece.force_frame(kTopFrame);
            set_value(piece, kObject162StalkState, kAttached);
            Sprite& root = add_stalk_piece(frames, x, y, kLayerBack, kKindStalkRoot, k);
            root.force_frame(kRootFrame);
            root.set_angle(kRootAngle);
        }
        add_global(frames, kGlobalCounter, 1);
    }
    NestedCallGuard kept(frames.params, kMechanicsSpark.width);
    call_spawn_effects_all_object162(frames, kBackLayerName, x, y, kSparkBurst);
    call_spawn_effects_all_object162(frames, kBackLayerName, x, y, kSparkFlash);
}
