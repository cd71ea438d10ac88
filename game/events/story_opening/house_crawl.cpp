// The crawl past the group in the house village (stage 10): the group
// talks in turns, the player crawls by in front of it, and a crawl step
// heard while the player is not covered gets the player caught and put back.
#include <algorithm>

#include "game/definitions/creators.h"
#include "game/definitions/values/demo.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/mother.h"
#include "game/definitions/values/object117.h"
#include "game/definitions/values/object236.h"
#include "game/definitions/values/object88.h"
#include "game/definitions/values/scroll.h"
#include "game/events/level/call_thunks.h"
#include "game/events/story_opening/story_opening.h"
#include "game/events/vocabulary/story_steps.h"

namespace house_crawl_cpp {

using namespace story_steps;

constexpr double kGroup = 26;
constexpr double kSeated = 27;

// The talk timer's marks, in sixtieths of a second.
constexpr double kLineStart = 5;
// A group line holds the timer from 5 up to 500, which is 495 sixtieths or 8.25 seconds, before
// run_crawl sets it back to 0 and the next line may start.
constexpr double kRestFrom = 500;
// From this mark on the timer means "caught". The rest check, the bubble pairing and the catch
// test in run_crawl all ask for a smaller value, so the talk stands still during the catch.
constexpr double kCaught = 700;
constexpr double kCaughtLine = 730;
constexpr double kCaughtLineShown = 735;
constexpr double kCaughtEnd = 860;
// Line k of the group is dialogue line 196 + 2k; the fifth leaves the
// player uncovered.
constexpr double kFirstGroupLine = 196;
constexpr double kUncoveringLine = 5;
constexpr double kLastLine = 5;
// An odd number, so it can't be one of the group's own lines, which run 196, 198, 200 and so on.
constexpr double kLaughLine = 195;

// Where the crawl is heard, where the group is passed.
constexpr double kHeardFrom = 3584;
// Lies below kApproachTo on purpose of the timer: a player caught in the heard stretch is still
// inside the stretch where update_crawl_approach advances the clock towards kCaughtLine.
constexpr double kHeardTo = 4576;
constexpr double kApproachTo = 4578;
constexpr double kCameraFollowFrom = 3424;
// The last 40 units of the heard stretch, 4536 to 4576, count as covered except during the fifth
// line.
constexpr double kCoveredFrom = 4536;
constexpr double kPastGroup = 4608;
constexpr double kCrawlMaxSpeed = 65;

// Put back before the group after being caught.
constexpr double kBackX = 5469;
constexpr double kBackY = 192;
constexpr double kBackCameraX = 5792;
// Two stages before the crawl, so the story has to lead up to stage 10 again.
constexpr double kBackStage = 8;

// The talk timer, the group's line count, and the cover and noise flags of
// this tick live in the reference object's scene values.
Sprite& ref(Frames& frames) { return reference_object(frames); }
double timer(Frames& frames) { return value(ref(frames), kReferenceSceneClock); }
void set_timer(Frames& frames, double t) { set_value(ref(frames), kReferenceSceneClock, t); }
void advance_timer(Frames& frames) { add_value(ref(frames), kReferenceSceneClock, sixtieths()); }
// kReferenceSceneTimer1 is used as a count here, not as a time: it goes up by one with each line
// started.
double lines(Frames& frames) { return value(ref(frames), kReferenceSceneTimer1); }
void set_covered(Frames& frames, bool covered) { set_value(ref(frames), kReferenceSceneTimer2, covered ? 1 : 0); }
bool covered(Frames& frames) { return value(ref(frames), kReferenceSceneTimer2) == 1.0; }
bool noise(Frames& frames) { return value(ref(frames), kReferenceSceneTimer3) == 1.0; }

bool crawling(Frames& frames) { return player_sprite(frames).is_animation("Crawl"); }

// Places the bubble from the middle of the play width, measured from the reference object. With a
// play width of 640, dx -172 gives reference x + 320 - 172 = x + 148.
Sprite& make_line(Frames& frames, double dx, double dy, double line) {
    const Sprite& reference = ref(frames);
    const float half_view = static_cast<float>(global(frames, kGlobalPlayWidth)) * 0.5f;
    Sprite& bubble = spawn_at(frames, create_object_88, reference.get_x() + static_cast<double>(half_view) + dx,
                              reference.get_y() + dy, kLayerHud);
    set_value(bubble, kTextLineId, line);
    return bubble;
}

// Called only in the heard stretch while the crawl animation runs. It caps the speed in both
// directions and, on frames 1 and 5, plays a step and raises the noise flag that run_crawl tests
// later in the same tick.
void update_crawl_noise(Frames& frames) {
    Sprite& player = player_controller(frames);
    set_value(player, kMotherSpeed, std::clamp(value(player, kMotherSpeed), -kCrawlMaxSpeed, kCrawlMaxSpeed));
    const int frame = player_sprite(frames).get_frame();
    // An animation frame can last several ticks, so each step has its own marker to keep one frame
    // from counting as many steps.
    if (once(frames, LevelMarker::kVillageCrawlStepOne, frame == 1)) {
        call_play_sound(frames, 49, 1.2, player.get_x(), -4);
        set_value(ref(frames), kReferenceSceneTimer3, 1);
    }
    if (once(frames, LevelMarker::kVillageCrawlStepFive, frame == 5)) {
        call_play_sound(frames, 49, 1.35, player.get_x(), -4);
        set_value(ref(frames), kReferenceSceneTimer3, 1);
    }
}

// Brings the actors back to their talking poses between two lines. Actors already in the pose are
// left alone, so their animation values aren't reset without need.
void reset_group_poses(Frames& frames) {
    // The count passes 5 only after the sixth line, so one round is 196, 198, 200, 202, 204, 206,
    // and then the count starts again from 0.
    if (lines(frames) > kLastLine) set_value(ref(frames), kReferenceSceneTimer1, 0);
    each_actor(frames, kGroup, [](Sprite& actor) {
        if (string(actor, kDemoStrAnimation) == "Group") return;
        set_string(actor, kDemoStrAnimation, "Group");
        set_value(actor, kDemoNextAnim, 0);
    });
    each_actor(frames, kSeated, [](Sprite& actor) {
        if (string(actor, kDemoStrAnimation) == "Sit Ache") return;
        set_string(actor, kDemoStrAnimation, "Sit Ache");
        set_value(actor, kDemoNextAnim, 0);
        set_value(actor, kDemoAnimStart, 3);
        set_value(actor, kDemoAnimEnd, 4);
        set_value(actor, kDemoShake, 0);
    });
}

// The bubbles follow their speakers: the k-th actor is paired with bubble
// k mod n, and the bubbles take the paired actors' x in turn.
void keep_bubbles_with_speakers(Frames& frames) {
    ObjectList& texts = frames.list(kTextList);
    ObjectList& actors = frames.list(kDemoList);
    SelectionScope scope(frames.selection_stack, actors);
    const int text_count = texts.instance_count();
    int k = 0;
    // k goes up for unlinked actors too, which keeps the pairing tied to the place in the full
    // list. With two bubbles, actors 0, 1, 2 are tested against instances 1, 2, 1, as instance
    // numbers start at 1.
    for (SelectionIterator it(actors); !it.done(); it.advance(), ++k) {
        const FrameObject* text = text_count > 0 ? texts.instance(k % text_count + 1) : texts.default_instance();
        // Only actors whose id is the speaker of their paired bubble stay selected; with no bubble
        // to compare, the actor is dropped.
        if (text == nullptr || value(*it.current(), kDemoId) != value(*text, kTextSpeaker)) it.unlink_current();
    }
    // Without a matching speaker the bubbles keep their place, and the lookups below are never
    // made on an empty selection.
    if (!actors.has_selection()) return;
    int i = 0;
    each_instance(frames, kTextList, [&](Sprite& bubble) { bubble.set_x(actors.get_nth_selected(i++)->get_x() - 150); });
    // The view offset is derived from the new x, so this pass has to follow the one that moves the
    // bubbles.
    each_instance(frames, kTextList, [&](Sprite& bubble) {
        set_value(bubble, kTextViewX, bubble.get_x() - ref(frames).get_x());
    });
}

// Runs while the player is short of kApproachTo. It holds the camera, steers it, advances the talk
// timer and starts the next line; during a catch it is also what carries the timer from kCaught to
// kCaughtEnd.
void update_crawl_approach(Frames& frames) {
    if (value(ref(frames), kReferenceCameraHeld) == 0.0) set_value(ref(frames), kReferenceCameraHeld, 1);
    const Sprite* group =
        first_instance_where(frames, kDemoList, [](const Sprite& a) { return value(a, kDemoId) == kGroup; });
    if (player_pixel_x(frames) >= kCameraFollowFrom && group != nullptr) {
        Sprite& cam = camera(frames);
        const float middle = static_cast<float>(player_sprite(frames).get_x() + group->get_x()) * 0.5f;
        // Moves the camera by a share of the remaining distance to the midpoint of player and
        // group. At a tick of 1/60 second the share is 1/6, so a gap of 60 shrinks by 10. The
        // result is rounded to a whole position.
        cam.set_x(round_half_up(cam.get_x() + (static_cast<double>(middle) - cam.get_x()) * frame_delta * 10));
        // Both scroll values are set to the position just computed, so they don't disagree with
        // the camera.
        set_value(cam, kScrollGoX, cam.get_x());
        set_value(cam, kScrollX, cam.get_x());
    }
    advance_timer(frames);
    // The window opens on the first tick that moves the timer off 0, and setting it to kLineStart
    // closes it at once, so one line is started per round of the timer. A tick of zero length
    // starts nothing.
    if (timer(frames) > 0 && timer(frames) < kLineStart) {
        set_timer(frames, kLineStart);
        // The count is read before it is raised: the first line uses 0 and gives 196, the fifth
        // uses 4 and gives 204.
        make_line(frames, -172, 330, lines(frames) * 2 + kFirstGroupLine);
        add_value(ref(frames), kReferenceSceneTimer1, 1);
    }
}

// Called on every tick while the laugh bubble exists. The pose tests make the change happen once,
// and the sound is played only on a tick in which a group actor really changed.
void play_group_laugh(Frames& frames) {
    const Sprite* first = nullptr;
    each_actor(frames, kGroup, [&](Sprite& actor) {
        if (string(actor, kDemoStrAnimation) == "Group Laugh") return;
        set_string(actor, kDemoStrAnimation, "Group Laugh");
        set_value(actor, kDemoNextAnim, 0);
        if (first == nullptr) first = &actor;
    });
    if (first != nullptr) call_play_sound_all_object88_demo(frames, 50, 1, first->get_x(), 4);
    each_actor(frames, kSeated, [](Sprite& actor) {
        if (string(actor, kDemoStrAnimation) == "Sit Shake") return;
        set_string(actor, kDemoStrAnimation, "Sit Shake");
        set_value(actor, kDemoShake, 2);
        set_value(actor, kDemoNextAnim, 0);
        set_value(actor, kDemoAnimStart, 0);
    });
}

// Unlike the other pose changes this one doesn't test the current animation, since get_caught runs
// it once per catch.
void start_crawl_caught(Frames& frames) {
    for (double x : {4194.0, 3680.0}) {
        spawn_placed_mark(frames, x, 412, 25);
    }
    each_actor(frames, kGroup, [](Sprite& actor) {
        set_string(actor, kDemoStrAnimation, "Group");
        set_value(actor, kDemoNextAnim, 0);
    });
    each_actor(frames, kSeated, [](Sprite& actor) {
        set_string(actor, kDemoStrAnimation, "Sitting");
        set_value(actor, kDemoNextAnim, 0);
        set_value(actor, kDemoForceFrame2, 1);
    });
}

void retire_group_actors(Frames& frames) {
    each_instance(frames, kDemoList, [](Sprite& actor) {
        // The threshold takes in both kGroup (26) and kSeated (27), along with any higher id. The
        // actors are flagged for destruction here, not destroyed directly.
        if (value(actor, kDemoId) >= kGroup) set_value(actor, kDemoDestroy, 1);
    });
}

// Runs each tick from kCaughtLine on. The first pass shows the line and jumps the timer to 735;
// the following ones wait until 860, about two seconds; the last puts player, camera and story
// stage back.
void finish_crawl_caught(Frames& frames) {
    if (timer(frames) < kCaughtLineShown) {
        call_play_sound(frames, 51, 1, 0, 4);
        // Moving the timer to the mark ends the condition above, so the sound and the line aren't
        // repeated on the next tick.
        set_timer(frames, kCaughtLineShown);
        make_line(frames, -82, 300, 4020);
    }
    if (timer(frames) < kCaughtEnd) return;
    Sprite& reference = ref(frames);
    set_value(reference, kReferenceSceneClock, 0);
    set_value(reference, kReferenceSceneTimer1, 0);
    set_value(reference, kReferenceSceneTimer2, 0);
    Sprite& overlay = spawn_at(frames, create_Effects, 0, 0, kLayerHud);
    overlay.force_frame(23);
    overlay.set_width(static_cast<float>(global(frames, kGlobalViewWidth)));
    overlay.set_height(static_cast<float>(global(frames, kGlobalViewHeight)));
    set_value(overlay, kEffectsType, kEffectViewOverlay);
    set_value(overlay, kEffectsOpacity, 110);
    set_value(overlay, kEffectsSubOpacity, 250);
    call_routine(frames, kResetPlayerState);
    Sprite& player = player_controller(frames);
    // The controller's stored coordinates and its actual position are both written, so that
    // neither still holds the place where the player was caught.
    set_value(player, kMotherX, kBackX);
    set_value(player, kMotherY, kBackY);
    player.set_position(kBackX, kBackY);
    set_value(player, kMotherMoveState, 0);
    Sprite& cam = camera(frames);
    cam.set_x(kBackCameraX);
    set_value(cam, kScrollX, kBackCameraX);
    set_value(cam, kScrollGoX, kBackCameraX);
    progress(frames).set(kVillage17, kBackStage);
    set_value(reference, kReferenceCameraHeld, 0);
    retire_group_actors(frames);
}

// Starts the catch by setting the timer to kCaught, which also keeps run_crawl from calling it
// again while the catch plays. The noise flag is cleared so that the step just heard isn't left
// over for the next attempt.
void get_caught(Frames& frames) {
    Sprite& reference = ref(frames);
    set_value(reference, kReferenceSceneTimer3, 0);
    set_timer(frames, kCaught);
    close_all_bubbles(frames);
    take_control(frames);
    call_play_sound(frames, 15, 1.5, 0, 0);
    set_value(camera(frames), kScrollShake, 30);
    set_value(player_controller(frames), kMotherCutscene, 1);
    player_sprite(frames).stop_animation();
    start_crawl_caught(frames);
}

// One tick of the crawl. Cover is worked out after the timer and bubbles have moved on, and the
// catch test comes after that, so it judges the step by the line that is up now.
void run_crawl(Frames& frames) {
    each_instance(frames, kSkySpriteList, [](Sprite& s) {
        if (value(s, kObject236Role) == 1) s.force_frame(3);
    });
    Sprite& robin = player_sprite(frames);
    // The general crawl speed comes first; the heard stretch then lowers it to 7, which is why
    // this order matters.
    if (crawling(frames)) robin.set_animation_speed(15);
    if (player_pixel_x(frames) >= kHeardFrom && player_pixel_x(frames) < kHeardTo && crawling(frames)) {
        robin.set_animation_speed(7);
        update_crawl_noise(frames);
    }
    if (timer(frames) < kCaught) keep_bubbles_with_speakers(frames);
    if (player_pixel_x(frames) >= kPastGroup) {
        // Past the group no new line can start, since update_crawl_approach isn't called there. A
        // line already running is timed to its end, and a timer below kLineStart is held at 0.
        if (timer(frames) < kLineStart) {
            set_timer(frames, 0);
        } else {
            advance_timer(frames);
        }
        if (value(ref(frames), kReferenceCameraHeld) == 1.0) set_value(ref(frames), kReferenceCameraHeld, 0);
    }
    if (timer(frames) > kRestFrom && timer(frames) < kCaught) {
        set_timer(frames, 0);
        reset_group_poses(frames);
    }
    if (player_pixel_x(frames) < kApproachTo) update_crawl_approach(frames);
    // update_crawl_approach has just set the hold for every position below kApproachTo. Taking it
    // back here, after that call, leaves the hold in force only from kHeardFrom onwards.
    if (player_pixel_x(frames) < kHeardFrom && value(ref(frames), kReferenceCameraHeld) == 1.0) {
        set_value(ref(frames), kReferenceCameraHeld, 0);
    }
    // Cover is rebuilt from scratch each tick and the last matching rule wins. The fifth line
    // comes last, so it uncovers the player even during a laugh or beyond kCoveredFrom.
    set_covered(frames, false);
    set_global(frames, kGlobalCounter, 0);
    if (first_instance_where(frames, kTextList, [](const Sprite& t) { return value(t, kTextLineId) == kLaughLine; })) {
        set_covered(frames, true);
        play_group_laugh(frames);
    }
    if (first_instance_where(frames, kTextList, [](const Sprite& t) { return value(t, kTextId) > 0; })) {
        set_global(frames, kGlobalCounter, 1);
    }
    // The counter is still 0 when no bubble has a text id above 0, and then the player counts as
    // covered.
    if (global(frames, kGlobalCounter) == 0.0) set_covered(frames, true);
    if (player_pixel_x(frames) >= kCoveredFrom) set_covered(frames, true);
    if (lines(frames) == kUncoveringLine) set_covered(frames, false);
    if (timer(frames) < kCaught && !covered(frames) && noise(frames)) get_caught(frames);
    if (timer(frames) >= kCaughtLine) finish_crawl_caught(frames);
}

}  // namespace house_crawl_cpp

void run_house_crawl_scene(Frames& frames) { house_crawl_cpp::run_crawl(frames); }
