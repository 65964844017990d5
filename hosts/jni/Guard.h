#pragma once
// The boundary of every native method: a C++ exception must never unwind into the JVM, so one that
// escapes the game is turned into a Java RuntimeException instead.
#include <jni.h>

#include <exception>

namespace jnicalls {

inline void throwRuntime(JNIEnv* env, const char* what) {
    if (env->ExceptionCheck()) return;
    if (jclass cls = env->FindClass("java/lang/RuntimeException")) env->ThrowNew(cls, what);
}

template <class F> void guarded(JNIEnv* env, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        throwRuntime(env, e.what());
    } catch (...) {
        throwRuntime(env, "native failure");
    }
}

template <class R, class F> R guarded(JNIEnv* env, R onFailure, F&& f) {
    try {
        return f();
    } catch (const std::exception& e) {
        throwRuntime(env, e.what());
    } catch (...) {
        throwRuntime(env, "native failure");
    }
    return onFailure;
}

} // namespace jnicalls
