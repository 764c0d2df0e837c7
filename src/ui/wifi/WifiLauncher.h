// The advanced window's Set WIFI action: asks for the camera's login,
// checks it with the family's probe without blocking the window, and opens
// the family's Wi-Fi dialog, modal over the window. Families without Wi-Fi
// get a message saying so.
#pragma once

class TfrmDevFinder;

void btnsetwifiClick(TfrmDevFinder *window);
