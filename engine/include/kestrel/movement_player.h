#pragma once
// MovementPlayer: the movement player of one Armature. Plays a movement by name or index, steps it
// once per displayed frame (keys interpolated linearly) and reports movement and frame events.
//
// Timing: a movement spans file frames 0..duration at 60 frames per second. Each Stage frame advances
// it by (time scale x speed scale x the movement's own speed) file frames, so playback follows the
// Stage's global time scale just as actions do. A non-looping movement completes on the step that
// reaches its last frame; a looping one wraps there to frame 0 (the last frame and frame 0 are the
// same instant).
//
// Events of one step come in this order: Start (the first step after play), then each key crossed in
// frame order (bones in file order at equal frames), a LoopComplete after each wrap, and Complete at
// the end. Keys at frame 0 fire on the first step and after each wrap. A handler may play or stop a
// movement (the rest of that step is then dropped), replace handlers, or remove and release the
// armature (it lives until the step ends).
#include <functional>
#include <string>
#include <vector>

namespace kestrel {

class Armature;
class Bone;
struct ArmatureData;
struct MovementData;

enum class MovementEventType { Start, Complete, LoopComplete };

class MovementPlayer {
public:
    using MovementHandler = std::function<void(Armature*, MovementEventType, const std::string& movement)>;
    using FrameHandler =
        std::function<void(Bone*, const std::string& event, int originFrame, int currentFrame)>;

    // loop: -1 = the movement's own setting, 0 = once, 1 = looping. Playing restarts at frame 0, also
    // for the movement already playing. An unknown name or index changes nothing (logged once).
    void play(const std::string& name, int loop = -1);
    void playByIndex(int index, int loop = -1);
    // Ends the movement where it is; no Complete follows.
    void stop();
    // Holds the player while the node keeps running (node pause holds it too).
    void pause() { paused_ = true; }
    void resume() { paused_ = false; }
    bool isPaused() const { return paused_; }
    void setSpeedScale(float s) { speedScale_ = s; }
    float getSpeedScale() const { return speedScale_; }

    // "" before anything was played.
    const std::string& getCurrentMovementName() const;
    int getCurrentMovementIndex() const { return movementIndex_; }
    // A movement is under way (also while paused): played, not stopped and not complete.
    bool isPlaying() const { return playing_; }
    // The last movement played was non-looping and reached its end.
    bool isComplete() const { return complete_; }
    bool isLooping() const { return loop_; }
    int getMovementCount() const;
    std::vector<std::string> getMovementNames() const;
    // Playback position in file frames.
    int getCurrentFrame() const { return static_cast<int>(frame_ + 1e-3); }
    double getFramePosition() const { return frame_; }

    // Replaces the handler (null removes it).
    void setMovementHandler(MovementHandler h) { onMovement_ = std::move(h); }
    void setFrameHandler(FrameHandler h) { onFrame_ = std::move(h); }

    // Steps the playing movement by a number of displayed frames, times the speed scale and the
    // movement's speed (the armature calls it every frame with the Stage's time scale). Ignored while
    // paused or not playing.
    void advance(double frames);

    Armature* getArmature() const { return armature_; }

private:
    friend class Armature;
    explicit MovementPlayer(Armature* a) : armature_(a) {}
    void start(int index, int loop);
    // Fires the keys in (from, to] (or [from, to] when inclusive); false when a handler took over.
    bool fireKeys(double from, double to, bool inclusive, unsigned generation);
    bool emit(MovementEventType type, unsigned generation);
    // Poses every bone for the current frame; restarted re-applies the display keys in force.
    void applyPose(bool restarted);

    Armature* armature_;
    const MovementData* movement_ = nullptr;
    int movementIndex_ = -1;
    double frame_ = 0;
    bool loop_ = false;
    bool playing_ = false;
    bool complete_ = false;
    bool paused_ = false;
    bool fresh_ = false; // played and not yet stepped
    float speedScale_ = 1;
    unsigned generation_ = 0;
    std::vector<int> activeKey_; // per bone: key in force at the last pose, -1 before any
    MovementHandler onMovement_;
    FrameHandler onFrame_;
};

} // namespace kestrel
