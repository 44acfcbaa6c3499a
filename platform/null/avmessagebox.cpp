#include "platform/avmessagebox.h"

#include "platform/null/avnulllog.h"

// Recorded as the caption, a line end, then the text.
void AvMessageBox(const char *text, const char *caption)
{
    AvNullLogRecord("AvMessageBox", "%s\n%s", caption != nullptr ? caption : "",
                    text != nullptr ? text : "");
}
