#pragma once
// Which dialogs are on screen: for the hosts' dumps and for tests.
#include <string>
#include <vector>

namespace kestrel {
class Node;
}

// Class names of the visible dialogs under root (pause, info, revive, defeat, victory), the one
// drawn on top first.
std::vector<std::string> openDialogs(const kestrel::Node* root);
