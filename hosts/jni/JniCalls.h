#pragma once
// Calls from native code into Java through the JVM this library was loaded into: static "()V" methods
// looked up by class and name. Whatever cannot be reached (no JVM, no class, no method, a throw) is
// skipped quietly, because the game goes on whatever the host provides.
#include <jni.h>

namespace jnicalls {

// Remembered from JNI_OnLoad; null while the library is not inside a JVM.
void setVM(JavaVM* vm);
JavaVM* vm();

// Calls className.method()V (className with slashes, "zantrove/smsPack/JniTestHelper") from any thread;
// a thread the JVM does not know is attached for the call and detached after it. False when the call
// did not happen or threw; no exception is left pending either way.
bool callStaticVoid(const char* className, const char* method);

// Drops the cached class references (JNI_OnUnload).
void forgetClasses(JNIEnv* env);

} // namespace jnicalls
