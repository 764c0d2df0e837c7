#include "sim/SimCamera.h"

// Not simulated yet.
SimCamera *createDaskirSim(const SimCameraConfig &, SimLog, QObject *)
{
    return nullptr;
}

const char *daskirDemoCameras()
{
    return "[]";
}
