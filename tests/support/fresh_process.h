#pragma once
// Every test starts and ends with the process-wide state of a fresh process, so that no test sees what
// another left behind, whatever order the tests run in. The test programs' main resets before and
// after each test; a new singleton, cache or registry belongs in one of these.
namespace fresh_process {

// The engine's: stage, input, caches, audio, settings, search roots, clock, its random stream, log.
void resetEngine();
// The game's: context, JSON holder, hooks, host bridge, first screen (programs that link the game).
void resetGame();

} // namespace fresh_process
