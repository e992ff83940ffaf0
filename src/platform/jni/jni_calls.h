#pragma once

#include <jni.h>

#include "engine/host.h"

namespace platform {

// Calls into a real Java machine, from one of its own threads. No local reference or exception is left behind.
class JniCalls : public engine::JavaCalls {
 public:
  explicit JniCalls(JavaVM& machine) : machine_(machine) {}

  void call(const char* java_class, const char* method, std::span<const int> arguments) override;
  std::string ask(const char* java_class, const char* method) override;
  // A system property of the machine, "" when it has none or may not be read.
  std::string property(const char* name);

 private:
  JavaVM& machine_;
};

}  // namespace platform
