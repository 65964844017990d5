#include "JniCalls.h"

#include <atomic>
#include <mutex>
#include <string>
#include <unordered_map>

namespace jnicalls {
namespace {

std::atomic<JavaVM*> gVM{nullptr};

// Global class references by name. A class found once stays usable from every thread: on Android a
// thread attached from native code only sees the system classes, so the first lookup (made on the
// main thread, inside a call from Java) is what makes later ones work.
std::mutex& cacheMutex() {
    static std::mutex m;
    return m;
}
std::unordered_map<std::string, jclass>& classes() {
    static std::unordered_map<std::string, jclass> c;
    return c;
}

// This thread's JNIEnv for the guard's lifetime. A thread the JVM does not know is attached and then
// detached again, so it never ends while attached (which the JVM does not forgive).
class ThreadEnv {
public:
    explicit ThreadEnv(JavaVM* vm) : vm_(vm) {
        if (!vm_) return;
        void* env = nullptr;
        jint got = vm_->GetEnv(&env, JNI_VERSION_1_6);
        if (got == JNI_OK) {
            env_ = static_cast<JNIEnv*>(env);
            return;
        }
        if (got != JNI_EDETACHED) return;
        JavaVMAttachArgs args{JNI_VERSION_1_6, const_cast<char*>("travun-native"), nullptr};
        JNIEnv* attached = nullptr;
#ifdef __ANDROID__
        jint ok = vm_->AttachCurrentThread(&attached, &args);
#else
        jint ok = vm_->AttachCurrentThread(reinterpret_cast<void**>(&attached), &args);
#endif
        if (ok == JNI_OK) {
            env_ = attached;
            attached_ = true;
        }
    }
    ~ThreadEnv() {
        if (attached_) vm_->DetachCurrentThread();
    }
    ThreadEnv(const ThreadEnv&) = delete;
    ThreadEnv& operator=(const ThreadEnv&) = delete;
    JNIEnv* env() const { return env_; }

private:
    JavaVM* vm_;
    JNIEnv* env_ = nullptr;
    bool attached_ = false;
};

jclass findClass(JNIEnv* env, const char* name) {
    {
        std::lock_guard g(cacheMutex());
        auto it = classes().find(name);
        if (it != classes().end()) return it->second;
    }
    // Looked up outside the lock: loading the class runs its static initialiser, which may call back
    // into the game.
    jclass local = env->FindClass(name);
    if (!local) {
        env->ExceptionClear();
        return nullptr;
    }
    auto global = static_cast<jclass>(env->NewGlobalRef(local));
    env->DeleteLocalRef(local);
    if (!global) return nullptr;
    std::lock_guard g(cacheMutex());
    auto [it, added] = classes().emplace(name, global);
    if (!added) env->DeleteGlobalRef(global);
    return it->second;
}

} // namespace

void setVM(JavaVM* vm) { gVM = vm; }
JavaVM* vm() { return gVM; }

bool callStaticVoid(const char* className, const char* method) {
    ThreadEnv te(gVM);
    JNIEnv* env = te.env();
    if (!env) return false;
    // No JNI call is allowed with an exception pending; the notice is dropped rather than the exception
    // thrown at whoever happens to be below us.
    if (env->ExceptionCheck()) {
        env->ExceptionClear();
        return false;
    }
    jclass cls = findClass(env, className);
    if (!cls) return false;
    jmethodID m = env->GetStaticMethodID(cls, method, "()V");
    if (!m) {
        env->ExceptionClear();
        return false;
    }
    env->CallStaticVoidMethod(cls, m);
    if (env->ExceptionCheck()) {
        env->ExceptionClear();
        return false;
    }
    return true;
}

void forgetClasses(JNIEnv* env) {
    std::lock_guard g(cacheMutex());
    for (auto& [name, cls] : classes()) {
        if (env) env->DeleteGlobalRef(cls);
    }
    classes().clear();
}

} // namespace jnicalls
