#pragma once
// A headless drawing back end that notes every picture a frame actually puts on the screen: quads with
// some opacity that overlap the design area. Each picture is noted with the file it is drawn from (the
// texture cache's file when it has one, else the first search root holding it), as the desktop finds it.
#include "used_art.h"

#include "kestrel/renderer.h"

class DrawnPictures : public kestrel::Renderer {
public:
    DrawnPictures(UsedArt& used, kestrel::Size screen) : used_(used), screen_(screen) {}
    void drawQuad(const kestrel::DrawQuad& q) override;

private:
    UsedArt& used_;
    kestrel::Size screen_;
};

// True when the corners enclose some of the screen (an edge touching it is not enough).
bool overlapsScreen(const kestrel::Vec2 (&corners)[4], kestrel::Size screen);
