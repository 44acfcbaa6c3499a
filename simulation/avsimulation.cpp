// The face of the running flight: every operation forwards to the part
// that owns its state (avsimulation.h lists the parts).

#include "simulation/avsimulation.h"

#include "world/weapons/avexplosionholder.h"
#include "world/weapons/avweaponholder.h"

// Wires the parts of a flight together, after which the methods below pass each call to one of
// them. Members are built in the header's declaration order, whatever the order of this list, and
// the arguments rely on it: the camera takes the stepper's clock and the recorder the mission's
// goal, so stepper and mission must be declared earlier. The stores, messages and controls are
// missing from the list but are declared ahead of the parts that take them. Some parts receive the
// simulation itself while it is unfinished, so their constructors must not call back into members
// declared later.
AvSimulation::AvSimulation(AvWorld *w, AvSimTemplates *templates)
    : world(w),
      hooks(this, this),
      objects(templates, hooks, stores),
      queries(objects, objects.GetLattice()),
      conditions(objects),
      stepper(*this, objects, queries, conditions, controls, messages, hooks),
      camera(objects, queries, conditions, controls, messages, stepper.GetClock(), stores),
      mission(objects),
      recorder(templates, *this, objects, stepper, conditions, controls, messages, hooks, stores,
               mission.GetMissionGoal()),
      userControl(*this, objects, camera, conditions, controls, messages, recorder, stepper.GetClock()),
      scene(objects, queries, conditions, camera, stepper.GetClock(), controls, messages, stores, recorder, mission),
      pages(scene, mission, stores, controls, hooks),
      airshow(objects, camera),
      demo(*this, stepper, objects, camera, conditions, messages, recorder, airshow),
      missionLoops(templates, stepper, objects, queries, recorder, controls, hooks)
{
    // The scene keeps a pointer to the user control, which is declared before it and therefore
    // destroyed after it, so the pointer holds for the scene's whole life.
    scene.SetMenus(&userControl);
}

AvSimulation::~AvSimulation()
{
    // The body of a destructor runs before the members are destroyed, so the parts are already
    // without hooks when their own destructors run, last declared first.
    hooks.Set(nullptr);  // whoever set the hooks may be gone already
}

// ---- the weapons in flight ----

int AvSimulation::FindWeaponAimedAt(int *kind, KwVec3 *position, const AvAirplane *airplane) const
{
    // Asks the stores object rather than the pointer from GetWeaponStore, which can be null.
    return stores.FindWeaponAimedAt(kind, position, airplane);
}

// The index is a slot of the weapon store, not an airplane id. This asks whether the missile homes
// at all; IsMissileTargeting asks about one given airplane.
int AvSimulation::IsMissileHoming(int index) const
{
    return stores.IsMissileHoming(index);
}

int AvSimulation::IsMissileTargeting(int index, const AvAirplane *airplane) const
{
    return stores.IsMissileTargeting(index, airplane);
}

// ---- the object table ----

AvAirplane *AvSimulation::AddAirplane(const AvAirplane &source, int player, unsigned key)
{
    // The source is taken as const and serves as the pattern; callers should go on with the
    // returned pointer, not with the source.
    return objects.AddAirplane(source, player, key);
}

AvGround *AvSimulation::AddGround(const AvGround &source, unsigned key)
{
    return objects.AddGround(source, key);
}

AvField *AvSimulation::AddField(const AvField &source, const KwVec3 &position, const KwAttitude &attitude)
{
    return objects.AddField(source, position, attitude);
}

void AvSimulation::ListAircraftCarrier(AvGround *ground)
{
    objects.ListAircraftCarrier(ground);
}

int AvSimulation::DeleteAirplane(AvAirplane *airplane)
{
    return objects.DeleteAirplane(airplane);
}

int AvSimulation::DeleteGround(AvGround *ground)
{
    return objects.DeleteGround(ground);
}

void AvSimulation::ReviveGround()
{
    objects.ReviveGround();
}

// A walk feeds each result back in as the previous one, so a loop that deletes airplanes should
// fetch the next before deleting the current.
AvAirplane *AvSimulation::FindNextAirplane(const AvAirplane *previous) const
{
    return objects.FindNextAirplane(previous);
}

AvGround *AvSimulation::FindNextGround(const AvGround *previous) const
{
    return objects.FindNextGround(previous);
}

AvField *AvSimulation::FindNextField(const AvField *previous) const
{
    return objects.FindNextField(previous);
}

AvAirplane *AvSimulation::FindPrevAirplane(const AvAirplane *next) const
{
    return objects.FindPrevAirplane(next);
}

AvGround *AvSimulation::FindPrevGround(const AvGround *next) const
{
    return objects.FindPrevGround(next);
}

AvField *AvSimulation::FindPrevField(const AvField *next) const
{
    return objects.FindPrevField(next);
}

AvAirplane *AvSimulation::GetAirplaneById(int id) const
{
    return objects.GetAirplaneById(id);
}

AvGround *AvSimulation::GetGroundById(int id) const
{
    return objects.GetGroundById(id);
}

AvField *AvSimulation::GetFieldById(int id) const
{
    return objects.GetFieldById(id);
}

// Takes the common base type, so a caller holding some object need not know or cast to its kind
// before asking.
int AvSimulation::GetAirplaneId(const AvExistence *object) const
{
    return objects.GetAirplaneId(object);
}

int AvSimulation::GetGroundId(const AvExistence *object) const
{
    return objects.GetGroundId(object);
}

AvAirplane *AvSimulation::FindAirplaneBySearchKey(unsigned key) const
{
    return objects.FindAirplaneBySearchKey(key);
}

AvGround *AvSimulation::FindGroundBySearchKey(unsigned key) const
{
    return objects.FindGroundBySearchKey(key);
}

AvGround *AvSimulation::FindGroundByTag(const char *tag) const
{
    return objects.FindGroundByTag(tag);
}

// The name goes into the caller's buffer, so size must be the real room there; position and
// attitude are results as well.
int AvSimulation::GetLoadedField(char *name, int size, KwVec3 *position, KwAttitude *attitude, int index) const
{
    return objects.GetLoadedField(name, size, position, attitude, index);
}

int AvSimulation::IsStartPositionFree(int fieldId, const char *name) const
{
    return objects.IsStartPositionFree(fieldId, name);
}

// The player is kept in the object table and nowhere in this class. The overlay fetches it anew in
// each drawing method, so a change made here shows with the next drawing.
int AvSimulation::SetPlayerAirplaneIfActive(AvAirplane *first, AvAirplane *fallback)
{
    return objects.SetPlayerAirplaneIfActive(first, fallback);
}

int AvSimulation::IsPlayingRecord() const
{
    return objects.IsPlayingRecord();
}

// The ILS list belongs to the object table, and GetIlsList, GetNumIlsGround and GetIlsGround read
// it from there.
void AvSimulation::MakeIlsAndVorList()
{
    objects.MakeIlsAndVorList();
}

AvGround *AvSimulation::GetIlsGround(int index) const
{
    return objects.GetIlsGround(index);
}

// ---- the field queries ----

void AvSimulation::GetElevationAndNormal(double &elevation, KwVec3 &normal, double x, double z) const
{
    // GetTerrain hands out the same queries object, so a caller gets the same answer through that
    // interface as through this method.
    queries.GetElevationAndNormal(elevation, normal, x, z);
}

int AvSimulation::GetPointSetPoints(KwArray<KwVec3, 1> &points, const KwSceneryPointSet *set) const
{
    return queries.GetPointSetPoints(points, set);
}

double AvSimulation::GetFieldElevation(double x, double z) const
{
    return queries.GetFieldElevation(x, z);
}

// Unlike its neighbours this one is answered by the object table, not by the queries.
double AvSimulation::GetHighestFieldElevation() const
{
    return objects.GetHighestFieldElevation();
}

void AvSimulation::GetFieldElevationAndNormal(double &elevation, KwVec3 &normal, double x, double z) const
{
    queries.GetFieldElevationAndNormal(elevation, normal, x, z);
}

int AvSimulation::IsRunwayClear(const KwVec3 &start, const KwVec3 &direction, double length) const
{
    return queries.IsRunwayClear(start, direction, length);
}

int AvSimulation::GetRunwayClearingPath(KwArray<KwVec3> &path, const KwVec3 &position,
                                        const KwAttitude &attitude) const
{
    return queries.GetRunwayClearingPath(path, position, attitude);
}

int AvSimulation::IsOnRunway(const KwVec3 &point) const
{
    return queries.IsOnRunway(point);
}

int AvSimulation::IsRunwayAlong(const KwVec3 &point, const KwVec3 &direction, double length) const
{
    return queries.IsRunwayAlong(point, direction, length);
}

// An array parameter is just a pointer in C++, so the compiler does not check the 4: the caller
// must provide room for four corners.
int AvSimulation::FindRunwayAt(int fieldIndex, const KwVec3 &point, KwVec3 rectangle[4]) const
{
    return queries.FindRunwayAt(fieldIndex, point, rectangle);
}

int AvSimulation::GetRegionCenterByTag(KwVec3 &center, const char *tag) const
{
    return queries.GetRegionCenterByTag(center, tag);
}

// The result is of the type GetPointSetPoints takes, so a path found by its tag can be passed on
// there to get its points.
const KwSceneryPointSet *AvSimulation::FindMotionPathByTag(const char *tag) const
{
    return queries.FindMotionPathByTag(tag);
}

// The position comes from the queries, while GetNumTowerPosition counts the tower list in the
// object table.
KwVec3 AvSimulation::GetTowerPosition(int index) const
{
    return queries.GetTowerPosition(index);
}

int AvSimulation::IsSpaceOccupied(const KwShellVisual &shell, const KwVec3 &position, const KwAttitude &attitude)
{
    return queries.IsSpaceOccupied(shell, position, attitude);
}

// The target is a reference to a pointer, so the caller's own pointer is what gets changed, along
// with the aim point.
int AvSimulation::GetGunTargetPoint(AvAirplane *&target, KwVec3 &aim) const
{
    return queries.GetGunTargetPoint(target, aim);
}

// Null means that no ILS was found, and callers must test for it, as DrawIlsMonitor does before
// drawing the needles.
const AvILS *AvSimulation::FindIlsAhead(const KwVec3 &position, const KwAttitude &attitude) const
{
    return queries.FindIlsAhead(position, attitude);
}

int AvSimulation::IsLockedOn(const AvAirplane *airplane) const
{
    return queries.IsLockedOn(airplane);
}

// ---- the conditions ----

int AvSimulation::LoadFlightConfig(const char *fileName)
{
    return conditions.LoadFlightConfig(fileName);
}

// The options live in the conditions, and the drawing code reads them there on each call, so a
// changed option needs no further notice to the scene.
int AvSimulation::ApplyConfigLine(const char *line)
{
    return conditions.ApplyConfigLine(line);
}

// A call of its own beside SetEnvironment. The conditions were given the object table at
// construction, which is how they reach the fields.
void AvSimulation::ApplyEnvironmentToFields()
{
    conditions.ApplyEnvironmentToFields();
}

int AvSimulation::SetBlackOut(int on)
{
    return conditions.SetBlackOut(on);
}

int AvSimulation::SetMidAirCollision(int on)
{
    return conditions.SetMidAirCollision(on);
}

int AvSimulation::SetCanLandAnywhere(int on)
{
    return conditions.SetCanLandAnywhere(on);
}

// The argument is a distance, not an on/off flag like those of the setters around it.
int AvSimulation::SetShowUserName(int distance)
{
    return conditions.SetShowUserName(distance);
}

int AvSimulation::SetNoExternalAirplaneView(int on)
{
    return conditions.SetNoExternalAirplaneView(on);
}

// The switch and the visibility go together in one call, so a caller who changes one must supply
// the other too.
int AvSimulation::SetFogVisibility(int fog, const double &visibility)
{
    return conditions.SetFogVisibility(fog, visibility);
}

// ---- the timed messages ----

void AvSimulation::AddTimedMessage(const char *text)
{
    // The same message list was handed to the stepper, camera, recorder, user control and demo, so
    // texts from here share its slots with theirs. The overlay shows a slot while its time left is
    // above 1e-05.
    messages.Add(text);
}

// ---- the stepper ----

int AvSimulation::PrepareSimulation()
{
    return stepper.PrepareSimulation();
}

int AvSimulation::TerminateSimulation()
{
    return stepper.TerminateSimulation();
}

int AvSimulation::TerminateAndFlushKeys()
{
    return stepper.TerminateAndFlushKeys();
}

double AvSimulation::GetFrameTime()
{
    return stepper.GetFrameTime();
}

// The frame time comes by const reference, so it must not refer to a variable that the step itself
// changes, such as the clock's now.
int AvSimulation::SimulateOneStep(const double &frameTime, const AvStepInput &input)
{
    return stepper.SimulateOneStep(frameTime, input);
}

void AvSimulation::MoveObjects(const double &dt)
{
    stepper.MoveObjects(dt);
}

void AvSimulation::RunAutopilots(const double &elapsed)
{
    stepper.RunAutopilots(elapsed);
}

void AvSimulation::UpdateEndTime()
{
    stepper.UpdateEndTime();
}

void AvSimulation::SetEngineSound(int idle)
{
    stepper.SetEngineSound(idle);
}

// Goes to the stepper, although playback and record edits belong to the recorder. The time is a
// reference: passing *GetCurrentTime() hands over the running clock itself, not a copy of its
// value.
void AvSimulation::RecordFlight(const double &t, int force)
{
    stepper.RecordFlight(t, force);
}

void AvSimulation::RecordGround(const double &t, int force)
{
    stepper.RecordGround(t, force);
}

void AvSimulation::CheckObjectCollision(const double &frameTime)
{
    stepper.CheckObjectCollision(frameTime);
}

void AvSimulation::CheckTerrainCollision()
{
    stepper.CheckTerrainCollision();
}

int AvSimulation::CollideObjects(AvExistence *a, AvExistence *b)
{
    return stepper.CollideObjects(a, b);
}

void AvSimulation::CrashAirplane(AvAirplane *airplane, int cause)
{
    stepper.CrashAirplane(airplane, cause);
}

// ---- the camera ----

void AvSimulation::ComputeViewpoint(KwVec3 &eye, KwAttitude &attitude, int mode, const double *frameTime)
{
    // The results go into the caller's eye and attitude. The overlay does not use these but reads
    // the shot kept by the camera.
    camera.ComputeViewpoint(eye, attitude, mode, frameTime);
}

void AvSimulation::UpdateSpotPoint(double distance, int force)
{
    camera.UpdateSpotPoint(distance, force);
}

void AvSimulation::ProcessViewButton(int function, int controlMode, int shiftHeld)
{
    camera.ProcessViewButton(function, controlMode, shiftHeld);
}

int AvSimulation::IsThirdAirplaneViewDisabled() const
{
    return camera.IsThirdAirplaneViewDisabled();
}

// The overlay compares this with 1 exactly, so a new nonzero value would count as hidden there.
int AvSimulation::IsHudVisible() const
{
    return camera.IsHudVisible();
}

void AvSimulation::SetViewTarget(AvAirplane *target)
{
    camera.SetViewTarget(target);
}

// ---- the recorder ----

void AvSimulation::PrepareReplay()
{
    recorder.PrepareReplay();
}

int AvSimulation::EraseAllRecord()
{
    return recorder.EraseAllRecord();
}

double AvSimulation::GetFirstRecordTime() const
{
    return recorder.GetFirstRecordTime();
}

double AvSimulation::GetLastRecordedTime() const
{
    return recorder.GetLastRecordedTime();
}

// Answered by the object table, as is AllAirplanesPlayingRecord, while the first and last record
// times come from the recorder.
double AvSimulation::GetLatestRecordTime() const
{
    return objects.GetLatestRecordTime();
}

int AvSimulation::AllAirplanesPlayingRecord() const
{
    return objects.AllAirplanesPlayingRecord();
}

// Besides the answer, the call has a result in latest, so the caller must pass a variable even if
// it needs just the yes or no.
int AvSimulation::IsReplayFinished(double &latest) const
{
    return recorder.IsReplayFinished(latest);
}

int AvSimulation::DeleteRecordRange(const double &t0, const double &t1)
{
    return recorder.DeleteRecordRange(t0, t1);
}

int AvSimulation::ThinOutRecords(const double &interval)
{
    return recorder.ThinOutRecords(interval);
}

int AvSimulation::QuantizeRecords(const double &positionStep, const double &angleStep)
{
    return recorder.QuantizeRecords(positionStep, angleStep);
}

int AvSimulation::SetReplayMode(int mode)
{
    return recorder.SetReplayMode(mode);
}

// The time is a reference here too. A caller that moves the clock during a replay should pass a
// copy if it means a fixed moment.
void AvSimulation::ReplayWeaponsTo(const double &t)
{
    recorder.ReplayWeaponsTo(t);
}

int AvSimulation::RestoreWeaponLoad()
{
    return recorder.RestoreWeaponLoad();
}

int AvSimulation::RestoreWeaponLoadAt(const double &t)
{
    return recorder.RestoreWeaponLoadAt(t);
}

int AvSimulation::RunReplay(const double &startTime)
{
    return recorder.RunReplay(startTime);
}

int AvSimulation::SaveFlight(FILE *fp, const AvFlightFilePrecision &precision)
{
    return recorder.SaveFlight(fp, precision);
}

int AvSimulation::LoadWeaponRecord(FILE *fp, const char *path, int &lineNo)
{
    // Goes past the recorder straight to the stores. The object table is passed along because it
    // answers what the weapon records ask about objects; the explosion records are read the same
    // way.
    return stores.LoadWeaponRecord(fp, objects, path, lineNo);
}

int AvSimulation::LoadExplosionRecord(FILE *fp, const char *path, int &lineNo)
{
    return stores.LoadExplosionRecord(fp, objects, path, lineNo);
}

int AvSimulation::LoadCloudSection(FILE *fp, const char *path, int &lineNo)
{
    // Fills the clouds that the conditions own, reached by reference, so what is read belongs to
    // the current flight at once, with no copy to hand over afterwards. The solid clouds and the
    // weather work alike.
    return conditions.GetClouds().LoadSection(fp, path, lineNo);
}

int AvSimulation::LoadSolidCloudSection(FILE *fp, const char *path, int &lineNo)
{
    return conditions.GetSolidClouds().LoadSection(fp, path, lineNo);
}

int AvSimulation::LoadWeatherSection(FILE *fp, const char *path, int &lineNo)
{
    return conditions.GetWeather().Load(fp, path, lineNo);
}

// ---- the mission and its pages ----

int AvSimulation::SetMissionGoal(const AvMissionGoal &goal)
{
    // The recorder was given the mission's own goal object at construction, so a new goal has to
    // be written into that object; a replacement elsewhere would leave the recorder with the old
    // one.
    return mission.SetMissionGoal(goal);
}

int AvSimulation::CountPrimaryTarget(int iff) const
{
    return mission.CountPrimaryTarget(iff);
}

int AvSimulation::HasPrimaryTargetOfIff0() const
{
    return mission.HasPrimaryTargetOfIff0();
}

int AvSimulation::HasGroundAttackArea() const
{
    return mission.HasGroundAttackArea();
}

void AvSimulation::ShowMissionResult()
{
    // The pages draw through the scene and read the mission, both given to them at construction,
    // which is why this does not go to the mission itself.
    pages.ShowMissionResult();
}

int AvSimulation::ShowScore()
{
    return pages.ShowScore();
}

// ---- the scene ----

void AvSimulation::DrawFrame(const double *frameTime, int demonstration, int showClock, int mode)
{
    scene.DrawFrame(frameTime, demonstration, showClock, mode);
}

// Fills the caller's structure. The cockpit pass takes its tangent from the same source, which
// keeps the airplane's scale in step with the scene's.
void AvSimulation::GetProjection(AvProjection &projection) const
{
    scene.GetProjection(projection);
}

// Computes no viewpoint: mode, eye and attitude are read from the camera's current shot, so that
// has to be set for the frame beforehand.
void AvSimulation::DrawOverlay(int demonstration, int showClock)
{
    scene.DrawOverlay(demonstration, showClock);
}

void AvSimulation::DrawHudTargetMarkers() const
{
    scene.DrawHudTargetMarkers();
}

void AvSimulation::DrawGunSight() const
{
    scene.DrawGunSight();
}

void AvSimulation::DrawBombSight() const
{
    scene.DrawBombSight();
}

void AvSimulation::DrawRadar()
{
    scene.DrawRadar();
}

// ---- the player's controls and menus ----

void AvSimulation::ProcessUserControl(double frameTime, int controlMode)
{
    // The user control shares one controls object with the scene, stepper and camera. The overlay
    // reads the pause state and the count of quit presses from it, so they need no separate
    // message to the drawing code.
    userControl.ProcessUserControl(frameTime, controlMode);
}

void AvSimulation::ProcessButtonFunction(int function, int controlMode)
{
    userControl.ProcessButtonFunction(function, controlMode);
}

void AvSimulation::ProcessMenuKey(int key)
{
    userControl.ProcessMenuKey(key);
}

// Both coordinates are references, so the menus can move the caller's drawing position on; pass
// variables that may change.
void AvSimulation::DrawMenus(int &x, int &y) const
{
    userControl.DrawMenus(x, y);
}

// Both airplanes come as non-const references, so neither can be null and either may be changed by
// the call.
int AvSimulation::FormOnWing(AvAirplane &wingman, AvAirplane &leader, int flag)
{
    return userControl.FormOnWing(wingman, leader, flag);
}

int AvSimulation::GetVorsInRange(KwArray<AvGround *> &stations, KwArray<double> &distances,
                                 const KwVec3 &position) const
{
    // Answered by the user control, not by the queries that handle the other field and ILS
    // questions.
    return userControl.GetVorsInRange(stations, distances, position);
}

int AvSimulation::LoadControlAssignment()
{
    return userControl.LoadControlAssignment();
}

int AvSimulation::LoadControlAssignmentAndWait(AvReadyScreen &screen)
{
    return userControl.LoadControlAssignmentAndWait(screen);
}

// ---- the demonstrations ----

int AvSimulation::PrepareDemo(AvDemoSetting &setting, const char *caption, const double *endTime)
{
    // The end time is a pointer here but a plain value in RunDemo, so a caller moving from one to
    // the other must take its address.
    return demo.PrepareDemo(setting, caption, endTime);
}

int AvSimulation::DemoOneStep(AvDemoSetting &setting, int record, int keepRecords)
{
    return demo.DemoOneStep(setting, record, keepRecords);
}

int AvSimulation::RunDemo(AvDemoSetting &setting, const char *caption, double endTime, int record, int keepRecords)
{
    return demo.RunDemo(setting, caption, endTime, record, keepRecords);
}

int AvSimulation::ChooseLandingDemoView(AvDemoSetting &setting)
{
    return demo.ChooseLandingDemoView(setting);
}

int AvSimulation::ChooseSpectatorDemoView(AvDemoSetting &setting)
{
    return demo.ChooseSpectatorDemoView(setting);
}

int AvSimulation::RunSpectatorScene(AvDemoSetting &setting, int keepRecords)
{
    return demo.RunSpectatorScene(setting, keepRecords);
}

// ---- air shows ----

int AvSimulation::SetAirshowTowerView(const AvDemoSetting &setting, AvAirplane *airplane)
{
    // The setting is const in this and the three view methods after it, so the choice cannot come
    // back through it. The air show holds the camera and the object table to work on.
    return airshow.SetTowerView(setting, airplane);
}

int AvSimulation::SetAirshowTowerView2(const AvDemoSetting &setting, AvAirplane *airplane)
{
    return airshow.SetTowerView2(setting, airplane);
}

int AvSimulation::SetAirshowSlotView(const AvDemoSetting &setting, AvAirplane *airplane)
{
    return airshow.SetSlotView(setting, airplane);
}

int AvSimulation::SetAirshowChaseView(const AvDemoSetting &setting, AvAirplane *airplane)
{
    return airshow.SetChaseView(setting, airplane);
}

// Takes the setting without const, unlike the single views above, so a caller must expect it to be
// changed. The demo part holds the same air show object and therefore shares its state with calls
// made here.
int AvSimulation::ChooseAirshowDemoView(AvDemoSetting &setting)
{
    return airshow.ChooseDemoView(setting);
}
