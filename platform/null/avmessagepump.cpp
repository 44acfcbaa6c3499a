// The null layer's message pump: no windows, so nothing waits; each call is
// recorded in the null call log as "AvProcessMessages" with an empty detail.

#include "world/seams/avmessagepump.h"

#include "platform/null/avnulllog.h"

void AvProcessMessages()
{
    AvNullLogRecord("AvProcessMessages", "%s", "");
}
