#pragma once
// The desktop's stand-in for the Java host: every notice the game sends is logged, and "QuitGame" ends
// the frame loop, as the phone's host would end the application.
namespace hostkit {

// Installs the desktop bridge as the game's HostBridge sender (replacing any other).
void installDesktopBridge();

} // namespace hostkit
