/*
 * Tests a touch against a node's own rectangle; null is never hit.
 */
#include "kestrel/input.h"

namespace kestrel {

bool Touch::isInside(const Node* n) const {
    if (!n) return false;
    const Size& s = n->size();
    return Rect(0, 0, s.width, s.height).containsPoint(getLocationIn(n));
}

} // namespace kestrel
