#pragma once
// Walks the tree as drawing does (visibility, opacity, placement) and notes, for every sprite that is
// on the screen, the sheet frame it shows and the rig of the armature it belongs to (with the file the
// engine read the rig from).
#include "used_art.h"

#include "kestrel/node.h"

void noteShownFiles(const kestrel::Node& root, kestrel::Size screen, UsedArt& used);
