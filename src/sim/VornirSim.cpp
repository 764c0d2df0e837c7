#include "sim/SimCamera.h"

// Not simulated yet.
SimCamera *createVornirSim(const SimCameraConfig &, SimLog, QObject *)
{
    return nullptr;
}

const char *vornirDemoCameras()
{
    return "[]";
}
