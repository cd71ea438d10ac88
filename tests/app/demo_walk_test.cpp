// The game played on the demo pack as a new user plays it: the real game in
// this process (the game manager's own start-up and main loop, offscreen
// video, no audio device), driven by key events pushed into SDL's queue, so
// that they reach the game through the event pump and the key records as a
// player's keys do. The frame limiter runs on a clock of the test's own that
// moves only when the loop waits: every iteration is exactly one 60 Hz frame
// of game time, as fast as the machine goes, and the script of the walk runs
// in that wait, once per iteration, between one frame's drawing and the next
// poll.
#include <SDL.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <filesystem>
#include <functional>
#include <fstream>
#include <memory>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/game_manager.h"
#include "game/definitions/frame_classes.h"
#include "game/definitions/frame_indexes.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/mother.h"
#include "game/definitions/values/npc.h"
#include "game/definitions/values/object117.h"
#include "game/definitions/values/object162.h"
#include "game/definitions/values/object163.h"
#include "game/definitions/values/object219.h"
#include "game/definitions/values/object220.h"
#include "game/definitions/values/object233.h"
#include "game/definitions/values/object248.h"
#include "game/definitions/values/object249.h"
#include "game/definitions/values/object88.h"
#include "game/definitions/values/object89.h"
#include "game/definitions/values/randoms.h"
#include "game/events/mechanics/mechanics.h"
#include "game/events/menus/menus.h"
#include "game/events/rooms/room_row_columns.h"
#include "game/events/rooms/rooms.h"
#include "game/events/title/title.h"
#include "game/events/vocabulary/group_flags.h"
#include "game/events/vocabulary/hit_boxes.h"
#include "game/events/vocabulary/store_keys.h"
#include "game/events/vocabulary/vocabulary.h"
#include "input/language_screen.h"
#include "platform/window.h"
#include "render/d3d9/device.h"
#include "render/frame_draw.h"
#include "render/renderer.h"
#include "runtime/backdrop.h"
#include "runtime/box.h"
#include "runtime/frames.h"
#include "runtime/layer.h"
#include "runtime/random.h"
#include "support/build_paths.h"
#include "tests/app/game_run.h"
#include "support/scratch_files.h"

namespace demo_walk_test {

namespace fs = std::filesystem;

// Game time that moves only when the loop sleeps. The limiter's first sleep
// of an iteration is the one wait of that iteration (its spin that follows
// sleeps 0), so the script runs there exactly once per iteration.
class ScriptClock : public FrameClock {
public:
    double now() override { return time_; }
    void sleep(double seconds) override {
        if (seconds <= 0) {
            time_ += 0.0005;
            return;
        }
        time_ += seconds;
        if (on_iteration) on_iteration();
    }
    std::function<void()> on_iteration;

private:
    double time_ = 1000.0;
};

void push_key(SDL_Keycode key, bool down) {
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.sym = key;
    event.key.keysym.scancode = SDL_GetScancodeFromKey(key);
    SDL_PushEvent(&event);
}

void push_quit() {
    SDL_Event event{};
    event.type = SDL_QUIT;
    SDL_PushEvent(&event);
}

// One step of a walk: what it does when it begins, and what it waits for
// (checked once per iteration) before the next step begins; a step that
// waits longer than `limit` iterations fails the walk. A step that waits for
// nothing lasts `limit` iterations. Limits count frames of game time, which
// a slow machine does not shorten: all the game's work happens within the
// iterations, but for start-up (the image preload and its threads with
// it), which is over before the first iteration, and the audio device's
// thread, which no step waits on.
struct Step {
    std::string name;
    std::function<void(Frames&)> begin;
    std::function<bool(Frames&)> done;
    int limit = 600;
};

struct WalkResult {
    std::string failed_step;  // empty when every step was done
    std::string log;
    fs::path folder;
    int iterations = 0;
    // What showed a type's labelled shape in the level (play and its
    // menus) and on the game-over screen, sampled six times a second:
    // "type N, animation A, frame F".
    std::set<std::string> generic_shown;
    int game_over_samples = 0;  // of those, taken on the game-over screen
};

// The image ids of the types' labelled shapes, as the pack maker lists them.
const std::set<int>& generic_images() {
    static const std::set<int> ids = [] {
        std::set<int> read;
        std::ifstream in(build_paths::path("BRASSWRIGHT_DEMO_WORK") + "/generic_images.txt");
        for (int id = 0; in >> id;) read.insert(id);
        return read;
    }();
    return ids;
}

bool in_level(Frames& frames);
bool on_game_over_screen(Frames& frames);

// The animations the game asked of the pack that the pack lacks, from the
// game's log: the build checks those the code names, these also cover the
// names the game makes at run time. Every walk checks it.
std::vector<std::string> missing_drawn_animations(const WalkResult& result) {
    std::vector<std::string> missing;
    std::istringstream lines(result.log);
    for (std::string line; std::getline(lines, line);) {
        if (line.starts_with("Sprite: type ") && line.find(" has no animation ") != std::string::npos) {
            missing.push_back(line);
        }
    }
    return missing;
}

// Every sprite shown in the view (on a shown layer) whose current frame is
// a labelled shape, and every shown pattern backdrop that repeats one.
void note_generic_pictures(Frames& frames, std::set<std::string>& shown) {
    for (const ObjectList& instances : frames.object_lists) {
        for (int i = 1; i < instances.count(); ++i) {
            const auto* backdrop = dynamic_cast<const PatternBackdrop*>(instances.instance(i));
            if (backdrop == nullptr || !backdrop->is_visible() || is_destroyed(*backdrop) ||
                backdrop->blend_color.a == 0 || backdrop->layer == nullptr || !backdrop->layer->visible ||
                backdrop->image == nullptr) {
                continue;
            }
            if (generic_images().contains(backdrop->image->id)) {
                shown.insert("pattern backdrop of type " + std::to_string(backdrop->type_id));
            }
        }
    }
    for (int list : frames.sprite_lists()) {
        const ObjectList& instances = frames.list(list);
        for (int i = 1; i < instances.count(); ++i) {
            const auto* sprite = dynamic_cast<const Sprite*>(instances.instance(i));
            if (sprite == nullptr || !sprite->is_visible() || is_destroyed(*sprite) || sprite->blend_color.a == 0 ||
                sprite->layer == nullptr || !sprite->layer->visible || sprite->direction == nullptr ||
                sprite->frame >= sprite->direction->frames.size()) {
                continue;
            }
            Box box;
            sprite->get_screen_box(box);
            if (box.x2 <= 0 || box.y2 <= 0 || box.x1 >= Frames::kViewWidth || box.y1 >= Frames::kViewHeight) continue;
            if (generic_images().contains(sprite->direction->frames[sprite->frame].image_id)) {
                shown.insert("type " + std::to_string(sprite->type_id) + ", animation \"" +
                             sprite->get_animation_name() + "\", frame " + std::to_string(sprite->get_frame()));
            }
        }
    }
}

// Where a screen shows what: the screen boxes of the shown sprites of a
// type (in an animation and at a frame where given), in the view.
std::vector<Box> shown_boxes(Frames& frames, int type, const std::string& animation = "", int frame = 0) {
    std::vector<Box> boxes;
    for (int list : frames.sprite_lists()) {
        const ObjectList& instances = frames.list(list);
        for (int i = 1; i < instances.count(); ++i) {
            const auto* sprite = dynamic_cast<const Sprite*>(instances.instance(i));
            if (sprite == nullptr || sprite->type_id != type || !sprite->is_visible() || is_destroyed(*sprite) ||
                sprite->blend_color.a == 0 || sprite->layer == nullptr || !sprite->layer->visible ||
                (!animation.empty() && sprite->get_animation_name() != animation) ||
                (frame > 0 && sprite->get_frame() != frame)) {
                continue;
            }
            Box box;
            sprite->get_screen_box(box);
            if (box.x2 <= 0 || box.y2 <= 0 || box.x1 >= Frames::kViewWidth || box.y1 >= Frames::kViewHeight) continue;
            boxes.push_back(box);
        }
    }
    return boxes;
}

// The box that holds the shown letters of the text showing dialogue line
// `line` (empty when none shows).
Box letters_box(Frames& frames, double line) {
    Box all;
    bool any = false;
    each_instance(frames, kTextList, [&](Sprite& text) {
        if (is_destroyed(text) || value(text, kTextLineId) != line) return;
        const double tag = value(text, kTextId);
        each_instance(frames, kLetterList, [&](Sprite& letter) {
            if (value(letter, kLetterTextId) != tag || !letter.is_visible() || is_destroyed(letter)) return;
            Box box;
            letter.get_screen_box(box);
            if (!any) all = box;
            all = {std::min(all.x1, box.x1), std::min(all.y1, box.y1), std::max(all.x2, box.x2), std::max(all.y2, box.y2)};
            any = true;
        });
    });
    return all;
}

bool overlap(const Box& a, const Box& b) { return a.x1 < b.x2 && b.x1 < a.x2 && a.y1 < b.y2 && b.y1 < a.y2; }
bool holds(const Box& outer, const Box& inner) {
    return inner.x1 < inner.x2 && outer.x1 <= inner.x1 && inner.x2 <= outer.x2 && outer.y1 <= inner.y1 &&
           inner.y2 <= outer.y2;
}

void PrintTo(const Box& box, std::ostream* out) {
    *out << "(" << box.x1 << "," << box.y1 << " to " << box.x2 << "," << box.y2 << ")";
}

// What one screen showed that overlaps where it should not: a line for each
// pair found.
struct Overlaps {
    std::vector<std::string> found;
    void check_apart(const std::string& what, const std::vector<Box>& a, const std::vector<Box>& b) {
        for (const Box& x : a) {
            for (const Box& y : b) {
                if (!overlap(x, y)) continue;
                std::ostringstream line;
                line << what << ": ";
                PrintTo(x, &line);
                line << " and ";
                PrintTo(y, &line);
                found.push_back(line.str());
            }
        }
    }
    void check_holds(const std::string& what, const Box& outer, const Box& inner) {
        if (holds(outer, inner)) return;
        std::ostringstream line;
        line << what << ": ";
        PrintTo(inner, &line);
        line << " is not within ";
        PrintTo(outer, &line);
        found.push_back(line.str());
    }
};

// The HUD's panel at the top left (it stays up under the pause menus).
std::vector<Box> hud_panel(Frames& frames) { return shown_boxes(frames, 220, "NewHUD", 1); }

// The game's log (stdout and stderr) goes to a file while it runs.
class LogCapture {
public:
    explicit LogCapture(const std::string& path) {
        std::fflush(stdout);
        std::fflush(stderr);
        saved_out_ = dup(STDOUT_FILENO);
        saved_err_ = dup(STDERR_FILENO);
        const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(fd, STDOUT_FILENO);
        dup2(fd, STDERR_FILENO);
        close(fd);
    }
    ~LogCapture() {
        std::fflush(stdout);
        std::fflush(stderr);
        dup2(saved_out_, STDOUT_FILENO);
        dup2(saved_err_, STDERR_FILENO);
        close(saved_out_);
        close(saved_err_);
    }

private:
    int saved_out_;
    int saved_err_;
};

// Runs the game in `folder`, a copy of the demo pack, through `steps`, then
// asks it to quit and lets it shut down.
WalkResult walk_in(const fs::path& folder, const std::vector<Step>& steps) {
    WalkResult result;
    result.folder = folder;
    const fs::path came_from = fs::current_path();
    fs::current_path(result.folder);
    const std::string log = (result.folder / "game.log").string();

    ScriptClock clock;
    std::size_t step = 0;
    int waited = 0;
    bool quitting = false;
    Frames& frames = game_frames();
    clock.on_iteration = [&] {
        // The game seeds its draws from the wall clock as it starts: every
        // walk draws the same numbers from its first iteration on, as it
        // reads the same clock.
        if (++result.iterations == 1) random_seed = 1;
        if (quitting) return;
        if (result.iterations % 10 == 0 && (in_level(frames) || on_game_over_screen(frames))) {
            note_generic_pictures(frames, result.generic_shown);
            if (on_game_over_screen(frames)) ++result.game_over_samples;
        }
        while (step < steps.size()) {
            const Step& current = steps[step];
            if (waited == 0 && current.begin) current.begin(frames);
            const bool finished = current.done ? current.done(frames) : waited >= current.limit;
            if (finished) {
                ++step;
                waited = 0;
                continue;
            }
            if (current.done && waited >= current.limit) {
                result.failed_step = current.name;
                break;
            }
            ++waited;
            return;
        }
        quitting = true;
        push_quit();
    };
    {
        LogCapture capture(log);
        frames.slots = &game_frames_slots;
        frames.app = &game_manager_slots;
        game_manager.limiter = FrameLimiter(clock);
        game_manager.init();
        game_manager.run();
        // The next walk, or any test after this one in the process, starts
        // as in a new process.
        game_run::forget_game_run();
    }
    fs::current_path(came_from);
    result.log = scratch::read_bytes(log);
    EXPECT_EQ(missing_drawn_animations(result), std::vector<std::string>{});
    if (!quitting && result.failed_step.empty()) {
        result.failed_step = step < steps.size() ? steps[step].name + " (the game ended first)" : "the game ended first";
    }
    return result;
}

// The same in a fresh copy of the demo pack: a first start, with no
// "./lang.cfg".
WalkResult walk(const std::string& name, const std::vector<Step>& steps) {
    const fs::path folder = fs::absolute(scratch::fresh_folder(name));
    fs::copy(build_paths::path("BRASSWRIGHT_DEMO_PACK"), folder,
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    return walk_in(folder, steps);
}

// Lines of the log that complain about one of the pack's own files.
std::vector<std::string> complaints_about_pack(const WalkResult& result) {
    std::vector<std::string> names;
    const std::string pack = build_paths::path("BRASSWRIGHT_DEMO_PACK");
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(pack)) {
        if (!entry.is_regular_file()) continue;
        std::string file = fs::relative(entry.path(), pack).generic_string();
        names.push_back(file);
        for (char& c : file) {
            if (c == '/') c = '\\';
        }
        names.push_back(file);
    }
    std::vector<std::string> complaints;
    std::istringstream lines(result.log);
    for (std::string line; std::getline(lines, line);) {
        if (line.find("Could not") == std::string::npos) continue;
        for (const std::string& file : names) {
            if (line.find(file) != std::string::npos) complaints.push_back(line);
        }
    }
    return complaints;
}

bool in_level(Frames& frames) {
    return frames.frame_index == kFrameIndexLevel && frames.loop_count > 1;
}

// The game-over scene's sign (the picture of Effects "type" 1) and the
// scene clock from which it has landed.
constexpr double kGameOverSign = 1;
constexpr double kSignLanded = 400;

// The title frame while it plays the game-over scene.
bool on_game_over_screen(Frames& frames) {
    return frames.frame_index == kFrameIndexStart && working(frames).has(kGameOverClock);
}

std::string room_of(Frames& frames) {
    return string(level_controller(frames), kLevelControllerStrRoom);
}

bool room_loaded(Frames& frames) {
    return in_level(frames) && value(level_controller(frames), kLevelControllerLoadRequest) == kLoadIdle;
}

// A key goes down and stays down for `n` iterations.
Step hold(const std::string& name, SDL_Keycode key, int n) {
    return {name, [key](Frames&) { push_key(key, true); }, nullptr, n};
}

Step release(SDL_Keycode key) {
    return {"release", [key](Frames&) { push_key(key, false); }, nullptr, 1};
}

Step pause_for(int n) { return {"wait", nullptr, nullptr, n}; }

// Right is held until the player's controller passes `x` in `room`; where
// it stops moving (a block, an enemy in the way) a tap of jump gets it over.
Step walk_right_to(const std::string& room, double x, int limit) {
    struct Progress {
        double last_x = 0;
        int stalled = 0;
        int jumping = 0;
    };
    auto progress_made = std::make_shared<Progress>();
    return {"walk right to " + room + " x " + std::to_string(static_cast<int>(x)),
            [](Frames&) { push_key(SDLK_RIGHT, true); },
            [room, x, progress_made](Frames& frames) {
                if (!room_loaded(frames)) return false;
                const double at = player_controller(frames).exact_x;
                if (room_of(frames) == room && at >= x) {
                    push_key(SDLK_RIGHT, false);
                    return true;
                }
                Progress& p = *progress_made;
                if (p.jumping > 0 && --p.jumping == 0) push_key(SDLK_x, false);
                p.stalled = at > p.last_x ? 0 : p.stalled + 1;
                p.last_x = at;
                if (p.stalled >= 10 && p.jumping == 0) {
                    push_key(SDLK_x, true);
                    p.jumping = 20;
                    p.stalled = 0;
                }
                return false;
            },
            limit};
}

// The language screen of a first start: English is the first row.
std::vector<Step> choose_english() {
    return {
        {"the language screen shows", nullptr, [](Frames&) { return is_language_screen_active(); }, 120},
        pause_for(30),
        hold("confirm English", SDLK_RETURN, 2),
        release(SDLK_RETURN),
        {"the language screen closes", nullptr, [](Frames&) { return !is_language_screen_active(); }, 300},
    };
}

std::string area_of(Frames& frames) {
    return string(level_controller(frames), kLevelControllerStrArea);
}

// From the title's first page: New Game (the second row), then the first
// play mode, and the walk waits for the first room to load: the opening's
// cave, whose scene sends the player on into the demo area's first room.
// `first_room` receives the area and the room the game starts in.
std::vector<Step> start_new_game(std::string* first_room = nullptr) {
    auto menu_ready = [](Frames& frames) {
        return frames.frame_index == kFrameIndexStart && flag(frames, StartFlag::kTitleMenu) &&
               working(frames).has(kSelection);
    };
    auto modes_page = [](Frames& frames) {
        return frames.frame_index == kFrameIndexStart && working(frames).number(kMenu2) == kTitlePageModes;
    };
    return {
        {"the title menu takes input", nullptr, menu_ready, 2400},
        pause_for(30),
        hold("down to New Game", SDLK_DOWN, 2),
        release(SDLK_DOWN),
        hold("choose New Game", SDLK_RETURN, 2),
        release(SDLK_RETURN),
        {"the play modes show", nullptr, modes_page, 120},
        pause_for(30),
        hold("choose the first mode", SDLK_RETURN, 2),
        release(SDLK_RETURN),
        {"the first room loads", nullptr,
         [first_room](Frames& frames) {
             const bool loaded = room_loaded(frames) && !room_of(frames).empty();
             if (loaded && first_room != nullptr) *first_room = area_of(frames) + " " + room_of(frames);
             return loaded;
         },
         1200},
        {"the cave's scene leads on into the demo area", nullptr,
         [](Frames& frames) { return room_loaded(frames) && area_of(frames) == "blocky" && room_of(frames) == "11+"; },
         1200},
    };
}

// The player is free again: right held moves the player's controller on,
// and jump lifts it off the ground.
std::vector<Step> walk_and_jump_again() {
    auto from = std::make_shared<double>(0);
    return {
        {"the player walks again",
         [from](Frames& frames) {
             *from = player_controller(frames).exact_x;
             push_key(SDLK_RIGHT, true);
         },
         [from](Frames& frames) { return player_controller(frames).exact_x >= *from + 40; }, 120},
        release(SDLK_RIGHT),
        pause_for(20),
        {"the player jumps again",
         [from](Frames& frames) {
             *from = player_controller(frames).exact_y;
             push_key(SDLK_x, true);
         },
         [from](Frames& frames) { return player_controller(frames).exact_y <= *from - 20; }, 60},
        release(SDLK_x),
    };
}

// The first room's walker, by its NPC id: null once it has gone.
Sprite* npc_by_id(Frames& frames, double id) {
    return first_instance_where(frames, kNpcList, [id](const Sprite& npc) {
        return value(npc, kNpcId) == id && !is_destroyed(npc);
    });
}

// The first enemy of that type in the room, by its NPC id; -1 when there is none.
double enemy_id(Frames& frames, double type) {
    const Sprite* enemy =
        first_instance_where(frames, kNpcList, [type](const Sprite& npc) { return value(npc, kNpcType) == type; });
    return enemy == nullptr ? -1 : value(*enemy, kNpcId);
}

double walker_id(Frames& frames) { return enemy_id(frames, kBlockrockWalker); }

double player_health(Frames& frames) { return value(reference_object(frames), kReferenceHealth); }

// What a fight saw: the player's health and the enemy's, before it and at
// their lowest seen while the enemy was there.
struct Fight {
    double enemy = -1;
    double health_before = 0;
    double lowest_health = 0;
    double enemy_health_before = 0;
    double enemy_lowest_health = 0;
    int hearts_before = 0;
    int most_hearts = 0;  // the most hearts seen lying in the room at once
    double drop_when_dead = -1;  // the walker's "drop" once its death's roll is made
};

// The hearts lying in the room for the player to pick up (floating pickups:
// the demo pack draws them with the kind's first picture).
int hearts_in_room(Frames& frames) {
    int hearts = 0;
    each_instance(frames, kObject162List, [&](Sprite& pickup) {
        if (value(pickup, kObject162Kind) == kKindFloatingPickup) ++hearts;
    });
    return hearts;
}

// The player goes at the enemy of that type (the first room's walker
// unless told): walks up to it, and near it swings the wrench, now on the
// ground and now in a jump (a stomp lays a walker open to the wrench),
// facing it each time, until the enemy has gone.
Step fight_until_gone(std::shared_ptr<Fight> fight, int limit, double type = kBlockrockWalker) {
    auto tick = std::make_shared<int>(0);
    auto held = std::make_shared<SDL_Keycode>(SDLK_UNKNOWN);
    return {"the wrench beats the enemy",
            [fight, type](Frames& frames) {
                fight->enemy = enemy_id(frames, type);
                fight->health_before = player_health(frames);
                fight->lowest_health = fight->health_before;
                fight->hearts_before = hearts_in_room(frames);
                fight->most_hearts = fight->hearts_before;
                if (Sprite* enemy = npc_by_id(frames, fight->enemy)) {
                    fight->enemy_health_before = value(*enemy, kNpcHealth);
                    fight->enemy_lowest_health = fight->enemy_health_before;
                }
            },
            [fight, tick, held](Frames& frames) {
                fight->lowest_health = std::min(fight->lowest_health, player_health(frames));
                fight->most_hearts = std::max(fight->most_hearts, hearts_in_room(frames));
                Sprite* enemy = npc_by_id(frames, fight->enemy);
                auto hold_only = [held](SDL_Keycode key) {
                    if (*held == key) return;
                    if (*held != SDLK_UNKNOWN) push_key(*held, false);
                    if (key != SDLK_UNKNOWN) push_key(key, true);
                    *held = key;
                };
                if (enemy == nullptr) {
                    hold_only(SDLK_UNKNOWN);
                    push_key(SDLK_z, false);
                    push_key(SDLK_x, false);
                    return true;
                }
                fight->enemy_lowest_health = std::min(fight->enemy_lowest_health, value(*enemy, kNpcHealth));
                if (value(*enemy, kNpcHealth) <= 0) fight->drop_when_dead = value(*enemy, kNpcDrop);
                const double dx = enemy->exact_x - player_controller(frames).exact_x;
                const SDL_Keycode toward = dx < 0 ? SDLK_LEFT : SDLK_RIGHT;
                const int at = (*tick)++ % 48;
                if (std::abs(dx) > 72) {
                    hold_only(toward);
                    return false;
                }
                if (at == 0 || at == 24) hold_only(toward);
                if (at == 1 || at == 25) hold_only(SDLK_UNKNOWN);
                if (at == 2) push_key(SDLK_z, true);
                if (at == 4) push_key(SDLK_z, false);
                if (at == 26) push_key(SDLK_x, true);
                if (at == 34) push_key(SDLK_z, true);
                if (at == 36) {
                    push_key(SDLK_z, false);
                    push_key(SDLK_x, false);
                }
                return false;
            },
            limit};
}

// The text objects of the title menu's rows, each with the dialogue line it
// shows and how many of its letters are shown: the rows' labels.
struct RowLabel {
    double tag;
    double line;
    int letters;
    bool operator==(const RowLabel&) const = default;
};

void PrintTo(const RowLabel& label, std::ostream* out) {
    *out << "{row " << -label.tag << ", line " << label.line << ", " << label.letters << " letters shown}";
}

std::vector<RowLabel> title_row_labels(Frames& frames) {
    std::vector<RowLabel> labels;
    const double rows = working(frames).number(kSlides);
    each_instance(frames, kTextList, [&](FrameObject& text) {
        const double tag = value(text, kTextId);
        if (tag > -1 || tag < -rows || is_destroyed(text) || value(text, kTextAdvanceRequest) != 0) return;
        int letters = 0;
        each_instance(frames, kLetterList, [&](FrameObject& letter) {
            if (value(letter, kLetterTextId) == tag && letter.is_visible() && !is_destroyed(letter)) ++letters;
        });
        labels.push_back({tag, value(text, kTextLineId), letters});
    });
    std::sort(labels.begin(), labels.end(), [](const RowLabel& a, const RowLabel& b) { return a.tag > b.tag; });
    return labels;
}

// The frame drawn and presented as the main loop does, read back from the
// back buffer.
struct Screenshot {
    int width = 0;
    int height = 0;
    std::vector<d3d9::D3DCOLOR> pixels;
};

Screenshot draw_and_read(Frames& frames) {
    begin_frame();
    draw_frame(&frames);
    present_frame();
    Screenshot shot;
    get_window_size(shot.width, shot.height);
    d3d9::read_surface_pixels(renderer.back_buffer, nullptr, shot.pixels);
    return shot;
}

TEST(DemoWalk, FirstStartChoosesEnglishAndTheTitleFrameRuns) {
    std::vector<Step> steps = choose_english();
    steps.push_back({"frame START ticks", nullptr,
                     [](Frames& frames) { return frames.frame_index == kFrameIndexStart && frames.loop_count > 5; },
                     300});
    const WalkResult result = walk("walk_language", steps);
    EXPECT_EQ(result.failed_step, "") << result.log;
    EXPECT_EQ(scratch::read_bytes((result.folder / "lang.cfg").string()), "English");
    EXPECT_EQ(complaints_about_pack(result), std::vector<std::string>{}) << result.log;
}

// A new user's first minutes: English on the language screen, New Game on
// the title menu, the opening's cave and on into the first room of the demo
// area, a swing of the wrench (the cave's scene hands it over), a walk to
// the right off its edge into the next room and on, over the yard's raised block, to the
// door of the hut: up in front of it takes the player inside.
TEST(DemoWalk, NewGameStartsInTheFirstRoomAndTheRoadLeadsToTheHutDoor) {
    std::vector<Step> steps = choose_english();
    std::string first_room;
    for (Step& step : start_new_game(&first_room)) steps.push_back(step);
    steps.push_back(pause_for(30));
    steps.push_back(hold("swing the wrench", SDLK_z, 2));
    steps.push_back(release(SDLK_z));
    steps.push_back({"the wrench strikes", nullptr,
                     [](Frames& frames) {
                         return first_instance_where(frames, kRandomsList, [](const FrameObject& box) {
                                    return value(box, kRandomsType) == kHitBoxType && value(box, kRandomsValue2) > 0;
                                }) != nullptr;
                     },
                     60});
    steps.push_back(walk_right_to("16+", 0, 2400));
    steps.push_back(walk_right_to("17+", 1810, 3000));
    steps.push_back(pause_for(40));
    steps.push_back(hold("up at the door", SDLK_UP, 2));
    steps.push_back(release(SDLK_UP));
    steps.push_back({"the hut loads", nullptr,
                     [](Frames& frames) { return room_loaded(frames) && room_of(frames) == "20+"; }, 600});
    const WalkResult result = walk("walk_new_game", steps);
    EXPECT_EQ(result.failed_step, "") << result.log;
    EXPECT_EQ(first_room, "house 29+");
    EXPECT_EQ(complaints_about_pack(result), std::vector<std::string>{}) << result.log;
    ASSERT_FALSE(generic_images().empty()) << "the pack maker lists the labelled shapes";
    EXPECT_EQ(result.generic_shown, std::set<std::string>{}) << "pictures the pack does not draw for their role";
}

// A first start and a new game, and half a second in the demo area's first
// room.
std::vector<Step> new_game_in_the_first_room() {
    std::vector<Step> steps = choose_english();
    for (Step& step : start_new_game()) steps.push_back(step);
    steps.push_back(pause_for(30));
    return steps;
}

// The first room's walker fights back: walking up to it, the player is
// hurt by its contact or its leap; the wrench beats it, and it dies and
// goes, dropping what its roll gives. Its death is remembered: out into the
// next room and back, the walker is not placed again.
TEST(DemoWalk, TheFirstRoomsWalkerHurtsThePlayerAndTheWrenchBeatsIt) {
    std::vector<Step> steps = new_game_in_the_first_room();
    auto fight = std::make_shared<Fight>();
    steps.push_back(fight_until_gone(fight, 6000));
    // Out into the next room and back.
    steps.push_back(walk_right_to("16+", 0, 2400));
    steps.push_back(pause_for(30));
    steps.push_back({"walk back into the first room", [](Frames&) { push_key(SDLK_LEFT, true); },
                     [](Frames& frames) { return room_of(frames) == "11+" && room_loaded(frames); }, 600});
    steps.push_back(release(SDLK_LEFT));
    steps.push_back(pause_for(30));
    auto walker_after = std::make_shared<double>(-2);
    steps.push_back({"look for the walker", [walker_after](Frames& frames) { *walker_after = walker_id(frames); },
                     nullptr, 0});
    const WalkResult result = walk("walk_fight", steps);
    EXPECT_EQ(result.failed_step, "") << "health " << fight->health_before << " to " << fight->lowest_health << "\n"
                                      << result.log;
    EXPECT_GE(fight->enemy, 0) << "the first room has a walker";
    EXPECT_LT(fight->lowest_health, fight->health_before) << "the walker hurts the player";
    EXPECT_GT(fight->lowest_health, 0) << "the player survives the fight";
    // Its last blow may take the rest of its health and the walker in one
    // tick: what the walk sees is that it was hurt before it went.
    EXPECT_GT(fight->enemy_health_before, 0);
    EXPECT_LT(fight->enemy_lowest_health, fight->enemy_health_before) << "the wrench hurts the walker";
    // A walker's drop is a roll made at its death, 10 to 50: a new game's
    // player gets a heart for a roll up to 35 (the roll is then used up, 0),
    // and nothing for a higher one.
    const double drop = fight->drop_when_dead;
    EXPECT_TRUE(drop == 0 || (drop > 35 && drop <= 50)) << "the walker's drop is rolled at its death: " << drop;
    EXPECT_EQ(fight->most_hearts > fight->hearts_before, drop == 0) << "a low roll drops a heart, a high one none";
    EXPECT_EQ(*walker_after, -1) << "the beaten walker stays gone";
    EXPECT_EQ(complaints_about_pack(result), std::vector<std::string>{}) << result.log;
}

// The player jumps at the first room's walker and lets go of jump on the
// way up, so that it comes down on the walker, squashes it and bounces off
// with its jump locked for that bounce. Done once the lock is on.
Step bounce_off_the_walker(int limit) {
    struct Approach {
        SDL_Keycode held = SDLK_UNKNOWN;
        int jump_ticks = 0;  // left of the jump key's press
    };
    auto approach = std::make_shared<Approach>();
    return {"bounce off the walker", nullptr,
            [approach](Frames& frames) {
                Approach& a = *approach;
                auto hold_only = [&a](SDL_Keycode key) {
                    if (a.held == key) return;
                    if (a.held != SDLK_UNKNOWN) push_key(a.held, false);
                    if (key != SDLK_UNKNOWN) push_key(key, true);
                    a.held = key;
                };
                const Sprite& player = player_controller(frames);
                if (a.jump_ticks > 0 && --a.jump_ticks == 0) push_key(SDLK_x, false);
                if (value(player, kMotherLockJump) == 1) {
                    hold_only(SDLK_UNKNOWN);
                    push_key(SDLK_x, false);
                    return true;
                }
                const Sprite* walker = npc_by_id(frames, walker_id(frames));
                if (walker == nullptr) return false;
                const double dx = walker->exact_x - player.exact_x;
                const SDL_Keycode toward = dx < 0 ? SDLK_LEFT : SDLK_RIGHT;
                const bool on_ground = value(player, kMotherAir) == 0;
                if (!on_ground) {
                    hold_only(std::abs(dx) > 8 ? toward : SDLK_UNKNOWN);
                } else if (std::abs(dx) > 220) {
                    hold_only(toward);
                } else if (std::abs(dx) < 120) {
                    hold_only(dx < 0 ? SDLK_RIGHT : SDLK_LEFT);
                } else if (a.jump_ticks == 0) {
                    hold_only(toward);
                    push_key(SDLK_x, true);
                    a.jump_ticks = 6;
                }
                return false;
            },
            limit};
}

// The jump comes back after a launch that locked it: the player bounces
// off the first room's walker, lands, and goes on along the road to the
// raised block of "17+" (80 pixels high, more than a walk climbs), which it
// crosses only with a jump.
TEST(DemoWalk, AfterABounceOffAWalkerThePlayerLandsAndJumpsOverTheRaisedBlock) {
    std::vector<Step> steps = new_game_in_the_first_room();
    steps.push_back(bounce_off_the_walker(1800));
    steps.push_back({"the player lands", nullptr,
                     [](Frames& frames) { return value(player_controller(frames), kMotherAir) == 0; }, 300});
    steps.push_back(walk_right_to("16+", 0, 2400));
    // The block stands from x 700 to 1020.
    steps.push_back(walk_right_to("17+", 1100, 1200));
    const WalkResult result = walk("walk_bounce_and_jump", steps);
    EXPECT_EQ(result.failed_step, "") << result.log;
}

// The walker beats the player: the player, down to its last health, walks
// into it and stands there. The player dies as the death routine says: it
// fades out and the game goes back to frame "START" to reload the save
// slot, and play goes on from there without a "Could not" line.
TEST(DemoWalk, AWalkerThatBeatsThePlayerEndsInTheDeathAndTheGameGoesOn) {
    std::vector<Step> steps = new_game_in_the_first_room();
    steps.push_back({"down to the last health",
                     [](Frames& frames) { set_value(reference_object(frames), kReferenceHealth, 1); }, nullptr, 0});
    auto enemy = std::make_shared<double>(-1);
    steps.push_back({"walk into the walker until the player dies",
                     [enemy](Frames& frames) {
                         *enemy = walker_id(frames);
                         push_key(SDLK_RIGHT, true);
                     },
                     [](Frames& frames) {
                         return value(player_controller(frames), kMotherMove1) == kStateDeath;
                     },
                     3000});
    steps.push_back(release(SDLK_RIGHT));
    steps.push_back({"the game goes back to frame START", nullptr,
                     [](Frames& frames) { return frames.frame_index == kFrameIndexStart; }, 600});
    std::string after;
    // The game-over screen's sign, the picture that drops from the top, as
    // it stands once it has landed.
    auto sign = std::make_shared<Box>();
    auto sign_seen = std::make_shared<bool>(false);
    steps.push_back({"the game-over sign lands",
                     nullptr,
                     [sign, sign_seen](Frames& frames) {
                         if (!on_game_over_screen(frames) || working(frames).number(kGameOverClock) < kSignLanded) {
                             return false;
                         }
                         each_instance(frames, kEffectsList, [&](Sprite& picture) {
                             if (value(picture, kEffectsType) != kGameOverSign || !picture.is_visible()) return;
                             picture.get_screen_box(*sign);
                             *sign_seen = true;
                         });
                         return true;
                     },
                     600});
    steps.push_back({"play goes on",
                     nullptr,
                     [&after](Frames& frames) {
                         if (frames.frame_index == kFrameIndexStart && flag(frames, StartFlag::kTitleMenu) &&
                             working(frames).has(kSelection)) {
                             after = "the title menu";
                         } else if (room_loaded(frames) && !room_of(frames).empty()) {
                             after = area_of(frames) + " " + room_of(frames);
                         }
                         return !after.empty();
                     },
                     2400});
    steps.push_back(pause_for(60));
    const WalkResult result = walk("walk_defeat", steps);
    EXPECT_EQ(result.failed_step, "") << result.log;
    EXPECT_GE(*enemy, 0) << "the first room has a walker";
    EXPECT_NE(after, "") << result.log;
    EXPECT_EQ(result.log.find("Could not"), std::string::npos) << result.log;
    // The game-over screen and the fight before it show the pack's own
    // pictures.
    EXPECT_GT(result.game_over_samples, 0) << "the game-over screen was shown";
    ASSERT_TRUE(*sign_seen) << "the game-over screen shows its sign";
    EXPECT_TRUE(sign->x1 >= 0 && sign->x2 <= 1280 && sign->y1 >= 0)
        << "the sign stands inside the view: " << sign->x1 << ".." << sign->x2 << ", from " << sign->y1;
    EXPECT_EQ(result.generic_shown, std::set<std::string>{}) << "pictures the pack does not draw for their role";
}

// A sprite drawn where its instance stands: the frame is drawn twice in one
// iteration, with the sprite shown and hidden; the pixels that differ, in
// the sprite's box on the screen and outside it.
struct DrawnSprite {
    Screenshot shown;
    Box box{};
    int inside = 0;
    int outside = 0;
    int box_area = 0;
    std::size_t colours = 0;
    // Of the pixels inside, those shown in a colour of their own (channels
    // at least 64 apart): a sprite buried under white puffs changes its
    // pixels only to pale ones.
    int inside_coloured = 0;
    // The view's row just below the lowest pixel inside that changes: where
    // a sprite's feet end. -1 while none changes.
    double bottom = -1;
};

// Several sprites are shown and hidden together; the box is the one that
// holds all of theirs.
DrawnSprite draw_with_and_without(Frames& frames, const std::vector<Sprite*>& sprites) {
    DrawnSprite drawn;
    if (sprites.empty()) return drawn;
    for (std::size_t k = 0; k < sprites.size(); ++k) {
        Box box;
        sprites[k]->get_screen_box(box);
        if (k == 0) drawn.box = box;
        drawn.box.x1 = std::min(drawn.box.x1, box.x1);
        drawn.box.y1 = std::min(drawn.box.y1, box.y1);
        drawn.box.x2 = std::max(drawn.box.x2, box.x2);
        drawn.box.y2 = std::max(drawn.box.y2, box.y2);
    }
    drawn.shown = draw_and_read(frames);
    std::vector<bool> was_visible;
    for (Sprite* sprite : sprites) {
        was_visible.push_back(sprite->is_visible());
        sprite->set_visible(false);
    }
    const Screenshot hidden = draw_and_read(frames);
    for (std::size_t k = 0; k < sprites.size(); ++k) sprites[k]->set_visible(was_visible[k]);
    const Screenshot& shown = drawn.shown;
    if (shown.width <= 0 || hidden.pixels.size() != shown.pixels.size() ||
        shown.pixels.size() != static_cast<std::size_t>(shown.width) * shown.height) {
        return drawn;
    }
    std::vector<d3d9::D3DCOLOR> colours(shown.pixels.begin(), shown.pixels.end());
    std::sort(colours.begin(), colours.end());
    drawn.colours = std::unique(colours.begin(), colours.end()) - colours.begin();

    // The view's place in the back buffer, as the letterboxed present puts it.
    int view_width = 0;
    int view_height = 0;
    int offset_x = 0;
    int offset_y = 0;
    compute_letterbox(shown.width, shown.height, view_width, view_height, offset_x, offset_y);
    const double scale_x = static_cast<double>(view_width) / 1280.0;
    const double scale_y = static_cast<double>(view_height) / 720.0;
    const int margin = 2;
    const Box& box = drawn.box;
    const int left = offset_x + static_cast<int>(std::floor(box.x1 * scale_x)) - margin;
    const int right = offset_x + static_cast<int>(std::ceil(box.x2 * scale_x)) + margin;
    const int top = offset_y + static_cast<int>(std::floor(box.y1 * scale_y)) - margin;
    const int bottom = offset_y + static_cast<int>(std::ceil(box.y2 * scale_y)) + margin;
    for (int y = 0; y < shown.height; ++y) {
        for (int x = 0; x < shown.width; ++x) {
            const std::size_t at = static_cast<std::size_t>(y) * shown.width + x;
            if (shown.pixels[at] == hidden.pixels[at]) continue;
            if (x >= left && x < right && y >= top && y < bottom) {
                ++drawn.inside;
                drawn.bottom = std::max(drawn.bottom, (y + 1 - offset_y) / scale_y);
                const d3d9::D3DCOLOR c = shown.pixels[at];
                const int r = static_cast<int>((c >> 16) & 255u);
                const int g = static_cast<int>((c >> 8) & 255u);
                const int b = static_cast<int>(c & 255u);
                if (std::max({r, g, b}) - std::min({r, g, b}) >= 64) ++drawn.inside_coloured;
            } else {
                ++drawn.outside;
            }
        }
    }
    drawn.box_area = (right - left) * (bottom - top);
    return drawn;
}

DrawnSprite draw_with_and_without(Frames& frames, Sprite& sprite) { return draw_with_and_without(frames, {&sprite}); }

void expect_drawn_where_it_stands(const DrawnSprite& drawn, const std::string& what) {
    const Box& box = drawn.box;
    EXPECT_GT(drawn.inside, drawn.box_area / 10)
        << what << ": the box " << box.x1 << "," << box.y1 << " to " << box.x2 << "," << box.y2 << " shows it";
    EXPECT_EQ(drawn.outside, 0) << what << ": nothing else changes when it is hidden";
}

// The top of the ground under a sprite, in the view: the highest top edge,
// below the top of its box, of the solid zones across its middle.
double ground_under(Frames& frames, const Sprite& sprite) {
    Box at;
    sprite.get_screen_box(at);
    const double x = (at.x1 + at.x2) / 2.0;
    double top = Frames::kViewHeight;
    each_instance<FrameObject>(frames, kObstacleList, [&](FrameObject& zone) {
        Box box;
        zone.get_screen_box(box);
        if (x >= box.x1 && x < box.x2 && box.y1 > at.y1) {
            top = std::min(top, static_cast<double>(box.y1));
        }
    });
    return top;
}

// The walker's drawn body (its NPC only carries its state).
Sprite* walker_body(Frames& frames) {
    const double id = walker_id(frames);
    return first_instance_where(frames, kWalkerBodyList, [id](const Sprite& body) {
        return value(body, kEnemyBodyNpcId) == id && !is_destroyed(body);
    });
}

// What frames the view of a room from outside: the black border pieces round
// the room and the scenes' letterbox bars, out of sight while no scene runs.
std::vector<Sprite*> room_frame_sprites(Frames& frames) {
    std::vector<Sprite*> found;
    each_instance(frames, kTileList, [&](Sprite& tile) {
        const bool outside = tile.exact_x < 0 || tile.exact_y < 0 || tile.exact_x >= frames.frame_width ||
                             tile.exact_y >= frames.frame_height;
        const Color c = tile.blend_color;
        const bool black = c.r == 0 && c.g == 0 && c.b == 0;
        if (layer_index_of(tile) == kLayerCollisions && outside && black) found.push_back(&tile);
    });
    each_instance(frames, kHudItemList, [&](Sprite& item) {
        if (value(item, kHudItemKind) == kHudKindSceneBar) found.push_back(&item);
    });
    return found;
}

// The first room as a player sees it: the picture is not one flat colour,
// the player's sprite is drawn where its instance stands, and so is the
// walker's, once the player has walked up until the walker is in view. The
// border pieces and the bars above and left of the view, which the rounding
// of their negative positions brings one pixel nearer, leave its top row and
// left column to the room.
TEST(DemoWalk, TheFirstRoomIsDrawnWithThePlayerAndTheWalkerWhereTheyStand) {
    std::vector<Step> steps = choose_english();
    for (Step& step : start_new_game()) steps.push_back(step);
    steps.push_back(pause_for(90));
    DrawnSprite player;
    DrawnSprite walker;
    steps.push_back({"the player's screenshots",
                     [&](Frames& frames) { player = draw_with_and_without(frames, player_sprite(frames)); }, nullptr,
                     0});
    DrawnSprite room_frame;
    std::size_t room_frame_count = 0;
    steps.push_back({"the screenshots with and without the room's frame",
                     [&](Frames& frames) {
                         const std::vector<Sprite*> sprites = room_frame_sprites(frames);
                         room_frame_count = sprites.size();
                         room_frame = draw_with_and_without(frames, sprites);
                     },
                     nullptr, 0});
    steps.push_back({"walk until the walker is in view", [](Frames&) { push_key(SDLK_RIGHT, true); },
                     [](Frames& frames) {
                         Sprite* body = walker_body(frames);
                         if (body == nullptr) return false;
                         Box box;
                         body->get_screen_box(box);
                         return box.x1 >= 200 && box.x2 <= 1180 && box.y1 >= 0 && box.y2 <= 720;
                     },
                     1200});
    steps.push_back(release(SDLK_RIGHT));
    steps.push_back({"the walker stands on the ground", nullptr,
                     [](Frames& frames) {
                         const Sprite* npc = npc_by_id(frames, walker_id(frames));
                         return npc != nullptr && value(*npc, kNpcAir) == 0;
                     },
                     600});
    double walker_ground = -1;
    steps.push_back({"the walker's screenshots",
                     [&](Frames& frames) {
                         if (Sprite* body = walker_body(frames)) {
                             walker = draw_with_and_without(frames, *body);
                             walker_ground = ground_under(frames, *body);
                         }
                     },
                     nullptr, 0});
    const WalkResult result = walk("walk_screenshot", steps);
    ASSERT_EQ(result.failed_step, "") << result.log;
    ASSERT_GT(player.shown.width, 0);
    EXPECT_GT(player.colours, 8u) << "the room is drawn, not one flat colour";
    expect_drawn_where_it_stands(player, "the player's sprite");
    EXPECT_EQ(room_frame_count, 6u) << "four border pieces and two letterbox bars";
    ASSERT_GT(room_frame.shown.width, 0);
    EXPECT_EQ(room_frame.inside + room_frame.outside, 0) << "pixels of the view that the room's frame covers";
    ASSERT_GT(walker.shown.width, 0) << "the walker's body was drawn";
    expect_drawn_where_it_stands(walker, "the walker's sprite");
    EXPECT_NEAR(walker.bottom, walker_ground, 1.0) << "the walker's feet end where the ground begins";
}

// The effects the walker's hop and landings raise (the explosion, the
// debris trails' smoke and sparks, the landing dust): each plays once and
// is removed at its end.
constexpr const char* kHopEffects[] = {"Explosion 1", "Explosion 2", "Smoke 1", "Smoke 2"};

int hop_effects_left(Frames& frames) {
    int left = 0;
    each_instance(frames, kEffectsList, [&](Sprite& effect) {
        if (is_destroyed(effect)) return;
        for (const char* name : kHopEffects) {
            if (effect.is_animation(name)) ++left;
        }
    });
    return left;
}

// The same step that also watches every iteration of it.
Step watching(Step step, std::function<void(Frames&)> watch) {
    auto done = step.done;
    step.done = [done, watch](Frames& frames) {
        watch(frames);
        return done(frames);
    };
    return step;
}

// The crawler of the second room ("16+") answers the wrench: a swing that
// reaches its box costs it its health (a swing's 30 against its 13), and it
// dies and goes.
TEST(DemoWalk, TheWrenchBeatsTheSecondRoomsCrawler) {
    std::vector<Step> steps = new_game_in_the_first_room();
    steps.push_back(walk_right_to("16+", 0, 2400));
    steps.push_back(pause_for(30));
    auto fight = std::make_shared<Fight>();
    steps.push_back(fight_until_gone(fight, 6000, kBlockrockCrawler));
    const WalkResult result = walk("walk_crawler", steps);
    EXPECT_EQ(result.failed_step, "") << result.log;
    ASSERT_GE(fight->enemy, 0) << "the second room has a crawler";
    EXPECT_GT(fight->enemy_health_before, 0);
    EXPECT_LE(fight->enemy_lowest_health, 0) << "the wrench beats the crawler";
}

// The second room's crawler ("16+") as a player sees it: from the room's
// start, while it waits to set off, and then crawling, at its full size with
// its feet on the ground.
TEST(DemoWalk, TheSecondRoomsCrawlerStandsAndCrawlsOnTheGround) {
    auto crawler = [](Frames& frames) {
        return first_instance_where(frames, kCrawlerBodyList, [](const Sprite& b) { return !is_destroyed(b); });
    };
    struct Seen {
        DrawnSprite drawn;
        double ground = -1;
        double height = 0;
        double picture_height = 0;
    };
    Seen seen[2];  // standing, crawling
    auto look = [crawler](Seen& at) {
        return [crawler, &at](Frames& frames) {
            if (Sprite* body = crawler(frames)) {
                at.drawn = draw_with_and_without(frames, *body);
                at.ground = ground_under(frames, *body);
                at.height = body->get_scaled_height();
                at.picture_height = body->get_image_height();
            }
        };
    };
    std::vector<Step> steps = new_game_in_the_first_room();
    steps.push_back(walk_right_to("16+", 0, 2400));
    steps.push_back({"the crawler is set up and waits", nullptr,
                     [crawler](Frames& frames) {
                         const Sprite* body = crawler(frames);
                         return room_loaded(frames) && body != nullptr && value(*body, kCrawlerWalking) == 0;
                     },
                     60});
    // The room's cover fades first: its rolls wait a second meanwhile.
    steps.push_back({"the room's cover fades",
                     [crawler](Frames& frames) {
                         if (Sprite* body = crawler(frames)) set_value(*body, kCrawlerRoll, -60);
                     },
                     nullptr, 20});
    bool still_standing = false;
    steps.push_back({"the standing crawler's screenshots",
                     [&, crawler](Frames& frames) {
                         const Sprite* body = crawler(frames);
                         still_standing = body != nullptr && value(*body, kCrawlerWalking) == 0;
                         look(seen[0])(frames);
                     },
                     nullptr, 0});
    steps.push_back({"the crawler sets off", nullptr,
                     [crawler](Frames& frames) {
                         const Sprite* body = crawler(frames);
                         return body != nullptr && value(*body, kCrawlerWalking) == 1;
                     },
                     900});
    steps.push_back(pause_for(10));
    steps.push_back({"the crawling crawler's screenshots", look(seen[1]), nullptr, 0});
    const WalkResult result = walk("walk_crawler_ground", steps);
    ASSERT_EQ(result.failed_step, "") << result.log;
    EXPECT_TRUE(still_standing) << "the first screenshots show the crawler before it sets off";
    for (const Seen& at : seen) {
        SCOPED_TRACE(&at == &seen[0] ? "standing" : "crawling");
        ASSERT_GT(at.drawn.shown.width, 0) << "the crawler's body was drawn";
        expect_drawn_where_it_stands(at.drawn, "the crawler's sprite");
        EXPECT_EQ(at.height, 2 * at.picture_height) << "drawn at twice its picture's height";
        EXPECT_NEAR(at.drawn.bottom, at.ground, 1.0) << "the crawler's feet end where the ground begins";
    }
}

// The chest of "16+" stands on the upper of the room's two platforms
// (content/demo/areas/blocky.json): the floor's top is at y 640, the lower
// platform's (x 300 to 460) at 470, the upper one's (x 520 to 760) at 440,
// where the chest stands at x 640.
constexpr double kChestRoomFloor = 640;
constexpr double kChestLowerPlatform = 470;
constexpr double kChestUpperPlatform = 440;
constexpr double kChestX = 640;

Sprite* the_chest(Frames& frames) {
    return first_instance_where(frames, kObject162List,
                                [](const Sprite& o) { return value(o, kObject162Kind) == kKindChest; });
}

// From the floor of "16+" up the two platforms to the chest, until the
// player stands still in front of it (its prompt shows). The player runs at
// the lower platform and jumps; a jump that falls short sends it back for
// another run.
Step climb_to_the_chest(int limit) {
    struct Climb {
        SDL_Keycode held = SDLK_UNKNOWN;
        int jump_ticks = 0;  // left of the jump key's press
        bool backing = false;
    };
    auto climb = std::make_shared<Climb>();
    return {"climb to the chest", nullptr,
            [climb](Frames& frames) {
                Climb& c = *climb;
                auto hold_only = [&c](SDL_Keycode key) {
                    if (c.held == key) return;
                    if (c.held != SDLK_UNKNOWN) push_key(c.held, false);
                    if (key != SDLK_UNKNOWN) push_key(key, true);
                    c.held = key;
                };
                auto jump = [&c] {
                    if (c.jump_ticks > 0) return;
                    push_key(SDLK_x, true);
                    c.jump_ticks = 20;
                };
                if (c.jump_ticks > 0 && --c.jump_ticks == 0) push_key(SDLK_x, false);
                if (!room_loaded(frames) || room_of(frames) != "16+") return false;
                const Sprite& player = player_controller(frames);
                const Sprite* chest = the_chest(frames);
                const double x = player.exact_x;
                const double y = player.exact_y;
                // Right, but let go early near the chest: the player slows
                // over some 40 pixels.
                const SDL_Keycode toward_chest = x < kChestX - 40   ? SDLK_RIGHT
                                                 : x > kChestX + 20 ? SDLK_LEFT
                                                                    : SDLK_UNKNOWN;
                if (value(player, kMotherAir) != 0) {
                    hold_only(c.backing ? SDLK_LEFT : toward_chest);
                    return false;
                }
                // A run's jump from x 150 on clears the lower platform's
                // left end; from its right end, the upper one's. Past x 260
                // on the floor the run is too short: back to the room's
                // left for another.
                if (y == kChestRoomFloor) {
                    if (x >= 260) c.backing = true;
                    if (x < 60) c.backing = false;
                    hold_only(c.backing ? SDLK_LEFT : SDLK_RIGHT);
                    if (!c.backing && x >= 150) jump();
                } else if (y == kChestLowerPlatform) {
                    hold_only(SDLK_RIGHT);
                    if (x >= 420) jump();
                } else if (y == kChestUpperPlatform) {
                    hold_only(toward_chest);
                    if (c.held == SDLK_UNKNOWN && c.jump_ticks == 0 && value(player, kMotherSpeed) == 0 &&
                        chest != nullptr && value(*chest, kObject162PlayerInFront) == 1) {
                        return true;
                    }
                }
                return false;
            },
            limit};
}

// A text object shown on a screen: its tag, its dialogue line and the
// words its shown letters spell (glyph 1 "!", 3 to 95 the printable ASCII
// characters from '"' on; "?" for the others; the game keeps no letter for
// a space), all of them and line by line, and its shown letters.
struct ShownText {
    double tag = 0;
    double line = 0;
    std::string words;
    std::vector<std::string> lines;
    std::vector<Sprite*> letters;
};

std::vector<ShownText> shown_texts(Frames& frames) {
    std::vector<ShownText> texts;
    each_instance(frames, kTextList, [&](Sprite& text) {
        if (is_destroyed(text)) return;
        ShownText shown{value(text, kTextId), value(text, kTextLineId), "", {}, {}};
        each_instance(frames, kLetterList, [&](Sprite& letter) {
            if (value(letter, kLetterTextId) == shown.tag && letter.is_visible() && !is_destroyed(letter)) {
                shown.letters.push_back(&letter);
            }
        });
        // In reading order: by line, then from the left.
        std::sort(shown.letters.begin(), shown.letters.end(), [](const Sprite* a, const Sprite* b) {
            const double line_a = value(*a, kLetterLine);
            const double line_b = value(*b, kLetterLine);
            return line_a != line_b ? line_a < line_b : a->exact_x < b->exact_x;
        });
        double line = 0;
        for (const Sprite* letter : shown.letters) {
            const int glyph = letter->get_frame();
            const char c = glyph == 1 ? '!' : glyph == 2 ? ' ' : glyph >= 3 && glyph <= 95 ? static_cast<char>(glyph + 31) : '?';
            shown.words += c;
            if (shown.lines.empty() || value(*letter, kLetterLine) != line) shown.lines.emplace_back();
            line = value(*letter, kLetterLine);
            shown.lines.back() += c;
        }
        texts.push_back(std::move(shown));
    });
    return texts;
}

// A keyboard player opens the chest of "16+": Down, pressed where its
// prompt shows, opens it at once (the movement leaves the crouch for a
// tick), with the player frozen and not crouching, and the story progress
// keeps it open; Down still held does not crouch the frozen player. When
// the find has been shown the player is let go and walks and jumps again.
TEST(DemoWalk, DownAtTheSecondRoomsChestOpensIt) {
    std::vector<Step> steps = new_game_in_the_first_room();
    steps.push_back(walk_right_to("16+", 0, 2400));
    steps.push_back(climb_to_the_chest(1800));
    steps.push_back(pause_for(10));
    struct Opening {
        double state_before = -99;
        int iterations = 0;
        double frame = 0, stop = 0, move_state = -1, cutscene = 0;
        bool recorded = false;
        double most_move_state = 0;
    };
    auto opening = std::make_shared<Opening>();
    steps.push_back({"Down at the chest opens it",
                     [opening](Frames& frames) {
                         if (const Sprite* chest = the_chest(frames)) {
                             opening->state_before = value(*chest, kObject162ChestState);
                         }
                         push_key(SDLK_DOWN, true);
                     },
                     [opening](Frames& frames) {
                         ++opening->iterations;
                         const Sprite* chest = the_chest(frames);
                         if (chest == nullptr || value(*chest, kObject162ChestState) != kChestOpen) return false;
                         const Sprite& player = player_controller(frames);
                         opening->frame = chest->get_frame();
                         opening->stop = value(player, kMotherStop);
                         opening->move_state = value(player, kMotherMoveState);
                         opening->cutscene = value(player, kMotherCutscene);
                         opening->recorded = progress(frames).table().has_key("chest+blocky+16+640+431");
                         return true;
                     },
                     3});
    auto held = std::make_shared<int>(0);
    auto find = std::make_shared<std::string>();
    steps.push_back({"Down held while the find shows", nullptr,
                     [opening, held, find](Frames& frames) {
                         const double move_state = value(player_controller(frames), kMotherMoveState);
                         opening->most_move_state = std::max(opening->most_move_state, move_state);
                         for (const ShownText& text : shown_texts(frames)) {
                             if (text.tag == kTextIdItemBox && text.words.size() > find->size()) *find = text.words;
                         }
                         return ++*held > 60;
                     },
                     61});
    steps.push_back(release(SDLK_DOWN));
    steps.push_back({"the player is let go", nullptr,
                     [](Frames& frames) { return value(player_controller(frames), kMotherStop) == 0; }, 600});
    steps.push_back(pause_for(20));
    for (Step& step : walk_and_jump_again()) steps.push_back(step);
    const WalkResult result = walk("walk_chest", steps);
    EXPECT_EQ(result.failed_step, "") << result.log;
    EXPECT_EQ(opening->state_before, kChestClosed) << "the chest was closed and ready";
    EXPECT_LE(opening->iterations, 2) << "the first tick of Down opens it";
    EXPECT_EQ(opening->frame, 2) << "the chest shows its open frame";
    EXPECT_EQ(opening->stop, 1) << "the player is frozen";
    EXPECT_EQ(opening->cutscene, 1);
    EXPECT_EQ(opening->move_state, 0) << "and not crouching";
    EXPECT_TRUE(opening->recorded) << "the story progress keeps the chest open";
    EXPECT_EQ(opening->most_move_state, 0) << "Down held does not crouch the frozen player";
    // The box under the player names the find (its letters, without the
    // space, which keeps no letter).
    EXPECT_EQ(*find, "Acog");
}

// A fight as a player watches it: the walker hops and lands around the
// player, and a few seconds after the fight its effects have played out
// and gone, and the player stands in plain view: hidden for a screenshot,
// the player's own pixels change, and nothing else does. Then the special
// (C) and the ammunition key (V): every picture shown in the fight and
// after it is the pack's drawing for its role.
TEST(DemoWalk, AFightsEffectsPlayOutAndThePlayerStaysInView) {
    std::vector<Step> steps = new_game_in_the_first_room();
    auto fight = std::make_shared<Fight>();
    auto most_effects = std::make_shared<int>(0);
    steps.push_back(watching(fight_until_gone(fight, 6000), [most_effects](Frames& frames) {
        *most_effects = std::max(*most_effects, hop_effects_left(frames));
    }));
    steps.push_back(pause_for(180));
    auto effects_after = std::make_shared<int>(-1);
    auto player_visible = std::make_shared<bool>(false);
    DrawnSprite player;
    steps.push_back({"a few seconds after the fight",
                     [&, effects_after, player_visible](Frames& frames) {
                         *effects_after = hop_effects_left(frames);
                         Sprite& sprite = player_sprite(frames);
                         *player_visible = sprite.is_visible();
                         player = draw_with_and_without(frames, sprite);
                     },
                     nullptr, 0});
    steps.push_back(hold("the special", SDLK_c, 40));
    steps.push_back(release(SDLK_c));
    steps.push_back(pause_for(30));
    steps.push_back(hold("the ammunition", SDLK_v, 4));
    steps.push_back(release(SDLK_v));
    steps.push_back(pause_for(60));
    const WalkResult result = walk("walk_fight_effects", steps);
    ASSERT_EQ(result.failed_step, "") << result.log;
    EXPECT_GT(*most_effects, 0) << "the fight raises the hop's effects";
    EXPECT_EQ(*effects_after, 0) << "the hop's effects are gone a few seconds after the fight";
    EXPECT_TRUE(*player_visible);
    ASSERT_GT(player.shown.width, 0);
    // The box is twice the figure's width: a standing figure fills less
    // of it than a tenth.
    EXPECT_GT(player.inside, player.box_area / 20) << "the player's sprite is drawn where it stands";
    EXPECT_EQ(player.outside, 0) << "nothing else changes when the player is hidden";
    EXPECT_GT(player.inside_coloured, player.inside / 2) << "the player shows in its own colours, not under puffs";
    EXPECT_EQ(result.generic_shown, std::set<std::string>{}) << "pictures the pack does not draw for their role";
}

// The save-slot screen has opened and takes input.
Step save_slots_open() {
    return {"the save slots open", nullptr,
            [](Frames& frames) {
                return global(frames, kGlobalPause) == kSaveSlotScreen + 1 && !working(frames).has(kWaitingPause) &&
                       working(frames).number(kMenuCreation) >= 61;
            },
            600};
}

// Up in front of the statue, and its screen opens and takes input.
std::vector<Step> open_the_statue_screen() {
    return {
        hold("up at the statue", SDLK_UP, 2),
        release(SDLK_UP),
        {"the statue screen opens", nullptr,
         [](Frames& frames) {
             return global(frames, kGlobalPause) == 16 && !working(frames).has(kWaitingPause) &&
                    working(frames).number(kMenuCreation) >= 31;
         },
         600},
    };
}

// A first start and a new game, then right to the statue of the first room.
std::vector<Step> new_game_to_the_statue() {
    std::vector<Step> steps = choose_english();
    for (Step& step : start_new_game()) steps.push_back(step);
    for (Step step : {pause_for(60), hold("walk right", SDLK_RIGHT, 0),
                      Step{"reach the statue", nullptr,
                           [](Frames& frames) { return player_controller(frames).exact_x >= 390; }, 600},
                      release(SDLK_RIGHT), pause_for(40)}) {
        steps.push_back(step);
    }
    return steps;
}

// The statue's screen closed at once with the menu key: the statue has
// held the player still, and play goes on with the player free.
TEST(DemoWalk, AfterTheStatueScreenClosesThePlayerWalksAndJumpsAgain) {
    std::vector<Step> steps = new_game_to_the_statue();
    for (Step& step : open_the_statue_screen()) steps.push_back(step);
    steps.push_back(hold("close", SDLK_RETURN, 2));
    steps.push_back(release(SDLK_RETURN));
    steps.push_back({"play goes on", nullptr, [](Frames& frames) { return global(frames, kGlobalPause) == 0; }, 600});
    for (Step& step : walk_and_jump_again()) steps.push_back(step);
    const WalkResult result = walk("walk_statue_closed", steps);
    EXPECT_EQ(result.failed_step, "") << result.log;
}

// The attack key held for a second: the swing turns into the wrench's spin,
// which plays its animation to the end; the player walks and jumps
// afterwards.
TEST(DemoWalk, HoldingTheAttackKeySpinsTheWrenchAndThePlayerGoesOnAfterwards) {
    std::vector<Step> steps = new_game_in_the_first_room();
    steps.push_back(hold("press attack", SDLK_z, 0));
    steps.push_back({"the wrench spins", nullptr,
                     [](Frames& frames) { return value(player_controller(frames), kMotherMove1) == kStateWrenchSpin; },
                     120});
    steps.push_back(pause_for(40));
    steps.push_back(release(SDLK_z));
    steps.push_back({"the spin ends", nullptr,
                     [](Frames& frames) { return value(player_controller(frames), kMotherMove1) != kStateWrenchSpin; },
                     600});
    for (Step& step : walk_and_jump_again()) steps.push_back(step);
    const WalkResult result = walk("walk_spin", steps);
    EXPECT_EQ(result.failed_step, "") << result.log;
}

// The statue as a player uses it: walk to it, press up, choose to save and
// the first slot (the statue screen and the save slots drawn with their
// own pictures), and play goes on with the player free; then the game is
// started again and the title's Continue loads that slot into the same
// room and place.
TEST(DemoWalk, ASaveAtTheStatueLoadsBackInTheSameRoomAndPlace) {
    std::vector<Step> steps = new_game_to_the_statue();
    // The statue is used from its front: the player's feet on the line of
    // its bottom edge and within reach of its middle.
    double feet = 0;
    double statue_bottom = 0;
    steps.push_back({"stand at the statue",
                     [&](Frames& frames) {
                         feet = player_controller(frames).exact_y;
                         each_instance(frames, kObject162List, [&](FrameObject& o) {
                             if (value(o, kObject162Kind) == kKindStatue) {
                                 statue_bottom = static_cast<Sprite&>(o).get_box_edge(3);
                             }
                         });
                     },
                     nullptr, 0});
    for (Step& step : open_the_statue_screen()) steps.push_back(step);
    // Each screen as it stands once its items have come in: the words stand
    // on their pictures, the cursor beside its option's label, the slot rows
    // clear of the slot's panel and of the footer, nothing over the HUD.
    Overlaps overlaps;
    steps.push_back(pause_for(40));
    steps.push_back({"look at the statue screen",
                     [&](Frames& frames) {
                         const Box save = letters_box(frames, 3521);
                         for (const Box& lit : shown_boxes(frames, 220, "LastInterface", 5)) {
                             overlaps.check_holds("the lit option holds its label", lit, save);
                         }
                         overlaps.check_apart("the screw and the label", shown_boxes(frames, 220, "Screw"), {save});
                         for (const Box& header : shown_boxes(frames, 220, "LastInterface", 6)) {
                             overlaps.check_holds("the header holds the title", header, letters_box(frames, 3523));
                         }
                         overlaps.check_apart("a statue screen item and the HUD",
                                              shown_boxes(frames, 220, "LastInterface"), hud_panel(frames));
                     },
                     nullptr, 0});
    steps.push_back(hold("save", SDLK_x, 2));
    steps.push_back(release(SDLK_x));
    steps.push_back(save_slots_open());
    steps.push_back(pause_for(40));
    steps.push_back({"look at the save slots",
                     [&](Frames& frames) {
                         const std::vector<Box> rows = shown_boxes(frames, 220, "SaveSlots");
                         overlaps.check_apart("a slot row and the slot's panel", rows,
                                              shown_boxes(frames, 220, "LastInterface", 29));
                         for (int part : {1, 2, 6}) {
                             for (const Box& box : shown_boxes(frames, 220, "LastInterface", part)) {
                                 if (box.y1 < 300) continue;  // the header
                                 overlaps.check_apart("a slot row and the footer", rows, {box});
                                 if (part == 6) overlaps.check_holds("the footer holds the hint", box, letters_box(frames, 3552));
                             }
                         }
                         overlaps.check_apart("a slot row and the HUD", rows, hud_panel(frames));
                         if (rows.size() != 5) overlaps.found.push_back(std::to_string(rows.size()) + " slot rows shown");
                     },
                     nullptr, 0});
    double saved_x = 0;
    double saved_y = 0;
    steps.push_back({"note the place", [&](Frames& frames) {
        saved_x = player_controller(frames).exact_x;
        saved_y = player_controller(frames).exact_y;
    }, nullptr, 0});
    steps.push_back(hold("the first slot", SDLK_x, 2));
    steps.push_back(release(SDLK_x));
    steps.push_back({"the save is written", nullptr, [](Frames&) { return fs::exists("data/save1"); }, 300});
    steps.push_back({"play goes on", nullptr, [](Frames& frames) { return global(frames, kGlobalPause) == 0; }, 600});
    for (Step& step : walk_and_jump_again()) steps.push_back(step);
    const WalkResult result = walk("walk_statue", steps);
    ASSERT_EQ(result.failed_step, "") << "feet at " << feet << ", statue's bottom at " << statue_bottom << "\n"
                                      << result.log;
    EXPECT_EQ(overlaps.found, std::vector<std::string>{});
    EXPECT_TRUE(fs::exists(result.folder / "data" / "save1"));
    EXPECT_EQ(result.generic_shown, std::set<std::string>{}) << "the statue screen and the save slots show pictures "
                                                                "the pack does not draw for their role";

    std::vector<Step> load = {
        {"the title menu takes input", nullptr, [](Frames& frames) {
             return frames.frame_index == kFrameIndexStart && flag(frames, StartFlag::kTitleMenu) &&
                    working(frames).has(kSelection);
         }, 2400},
        pause_for(30),
        hold("choose Continue", SDLK_RETURN, 2),
        release(SDLK_RETURN),
        save_slots_open(),
        hold("the first slot", SDLK_x, 2),
        release(SDLK_x),
        {"the game asks to load it", nullptr, [](Frames& frames) { return working(frames).number(kWhatMenu) == 1; },
         120},
        pause_for(20),
        hold("yes", SDLK_x, 2),
        release(SDLK_x),
        {"the saved room loads", nullptr, [](Frames& frames) { return room_loaded(frames) && !room_of(frames).empty(); },
         1200},
        pause_for(30),
    };
    std::string loaded_room;
    double loaded_x = 0;
    double loaded_y = 0;
    load.push_back({"note the place", [&](Frames& frames) {
        loaded_room = room_of(frames);
        loaded_x = player_controller(frames).exact_x;
        loaded_y = player_controller(frames).exact_y;
    }, nullptr, 0});
    const WalkResult again = walk_in(result.folder, load);
    ASSERT_EQ(again.failed_step, "") << again.log;
    EXPECT_EQ(loaded_room, "11+");
    EXPECT_NEAR(loaded_x, saved_x, 1.0);
    EXPECT_NEAR(loaded_y, saved_y, 1.0);
    EXPECT_EQ(complaints_about_pack(again), std::vector<std::string>{}) << again.log;
}

// On the title menu, "Load game" opens the save slots over the title;
// Escape backs out of them, and the main menu's rows come back with their
// labels: the same text objects with the same lines, their letters shown as
// before.
TEST(DemoWalk, BackingOutOfLoadGameBringsTheTitleRowsBackWithTheirLabels) {
    std::vector<Step> steps = choose_english();
    auto main_page_shown = [](Frames& frames) {
        // The working store exists only once a frame runs its events.
        if (frames.frame_index != kFrameIndexStart || !flag(frames, StartFlag::kTitleMenu)) return false;
        const Store work = working(frames);
        return work.has(kSelection) && work.number(kMenu) == 0 && work.number(kMenu2) == kTitlePageMain &&
               !work.has(kApplied) && !work.has(kEndPauseKey) && global(frames, kGlobalPause) <= 0;
    };
    steps.push_back({"the title menu takes input", nullptr, main_page_shown, 2400});
    steps.push_back(pause_for(60));
    std::vector<RowLabel> before;
    steps.push_back({"note the labels", [&](Frames& frames) { before = title_row_labels(frames); }, nullptr, 0});
    steps.push_back(hold("choose Load game", SDLK_RETURN, 2));
    steps.push_back(release(SDLK_RETURN));
    steps.push_back(save_slots_open());
    steps.push_back(hold("back out", SDLK_ESCAPE, 2));
    steps.push_back(release(SDLK_ESCAPE));
    steps.push_back({"the main page is back", nullptr, main_page_shown, 600});
    steps.push_back(pause_for(120));
    std::vector<RowLabel> after;
    steps.push_back({"note the labels again", [&](Frames& frames) { after = title_row_labels(frames); }, nullptr, 0});
    const WalkResult result = walk("walk_load_game_back", steps);
    ASSERT_EQ(result.failed_step, "") << result.log;
    ASSERT_EQ(before.size(), 4u);
    for (const RowLabel& label : before) {
        EXPECT_GT(label.line, 0) << label.tag;
        EXPECT_GT(label.letters, 0) << label.tag;
    }
    EXPECT_EQ(after, before);
}

// A checkpoint made, its file then lost, and the player dies: Continue on
// the game-over page cannot restart from the checkpoint, so the game starts
// as a new game does, in the first room, and stays there (no reload of a
// room without a file); the slot file beside it is left as it was.
TEST(DemoWalk, ContinueWithoutTheCheckpointFileStartsANewGame) {
    const std::string slot_bytes = "MAP1.0 as another game left it";
    std::vector<Step> steps = {{"a slot file", [&](Frames&) { scratch::write_bytes("data/save1", slot_bytes); }, nullptr, 0}};
    for (Step& step : choose_english()) steps.push_back(step);
    for (Step& step : start_new_game()) steps.push_back(step);
    steps.push_back(pause_for(30));
    steps.push_back({"a checkpoint is saved", [](Frames& frames) { working(frames).insert(kMakeCheckpoint, 0); },
                     [](Frames& frames) { return fs::exists("data/point") && global(frames, kGlobalSaveSlot) == -1; },
                     120});
    steps.push_back({"its file is lost", [](Frames&) { fs::remove("data/point"); }, nullptr, 0});
    steps.push_back({"the player dies", [](Frames& frames) { set_value(reference_object(frames), kReferenceHealth, 0); },
                     [](Frames& frames) { return frames.frame_index == kFrameIndexStart; }, 1200});
    steps.push_back({"the game-over page takes input", nullptr,
                     [](Frames& frames) {
                         return frames.frame_index == kFrameIndexStart && flag(frames, StartFlag::kTitleMenu) &&
                                working(frames).has(kSelection) &&
                                working(frames).number(kMenu2) == kTitlePageGameOver;
                     },
                     2400});
    steps.push_back(pause_for(30));
    steps.push_back(hold("Continue", SDLK_RETURN, 2));
    steps.push_back(release(SDLK_RETURN));
    steps.push_back({"the first room loads", nullptr,
                     [](Frames& frames) { return room_loaded(frames) && room_of(frames) == "11+"; }, 1200});
    std::string room_after;
    steps.push_back(pause_for(240));
    steps.push_back({"note the room", [&](Frames& frames) { room_after = room_of(frames); }, nullptr, 0});
    const WalkResult result = walk("walk_lost_checkpoint", steps);
    ASSERT_EQ(result.failed_step, "") << result.log;
    EXPECT_EQ(room_after, "11+");
    auto count = [&](const std::string& text) {
        int n = 0;
        for (std::size_t at = result.log.find(text); at != std::string::npos; at = result.log.find(text, at + 1)) ++n;
        return n;
    };
    EXPECT_EQ(count("Saved game cannot be loaded, a new game starts: ./data\\point\n"), 1) << result.log;
    EXPECT_EQ(count("Room cannot be loaded"), 0) << result.log;
    EXPECT_EQ(scratch::read_bytes((result.folder / "data" / "save1").string()), slot_bytes);
}

std::string describe(const std::vector<ShownText>& texts) {
    std::string out;
    for (const ShownText& text : texts) {
        std::string lines;
        for (const std::string& l : text.lines) lines += (lines.empty() ? "" : " / ") + l;
        out += "text " + std::to_string(static_cast<int>(text.tag)) + ", line " +
               std::to_string(static_cast<int>(text.line)) + ": \"" + lines + "\"\n";
    }
    return out;
}

// The pause menu opened in the first room (on the map screen): its pictures
// are drawn for their role, and a screenshot shows its title, its objective
// and the labels of its three buttons, each text object's letters drawn where they stand and spelling
// its words; its quit question brings the yes/no box in, and No takes it
// away again. Its first button leads on to the key items tab, and that
// one's to the tools tab, each drawn with its own pictures. The menu closes
// with the pause key and play goes on.
TEST(DemoWalk, ThePauseMenuShowsItsPicturesAndItsLabels) {
    // The pause tabs' numbers ("newpause"): each is one more while it is up.
    constexpr double kKeyItemsTab = 23;
    constexpr double kToolsTab = 21;
    std::vector<Step> steps = new_game_in_the_first_room();
    steps.push_back(hold("pause", SDLK_RETURN, 2));
    steps.push_back(release(SDLK_RETURN));
    steps.push_back({"the pause menu is built", nullptr,
                     [](Frames& frames) {
                         return global(frames, kGlobalPause) > 0 && !working(frames).has(kWaitingPause) &&
                                working(frames).number(kMenuCreation) >= 100;
                     },
                     600});
    steps.push_back(pause_for(60));
    std::vector<ShownText> texts;
    std::vector<std::pair<ShownText, DrawnSprite>> drawn;
    steps.push_back({"the pause menu's screenshots",
                     [&](Frames& frames) {
                         texts = shown_texts(frames);
                         for (const ShownText& text : texts) {
                             // The quit question waits below the view until it is asked.
                             if (text.letters.empty()) continue;
                             Box box;
                             text.letters.front()->get_screen_box(box);
                             if (box.y1 >= Frames::kViewHeight) continue;
                             drawn.emplace_back(text, draw_with_and_without(frames, text.letters));
                         }
                     },
                     nullptr, 0});
    // The cursor starts on the middle button; the third asks whether to
    // quit, and the first answer is No.
    steps.push_back(hold("right", SDLK_RIGHT, 2));
    steps.push_back(release(SDLK_RIGHT));
    steps.push_back({"the cursor is on the third button", nullptr,
                     [](Frames& frames) { return working(frames).number(kChoiceMenu) == 2; }, 30});
    steps.push_back(hold("choose quit", SDLK_x, 2));
    steps.push_back(release(SDLK_x));
    steps.push_back({"the quit question shows", nullptr,
                     [](Frames& frames) { return working(frames).number(kWhatMenu) == 1; }, 120});
    steps.push_back(pause_for(60));
    std::vector<ShownText> question;
    // The map tab's words on their pictures, the answers clear of the
    // buttons below them, the tabs' panels clear of each other and of the
    // HUD, and the tools list and its description in their panel.
    Overlaps overlaps;
    steps.push_back({"note the question",
                     [&](Frames& frames) {
                         question = shown_texts(frames);
                         for (const Box& bar : shown_boxes(frames, 220, "LastInterface", 39)) {
                             const bool band = bar.x1 <= 0;
                             overlaps.check_holds(band ? "the band holds the objective" : "the header holds the area's name",
                                                  bar, letters_box(frames, band ? 1725 : 3525));
                         }
                         overlaps.check_apart("an answer and a button", shown_boxes(frames, 212),
                                              shown_boxes(frames, 220, "LastInterface", 40));
                         overlaps.check_apart("a map tab item and the HUD", shown_boxes(frames, 220, "LastInterface"),
                                              hud_panel(frames));
                     },
                     nullptr, 0});
    steps.push_back(hold("no", SDLK_x, 2));
    steps.push_back(release(SDLK_x));
    steps.push_back({"the question goes", nullptr,
                     [](Frames& frames) { return working(frames).number(kWhatMenu) == 0; }, 120});
    steps.push_back(pause_for(30));
    // The first button opens the key items tab, whose first opens the tools.
    for (double tab : {kKeyItemsTab, kToolsTab}) {
        auto tick = std::make_shared<int>(0);
        steps.push_back({"left to the first button", nullptr,
                         [tick](Frames& frames) {
                             if (working(frames).number(kChoiceMenu) == 0) return true;
                             const int at = (*tick)++ % 12;
                             if (at == 0) push_key(SDLK_LEFT, true);
                             if (at == 2) push_key(SDLK_LEFT, false);
                             return false;
                         },
                         60});
        steps.push_back(release(SDLK_LEFT));
        steps.push_back(hold("choose it", SDLK_x, 2));
        steps.push_back(release(SDLK_x));
        steps.push_back({"the next tab is built", nullptr,
                         [tab](Frames& frames) {
                             return global(frames, kGlobalPause) == tab + 1 && !working(frames).has(kWaitingPause) &&
                                    working(frames).number(kMenuCreation) >= 100;
                         },
                         600});
        steps.push_back(pause_for(30));
        steps.push_back({"look at the tab",
                         [&overlaps, tab](Frames& frames) {
                             const std::vector<Box> items = shown_boxes(frames, 220, "LastInterface");
                             overlaps.check_apart("a tab item and the HUD", items, hud_panel(frames));
                             if (tab == kKeyItemsTab) {
                                 const std::vector<Box> panels[] = {shown_boxes(frames, 220, "LastInterface", 36),
                                                                    shown_boxes(frames, 220, "LastInterface", 37),
                                                                    shown_boxes(frames, 220, "LastInterface", 38)};
                                 overlaps.check_apart("the parts and the tweaks", panels[0], panels[1]);
                                 overlaps.check_apart("the parts and the key items", panels[0], panels[2]);
                                 overlaps.check_apart("the tweaks and the key items", panels[1], panels[2]);
                                 return;
                             }
                             const std::vector<Box> panel = shown_boxes(frames, 220, "LastInterface", 41);
                             if (panel.size() != 1) {
                                 overlaps.found.push_back(std::to_string(panel.size()) + " tools panels");
                                 return;
                             }
                             for (const Box& row : shown_boxes(frames, 220, "Default")) {
                                 overlaps.check_holds("the tools panel holds the wrench's row", panel[0], row);
                             }
                             overlaps.check_holds("the tools panel holds the description", panel[0],
                                                  letters_box(frames, 3571));
                         },
                         nullptr, 0});
    }
    steps.push_back(hold("close", SDLK_RETURN, 2));
    steps.push_back(release(SDLK_RETURN));
    steps.push_back({"play goes on", nullptr, [](Frames& frames) { return global(frames, kGlobalPause) == 0; }, 600});
    const WalkResult result = walk("walk_pause", steps);
    ASSERT_EQ(result.failed_step, "") << describe(texts) << result.log;
    EXPECT_EQ(result.generic_shown, std::set<std::string>{}) << "pictures the pack does not draw for their role";

    // The words a player reads: the map screen's title (the area's name)
    // and its buttons, and the objective of a new game.
    std::set<std::string> words;
    for (const ShownText& text : texts) words.insert(text.words);
    for (const char* expected : {"Blockrock", "Keyitems", "Tools", "Quit", "FindyourwaythroughBlockrock"}) {
        EXPECT_TRUE(words.contains(expected)) << expected << " is not shown:\n" << describe(texts);
    }
    EXPECT_EQ(drawn.size(), 5u) << describe(texts);
    for (const auto& [text, shot] : drawn) {
        EXPECT_GT(shot.inside, static_cast<int>(text.letters.size()) * 8)
            << "\"" << text.words << "\" is drawn where its letters stand";
        EXPECT_EQ(shot.outside, 0) << "\"" << text.words << "\": nothing else changes when its letters are hidden";
    }
    // The question on its two lines.
    bool asked = false;
    for (const ShownText& text : question) {
        asked = asked || text.lines == std::vector<std::string>{"Quitthegame?", "Youreturntothetitlescreen."};
    }
    EXPECT_TRUE(asked) << describe(question);
    EXPECT_EQ(overlaps.found, std::vector<std::string>{});
}

// The largest room the game plays in place of the demo area's first room,
// and a quit request (SIGTERM, as the system sends it) made once its rows
// are being placed: the load places them over ticks, so the main loop's
// next poll takes the request, its tick places one batch, and the loop ends
// there, before the room has loaded. Its rows are scenery.
TEST(DemoWalk, AQuitRequestIsAnsweredWhileTheLargestRoomLoads) {
    const fs::path folder = fs::absolute(scratch::fresh_folder("walk_quit_in_large_room"));
    fs::copy(build_paths::path("BRASSWRIGHT_DEMO_PACK"), folder,
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    std::vector<std::string> scenery(kRowColumnCondition, scratch::number_cell(0));
    scenery[kRowColumnX - 1] = scratch::number_cell(600);
    scenery[kRowColumnY - 1] = scratch::number_cell(300);
    scenery[kRowColumnWidth - 1] = scratch::number_cell(32);
    scenery[kRowColumnHeight - 1] = scratch::number_cell(32);
    scenery[kRowColumnOpacity - 1] = scratch::number_cell(100);
    scenery[kRowColumnCode - 1] = scratch::number_cell(1);
    scenery[kRowColumnSubKind - 1] = scratch::text_cell("Default");
    scenery[kRowColumnKind - 1] = scratch::number_cell(static_cast<int>(RoomRowKind::kLook));
    scenery[kRowColumnLayerCell - 1] = scratch::text_cell("Back");
    scenery[kRowColumnParams - 1] = scratch::text_cell("");
    scenery[kRowColumnCondition - 1] = scratch::text_cell("");
    scratch::write_bytes((folder / "data/lvl/blocky/11+.lvl").string(),
                         scratch::room_file(scenery, kMaxRoomObjectRows));

    std::vector<Step> steps = choose_english();
    std::vector<Step> new_game = start_new_game();
    new_game.pop_back();  // the demo area's first room is the large one
    for (Step& step : new_game) steps.push_back(step);
    auto quit_at_tick = std::make_shared<int>(-1);
    auto went_on_at_stage = std::make_shared<double>(-1);
    steps.push_back({"the large room's rows are being placed", nullptr,
                     [quit_at_tick](Frames& frames) {
                         const Sprite& controller = level_controller(frames);
                         if (area_of(frames) != "blocky" || room_of(frames) != "11+" ||
                             value(controller, kLevelControllerStage) != static_cast<int>(RoomLoadStage::kPlaceRows)) {
                             return false;
                         }
                         *quit_at_tick = frames.loop_count;
                         std::raise(SIGTERM);
                         return true;
                     },
                     1200});
    steps.push_back({"the game ticks on after the quit request", nullptr,
                     [quit_at_tick, went_on_at_stage](Frames& frames) {
                         if (frames.loop_count <= *quit_at_tick) return false;
                         *went_on_at_stage = value(level_controller(frames), kLevelControllerStage);
                         return true;
                     },
                     600});
    const WalkResult result = walk_in(folder, steps);
    EXPECT_EQ(result.failed_step, "the game ticks on after the quit request (the game ended first)") << result.log;
    EXPECT_EQ(*went_on_at_stage, -1) << "the load went on to stage " << *went_on_at_stage;
    EXPECT_GT(*quit_at_tick, 0);
    EXPECT_NE(result.log.find("SDL quit called"), std::string::npos) << result.log;
}

}  // namespace demo_walk_test
