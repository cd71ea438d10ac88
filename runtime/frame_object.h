#pragma once
// FrameObject: the base of every instance kind. This is the least that the
// Array and Hashtable kinds need; the pools, alterables, layers and lists
// that complete it come with the object-list work.
#include <string>

class FrameObject {
public:
    FrameObject(int x, int y, int type_id) : x(x), y(y), type_id(type_id) {}
    virtual ~FrameObject() = default;
    FrameObject(const FrameObject&) = delete;
    FrameObject& operator=(const FrameObject&) = delete;

    // Runtime messages name every object "Unspecified".
    std::string get_name() const { return "Unspecified"; }

    int x = 0;
    int y = 0;
    int type_id = 0;
};
