// The network modes of this layer behind the simulation's, and the start
// dialogs' choices.

#include "network/avnetworkplay.h"

#include "core/kwarray.h"
#include "network/avclientmode.h"
#include "network/avnetworkconfig.h"
#include "network/avserverhistory.h"
#include "network/avservermode.h"
#include "simulation/avnetworkmodes.h"
#include "simulation/avnetworksimulation.h"
#include "simulation/world/avworld.h"
#include "world/seams/avnetworkwindows.h"

namespace {

// Holds no state of its own: the simulation and the options come with each call, so one object is
// enough for every run.
class NetworkPlay final : public AvNetworkModes
{
public:
    int RunServerMode(AvNetworkSimulation &sim, const char *user, const char *field, AvNetworkConfig &config) override
    {
        return AvRunServerMode(sim, user, field, config);
    }
    void RunClientMode(AvNetworkSimulation &sim, const char *user, const char *host, AvNetworkConfig &config) override
    {
        AvRunClientMode(sim, user, host, config);
    }
    void AskAndRunClientMode(AvNetworkSimulation &sim, AvNetworkConfig &config) override
    {
        KwString user, host;
        // The answers go into local strings, so the default names in config stay as they were.
        // Anything but 1 from the dialog returns without starting a client.
        if (AvAskHostAndUserName(user, host, config.defaultUser, config.defaultHost, AVSERVERHISTORY_FILE) == 1) {
            AvRunClientMode(sim, user.GetArray(), host.GetArray(), config);
        }
    }
};

// Shared end of both dialog wrappers: other receives the field or the host, whichever the dialog
// asked for. An answer is used only when ok is 1, so text left in it by a cancelled dialog does
// not reach the caller.
int Answer(int ok, const AvNetStartAnswer &answer, KwString &user, KwString &other)
{
    user.Set(ok == 1 ? answer.user : "");
    other.Set(ok == 1 ? answer.other : "");
    return ok == 1 ? 1 : 0;
}

}  // namespace

void AvInstallNetworkPlay()
{
    // Static because avNetworkModes is given its address, which has to stay valid after this
    // function returns.
    static NetworkPlay play;
    avNetworkModes.Set(&play);
}

int AvAskUserAndFieldName(const AvWorld &world, KwString &user, KwString &field, const char *defaultUser,
                          const char *defaultField)
{
    // Gathers pointers, not copies, so the world's field names must stay valid until the dialog
    // returns.
    KwArray<const char *> names;
    for (int i = 0; i < world.CountFieldTemplates(); ++i) {
        names.Append(world.GetFieldTemplateName(i));
    }
    AvNetStartAnswer answer;
    int ok = avNetworkWindows.Get().AskUserAndFieldName(answer, defaultUser, defaultField, names.GetArray(),
                                                         names.GetN());
    return Answer(ok, answer, user, field);
}

int AvAskHostAndUserName(KwString &user, KwString &host, const char *defaultUser, const char *defaultHost,
                         const char *historyFile)
{
    KwArray<KwString> hosts;
    AvReadServerHistory(hosts, historyFile);
    // These pointers lead into the strings of hosts. The history is therefore read completely
    // before the first is taken, and hosts must stay unchanged until the dialog returns.
    KwArray<const char *> names;
    for (int i = 0; i < hosts.GetN(); ++i) {
        names.Append(hosts[i].GetArray());
    }
    AvNetStartAnswer answer;
    int ok = avNetworkWindows.Get().AskHostAndUserName(answer, defaultUser, defaultHost, names.GetArray(),
                                                        names.GetN());
    return Answer(ok, answer, user, host);
}
