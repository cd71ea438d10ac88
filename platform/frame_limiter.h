#pragma once
// The frame limiter, which waits out the rest of each frame and measures its
// real length, and the pacing watchdog, which ties the limiter's rate to the
// display and gives up on it (then on vertical sync) when frames keep running late.

// Where the limiter reads the time and how it sleeps. The game uses the
// platform clock; tests drive the limiter with a clock of their own.
class FrameClock {
public:
    virtual double now() = 0;                // seconds
    virtual void sleep(double seconds) = 0;  // 0 or less yields the processor

protected:
    ~FrameClock() = default;
};

// get_time and sleep_seconds.
FrameClock& system_frame_clock();

class FrameLimiter {
public:
    int rate = -1;      // frames per second
    double fps = 0;     // 1 / dt of the last frame
    double last = 0;    // clock time of the last wake-up
    double next = 0;    // clock time at which the next frame may start
    double dt = 0;      // measured length of the last frame, seconds

    explicit FrameLimiter(FrameClock& clock = system_frame_clock());

    void start();
    // Takes effect at the next wait.
    void set_rate(int frames_per_second);
    // Waits until the next frame time, measures the frame and schedules the next one.
    void wait();

private:
    FrameClock* clock_;
};

// What the watchdog asks of the window and the display.
class PacingDisplay {
public:
    virtual int refresh_rate() = 0;  // of the display holding the window; 0 when unknown
    virtual bool window_hidden() = 0;  // hidden or minimised
    virtual int vsync() = 0;  // 1 on
    virtual void set_vsync(bool on) = 0;

protected:
    ~PacingDisplay() = default;
};

// The game window's display and vertical-sync switch.
PacingDisplay& window_pacing_display();

struct FramePacing {
    double slow_time = 0;   // frame time spent over budget, seconds
    bool too_slow = false;  // the rate is fixed at 60 for the rest of the process
};

// The process's watchdog state.
extern FramePacing frame_pacing;

// The watchdog, run as the first step of every event poll.
void check_frame_pacing(FrameLimiter& limiter, FramePacing& pacing, PacingDisplay& display);
// With the process's state and the game window.
void check_frame_pacing(FrameLimiter& limiter);
