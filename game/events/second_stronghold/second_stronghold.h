#pragma once
// The services of the encounters of the second stronghold and the final fight that the other event directories call.
class Frames;
class FrameObject;

// The area group.
void run_concernb_encounters(Frames& frames);

// Destroys every solid block (Object246) whose owner is the object's value 1
// (its id); the selection of the solid blocks is left as it was.
void destroy_object246_of_object(Frames& frames, const FrameObject& object);
