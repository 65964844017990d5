#pragma once
// Readies every picture a battle can show in the stage's renderer before the battle's first frame, so
// that no battle frame waits for a file: the loaded sheets' pictures (the enemies', effects' and
// vehicle's rigs among them), every picture file read so far (the battle's own scene and HUD) and the
// pictures of the battle's list, which the art build writes from the battle's manifests (its dialogs,
// banners, boss bars and effects, made only as they happen).
#include <string>
#include <vector>

namespace kestrel {
class Renderer;
}

// The list's pictures that are found, but no chapter's background: the battle reads its own on entry.
std::vector<std::string> listedBattlePictures();
// Every picture above, into r; the count handed over.
int prepareBattlePictures(kestrel::Renderer& r);
