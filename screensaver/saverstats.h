#ifndef SAVERSTATS_H
#define SAVERSTATS_H

// Frame statistics of the saver, for the soak benchmark, opt-in: while the
// environment variable AERODRIFT_STATS names a file, the worker appends to
// it one line when the first demonstration frame of the process has been
// drawn and one when a demonstration has run to its end:
//
//   first-frame MS             the wall clock then, in ms since 1970
//   demo FRAMES SECONDS STEP   frames, seconds from the first frame's start
//                              to the last one's end, seconds inside steps
//
// Each line is written with the file opened and closed around it, so a
// saver that is ended at any moment leaves whole lines behind. Without the
// variable nothing is measured and nothing is written. Worker thread only.

// Around each demonstration frame; goesOn is the frame's result (1 while
// the demonstration goes on).
void ScreenSaverStatsFrameBegins();
void ScreenSaverStatsFrameEnds(int goesOn);

#endif
