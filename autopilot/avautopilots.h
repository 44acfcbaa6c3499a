#ifndef AVAUTOPILOTS_H
#define AVAUTOPILOTS_H

// Puts the autopilot library into the slots the layers below it read: the
// flight-file reader's intention blocks (simulation/avintentionhook.h), the
// field elevation the autopilots measure heights from
// (world/airplane/avautopilot.h), the maker of the pilots the mission
// generators install (simulation/mission/avmissionpilots.h) and the
// demonstrations' set-ups the world offers (simulation/demo/avdemosetups.h).
// A program that flies autopilots or reads their
// blocks calls it once before it loads a flight; calling it again is
// harmless.

void AvInstallAutopilots();

#endif
