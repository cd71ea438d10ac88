// The mountain creature fight's second attacker, once per tick: its wisps,
// the choice of its next attack, its facing, its following of the
// creature's body, the step of its state, the effects that keep to it, its
// defeat, the copy of part 10's health and its stumble. Also the following
// and slashing of state 0, and the slashes its orb charge throws.
#include <cmath>

#include "game/definitions/creators.h"
#include "game/definitions/values/object69.h"
#include "game/definitions/values/randoms.h"
#include "game/events/level/call_thunks.h"
#include "game/events/tower_mountain/second_attacker.h"
#include "game/events/vocabulary/hit_boxes.h"

namespace second_attacker_cpp {

// A wisp costs 8 of its emitter, a puff of drag smoke 3.
constexpr double kWispCost = 8;
constexpr double kSmokeCost = 3;
// Both strings end on an open "#MoveSpeed,": the emitter joins its random speed on as the value,
// so a new pair has to go in front of that key.
constexpr const char* kWisp =
    "Animation,Default2,AnimFrame,63,#Angle,150,#Resize,-15,Opacity,50,Width*,0.5,Height*,0.5,#MoveDir,-90,#MoveSpeed,";
constexpr const char* kDragSmoke = "Animation,Smoke 1,#MoveDir,-90,#MoveSpeed,";
// The anchor counts as dragged when it moved more than 2 pixels this tick.
constexpr double kDragDistance = 2;
// The anchor closes on the body by twice the tick's share of the gap.
constexpr double kFollowRate = 2;
// The hit box of state 0: 100 pixels square, 60 in front of the anchor and
// 50 up, hurting the player by 10.
constexpr double kSlashReach = 60;
constexpr double kSlashRise = 50;
constexpr double kSlashBoxSize = 100;
constexpr double kSlashDamage = 10;
// The warning markers sit 128 pixels above the picture.
constexpr double kMarkerAbove = 128;
constexpr int kMarkerFrame = 33;

struct Cue {
    double sound;
    double ratio;
    double volume_db;
};
// One row per slash. sound_count says how many of the two cues are played, so the zeroed second
// cue of the madslash rows is only filler. The parameters end on an open "#Angle,", which
// spawn_slash completes from the anchor's direction.
struct SlashSpawn {
    Cue sounds[2];
    int sound_count;
    double offset;  // times 32 × "e_silverdir" to the left
    const char* parameters;
};
constexpr SlashSpawn kSlashFirst{{{80, 0.5, -9}, {83, 0.8, -10}}, 2, 0,
    "#Type,-53,Animation,Default2,AnimFrame,39,Width*,0.9,Height*,0.6,#Opacity,200,#SubOpacity,1200,Filter,16621823,"
    "#Resize,200,Angle,-130,#Angle,"};
constexpr SlashSpawn kSlashSecond{{{80, 0.7, -9}, {83, 2.2, -10}}, 2, 1,
    "#Type,-54,Animation,Default2,AnimFrame,39,Width*,0.7,Height*,0.6,#Opacity,200,#SubOpacity,1200,Filter,16621823,"
    "#Resize,200,Angle,-140,#Angle,"};
constexpr SlashSpawn kMadslashFirst{{{80, 2.0, -10}, {0, 0, 0}}, 1, 0,
    "#Type,-53,Animation,Default2,AnimFrame,39,Width*,0.4,Height*,0.3,#Opacity,150,#SubOpacity,1200,Filter,16621823,"
    "#Resize,200,Angle,-130,#Angle,"};
constexpr SlashSpawn kMadslashSecond{{{80, 1.9, -12}, {0, 0, 0}}, 1, 1,
    "#Type,-54,Animation,Default2,AnimFrame,39,Width*,0.5,Height*,0.4,#Opacity,150,#SubOpacity,1200,Filter,16621823,"
    "#Resize,200,Angle,-140,#Angle,"};

double silver_dir(Frames& frames) { return working(frames).number(kCreatureSilverDir); }
// Strictly below: at kCreatureFrenzy itself this is already false, and with it the wisps, the
// turning to the player, the following of the body and the placing of the markers stop.
bool below_frenzy(Frames& frames) { return working(frames).number(kCreatureActive) < kCreatureFrenzy; }
// The key holds an x position, not a distance: the anchor's x as follow_creature_body stored it
// just before its last move. On a tick without following, the stored x stays as it was, so this
// measures from that older place.
double anchor_moved(Frames& frames) {
    return std::abs(attacker_anchor(frames).exact_x - working(frames).number(kCreatureSilverDistance));
}

// The place has to agree with the one update_attacker_effects gives the running slashes, or the
// slash would jump after it appears. With a scaled height of 100 it starts at 50 - 32 = 18 pixels
// above the anchor's y.
void spawn_slash(Frames& frames, const SlashSpawn& row) {
    const Sprite& anchor = attacker_anchor(frames);
    for (int i = 0; i < row.sound_count; ++i) {
        const Cue& cue = row.sounds[i];
        call_play_sound_all_n_silver(frames, cue.sound, cue.ratio, anchor.exact_x, cue.volume_db);
    }
    const double x = anchor.exact_x - row.offset * 32 * silver_dir(frames);
    const double y = anchor.exact_y - anchor.get_scaled_height() / 2 + 32;
    // A direction of 1 gives an "#Angle" of 900 and -1 gives -900, so the turn mirrors with the
    // facing.
    call_spawn_effects_all_n_silver(frames, kSpritesLayerName, x, y,
                                    concat_number(row.parameters, value(anchor, kDemoDirection) * 900));
}

void set_pictures(Frames& frames, const char* animation) {
    each_silver_picture(frames, [&](Sprite& p) { p.set_animation(animation); });
}

bool any_picture_on(Frames& frames, int frame) {
    return first_instance_where(frames, kSilverList, [&](const Sprite& p) { return p.get_frame() == frame; }) != nullptr;
}

// fn(effect, partner) for every effect of that type, its partner the
// instance of the other list at its own position, counting round that
// list (its default instance while it is empty).
template <typename Fn>
void each_effect_with_partner(Frames& frames, double type, int partners, Fn&& fn) {
    // The count moves on for each effect even when no partner comes back, so the nth effect keeps
    // to the nth partner.
    int k = 0;
    ObjectList& others = frames.list(partners);
    select_each_where(frames, kEffectsList, value_equals(kEffectsType, type), [&](Sprite& effect) {
        FrameObject* partner = nth_instance_round(others, k++);
        if (partner != nullptr) fn(effect, static_cast<Sprite&>(*partner));
    });
}

// Pictures in the flip or the slashdown are left out of the selection. emit_attacker_wisps takes
// the first selected picture as its source, so it has to run inside this narrowing.
void run_wisps(Frames& frames) {
    const auto wisping = [](const Sprite& p) { return !p.is_animation("Eye Flip") && !p.is_animation("Eye Slashdown"); };
    narrow(frames, kSilverList, wisping, [&] {
        if (!below_frenzy(frames) || attacker_state(frames) == kAttackerStumble) return;
        // The store fills a little each tick and a wisp is paid out of it, which sets the rate by
        // time and not by the number of ticks.
        working(frames).add(kCreatureSilverDrops, sixtieths());
        emit_attacker_wisps(frames);
    });
}

// While the lock key is not 0 the anchors keep the direction they had, so an attack can hold its
// side even if the player crosses over.
void face_player(Frames& frames) {
    if (working(frames).number(kCreatureSilverDirLock) != 0 || !below_frenzy(frames)) return;
    each_attacker_anchor(frames, [&](Sprite& a) { set_value(a, kDemoDirection, side_of_player(frames, a.exact_x)); });
}

// The state is read again before each test. A handler that moves to a state tested further down
// has that state run in the same tick; one tested further up waits for the next.
void run_attacker_state(Frames& frames) {
    if (attacker_state(frames) == kAttackerFollowing) run_attacker_slashing(frames);
    if (attacker_state(frames) == kAttackerFlip) run_attacker_flip(frames);
    if (attacker_state(frames) == kAttackerSlashdown) run_attacker_slashdown(frames);
    if (attacker_state(frames) == kAttackerOrb) run_attacker_orb(frames);
}

}  // namespace second_attacker_cpp

// Renews the wait before the next attack, 25 plus a random part. choose_attacker_attack only
// counts it down, so without this the count would stay at or below 0 and each further call there
// would choose again.
void start_attacker_attack(Frames& frames) {
    const Store w = working(frames);
    w.add(kCreatureSilverAdd, 1);
    w.set(kCreatureBehave, 0);
    w.set(kCreatureAdd, 0);
    w.set(kCreatureRandom2, -100);
    w.set(kCreatureSilverAttack, 25 + random(100));
}

void make_attacker_warning_marker(Frames& frames) {
    using namespace second_attacker_cpp;
    const Sprite& anchor = attacker_anchor(frames);
    // A starting place only, a full scaled height above the anchor; update_attacker_effects then
    // holds the marker above a picture.
    Sprite& marker = spawn_placed_mark(frames, anchor.exact_x, anchor.exact_y - anchor.get_scaled_height(), kMarkerFrame);
    set_value(marker, kEffectsVariable, 1);
}

void emit_attacker_wisps(Frames& frames) {
    using namespace second_attacker_cpp;
    const Store w = working(frames);
    // The store may go into debt: at 0.5 a wisp leaves -7.5, and no other comes until the ticks
    // have filled it back to 0. At most one wisp leaves per call.
    if (w.number(kCreatureSilverDrops) < 0) return;
    w.subtract(kCreatureSilverDrops, kWispCost);
    const int speed = 40 + random(41);
    const int up = random(12);
    const int across = random(17);
    // Needs a selected picture, as the result is used without a test for null.
    const Sprite& picture = static_cast<const Sprite&>(*frames.list(kSilverList).first_selected());
    call_spawn_effects_all_n_silver(frames, kSpritesLayerName, picture.exact_x - 8 + across, picture.exact_y - 72 - up,
                                    concat_number(kWisp, speed));
}

// The wait runs only while the creature is in its first phase, its body exists and the attacker's
// part is on screen. When one of these fails the count pauses where it is and is not started
// afresh.
void choose_attacker_attack(Frames& frames) {
    const Store w = working(frames);
    if (w.number(kCreatureActive) != kCreatureFirstPhase) return;
    if (first_instance_where(frames, kPartList, is_creature_body()) == nullptr) return;
    const auto on_screen = [](const Sprite& npc) {
        return value(npc, kNpcType) == kCreatureAttackerPart && value(npc, kNpcOnScreen) == 1;
    };
    if (first_instance_where(frames, kNpcList, on_screen) == nullptr) return;
    w.subtract(kCreatureSilverAttack, sixtieths());
    if (w.number(kCreatureSilverAttack) <= 0) w.set(kCreatureSilverBehave, 1 + random(3));
}

void update_attacker_effects(Frames& frames) {
    using namespace second_attacker_cpp;
    // From the frenzy on the markers are no longer moved and stay where they were last put; the
    // slashes below go on following.
    if (below_frenzy(frames)) {
        each_effect_with_partner(frames, kPlacedMarkEffect, kSilverList, [](Sprite& marker, const Sprite& picture) {
            set_value(marker, kEffectsX, picture.exact_x);
            set_value(marker, kEffectsY, picture.exact_y - kMarkerAbove);
            // The effect's keys keep the exact place while the sprite stands on whole pixels.
            marker.set_position(round_half_up(value(marker, kEffectsX)), round_half_up(value(marker, kEffectsY)));
        });
    }
    each_effect_with_partner(frames, kFlipSlashEffect, kDemoList,
                             [](Sprite& slash, const Sprite& a) { slash.set_position(a.exact_x, a.exact_y - 40); });
    each_effect_with_partner(frames, kFirstSlashEffect, kDemoList, [](Sprite& slash, const Sprite& a) {
        slash.set_position(a.exact_x, a.exact_y - a.get_scaled_height() / 2 + 32);
    });
    // The same shift as spawn_slash gives a row with offset 1: 32 pixels left when the key is 1,
    // 32 right when it is -1.
    const double offset = 32 * silver_dir(frames);
    each_effect_with_partner(frames, kSecondSlashEffect, kDemoList, [&](Sprite& slash, const Sprite& a) {
        slash.set_position(a.exact_x - offset, a.exact_y - a.get_scaled_height() / 2 + 32);
    });
}

// Leaves the global alone when there is no part 10, so the caller sets it to 0 first and 0 then
// stands for a missing part.
void read_part10_health(Frames& frames) {
    const Sprite* part = first_instance_where(
        frames, kNpcList, [](const Sprite& npc) { return value(npc, kNpcType) == kCreaturePart10Npc; });
    if (part != nullptr) set_global(frames, kGlobalScratch43, value(*part, kNpcHealth));
}

// The order matters. The attack is chosen before the state runs, and the body is followed before
// it too, because the slashing compares the anchor with the x stored by this tick's following. The
// effects are placed last of these, against the anchor's final place for the state.
void run_second_attacker(Frames& frames) {
    using namespace second_attacker_cpp;
    run_wisps(frames);
    if (attacker_state(frames) == kAttackerFollowing) choose_attacker_attack(frames);
    face_player(frames);
    narrow(frames, kPartList, is_creature_body(), [&] {
        if (below_frenzy(frames)) follow_creature_body(frames);
    });
    run_attacker_state(frames);
    update_attacker_effects(frames);
    if (attacker_state(frames) == kAttackerDefeat) {
        // Comes after the state and effects, so frame 17 replaces whatever picture they left.
        each_silver_picture(frames, [](Sprite& p) { p.force_frame(17); });
        run_attacker_defeat(frames);
    }
    set_global(frames, kGlobalScratch43, 0);
    read_part10_health(frames);
    select_where(frames, kNpcList, npc_of_attacker(), [&] { run_silver_stumble(frames); });
}

// ---------------------------------------------------------------------------
// Following and slashing.

void follow_creature_body(Frames& frames) {
    const Store w = working(frames);
    if (w.number(kCreatureSilverFollow) != 1) return;
    // Has to be stored before the anchors move: anchor_moved takes the difference from it, both in
    // the drag check below and in run_attacker_slashing.
    w.set(kCreatureSilverDistance, attacker_anchor(frames).exact_x);
    const ObjectList& bodies = frames.list(kPartList);
    int k = 0;
    each_attacker_anchor(frames, [&](Sprite& a) {
        const FrameObject& body = *paired_instance(bodies, k++);
        // The step shrinks with the gap, so the anchor eases in. At 1/60 second a gap of 90 pixels
        // moves it by 90 * 2 / 60 = 3, which counts as dragged; a gap of 30 moves it by 1, which
        // does not.
        a.set_x(a.exact_x + (body.exact_x - a.exact_x) * second_attacker_cpp::kFollowRate * frame_delta);
    });
    check_attacker_drag(frames);
}

void check_attacker_drag(Frames& frames) {
    using namespace second_attacker_cpp;
    const Store w = working(frames);
    // Following switches the drag on and nothing here switches it off, so in the other states
    // smoke depends on what the key then holds.
    if (attacker_state(frames) == kAttackerFollowing) w.set(kCreatureSilverDrag, 1);
    if (w.number(kCreatureSilverDrag) == 1 && anchor_moved(frames) > kDragDistance) {
        w.add(kCreatureSilverDrag2, sixtieths());
        emit_drag_smoke(frames);
    }
}

void emit_drag_smoke(Frames& frames) {
    using namespace second_attacker_cpp;
    const Store w = working(frames);
    // The same debt as with the wisps: a puff at 1 leaves -2, which has to be filled up before the
    // next.
    if (w.number(kCreatureSilverDrag2) < 0) return;
    w.subtract(kCreatureSilverDrag2, kSmokeCost);
    const int speed = 40 + random(61);
    const int down = random(5);
    const int across = random(17);
    const Sprite& anchor = attacker_anchor(frames);
    call_spawn_effects_all_object69(frames, kSpritesLayerName, anchor.exact_x - 8 + across, anchor.exact_y - 2 + down,
                                    concat_number(kDragSmoke, speed));
}

void run_attacker_slashing(Frames& frames) {
    using namespace second_attacker_cpp;
    // This and the next test split on the same distance, so exactly one applies: the standing
    // slash up to 2 pixels, the moving one above.
    if (anchor_moved(frames) <= kDragDistance) set_pictures(frames, "Eye Slash");
    if (anchor_moved(frames) > kDragDistance) pick_moving_slash(frames);
    const Sprite& anchor = attacker_anchor(frames);
    // Placed anew on each run of this state, so it goes with the anchor and its facing: at x 300
    // it is put at 360 facing right and at 240 facing left.
    Sprite& box = hit_player_at(frames, anchor.exact_x + kSlashReach * value(anchor, kDemoDirection),
                                anchor.exact_y - kSlashRise, kSlashDamage);
    set_width(box, kSlashBoxSize);
    set_height(box, kSlashBoxSize);
    // The test is handed to once() on each run, whether true or false, instead of standing in an
    // if around it. Frame 2 throws the first slash and frame 6 the second, each under its own
    // marker.
    if (once(frames, LevelMarker::kAttackerSlashFirst, any_picture_on(frames, 2))) spawn_slash_first(frames);
    if (once(frames, LevelMarker::kAttackerSlashSecond, any_picture_on(frames, 6))) spawn_slash_second(frames);
}

// The animation goes to the pictures as a group, so if anchors face both ways the left one, tested
// last, decides. A direction other than 1 or -1 changes nothing.
void pick_moving_slash(Frames& frames) {
    const auto facing = [&](double direction) {
        return first_instance_where(frames, kDemoList, [&](const Sprite& a) {
                   return value(a, kDemoDirection) == direction;
               }) != nullptr;
    };
    if (facing(1)) pick_moving_slash_right(frames);
    if (facing(-1)) pick_moving_slash_left(frames);
}

// "Eye SlashB" goes with a crawl toward the side faced and "Eye SlashF" with one away from it; the
// left version swaps the two to keep this rule. With a crawl of 0 the pictures keep the animation
// they have.
void pick_moving_slash_right(Frames& frames) {
    using namespace second_attacker_cpp;
    const double crawl = working(frames).number(kCreatureDir);
    if (crawl == 1) set_pictures(frames, "Eye SlashB");
    if (crawl == -1) set_pictures(frames, "Eye SlashF");
}

void pick_moving_slash_left(Frames& frames) {
    using namespace second_attacker_cpp;
    const double crawl = working(frames).number(kCreatureDir);
    if (crawl == 1) set_pictures(frames, "Eye SlashF");
    if (crawl == -1) set_pictures(frames, "Eye SlashB");
}

void spawn_slash_first(Frames& frames) { second_attacker_cpp::spawn_slash(frames, second_attacker_cpp::kSlashFirst); }
void spawn_slash_second(Frames& frames) { second_attacker_cpp::spawn_slash(frames, second_attacker_cpp::kSlashSecond); }
// The madslash pair goes through the same spawn with smaller slashes and a single cue each, and
// its "#Type" values are those of the ordinary pair.
void spawn_madslash_first(Frames& frames) { second_attacker_cpp::spawn_slash(frames, second_attacker_cpp::kMadslashFirst); }
void spawn_madslash_second(Frames& frames) {
    second_attacker_cpp::spawn_slash(frames, second_attacker_cpp::kMadslashSecond);
}
