/*
 * Records a picture the first time a visible quad uses it, taking the bounding box of the quad's
 * corners as the area it covers.
 */
#include "drawn_pictures.h"

#include "kestrel/files.h"
#include "kestrel/texture.h"

#include <algorithm>

using namespace kestrel;

bool overlapsScreen(const Vec2 (&corners)[4], Size screen) {
    float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
    for (const Vec2& c : corners) {
        x0 = std::min(x0, c.x), x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y), y1 = std::max(y1, c.y);
    }
    // The comparisons are strict: a box from x -10 to 0 only touches the left edge and does not
    // count.
    return x0 < screen.width && x1 > 0 && y0 < screen.height && y1 > 0;
}

void DrawnPictures::drawQuad(const DrawQuad& q) {
    if (q.texture.empty() || q.color.a == 0 || !overlapsScreen(q.corners, screen_)) return;
    if (used_.has(UsedArt::Kind::Picture, q.texture)) return;
    const Texture* t = PictureCache::shared().get(q.texture);
    used_.add(UsedArt::Kind::Picture, q.texture, t ? t->path() : files::resolve(q.texture));
}
