#ifndef KWSCENERYGNDOBJMODEL_H
#define KWSCENERYGNDOBJMODEL_H

// KwSceneryGndObjModel: a named model record to which the engine binds the
// ground-object placements of a field (KwScenery::BindGndObjModels): the
// placements whose object name equals the record's name point at it. A
// placement's box is then the model's box. The record is the engine's; the
// scenery neither owns nor changes it.

#include "core/kwstring.h"
#include "geometry/kwattitude.h"
#include "geometry/kwvec.h"
#include "geometry/models/kwdnm.h"

class KwSceneryGndObjModel
{
public:
    KwSceneryGndObjModel();
    KwSceneryGndObjModel(const KwSceneryGndObjModel &) = delete;
    KwSceneryGndObjModel &operator=(const KwSceneryGndObjModel &) = delete;

    // The model emptied, the position at the origin, the attitude zero.
    void Reset();

    KwString name;  // the object (template) name placements are bound by
    KwDynamicModel model;
    KwVec3 position;
    KwAttitude attitude;
};

#endif
