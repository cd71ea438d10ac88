#pragma once
// The services of the encounters of the first area that the other event directories call.
class Frames;
class Sprite;

// The area group.
void run_blockrock_encounters(Frames& frames);
// Mina's shooting control: grows her attack counter from the fight's
// situation and runs her volley; the companion agent of her kind is given.
void run_agent_kind_100_attack(Frames& frames, Sprite& agent);
