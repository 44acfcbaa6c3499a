#ifndef AVONESHOTSOUND_H
#define AVONESHOTSOUND_H

// One-shot sounds of the world's events, played by the platform layer's
// sound player (silent while sound is off and in the null layer).

enum { AVSOUND_DAMAGE = 0, AVSOUND_BLAST = 4, AVSOUND_HIT = 12 };

void AvPlayOneShotSound(int id);

#endif
