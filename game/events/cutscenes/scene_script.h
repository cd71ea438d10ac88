#pragma once
// Inside the scene-script interpreter: the scene array and its columns, the
// line being run, the scene keys, and the command routines that the driver,
// the command table and the actor commands share. Not for other directories.
#include <string>

#include "game/events/cutscenes/cutscenes.h"
#include "runtime/array.h"

namespace scene_script {

// Columns of a scene line.
inline constexpr int kDone = 1;           // 1 once the line has finished
inline constexpr int kStart = 2;          // on the scene clock
inline constexpr int kEnd = 3;            // 0: a one-shot line
inline constexpr int kRepeatTimer = 4;    // run state of a line with a period
inline constexpr int kPeriod = 5;
inline constexpr int kCommand = 6;
inline constexpr int kArg1 = 7;  // arguments, columns 7 to 12
inline constexpr int kArg2 = 8;
inline constexpr int kArg3 = 9;
inline constexpr int kArg4 = 10;
inline constexpr int kArg5 = 11;
inline constexpr int kArg6 = 12;

// The driver and the commands pass the line and the arguments to the
// routines they call in kGlobalCounter (the line), kGlobalScratch7 (an id,
// or x), kGlobalScratch11 (y), kGlobalScratch19 (the pan, and the fraction
// of a move), kGlobalValueScratch24 (a layer) and kGlobalValueScratch27 (the
// parameters); nothing reads them in a later tick.

// The scene keys of the working store: a scene's start removes them, so
// that none of the last scene's state carries over, and its end removes
// them again (the random draws stay).
inline constexpr StoreKey kSceneKeys[] = {kFinish,   kCutscene,  kPosCounter, kCutsceneX,
                                          kCutsceneY, kSkipMark, kCutsceneNo, kQuery};

// The scene array; null while there is none, which reads as no lines.
Array* scene_array(Frames& frames);

// One line of the running scene. Cells outside the array read as number 0
// and writes there are lost.
class SceneLine {
public:
    // The line named by global value 0, in the scene "cutscene_no".
    explicit SceneLine(Frames& frames);
    SceneLine(Frames& frames, int line);

    const Value& cell(int column) const;
    // The number of the cell (a text is parsed), truncated toward zero.
    int integer(int column) const { return double_to_int(number(column)); }
    double number(int column) const { return cell(column).get_number(); }
    // The cell as text: a number in its formatted form.
    std::string text(int column) const { return cell(column).to_string(); }
    // The cell read as a string: a number gives "".
    const std::string& string(int column) const { return cell(column).text(); }
    void set(int column, double x) const;

    int line() const { return line_; }

private:
    Array* array_;
    int line_;
    int scene_;
};

}  // namespace scene_script

// Runs the command of the current line (global value 0).
void execute_cutscene_command(Frames& frames);

// The driver's steps under the names the scene-line helpers give them: the
// scene clock moved on unless it holds, the position of "get_pos" dropped
// once two lines have run, and a line's repeat timer (true, and the timer
// back at 0, when it has reached the line's period).
void advance_scene_clock(Frames& frames);
void expire_scene_position(Frames& frames);
bool finish_line_timer(const scene_script::SceneLine& line, double timer);

// The commands that deal with things on screen; each reads the current line.
void place_cutscene_actor(Frames& frames);
void play_cutscene_sound(Frames& frames);
void play_cutscene_sound_on_channel(Frames& frames);
void create_cutscene_object(Frames& frames);
void make_cutscene_text(Frames& frames);
void run_cutscene_editor(Frames& frames);
void move_cutscene_actors(Frames& frames);
