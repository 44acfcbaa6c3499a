#ifndef AVWINDOWLAYOUT_H
#define AVWINDOWLAYOUT_H

// The arithmetic of the window layer, apart from the window system: where
// the child drawing windows go, and the line of the window-size file.

#include <stddef.h>

// Child windows are squares of 22 % of the client width, child 0 at the
// bottom left, child 1 at the bottom right. KWERR for an index other than
// 0 and 1.
int AvChildWindowPlace(int clientWidth, int clientHeight, int index, int &side, int &left, int &top);

enum { AV_WINDOW_MIN_WIDTH = 320, AV_WINDOW_MIN_HEIGHT = 240 };

// The window-size line "M left top right bottom" of the outer rectangle
// (right and bottom exclusive), left and right rounded down to multiples of
// 4 so that the window lines up the same way each time.
void AvFormatWindowSizeLine(char *buf, size_t size, int left, int top, int right, int bottom);
// A line beginning with M or m and holding at least five words (split at
// blanks, tabs and commas) gives the place and size to restore: width
// right - left and height bottom - top, as the coordinates are exclusive,
// so that a window reopened again and again keeps its size; at least 320 x
// 240. KWERR for any other line, or numbers that are not whole.
int AvParseWindowSizeLine(const char *line, int &left, int &top, int &width, int &height);

#endif
