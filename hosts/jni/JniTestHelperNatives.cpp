// The host's four calls into the game, exported under the bridge class's JNI names. Each only queues
// its work: it may come from any Java thread and takes effect at the next frame.
#include "Guard.h"
#include "app/HostBridge.h"

extern "C" {

JNIEXPORT void JNICALL Java_zantrove_smsPack_JniTestHelper_exitApp(JNIEnv* env, jclass) {
    jnicalls::guarded(env, [] { HostBridge::exitApp(); });
}

JNIEXPORT void JNICALL Java_zantrove_smsPack_JniTestHelper_SoundOn(JNIEnv* env, jclass) {
    jnicalls::guarded(env, [] { HostBridge::soundOn(); });
}

JNIEXPORT void JNICALL Java_zantrove_smsPack_JniTestHelper_SoundOff(JNIEnv* env, jclass) {
    jnicalls::guarded(env, [] { HostBridge::soundOff(); });
}

JNIEXPORT void JNICALL Java_zantrove_smsPack_JniTestHelper_AppQuitGame(JNIEnv* env, jclass) {
    jnicalls::guarded(env, [] { HostBridge::quitGame(); });
}

} // extern "C"
