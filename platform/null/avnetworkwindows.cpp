// The null layer's network windows: none shows. Each call is recorded in the
// null call log; a status window counts as open between its opening and its
// closing, its mailbox stays empty, and both start dialogs are cancelled.
// Installed before main runs.
//
//   "AvOpenStatusWindow", "AvFillStatusWindow", "AvCloseStatusWindow",
//   "AvMoveStatusWindow"      "index" (0 the server's, 1 the client's)
//   "AvAskUserAndFieldName", "AvAskHostAndUserName"  "default user|default"

#include "platform/null/avnulllog.h"
#include "world/seams/avnetworkwindows.h"

namespace {

class NullNetworkWindows final : public AvNetworkWindows
{
public:
    int OpenStatusWindow(int index, AvNetStatusFields *fields) override
    {
        AvNullLogRecord("AvOpenStatusWindow", "%d", index);
        if (index < 0 || index > 1) {
            return 0;
        }
        open[index] = fields;
        return 1;
    }
    void FillStatusWindow(int index) override
    {
        AvNullLogRecord("AvFillStatusWindow", "%d", index);
    }
    void CloseStatusWindow(int index) override
    {
        AvNullLogRecord("AvCloseStatusWindow", "%d", index);
        if (index >= 0 && index <= 1) {
            open[index] = nullptr;
        }
    }
    int IsStatusWindowOpen(int index) override
    {
        return index >= 0 && index <= 1 && open[index] != nullptr ? 1 : 0;
    }
    void MoveStatusWindow(int index) override
    {
        AvNullLogRecord("AvMoveStatusWindow", "%d", index);
    }
    int AskUserAndFieldName(AvNetStartAnswer &answer, const char *user, const char *field, const char *const *,
                            int) override
    {
        AvNullLogRecord("AvAskUserAndFieldName", "%s|%s", user, field);
        answer.user[0] = answer.other[0] = 0;
        return 0;
    }
    int AskHostAndUserName(AvNetStartAnswer &answer, const char *user, const char *host, const char *const *,
                           int) override
    {
        AvNullLogRecord("AvAskHostAndUserName", "%s|%s", user, host);
        answer.user[0] = answer.other[0] = 0;
        return 0;
    }

private:
    AvNetStatusFields *open[2] = {nullptr, nullptr};
};

NullNetworkWindows nullNetworkWindows;
const bool installed = (avNetworkWindows.Set(&nullNetworkWindows), true);

}  // namespace
