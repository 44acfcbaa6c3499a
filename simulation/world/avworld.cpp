// The world's face: each operation forwarded to the part that does it, the
// template shelf (avtemplateshelf.h), the services over the simulation
// (avworldservices.h) or the operations that join the two
// (avworldoperations.h).

#include "simulation/demo/avdemosetups.h"
#include "simulation/world/avworld.h"

#include "simulation/world/avworldoperations.h"
#include "world/ground/avground.h"

// The simulation ends first: its objects still use the templates.
AvWorld::~AvWorld()
{
    // Members are destroyed only after this body has run, so the shelf is still whole during the
    // call. Without it, the outcome would hang on the order in which the members are declared.
    TerminateSimulation();
}

int AvWorld::PrepareSimulation()
{
    // The world passes itself along, which none of the other calls to the services does.
    return services.PrepareSimulation(this);
}

int AvWorld::TerminateSimulation()
{
    // The destructor calls this as well, so a simulation ended by the caller sees a second call
    // later; the services have to accept that.
    return services.TerminateSimulation();
}

AvAutopilotSimulation *AvWorld::GetAutopilotSimulation() const
{
    return services.GetAutopilotSimulation();
}

// ---- services to the simulation ----

const double *AvWorld::GetSimulationTime() const
{
    return services.GetSimulationTime();
}

int AvWorld::SetEnvironment(int environment)
{
    return services.SetEnvironment(environment);
}

int AvWorld::GetEnvironment() const
{
    return services.GetEnvironment();
}

int AvWorld::SetAllowAAM(int allow)
{
    return services.SetAllowAAM(allow);
}

int AvWorld::SetWind(const KwVec3 &wind)
{
    return services.SetWind(wind);
}

int AvWorld::GetWind(KwVec3 &wind) const
{
    return services.GetWind(wind);
}

int AvWorld::SetVisibility(double metres)
{
    return services.SetVisibility(metres);
}

double AvWorld::GetVisibility() const
{
    return services.GetVisibility();
}

int AvWorld::SetFog(int fog)
{
    return services.SetFog(fog);
}

int AvWorld::GetFog() const
{
    return services.GetFog();
}

int AvWorld::IsPlayingRecord() const
{
    return services.IsPlayingRecord();
}

AvAirplane *AvWorld::GetPlayerAirplane() const
{
    return services.GetPlayerAirplane();
}

int AvWorld::PlayerHasNoFlightRecord() const
{
    return services.PlayerHasNoFlightRecord();
}

int AvWorld::GetNumAirplane() const
{
    return services.GetNumAirplane();
}

int AvWorld::GetNumField() const
{
    return services.GetNumField();
}

int AvWorld::GetLoadedField(char *name, int size, KwVec3 *position, KwAttitude *attitude, int index) const
{
    // The size must be the room in the caller's name buffer, as the pointer alone does not tell
    // it. The position and attitude pointers are passed on unchecked.
    return services.GetLoadedField(name, size, position, attitude, index);
}

int AvWorld::GetAirplaneId(const AvExistence *object) const
{
    return services.GetAirplaneId(object);
}

int AvWorld::CheckStartPositionIsUsed(int fieldId, const char *name) const
{
    return services.CheckStartPositionIsUsed(fieldId, name);
}

int AvWorld::ReloadFlightConfig()
{
    return services.ReloadFlightConfig();
}

int AvWorld::SetMissionGoal(const AvMissionGoal &goal)
{
    return services.SetMissionGoal(goal);
}

int AvWorld::PrepareReplay()
{
    return services.PrepareReplay();
}

void AvWorld::SetReplayMode(int mode)
{
    services.SetReplayMode(mode);
}

int AvWorld::RunReplay()
{
    return services.RunReplay();
}

void AvWorld::ShowMissionResult()
{
    services.ShowMissionResult();
}

void AvWorld::SetReplayTime(const double &t)
{
    services.SetReplayTime(t);
}

void AvWorld::MoveReplayToBeginning()
{
    services.MoveReplayToBeginning();
}

void AvWorld::MoveReplayToEnd()
{
    services.MoveReplayToEnd();
}

int AvWorld::DeleteRecord(const double &t0, const double &t1)
{
    return services.DeleteRecord(t0, t1);
}

int AvWorld::ThinOutRecords(const double &interval)
{
    return services.ThinOutRecords(interval);
}

void AvWorld::QuantizeRecords(const double &positionStep, const double &angleStep)
{
    services.QuantizeRecords(positionStep, angleStep);
}

int AvWorld::SetFogVisibility(int fog, const double &visibility)
{
    return services.SetFogVisibility(fog, visibility);
}

int AvWorld::LoadControlAssignment()
{
    return services.LoadControlAssignment();
}

int AvWorld::LoadControlAssignmentAndWait()
{
    return services.LoadControlAssignmentAndWait();
}

int AvWorld::MakeSolidClouds(int n, const KwVec3 &centre, double range, double size, double lower, double upper)
{
    return services.MakeSolidClouds(n, centre, range, size, lower, upper);
}

int AvWorld::PrepareDemo(AvDemoSetting &setting, const char *caption, const double *endTime)
{
    return services.PrepareDemo(setting, caption, endTime);
}

int AvWorld::PrepareLandingDemo(AvAirplane &airplane, double minimumRunwayLength, double bankLimit)
{
    // The landing, carrier landing and airshow demos are set up by avDemoSetups, which is given
    // the world to work on; the general demo calls around them go to the services. A change to one
    // of these three setups belongs there.
    return avDemoSetups.Get().PrepareLandingDemo(*this, airplane, minimumRunwayLength, bankLimit);
}

int AvWorld::PrepareCarrierLandingDemo(AvAirplane &airplane)
{
    return avDemoSetups.Get().PrepareCarrierLandingDemo(*this, airplane);
}

int AvWorld::PrepareAirshowDemo(AvDemoSetting &setting, const char *templateName, int show)
{
    return avDemoSetups.Get().PrepareAirshowDemo(*this, setting, templateName, show);
}

int AvWorld::DemoOneStep(AvDemoSetting &setting, int record, int keepRecords)
{
    return services.DemoOneStep(setting, record, keepRecords);
}

int AvWorld::RunDemo(AvDemoSetting &setting, int &result, const char *caption, double endTime, int record,
                     int keepRecords)
{
    // Two results come back: the returned value and the one written through the result reference.
    // Neither is interpreted here.
    return services.RunDemo(setting, result, caption, endTime, record, keepRecords);
}

int AvWorld::RunSimulation()
{
    return services.RunSimulation();
}

int AvWorld::RunEnduranceMode(int allowAAM)
{
    return services.RunEnduranceMode(allowAAM);
}

int AvWorld::RunInterceptMission(const AvInterceptMissionSetting &setting)
{
    return services.RunInterceptMission(setting);
}

int AvWorld::RunCloseAirSupportMission(const char *name)
{
    return services.RunCloseAirSupportMission(name);
}

int AvWorld::TerminateAndFlushKeys()
{
    return services.TerminateAndFlushKeys();
}

int AvWorld::CountPrimaryGroundTargets(int iff) const
{
    return services.CountPrimaryGroundTargets(iff);
}

int AvWorld::HasLivePrimaryGroundTarget() const
{
    return services.HasLivePrimaryGroundTarget();
}

int AvWorld::HasLivePrimaryGroundTargetAndRegion6() const
{
    return services.HasLivePrimaryGroundTargetAndRegion6();
}

int AvWorld::FindRunwayAt(KwVec3 rectangle[4], const KwVec3 &point) const
{
    // The caller must supply room for four corners. The array parameter is really a pointer, so
    // the compiler does not check the 4.
    return services.FindRunwayAt(rectangle, point);
}

int AvWorld::RunServerMode(const char *userName, const char *fieldName, AvNetworkConfig &config)
{
    return services.RunServerMode(userName, fieldName, config);
}

void AvWorld::RunClientMode(const char *userName, const char *hostName, AvNetworkConfig &config)
{
    // Neither of the client calls returns anything, unlike RunServerMode, so a caller learns
    // nothing of the outcome from the call itself. The configuration is passed by a reference that
    // allows changes.
    services.RunClientMode(userName, hostName, config);
}

void AvWorld::AskAndRunClientMode(AvNetworkConfig &config)
{
    services.AskAndRunClientMode(config);
}

int AvWorld::SetGroundPosition(AvGround &ground, const KwVec3 &position) const
{
    // The ground object does the work and no member of the world is used. The method can be const
    // because what changes is the caller's object, not the world.
    return ground.SetPosition(position);
}

int AvWorld::SetGroundAttitude(AvGround &ground, const KwAttitude &attitude) const
{
    return ground.SetAttitude(attitude);
}

// ---- templates, adding objects, start positions, choosers, flight files ----

int AvWorld::ReadAirplaneTemplateList(const char *folder, const char *prefix, const char *extension)
{
    // Reading adds to what is already registered and does not look for duplicates, so reading the
    // same lists twice registers each template twice. Of five lines, one with two words and one
    // refused, the result is 3.
    return shelf.ReadAirplaneTemplateList(folder, prefix, extension);
}

int AvWorld::ReadGroundTemplateList(const char *folder, const char *prefix, const char *extension)
{
    // Here a list file that cannot be opened is logged as an error, as for airplanes.
    return shelf.ReadGroundTemplateList(folder, prefix, extension);
}

int AvWorld::ReadFieldTemplateList(const char *folder, const char *prefix, const char *extension)
{
    // A field list file that cannot be opened is skipped without an error message, so a count of 0
    // may be the only sign of it.
    return shelf.ReadFieldTemplateList(folder, prefix, extension);
}

int AvWorld::AddAirplaneTemplate(const char *dataFile, const char *visualFile, const char *collisionFile,
                                 const char *cockpitFile, const char *lodFile)
{
    // Returns 0 when the data file cannot be opened or lacks a usable name or category. The shelf
    // logs nothing in these cases, so a direct caller has to report the refusal itself.
    return shelf.AddAirplaneTemplate(dataFile, visualFile, collisionFile, cockpitFile, lodFile);
}

int AvWorld::AddGroundTemplate(const char *dataFile, const char *visualFile, const char *collisionFile,
                               const char *unused, const char *lodFile)
{
    return shelf.AddGroundTemplate(dataFile, visualFile, collisionFile, unused, lodFile);
}

int AvWorld::AddFieldTemplate(const char *name, const char *fieldFile, const char *stpFile,
                              const char *staticObjectFile)
{
    // The start position file is read during this call and must exist, while the field file name
    // is only recorded.
    return shelf.AddFieldTemplate(name, fieldFile, stpFile, staticObjectFile);
}

AvAirplaneTemplate *AvWorld::GetAirplaneTemplate(const char *name) const
{
    // Blanks, tabs and letter case in the asked name do not matter: "my plane" and "MY_PLANE" find
    // the same template.
    return shelf.GetAirplaneTemplate(name);
}

AvGroundTemplate *AvWorld::GetGroundTemplate(const char *name) const
{
    return shelf.GetGroundTemplate(name);
}

AvGroundTemplate *AvWorld::GetGroundTemplate(int index) const
{
    // Valid indexes run from 0 to one below the number of ground templates; any other gives null,
    // so a loop may also stop at the first null.
    return shelf.GetGroundTemplate(index);
}

AvFieldTemplate *AvWorld::GetFieldTemplate(const char *name) const
{
    return shelf.GetFieldTemplate(name);
}

AvFieldTemplate *AvWorld::GetFieldTemplate(int index) const
{
    return shelf.GetFieldTemplate(index);
}

const char *AvWorld::GetAirplaneTemplateName(int index) const
{
    // The text belongs to the template, so it must not be freed, and it is null for an index out
    // of range.
    return shelf.GetAirplaneTemplateName(index);
}

int AvWorld::GetAirplaneTemplateCategory(int index) const
{
    return shelf.GetAirplaneTemplateCategory(index);
}

const char *AvWorld::GetGroundTemplateName(int index) const
{
    return shelf.GetGroundTemplateName(index);
}

const char *AvWorld::GetFieldTemplateName(int index) const
{
    return shelf.GetFieldTemplateName(index);
}

int AvWorld::GetAirplaneListByCategory(int &count, const char *names[], int max, int category) const
{
    // Returns 1 even when nothing matches; look at count, or at a null in the first slot, to see
    // an empty list.
    return shelf.GetAirplaneListByCategory(count, names, max, category);
}

int AvWorld::GetAirplaneListByCategories(int &count, const char *names[], int max, int n, const int codes[]) const
{
    // The array of codes must hold n entries. With n at 0 nothing matches, yet the closing null is
    // still written if max allows it.
    return shelf.GetAirplaneListByCategories(count, names, max, n, codes);
}

int AvWorld::GetFighterList(int &count, const char *names[], int max) const
{
    return shelf.GetFighterList(count, names, max);
}

int AvWorld::GetAttackerList(int &count, const char *names[], int max) const
{
    return shelf.GetAttackerList(count, names, max);
}

int AvWorld::GetHeavyBomberList(int &count, const char *names[], int max) const
{
    return shelf.GetHeavyBomberList(count, names, max);
}

int AvWorld::GetLandingDemoAirplaneList(int &count, const char *names[], int max)
{
    // Starts from the normal category and keeps the jets only. The limit applies before that
    // choice, so a small max can leave out jets that stand late in the registration order.
    return shelf.GetLandingDemoAirplaneList(count, names, max);
}

int AvWorld::GetGroundListByType(int &count, const char *names[], int max, int groundType) const
{
    // Give max as the full size of the array, since no slot is kept back for a closing null.
    return shelf.GetGroundListByType(count, names, max, groundType);
}

AvVisual *AvWorld::LoadAirplaneVisual(const char *name) const
{
    // Null may mean an unknown name or a template that has no visual to give; the two cannot be
    // told apart here.
    return shelf.LoadAirplaneVisual(name);
}

KwShellVisual *AvWorld::GetAirplaneCollisionShell(const char *name) const
{
    return shelf.GetAirplaneCollisionShell(name);
}

const char *AvWorld::GetAirplaneDataFileName(const char *name) const
{
    return shelf.GetAirplaneDataFileName(name);
}

int AvWorld::LoadFieldScenery(KwScenery &scenery, const char *name) const
{
    // A return of 0 covers both an unknown field name and a field file that could not be read.
    return shelf.LoadFieldScenery(scenery, name);
}

void AvWorld::UnprepareTemplates()
{
    // The templates stay registered, so indexes and template pointers obtained earlier remain
    // good. This also releases the shell and scenery item pools, which the airplane-only version
    // below leaves alone.
    shelf.UnprepareTemplates();
}

void AvWorld::UnprepareAirplaneTemplates()
{
    shelf.UnprepareAirplaneTemplates();
}

int AvWorld::GetStartPositionName(KwString &name, const char *fieldName, int n) const
{
    return shelf.GetStartPositionName(name, fieldName, n);
}

AvAirplane *AvWorld::AddAirplane(const char *name, int player, unsigned key)
{
    // Adding an object needs both a template and the simulation, so the work is done by a function
    // that is given the whole world and not by one of its parts.
    return AvAddWorldAirplane(*this, name, player, key);
}

AvGround *AvWorld::AddGround(const char *name, unsigned key)
{
    return AvAddWorldGround(*this, name, key);
}

AvField *AvWorld::AddField(const char *name, const KwVec3 &position, const KwAttitude &attitude, int loadObjects,
                           unsigned iffMask)
{
    return AvAddWorldField(*this, name, position, attitude, loadObjects, iffMask);
}

int AvWorld::DisableGroundFire()
{
    // Only objects already in the simulation are concerned, so the function gets the simulation
    // and not the world; the same holds for stopping the carriers.
    return AvDisableGroundFire(services.GetSimulation());
}

int AvWorld::StopAircraftCarriers()
{
    return AvStopAircraftCarriers(services.GetSimulation());
}

void AvWorld::ReloadGroundProperty(AvGround &ground)
{
    AvReloadGroundProperty(*this, ground);
}

int AvWorld::ReplaceAirplaneType(AvAirplane &airplane, const char *name)
{
    return AvReplaceAirplaneType(*this, airplane, name);
}

int AvWorld::GetStartPositionInfo(AvStartPositionInfo &info, int fieldId, const char *name) const
{
    return AvGetStartPositionInfo(*this, info, fieldId, name);
}

int AvWorld::SettleAirplane(AvAirplane &airplane, int fieldId, const char *name) const
{
    return AvSettleAirplane(*this, airplane, fieldId, name);
}

int AvWorld::FindStartRunway(KwVec3 corners[4], KwVec3 &point, const char *name) const
{
    // As with FindRunwayAt, the caller provides four corners, and the 4 is not checked by the
    // compiler.
    return AvFindStartRunway(*this, corners, point, name);
}

int AvWorld::ChooseField(char *name, int size)
{
    // The same chooserInput member goes to the field, start position and airplane choosers, so a
    // change to it concerns all three.
    return AvChooseField(*this, chooserInput, name, size);
}

int AvWorld::ChooseStartPosition(char *name, int size, const char *fieldName)
{
    return AvChooseStartPosition(*this, chooserInput, name, size, fieldName);
}

int AvWorld::ChooseAirplane(char *name, int size, KwArray<int> &loading, int &smoke, int &fuel,
                            const char *defaultName, int allowAAM, int allowAGM, int allowBomb, int allowRocket)
{
    // The loading, smoke and fuel arguments are passed by reference, and callers such as the
    // new-flight dialog put their current values in before the call. They should take the values
    // back only when 1 is returned. Each allow flag permits one weapon group; the dialog passes 1
    // for all four.
    return AvChooseAirplane(*this, chooserInput, name, size, loading, smoke, fuel, defaultName, allowAAM, allowAGM,
                            allowBomb, allowRocket);
}

int AvWorld::ReadFlightFile(const char *fileName, const KwVec3 &offsetPosition, const KwAttitude &offsetAttitude,
                            int staticObjects)
{
    // Unlike Load, this lets the caller give an offset position and attitude and say how static
    // objects are treated.
    return AvReadFlightFile(*this, fileName, offsetPosition, offsetAttitude, staticObjects);
}

int AvWorld::Load(const char *fileName)
{
    return AvLoadFlightFile(*this, fileName);
}

int AvWorld::Save(const char *fileName, const AvFlightFilePrecision &precision) const
{
    // Saving works on a const world, so it can use only the const operations of this class.
    return AvSaveFlightFile(*this, fileName, precision);
}
