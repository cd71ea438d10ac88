// One tag-team fighter's controller: whether it waits, wanders, starts one
// of its moves, leaves the ring or comes back, the turn-taking and the
// joint attacks that the shared health arms; then the handler of its state
// and the upkeep of its animations, hit boxes and sounds.
#include "game/definitions/values/mother.h"
#include "game/events/epilogue/tagteam.h"

namespace tagteam_fighter_cpp {

using namespace tagteam;

// Below these shares of the health above the beaten mark the fighters make
// joint attacks, and then fight at once.
constexpr double kTogetherShare = 0.6;
constexpr double kBothShare = 0.2;
// The tag-out counter runs on below zero as a pause before the swap, which comes when it gets down
// to this value. The pause starts between -1 and -80, so 20 to 99 units of it are left to run.
constexpr double kTagOutAt = -100;
constexpr double kCloseRange = 140;
constexpr double kCloseHeight = 48;
constexpr double kKnockedOver = kStateStagger;

// The moves the choice picks, ten draws out of sixty each.
constexpr double kMoveChoice[] = {kCornerDive,  kCornerLeapSlam, kCornerShockwave,
                                  kCornerThrow, kCornerSwordRun, kCornerChargedShot};

// The draw in kGlobalScratch3 divided by ten is the row of the table: 37 gives row 3, the throw. A
// draw outside 0 to 59 leaves the state as it was.
void pick_fighter_move(const Fighter& f) {
    const int draw = double_to_int(global(f.frames, kGlobalScratch3));
    if (draw >= 0 && draw < 60) f.set_state(kMoveChoice[draw / 10]);
}

void randomize_fighter_facing(const Fighter& f) {
    f.each_demo([](Sprite& d) { set_value(d, kDemoDirection, random(2) * 2 - 1); });
    f.bodies_take_facing();
}

// A negative clock is the time left for the present choice, counted up by run_fighter_idle_solo.
// At zero a new choice is made for 10 to 39 units: draw 0 stands and 1 walks, both with a new
// random facing, while 2 and 3 walk on with the old one.
void wander_fighter_body(const Fighter& f) {
    if (f.clock() >= 0 && !showing(f.corner, "Land")) {
        set_global(f.frames, kGlobalCounter, random(4));
        f.set_clock(-(10 + random(30)));
        const double draw = global(f.frames, kGlobalCounter);
        f.set_body_values(kNpcMoving, draw >= 1 ? 1 : 0);
        if (draw <= 1) randomize_fighter_facing(f);
    }
    f.each_body([](Sprite& b) {
        if (value(b, kNpcColliding) == 0) return;
        // The sign of the collision value is reversed to turn the body away from what it touched.
        set_value(b, kNpcDirection, -value(b, kNpcColliding));
        set_value(b, kNpcSpeed, 0);
    });
    if (value(f.body(), kNpcColliding) != 0) f.demos_take_facing();
    if (value(f.body(), kNpcMoving) == 1) {
        f.demos_take_facing();
        f.set_body_values(kNpcDecelerate, 5000);
    }
}

void run_fighter_idle_solo(const Fighter& f) {
    Sprite& c = f.corner;
    if (value(c, kCornerIdleWait) > 0) {
        add_value(c, kCornerIdleWait, -sixtieths());
        // An overshoot, say 0.4 less 1, must end on exactly 0, because that value starts the move
        // below.
        if (value(c, kCornerIdleWait) < 0) set_value(c, kCornerIdleWait, 0);
    }
    if (value(c, kCornerIdleWait) > 0) {
        add_value(c, kCornerClock, sixtieths());
        wander_fighter_body(f);
    }
    if (value(c, kCornerIdleWait) == 0) {
        f.end_move();
        // With -1 neither test above passes again, so one expired wait starts one move.
        set_value(c, kCornerIdleWait, -1);
        set_global(f.frames, kGlobalScratch3, random(60));
        pick_fighter_move(f);
    }
}

void follow_up_stunned_player(const Fighter& f) {
    if (value(player_controller(f.frames), kMotherMove1) != kKnockedOver) return;
    set_global(f.frames, kGlobalScratch3, 1);
    f.face_player();
    f.set_state(kCornerSwordRun);
}

// Later choices override earlier ones: the random draw, the swing at a close player, the run at a
// stunned one, and last the joint attack, which puts the fighter back to idle.
void start_tag_move(const Fighter& f) {
    Store w = working(f.frames);
    set_global(f.frames, kGlobalScratch3, random(60));
    pick_fighter_move(f);
    if (w.number(kCornerTogether2) == kTogetherArmed) w.subtract(kCornerTogether, 1);
    if (w.number(kCornerTagOut) > 0) {
        w.subtract(kCornerTagOut, 1);
        // Above zero the counter is the number of moves left in this turn. On reaching zero it
        // becomes -1 to -80, and update_tagteam_fighter then counts it down by time.
        if (w.number(kCornerTagOut) == 0) w.subtract(kCornerTagOut, 1 + random(80));
    }
    const double px = player_x(f.frames);
    narrow(f.frames, kDemoList, [px](const FrameObject& d) { return std::abs(d.exact_x - px) <= kCloseRange; }, [&] {
        // Y grows downwards, so a player more than 48 px above the anchor is left out: with the
        // fighter at 600 the limit is 552.
        if (player_y(f.frames) >= f.demo().exact_y - kCloseHeight) {
            f.face_player();
            f.set_state(kCornerSwordRun);
            // Step 12 of run_move_sword_run is the swing itself. Its earlier steps, which turn the
            // fighter and run up to the player, are skipped, hence the face_player here.
            f.set_clock(12);
        }
    });
    follow_up_stunned_player(f);
    if (w.number(kCornerTogether2) == kTogetherArmed && w.number(kCornerTogether) <= 0) {
        f.set_state(kCornerIdle);
        w.set(kCornerTogether2, kTogetherRequested);
    }
}

// While turns are taken there is no rest between moves: a positive wait is cut to zero. A negative
// wait starts nothing.
void run_fighter_idle_tag(const Fighter& f) {
    if (value(f.corner, kCornerIdleWait) > 0) set_value(f.corner, kCornerIdleWait, 0);
    if (value(f.corner, kCornerIdleWait) != 0) return;
    f.end_move();
    start_tag_move(f);
}

void advance_tag_out(Frames& frames) {
    Store w = working(frames);
    if (w.number(kCornerTagOut) > kTagOutAt) return;
    // The next turn lasts 2 to 8 moves.
    w.set(kCornerTagOut, 2 + random(7));
    w.add(kCornerBehave2, 1);
    if (w.number(kCornerBehave2) == 3) w.set(kCornerBehave2, 1);
}

using Handler = void (*)(const Fighter&);
struct StateHandler {
    double state;
    Handler run;
};
constexpr StateHandler kHandlers[] = {
    {kCornerDive, run_move_dive},           {kCornerLeapSlam, run_move_leap_slam}, {kCornerShockwave, run_move_shockwave},
    {kCornerThrow, run_move_throw},         {kCornerJointAttack, run_move_together},  {kCornerSwordRun, run_move_sword_run},
    {kCornerChargedShot, run_move_charged_shot}, {kCornerTaggedOut, run_tag_out},  {kCornerTaggingIn, run_tag_in},
};

// kCornerBehave2 is the id of the fighter whose turn it is, or 0 when both fight at once. It is
// read once for the tests at the top, so a swap made further down reaches them in the next call.
void update_tagteam_fighter(const Fighter& f) {
    Store w = working(f.frames);
    Sprite& c = f.corner;
    const bool running = w.number(kCornerBehave) == kFightRunning;
    const double in_ring = w.number(kCornerBehave2);
    const double id = f.id();
    // A fighter leaves from idle, so a move under way is finished first.
    if (running && in_ring >= 1 && f.state() == kCornerIdle && id != in_ring) {
        set_value(c, kCornerIdleWait, 0);
        f.set_state(kCornerTaggedOut);
    }
    if (running && in_ring >= 1 && f.state() == kCornerTaggedOut && id == in_ring) {
        f.end_move();
        set_value(c, kCornerIdleWait, 0);
        f.set_state(kCornerTaggingIn);
    }
    if (running && in_ring == 0 && f.state() == kCornerTaggedOut) {
        f.end_move();
        set_value(c, kCornerIdleWait, 0);
        f.set_state(kCornerTaggingIn);
    }
    if (running && in_ring >= 1 && f.state() == kCornerIdle && id == in_ring) run_fighter_idle_tag(f);
    if (running && in_ring == 0 && f.state() == kCornerIdle) run_fighter_idle_solo(f);
    if (running && f.state() <= kCornerIdle && value(f.body(), kNpcMoving) == 0) {
        f.face_player();
        f.bodies_take_facing();
    }
    if (w.number(kCornerBehave2) >= 1 && w.number(kCornerTagOut) < 0) {
        // The counter is shared, so each fighter updated in a tick takes its own share off it.
        w.subtract(kCornerTagOut, sixtieths());
        advance_tag_out(f.frames);
    }
    const Sprite& body = f.body();
    // With a maximum of 1100 and a beaten mark of 100, spare is 1000: joint attacks are armed at
    // 700 and turns end at 300.
    const double spare = value(body, kNpcMaxHealth) - kBeatenHealth;
    if (value(body, kNpcHealth) <= spare * kTogetherShare + kBeatenHealth && w.number(kCornerBehave2) >= 1 &&
        w.number(kCornerTogether2) == 0) {
        // A count of 0 makes the next move started in start_tag_move turn into a request for the
        // joint attack.
        w.set(kCornerTogether, 0);
        w.set(kCornerTogether2, kTogetherArmed);
    }
    if (value(body, kNpcHealth) <= spare * kBothShare + kBeatenHealth && w.number(kCornerBehave2) >= 1) {
        w.set(kCornerBehave2, 0);
        w.set(kCornerTogether2, 0);
    }
    if (w.number(kCornerBehave2) == 0) w.set(kCornerTogether2, 0);
    // The state is read again for each row, so a handler that switches to a state further down the
    // table has that one run in the same tick.
    for (const StateHandler& h : kHandlers) {
        if (h.state == kCornerDive && f.state() == kCornerDive) set_global(f.frames, kGlobalScratch43, 0);
        if (f.state() == h.state) h.run(f);
    }
    update_fighter_animation(f);
}

// ---------------------------------------------------------------------------
// Animation upkeep.

constexpr double kSwordFlipReachX = 90;
constexpr double kSwordFlipReachY = 96;
constexpr double kSwingReachY = 128;
constexpr double kSwordDamage = 10;

// Ties the flip to the arc instead of to time: at 0.3 of the way an animation of 8 frames shows
// ceil(2.4), frame 3.
void sync_flip_frame(Sprite& c) {
    if (!showing(c, "Sideflip") && !showing(c, "Buttflip")) return;
    c.force_frame(double_to_int(std::ceil(value(c, kCornerArcProgress) * c.get_frame_count())));
}

void start_fighter_run(const Fighter& f) {
    show_from_start(f.corner, f.state() == kCornerThrow ? "Run Unarmed" : "Run");
    set_value(f.corner, kCornerLastSound, 0);
}

void stop_fighter_run(const Fighter& f) {
    if (showing(f.corner, "Run") || showing(f.corner, "Run Unarmed")) show_from_start(f.corner, "Action Idle");
}

void hit_with_sword_flip(const Fighter& f) {
    const Sprite& c = f.corner;
    const double centre_y = player_centre_y(f.frames);
    if (std::abs(c.exact_x - player_x(f.frames)) <= kSwordFlipReachX &&
        std::abs(c.exact_y - 56 - centre_y) <= kSwordFlipReachY) {
        hit_player(f.frames, kSwordDamage);
    }
}

void hit_with_sword_swing(const Fighter& f) {
    const Sprite& c = f.corner;
    // The blade hurts on frames 1 and 2 of the swing. The box lies 60 px ahead by the sign of the
    // facing: at x 500 facing left, 440.
    if (std::abs(c.exact_y - 56 - player_centre_y(f.frames)) <= kSwingReachY && in_range(c.get_frame(), 1, 2)) {
        const Sprite& d = f.demo();
        hit_box(f.frames, d.exact_x + 60 * value(d, kDemoDirection), d.exact_y - 40, 180, 128, kSwordDamage);
    }
}

// kCornerLastSound holds the frame that last sounded, so a frame lasting several ticks makes one
// step. Leaving that frame clears it, which readies the next step.
void play_fighter_footsteps(Sprite& c, Frames& frames) {
    const int frame = c.get_frame();
    if (frame == 1 && value(c, kCornerLastSound) == 0) {
        set_value(c, kCornerLastSound, 1);
        sound(frames, 122, 1.1, c.exact_x, 1);
    }
    if (frame == 4 && value(c, kCornerLastSound) == 0) {
        set_value(c, kCornerLastSound, 4);
        sound(frames, 122, 1.2, c.exact_x, 1);
    }
    if (frame != value(c, kCornerLastSound)) set_value(c, kCornerLastSound, 0);
}

// Each fighter whooshes on its own channel, so neither cuts the other off.
void play_flip_whoosh(Sprite& c, Frames& frames) {
    if (c.get_frame() == value(c, kCornerLastSound)) return;
    set_value(c, kCornerLastSound, c.get_frame());
    call_play_sound_on_channel(frames, 80, (120 + random(50)) / 100.0, c.exact_x, 0, fighter_of(c) + 47);
}

void play_fighter_sounds(const Fighter& f) {
    Sprite& c = f.corner;
    if (showing(c, "Run") || showing(c, "Run Unarmed")) set_global(f.frames, kGlobalScratch43, 1);
    if (global(f.frames, kGlobalScratch43) == 1) play_fighter_footsteps(c, f.frames);
    if (showing(c, "Sword Flip")) {
        set_global(f.frames, kGlobalScratch43, 1);
        play_flip_whoosh(c, f.frames);
    }
}

}  // namespace tagteam_fighter_cpp

namespace tagteam {

// Narrows the demos and bodies to this fighter's own before the update, since f.demo(), f.body()
// and the setters work on what is selected.
void run_tagteam_fighter(Frames& frames, Sprite& corner) {
    using namespace tagteam_fighter_cpp;
    const double id = fighter_of(corner);
    narrow(frames, kDemoList, value_equals(kDemoId, id), [&] {
        narrow(frames, kNpcList, value_equals(kNpcType, body_type_of(id)),
               [&] { update_tagteam_fighter(Fighter{frames, corner}); });
    });
}

void update_fighter_animation(const Fighter& f) {
    using namespace tagteam_fighter_cpp;
    Sprite& c = f.corner;
    if (showing(c, "Land") && c.get_frame() >= 8) show_from_start(c, "Action Idle");
    if (showing(c, "Slam") && c.get_frame() >= 13) show_from_start(c, "Action Idle");
    if (value(c, kCornerArcSpeed) > 0) sync_flip_frame(c);
    if (!player_in_cutscene(f.frames)) {
        const double moving = value(f.body(), kNpcMoving);
        if (moving == 1 && !showing(c, "Run") && !showing(c, "Run Unarmed")) start_fighter_run(f);
        if (moving == 0) stop_fighter_run(f);
    }
    if (showing(c, "Sword Flip")) hit_with_sword_flip(f);
    if (showing(c, "Sword Swing")) hit_with_sword_swing(f);
    // The flag is global, so it is cleared before the sounds of each fighter; otherwise one
    // fighter's run would set off footsteps for the other.
    set_global(f.frames, kGlobalScratch43, 0);
    play_fighter_sounds(f);
}

}  // namespace tagteam
