#ifndef AVSIMSTEPINPUT_H
#define AVSIMSTEPINPUT_H

// AvStepInput: what the caller of one frame step (AvSimulation::
// SimulateOneStep) asks of it beside the frame time. Each driver fills one
// per frame: the demonstrations, the run loops, the replay loop, the
// network loops and the headless runs. Every switch is 0 or 1 except the
// control mode, which the user control reads (2: a network observer).

struct AvStepInput
{
    // 1: a demonstration; the user control is not run in the sub-steps and
    // the overlay leaves out the pilot's warnings.
    int demonstration = 0;
    int record = 0;      // 1: flight and ground samples on their clocks
    int showClock = 0;   // 1: the main window shows the simulated time (the replay)
    int noDraw = 0;      // 1: no end timer, engine sound or drawing
    int controlMode = 0;  // for the user control; 1 also keeps it out of the sub-steps

    // A demonstration frame, drawn; samples taken when record is 1.
    static AvStepInput Demonstration(int record)
    {
        AvStepInput in;
        in.demonstration = 1;
        in.record = record;
        return in;
    }
    // A demonstration frame that nothing watches: a headless run.
    static AvStepInput Headless(int record)
    {
        AvStepInput in = Demonstration(record);
        in.noDraw = 1;
        return in;
    }
    // A frame of the replay loop: nothing sampled, the clock shown.
    static AvStepInput Replay()
    {
        AvStepInput in;
        in.showClock = 1;
        return in;
    }
};

#endif
