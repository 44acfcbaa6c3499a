#ifndef AVKILLSCORE_H
#define AVKILLSCORE_H

// The points of one kill credit for the score screen, and its text line.
// Only the player's own kills count: a credit of another killer, of no
// killer, or whose victim is no longer an airplane (respectively a ground
// object) of the simulation scores 0 with an empty text. A friendly victim
// costs 100 (airplane) or 200 (ground object) points. The text buffer must
// hold the victim's identifier and about 60 characters more; it is cut to
// size.

#include "world/weapons/avweaponrecord.h"

class AvExistence;
class AvWeaponWorld;

int AvScoreAirKill(const AvKillCredit &credit, char *text, int size, const AvWeaponWorld &world,
                   const AvExistence *player);
int AvScoreGroundKill(const AvKillCredit &credit, char *text, int size, const AvWeaponWorld &world,
                      const AvExistence *player);

#endif
