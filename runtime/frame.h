#pragma once
// Frame: the handler object of one frame of the game ("START", "Level").
// The runtime calls its hooks at fixed points of the frame's life; every
// hook of the base class does nothing.
#include <string>
#include <utility>

class Frames;

class Frame {
public:
    Frame() = default;
    explicit Frame(std::string frame_name) : name(std::move(frame_name)) {}
    virtual ~Frame() = default;
    Frame(const Frame&) = delete;
    Frame& operator=(const Frame&) = delete;

    // First tick, before the first animation update: the frame set-up.
    virtual void on_start(Frames&) {}
    // First tick, after the first animation update: start-of-frame events.
    virtual void after_start(Frames&) {}
    // When the frame is left, and at shutdown.
    virtual void on_end(Frames&) {}
    // At shutdown, before `on_end`.
    virtual void on_app_end(Frames&) {}
    // Every tick, after the animation update and the destroy-queue pass.
    virtual void handle_events(Frames&) {}
    // Every tick but the first, before the animation update.
    virtual void on_tick_begin(Frames&) {}

    std::string name;
};
