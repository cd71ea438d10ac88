#pragma once
// The services of the encounters of the stronghold and the city that the other event directories call.
class Frames;

// The area groups.
void run_concern_encounters(Frames& frames);
void run_cityone_encounters(Frames& frames);
