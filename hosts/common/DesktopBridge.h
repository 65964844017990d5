#pragma once
// The desktop's side of the host bridge, in the Java host's place: every notice the game sends is logged, and
// "QuitGame" ends the frame loop, as the phone's host would end the application.
namespace hostkit {

// Installs the desktop bridge as the game's HostBridge sender (replacing any other).
void installDesktopBridge();

} // namespace hostkit
