#ifndef AVMESSAGEBOX_H
#define AVMESSAGEBOX_H

// The modal OK box through which the engine shows a message to the user.
//
// The Windows layer shows a real box owned by the engine's main window and
// returns when the user closes it; the null layer (native build, headless
// tests) shows nothing and records the call instead, so nothing ever waits
// for a user there. The text is shown as given, line ends included.
//
// AvPlatformMessageBox is the same box behind the library's interface
// (core/kwmessagebox.h); a program installs it into kwMessageBox at
// start-up (AvInstallEngineLog, platform/averrorlog.h) so that the
// library's requests reach this layer. It is not installed before main as
// the other seams are: a test program never opens a box.

class KwMessageBox;

void AvMessageBox(const char *text, const char *caption);

KwMessageBox *AvPlatformMessageBox();  // one object for the whole program

#endif
