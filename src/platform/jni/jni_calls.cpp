/*
 * Calls static Java methods by name from C++. Each call builds a StaticMethod, which finds the
 * thread's environment, the class and the method; if any of these fails, nothing is called and a
 * question is answered with an empty string. Exceptions are cleared after each step that may
 * throw, and local references are deleted by hand.
 */
#include "platform/jni/jni_calls.h"

#include <string>
#include <vector>

namespace platform {
namespace {

// One static method, looked up for the length of one call.
class StaticMethod {
 public:
  StaticMethod(JavaVM& machine, const char* java_class, const char* name, const std::string& signature) {
    // Fails on a thread that is not attached to the machine. The class and the method then stay
    // null, so found() is false and the destructor has nothing to release.
    if (machine.GetEnv(reinterpret_cast<void**>(&env_), JNI_VERSION_1_6) != JNI_OK) return;
    class_ = env_->FindClass(java_class);
    if (class_) id_ = env_->GetStaticMethodID(class_, name, signature.c_str());
    clear_exception();
  }
  StaticMethod(const StaticMethod&) = delete;
  StaticMethod& operator=(const StaticMethod&) = delete;
  ~StaticMethod() {
    if (class_) env_->DeleteLocalRef(class_);
  }

  bool found() const { return id_ != nullptr; }

  // Needs found() to be true, as both forms of ask do: the class and the method are passed on
  // unchecked.
  void call(const std::vector<jvalue>& arguments) {
    env_->CallStaticVoidMethodA(class_, id_, arguments.data());
    clear_exception();
  }

  std::string ask() { return text_of(static_cast<jstring>(env_->CallStaticObjectMethod(class_, id_))); }

  // For a method that takes one text.
  std::string ask(const char* argument) {
    jstring text = env_->NewStringUTF(argument);
    if (clear_exception() || !text) return {};
    std::string answer = text_of(static_cast<jstring>(env_->CallStaticObjectMethod(class_, id_, text)));
    env_->DeleteLocalRef(text);
    return answer;
  }

 private:
  std::string text_of(jstring answer) {
    if (clear_exception() || !answer) return {};
    // The buffer is sized in bytes of modified UTF-8, while the region below is counted in UTF-16
    // units: "é" is one unit but two bytes.
    std::string text(env_->GetStringUTFLength(answer), '\0');
    env_->GetStringUTFRegion(answer, 0, env_->GetStringLength(answer), text.data());
    env_->DeleteLocalRef(answer);
    return text;
  }

  // A failed lookup throws, and so may the method. Left pending, that would make the next JNI call illegal.
  bool clear_exception() {
    const bool thrown = env_->ExceptionCheck();
    if (thrown) env_->ExceptionClear();
    return thrown;
  }

  JNIEnv* env_ = nullptr;
  jclass class_ = nullptr;
  jmethodID id_ = nullptr;
};

}  // namespace

void JniCalls::call(const char* java_class, const char* method, std::span<const int> arguments) {
  StaticMethod target(machine_, java_class, method, "(" + std::string(arguments.size(), 'I') + ")V");
  if (!target.found()) return;
  std::vector<jvalue> values;
  for (const int argument : arguments) values.push_back({.i = argument});
  target.call(values);
}

std::string JniCalls::ask(const char* java_class, const char* method) {
  StaticMethod target(machine_, java_class, method, "()Ljava/lang/String;");
  return target.found() ? target.ask() : std::string();
}

std::string JniCalls::property(const char* name) {
  StaticMethod target(machine_, "java/lang/System", "getProperty", "(Ljava/lang/String;)Ljava/lang/String;");
  return target.found() ? target.ask(name) : std::string();
}

}  // namespace platform
