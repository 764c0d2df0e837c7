#include "sim/SimCamera.h"

// Not simulated yet.
SimCamera *createDaskomSim(const SimCameraConfig &, SimLog, QObject *)
{
    return nullptr;
}

const char *daskomDemoCameras()
{
    return "[]";
}
