// The rigs drawn from art/rigs/, as the game gets them from the build: each description loads with the
// engine and names only frames its own sheets hold; its hit outlines lie on what the engine draws in
// the setup pose (the bones' own sprites over the sheet's pixels); and the rifleman's movements swing
// real limbs while his muzzle and head stay where the battle code shoots from and aims at.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "kestrel/armature.h"
#include "kestrel/files.h"
#include "kestrel/json.h"
#include "kestrel/renderer.h"
#include "kestrel/stage.h"
#include "kestrel/texture.h"
#include "png_reader.h"

namespace fs = std::filesystem;
using namespace kestrel;

namespace {

constexpr const char* kRifleman = "VDRX_Enemy_New1_Animation";

// A rig's source, as far as the checks need it.
struct RigSource {
    std::string name;
    int sheets = 1;
    // Per outlined texture, the bones whose drawings its outlines stand for, in outline order.
    std::map<std::string, std::vector<std::string>> outlined;
    // False for a texture with a bone outlined cell by cell: then outlines and bones do not pair up.
    std::map<std::string, bool> countKnown;
};

std::vector<RigSource> rigSources() {
    std::vector<RigSource> rigs;
    const fs::path root = fs::path(TRAVUN_SOURCE_DIR) / "art/rigs";
    if (!fs::is_directory(root)) return rigs;
    for (const auto& dir : fs::directory_iterator(root)) {
        const fs::path file = dir.path() / "rig.json";
        if (!fs::is_regular_file(file)) continue;
        RigSource rig;
        rig.name = dir.path().filename().string();
        rapidjson::Document doc;
        std::string problem;
        const std::optional<std::string> text = files::readFile(file.string());
        EXPECT_TRUE(text && json::parse(doc, *text, problem) && doc.IsObject()) << file << ": " << problem;
        if (!doc.IsObject()) continue;
        if (auto s = doc.FindMember("sheets"); s != doc.MemberEnd() && s->value.IsInt())
            rig.sheets = s->value.GetInt();
        if (auto c = doc.FindMember("contours"); c != doc.MemberEnd() && c->value.IsObject())
            for (const auto& texture : c->value.GetObject())
                for (const auto& bone : texture.value.GetArray()) {
                    // A bone (one outline), or {"bone": NAME, "grid": [...]}: as many outlines as its
                    // picture has drawn cells, so the count is the tool's to know.
                    std::string name = bone.IsString() ? bone.GetString() : "";
                    if (bone.IsObject()) {
                        if (auto b = bone.FindMember("bone"); b != bone.MemberEnd() && b->value.IsString())
                            name = b->value.GetString();
                        rig.countKnown[texture.name.GetString()] = false;
                    }
                    rig.outlined[texture.name.GetString()].push_back(name);
                }
        rigs.push_back(rig);
    }
    std::sort(rigs.begin(), rigs.end(),
              [](const RigSource& a, const RigSource& b) { return a.name < b.name; });
    return rigs;
}

// Only the build's own output is searched, so a placeholder in assets/ can never stand in for it.
bool loadRig(const RigSource& rig) {
    files::setSearchRoots({TRAVUN_GENERATED_ASSETS_DIR});
    bool ok = true;
    for (int n = 0; n < rig.sheets; ++n) {
        const std::string base = rig.name + std::to_string(n);
        ok = ArmatureLibrary::shared().addEntry(base + ".png", base + ".plist", rig.name + ".ExportJson") &&
             ok;
    }
    return ok;
}

// Skeleton-space cells of 1 x 1 (named by their lower-left corner) whose centres something covers.
using Cells = std::set<std::pair<int, int>>;

class SheetPixels {
public:
    const RgbaImage* get(const std::string& texture) {
        auto it = images_.find(texture);
        if (it == images_.end())
            it = images_.emplace(texture, readPng(files::resolve(texture)).value_or(RgbaImage{})).first;
        return it->second.width > 0 ? &it->second : nullptr;
    }

private:
    std::map<std::string, RgbaImage> images_;
};

// The cells a bone's shown display covers with half-opaque pixels, drawn as the engine draws it.
Cells drawnCells(const Bone& bone, SheetPixels& sheets) {
    Cells cells;
    Node* display = bone.getDisplayNode();
    if (!display) return cells;
    HeadlessRenderer r;
    unsigned order = 0;
    display->visit(r, bone.getTransformInArmature(), 1, order);
    for (const DrawQuad& q : r.quads()) {
        const RgbaImage* img = sheets.get(q.texture);
        if (!img || q.sourceRotated) {
            ADD_FAILURE() << bone.getName() << ": no readable upright picture " << q.texture;
            continue;
        }
        const float w = q.source.size.width, h = q.source.size.height;
        // Source pixel (u, v) from the rectangle's top-left lands at TL + u (TR - TL) / w + v (BL - TL) / h.
        const Vec2 tl = q.corners[3];
        const Vec2 ex{(q.corners[2].x - tl.x) / w, (q.corners[2].y - tl.y) / w};
        const Vec2 ey{(q.corners[0].x - tl.x) / h, (q.corners[0].y - tl.y) / h};
        const float det = ex.x * ey.y - ex.y * ey.x;
        if (w <= 0 || h <= 0 || det == 0) continue;
        float x0 = tl.x, x1 = tl.x, y0 = tl.y, y1 = tl.y;
        for (const Vec2& c : q.corners) {
            x0 = std::min(x0, c.x), x1 = std::max(x1, c.x);
            y0 = std::min(y0, c.y), y1 = std::max(y1, c.y);
        }
        for (int cy = int(std::floor(y0)); cy <= int(std::ceil(y1)); ++cy)
            for (int cx = int(std::floor(x0)); cx <= int(std::ceil(x1)); ++cx) {
                const float dx = cx + 0.5f - tl.x, dy = cy + 0.5f - tl.y;
                const float u = (dx * ey.y - dy * ey.x) / det, v = (ex.x * dy - ex.y * dx) / det;
                if (u < 0 || v < 0 || u >= w || v >= h) continue;
                const int px = int(q.source.origin.x + u), py = int(q.source.origin.y + v);
                if (px < 0 || py < 0 || px >= img->width || py >= img->height) continue;
                if (img->at(px, py)[3] >= 128) cells.insert({cx, cy});
            }
    }
    return cells;
}

std::map<std::string, Cells> drawnByBone(const Armature& a, SheetPixels& sheets) {
    std::map<std::string, Cells> out;
    for (const Ptr<Bone>& b : a.getBones())
        out[b->getName()] = drawnCells(*b, sheets);
    return out;
}

Cells together(const std::map<std::string, Cells>& byBone) {
    Cells all;
    for (const auto& [bone, cells] : byBone)
        all.insert(cells.begin(), cells.end());
    return all;
}

bool centreIn(const Rect& r, std::pair<int, int> c) {
    const float x = c.first + 0.5f, y = c.second + 0.5f;
    return x >= r.origin.x && x <= r.origin.x + r.size.width && y >= r.origin.y &&
           y <= r.origin.y + r.size.height;
}

// How well a texture's outlines sit on the drawing: the worst share of an outline that is drawn, and
// the worst share of an outlined bone's drawing that lies in some outline.
struct OutlineFit {
    double leastDrawn = 1;
    std::string leastDrawnWhat;
    double allDrawn = 1; // the share of the outlines' whole area (their union) that is drawn
    double leastInside = 1;
    std::string leastInsideWhat;
};

// The thresholds: a correct rig's tight boxes score near 1 inside and well over half drawn as a
// whole; one box alone may be barer (a limb or a strut drawn at an angle leaves corners of its box
// empty), but a box one limb away loses most of its drawing and most of the limb.
constexpr double kMinDrawn = 0.3;
constexpr double kMinAllDrawn = 0.6;
constexpr double kMinInside = 0.95;

bool fits(const OutlineFit& f) {
    return f.leastDrawn >= kMinDrawn && f.allDrawn >= kMinAllDrawn && f.leastInside >= kMinInside;
}

// When outlines and bones pair up (one outline per listed bone), each outline is measured against
// its own bone's drawing, so an outline slid onto a neighbouring limb is told apart; otherwise
// against the whole drawing.
OutlineFit fitOf(const std::vector<Rect>& boxes, const std::map<std::string, Cells>& byBone,
                 const std::vector<std::string>& outlined) {
    OutlineFit fit;
    const Cells all = together(byBone);
    const bool paired = boxes.size() == outlined.size();
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        const Rect& r = boxes[i];
        auto own = paired ? byBone.find(outlined[i]) : byBone.end();
        const Cells& mine = own != byBone.end() ? own->second : all;
        int cellsIn = 0, drawnIn = 0;
        for (int cy = int(std::floor(r.origin.y)); cy <= int(std::ceil(r.origin.y + r.size.height)); ++cy)
            for (int cx = int(std::floor(r.origin.x)); cx <= int(std::ceil(r.origin.x + r.size.width)); ++cx)
                if (centreIn(r, {cx, cy})) {
                    ++cellsIn;
                    drawnIn += mine.count({cx, cy}) ? 1 : 0;
                }
        const double share = cellsIn ? double(drawnIn) / cellsIn : 0;
        if (share < fit.leastDrawn)
            fit.leastDrawn = share, fit.leastDrawnWhat = "outline " + std::to_string(i);
    }
    Cells covered;
    for (const Rect& r : boxes)
        for (int cy = int(std::floor(r.origin.y)); cy <= int(std::ceil(r.origin.y + r.size.height)); ++cy)
            for (int cx = int(std::floor(r.origin.x)); cx <= int(std::ceil(r.origin.x + r.size.width)); ++cx)
                if (centreIn(r, {cx, cy})) covered.insert({cx, cy});
    const auto drawnCovered = std::count_if(covered.begin(), covered.end(),
                                            [&all](std::pair<int, int> c) { return all.count(c) > 0; });
    fit.allDrawn = covered.empty() ? 0 : double(drawnCovered) / double(covered.size());
    for (const std::string& bone : outlined) {
        auto it = byBone.find(bone);
        const Cells none;
        const Cells& cells = it == byBone.end() ? none : it->second;
        const auto in = std::count_if(cells.begin(), cells.end(), [&boxes](std::pair<int, int> c) {
            return std::any_of(boxes.begin(), boxes.end(), [c](const Rect& r) { return centreIn(r, c); });
        });
        const double share = cells.empty() ? 0 : double(in) / double(cells.size());
        if (share < fit.leastInside) fit.leastInside = share, fit.leastInsideWhat = "bone " + bone;
    }
    return fit;
}

// The share of box i's cells that other boxes of the list cover.
double coveredByOthers(const std::vector<Rect>& boxes, std::size_t i) {
    const Rect& r = boxes[i];
    int cells = 0, covered = 0;
    for (int cy = int(std::floor(r.origin.y)); cy <= int(std::ceil(r.origin.y + r.size.height)); ++cy)
        for (int cx = int(std::floor(r.origin.x)); cx <= int(std::ceil(r.origin.x + r.size.width)); ++cx) {
            if (!centreIn(r, {cx, cy})) continue;
            ++cells;
            for (std::size_t j = 0; j < boxes.size(); ++j)
                if (j != i && centreIn(boxes[j], {cx, cy})) {
                    ++covered;
                    break;
                }
        }
    return cells ? double(covered) / cells : 0;
}

// The outlines as the battle reads them: the first two points of each are opposite corners.
std::vector<Rect> outlineBoxes(const std::string& texture) {
    std::vector<Rect> boxes;
    for (const Contour& c : ArmatureLibrary::shared().getContours(texture))
        if (c.size() >= 2) boxes.emplace_back(c[0].x, c[0].y, c[1].x - c[0].x, c[1].y - c[0].y);
    return boxes;
}

class SourcedRigs : public ::testing::Test {
protected:
    void SetUp() override {
        rigs = rigSources();
        ASSERT_FALSE(rigs.empty()) << "no rig has a source in art/rigs";
        scene = Scene::create();
        Stage::shared().start(scene);
    }
    Ptr<Armature> spawn(const std::string& name) {
        Ptr<Armature> a = Armature::create(name);
        if (a) scene->addChild(a);
        return a;
    }
    std::vector<RigSource> rigs;
    Ptr<Scene> scene;
    SheetPixels sheets;
};

TEST_F(SourcedRigs, LoadAndNameOnlyFramesOfTheirOwnSheets) {
    for (const RigSource& rig : rigs) {
        SCOPED_TRACE(rig.name);
        ASSERT_TRUE(loadRig(rig));
        const auto data = ArmatureLibrary::shared().findArmature(rig.name);
        ASSERT_TRUE(data);
        EXPECT_FALSE(data->bones.empty());
        EXPECT_GT(data->box.size.width, 0);
        EXPECT_GT(data->box.size.height, 0);
        std::set<std::string> ownSheets;
        for (int n = 0; n < rig.sheets; ++n)
            ownSheets.insert(rig.name + std::to_string(n) + ".plist");
        for (const BoneData& bone : data->bones)
            for (const DisplayData& d : bone.displays) {
                if (d.frame.empty()) continue;
                SheetFrame* f = FrameSheets::shared().find(d.frame);
                ASSERT_TRUE(f) << bone.name << " shows " << d.frame << ", which no sheet holds";
                EXPECT_TRUE(ownSheets.count(f->sheet)) << d.frame << " comes from " << f->sheet;
                const RgbaImage* img = sheets.get(f->texture);
                ASSERT_TRUE(img) << f->texture;
                EXPECT_GE(f->rect.origin.x, 0);
                EXPECT_GE(f->rect.origin.y, 0);
                EXPECT_LE(f->rect.origin.x + f->rect.size.width, img->width) << d.frame;
                EXPECT_LE(f->rect.origin.y + f->rect.size.height, img->height) << d.frame;
            }
    }
}

TEST_F(SourcedRigs, HitOutlinesLieOnTheDrawing) {
    for (const RigSource& rig : rigs) {
        SCOPED_TRACE(rig.name);
        ASSERT_TRUE(loadRig(rig));
        Ptr<Armature> a = spawn(rig.name);
        ASSERT_TRUE(a);
        const auto byBone = drawnByBone(*a, sheets);
        for (const auto& [texture, bones] : rig.outlined) {
            SCOPED_TRACE(texture);
            const std::vector<Rect> boxes = outlineBoxes(texture);
            if (!rig.countKnown.count(texture)) {
                ASSERT_EQ(boxes.size(), bones.size());
            }
            ASSERT_GE(boxes.size(), bones.size());
            const OutlineFit f = fitOf(boxes, byBone, bones);
            EXPECT_GE(f.leastDrawn, kMinDrawn) << f.leastDrawnWhat << " is mostly empty";
            EXPECT_GE(f.allDrawn, kMinAllDrawn) << "the outlines hold more air than drawing";
            EXPECT_GE(f.leastInside, kMinInside) << f.leastInsideWhat << " is mostly outside the outlines";
        }
    }
}

// The thresholds tell: any one outline moved sideways by its own width, off its limb, fails.
TEST_F(SourcedRigs, AnOutlineOffByALimbIsCaught) {
    for (const RigSource& rig : rigs) {
        SCOPED_TRACE(rig.name);
        ASSERT_TRUE(loadRig(rig));
        Ptr<Armature> a = spawn(rig.name);
        ASSERT_TRUE(a);
        const auto byBone = drawnByBone(*a, sheets);
        for (const auto& [texture, bones] : rig.outlined) {
            const std::vector<Rect> boxes = outlineBoxes(texture);
            for (std::size_t i = 0; i < boxes.size(); ++i) {
                const Size s = boxes[i].size;
                for (float by : {-s.width, s.width}) {
                    std::vector<Rect> moved = boxes;
                    moved[i].origin.x += by;
                    // Landed on another outline (a driver's box slid onto the hull's): a shot there
                    // hits all the same, so nothing tells the two apart, nor needs to.
                    if (coveredByOthers(moved, i) >= 0.5) continue;
                    EXPECT_FALSE(fits(fitOf(moved, byBone, bones)))
                        << texture << " outline " << i << " (" << (i < bones.size() ? bones[i] : "a cell")
                        << ") moved by " << by;
                }
            }
        }
    }
}

// Rotation of a bone in skeleton space, in degrees clockwise.
float rotationOf(const Bone& b) {
    const Affine m = b.getTransformInArmature();
    return std::atan2(-m.b, m.a) * 180.0f / 3.14159265f;
}

constexpr int kBig = std::numeric_limits<int>::max();

struct Extent {
    int left = 0, bottom = 0, right = 0, top = 0; // cells, inclusive-exclusive
};

Extent extentOf(const Cells& cells) {
    Extent e{kBig, kBig, -kBig, -kBig};
    for (auto [x, y] : cells) {
        e.left = std::min(e.left, x), e.right = std::max(e.right, x + 1);
        e.bottom = std::min(e.bottom, y), e.top = std::max(e.top, y + 1);
    }
    return e;
}

class Rifleman : public SourcedRigs {
protected:
    void SetUp() override {
        SourcedRigs::SetUp();
        auto it =
            std::find_if(rigs.begin(), rigs.end(), [](const RigSource& r) { return r.name == kRifleman; });
        ASSERT_NE(it, rigs.end()) << "the rifleman has no source";
        ASSERT_TRUE(loadRig(*it));
        rifleman = spawn(kRifleman);
        ASSERT_TRUE(rifleman);
    }
    static void ticks(int n) {
        for (int i = 0; i < n; ++i)
            Stage::shared().tick();
    }
    Ptr<Armature> rifleman;
};

// The battle code sizes him by a 40 x 70 box around his middle, fires from (34, 20) off it and finds
// his head in the 15.6 square at (-11, 18.2): the drawing stands there.
TEST_F(Rifleman, StandsInHisBoxWithTheMuzzleAndHeadWhereTheBattleLooks) {
    EXPECT_EQ(rifleman->getContentRect(), Rect(-20, -35, 40, 70));
    const auto byBone = drawnByBone(*rifleman, sheets);
    const Extent all = extentOf(together(byBone));
    // Feet on the box's bottom, the helmet under its top; the rifle reaches the muzzle point.
    EXPECT_NEAR(all.bottom, -35, 1.5);
    EXPECT_LE(all.top, 36);
    EXPECT_GE(all.top, 31);
    EXPECT_NEAR(all.right, 34, 1.5);
    int muzzleLow = kBig, muzzleHigh = -kBig;
    for (auto [x, y] : together(byBone))
        if (x >= all.right - 2) muzzleLow = std::min(muzzleLow, y), muzzleHigh = std::max(muzzleHigh, y + 1);
    EXPECT_GE(muzzleHigh, 19) << "the barrel's end runs below the muzzle";
    EXPECT_LE(muzzleLow, 21) << "the barrel's end runs above the muzzle";
    EXPECT_LE(muzzleHigh - muzzleLow, 5) << "the rightmost drawing is no barrel";
    // The drawing nearest the head box is the head.
    const Rect head(-11, 18.2f, 15.6f, 15.6f);
    std::map<std::string, int> inHead;
    for (const auto& [bone, cells] : byBone)
        inHead[bone] =
            int(std::count_if(cells.begin(), cells.end(), [&](auto c) { return centreIn(head, c); }));
    const auto most = std::max_element(inHead.begin(), inHead.end(),
                                       [](const auto& a, const auto& b) { return a.second < b.second; });
    ASSERT_NE(most, inHead.end());
    const Cells& headCells = byBone.at(most->first);
    EXPECT_GE(double(most->second) / double(headCells.size()), 0.75)
        << most->first << " spills out of the head box";
}

// The walk swings legs from the hips and bends the knees, loops without a jump and keeps his feet on
// the ground line all through.
TEST_F(Rifleman, RunsOnSwingingLimbs) {
    rifleman->movements()->play("run");
    ASSERT_EQ(rifleman->movements()->getCurrentMovementName(), "run");
    EXPECT_TRUE(rifleman->movements()->isLooping());
    const auto& bones = rifleman->getBones();
    std::vector<float> low(bones.size(), 1e9f), high(bones.size(), -1e9f);
    std::vector<std::vector<Vec2>> origins(bones.size());
    for (int frame = 0; frame < 60; ++frame) {
        ticks(1);
        for (std::size_t i = 0; i < bones.size(); ++i) {
            const float r = rotationOf(*bones[i]);
            low[i] = std::min(low[i], r), high[i] = std::max(high[i], r);
            origins[i].push_back(bones[i]->getPositionInArmature());
        }
        if (frame % 5 == 0) {
            const Extent e = extentOf(together(drawnByBone(*rifleman, sheets)));
            EXPECT_NEAR(e.bottom, -35, 2) << "frame " << frame << ": feet off the ground line";
        }
    }
    int swinging = 0;
    for (std::size_t i = 0; i < bones.size(); ++i)
        swinging += high[i] - low[i] >= 20 ? 1 : 0;
    EXPECT_GE(swinging, 4) << "legs should swing at the hips and bend at the knees, both legs";
    // One cycle later every joint is where it was.
    constexpr int cycle = 30;
    for (std::size_t i = 0; i < bones.size(); ++i)
        for (int f = 0; f + cycle < 60; ++f) {
            EXPECT_NEAR(origins[i][f].x, origins[i][f + cycle].x, 0.5)
                << bones[i]->getName() << " frame " << f;
            EXPECT_NEAR(origins[i][f].y, origins[i][f + cycle].y, 0.5)
                << bones[i]->getName() << " frame " << f;
        }
}

// Shot, he is thrown back (away from where he aims) and ends lying on the ground.
TEST_F(Rifleman, FallsBackToTheGround) {
    const Extent standing = extentOf(together(drawnByBone(*rifleman, sheets)));
    rifleman->movements()->play("dead");
    ASSERT_EQ(rifleman->movements()->getCurrentMovementName(), "dead");
    EXPECT_FALSE(rifleman->movements()->isLooping());
    for (int i = 0; i < 120 && !rifleman->movements()->isComplete(); ++i)
        ticks(1);
    ASSERT_TRUE(rifleman->movements()->isComplete());
    const Extent lying = extentOf(together(drawnByBone(*rifleman, sheets)));
    EXPECT_GT(lying.right - lying.left, lying.top - lying.bottom) << "he should lie, not stand";
    EXPECT_LE(lying.top - lying.bottom, (standing.top - standing.bottom) * 0.6);
    EXPECT_NEAR(lying.bottom, -35, 2) << "he should lie on the ground line";
    EXPECT_LT(lying.left, standing.left - 10) << "he should fall backwards";
}

} // namespace
