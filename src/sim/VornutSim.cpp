#include "sim/SimCamera.h"

// Not simulated yet.
SimCamera *createVornutSim(const SimCameraConfig &, SimLog, QObject *)
{
    return nullptr;
}

const char *vornutDemoCameras()
{
    return "[]";
}
