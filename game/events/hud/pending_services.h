#pragma once
// Services of other directories that HUD and dialogue code calls and that
// are not written on this branch yet. pending_services.cpp gives each a
// least body until the code that owns it replaces it and this file goes.
#include <functional>
#include <string>
#include <string_view>

class Frames;
class FrameObject;

// Every least body that stands for behaviour reports its call here, with
// its own name and the instance it was given (null for none), so that tests
// can see what was asked for. Nothing listens in the game.
using PendingServiceListener = std::function<void(std::string_view service, Frames& frames, FrameObject* instance)>;
extern PendingServiceListener pending_service_listener;

// Frame "START": the save writer (number 1 the slot) and the check of stack
// slot global value kGlobalScratch37 against the item of routine number 1.
void write_save_game(Frames& frames);
void count_stack_slot(Frames& frames);
