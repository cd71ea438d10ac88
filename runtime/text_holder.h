#pragma once
// TextHolder: one text and nothing drawn. PlainObject: the base alone.
#include <string>

#include "runtime/frame_object.h"

class TextHolder : public FrameObject {
public:
    TextHolder(int x, int y, int type_id) : FrameObject(x, y, type_id) {}

    void dispose() override;
    void set_number(double x);

    std::string text;
};

class PlainObject : public FrameObject {
public:
    PlainObject(int x, int y, int type_id) : FrameObject(x, y, type_id) {}

    void dispose() override;
    // The game reports an earned achievement here by its id; no achievement
    // platform is attached in this system, so nothing follows.
    void report_achievement(const std::string& /*id*/) const {}
};
