// The data-file language of the property: forwards to its reader and writer.

#include "world/airplane/avairplaneproperty.h"

int AvAirplaneProperty::SendCommand(const char *line)
{
    return AvAirplaneDataReader(*this).ReadLine(line);
}

int AvAirplaneProperty::LoadDataFile(const char *path)
{
    return AvAirplaneDataReader(*this).ReadFile(path);
}

int AvAirplaneProperty::SaveDataFile(KwArray<KwString> &lines, KwArray<KwString> &turretLines, int version) const
{
    return AvAirplaneDataWriter(data, status).Write(lines, turretLines, version);
}
