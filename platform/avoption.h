#ifndef AVOPTION_H
#define AVOPTION_H

// The options of the engine's own program window, kept in a line-based text
// file ("config/option.cfg" of the data folder):
//   SCREENMOD n       0 window, 1 maximised, 2 to 8 full-screen modes
//   RMBRWSIZE TRUE    remember the window's size and place
//   SOUND TRUE        keep a sound player
//   OPENDEMO TRUE     start with the opening demonstration
//   REM ...           a remark
// The first keyword that begins a line's first word is taken. SOUND and
// OPENDEMO are on only for the exact word TRUE; RMBRWSIZE takes TRUE or
// FALSE and reads any other word as FALSE with a message.

class AvOption
{
public:
    AvOption()
    {
        SetDefault();
    }
    int SetDefault();
    // KWOK with the file read over the defaults. KWERR, the record as it
    // was, when the file cannot be opened (silently) or a line lacks its value
    // (one message naming file and line).
    int Load(const char *fileName);
    int Save(const char *fileName) const;  // KWERR with a message when it cannot be written

    int screenMode;
    int rememberWindowSize;
    int sound;
    int openingDemo;
};

// The program window's options as the option dialog last left them.
extern AvOption avOption;

// Applies the record: the window mode (a mode outside 0 to 8 leaves the
// window as it is), a sound player made or ended, and the opening
// demonstration flag. KWOK.
int AvApplyOption(const AvOption &option);
// Reads "config/option.cfg" over the defaults and applies it; KWERR,
// applying nothing, when the file cannot be read.
int AvApplyOptionFile();

extern int avOpeningDemo;  // whether the program window starts with its demonstration

// The full-screen resolution of a screen mode 2 to 8 (16 bits a pixel);
// KWERR for the window modes and out-of-range values.
int AvScreenModeSize(int mode, int &width, int &height);

#endif
