// Library entry and exit inside a JVM: remembers the VM and routes the game's notices to the Java
// bridge class for as long as the library is loaded.
#include "JniCalls.h"
#include "app/HostBridge.h"

#include <string>

namespace {
constexpr const char* kBridgeClass = "zantrove/smsPack/JniTestHelper";
}

extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    jnicalls::setVM(vm);
    // The class is not looked up here: loading it now would run its static initialiser in the middle of
    // System.loadLibrary. The first notice finds it.
    HostBridge::setSender(
        [](const std::string& method) { jnicalls::callStaticVoid(kBridgeClass, method.c_str()); });
    return JNI_VERSION_1_6;
}

extern "C" JNIEXPORT void JNICALL JNI_OnUnload(JavaVM* vm, void*) {
    HostBridge::setSender(nullptr);
    void* env = nullptr;
    vm->GetEnv(&env, JNI_VERSION_1_6);
    jnicalls::forgetClasses(static_cast<JNIEnv*>(env));
    jnicalls::setVM(nullptr);
}
