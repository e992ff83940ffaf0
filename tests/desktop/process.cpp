/*
 * Runs a command in a forked child whose output goes to files in a scratch directory, and polls
 * for its end. The first successful poll reaps the child and stores its status, which later waits,
 * signals and the destructor consult.
 */
#include "desktop/process.h"

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <thread>

namespace desktop {

bool eventually(const std::function<bool()>& condition, std::chrono::milliseconds limit) {
  using namespace std::chrono;
  // The condition is tested before the clock, so it is asked at least once even with a limit of
  // zero.
  for (const auto end = steady_clock::now() + limit; !condition(); std::this_thread::sleep_for(20ms)) {
    if (steady_clock::now() > end) return false;
  }
  return true;
}

Process::Process(std::vector<std::string> command) : id_(fork()) {
  if (id_ < 0) throw std::system_error(errno, std::generic_category(), "fork");
  if (id_ > 0) return;
  prctl(PR_SET_PDEATHSIG, SIGTERM);
  fs::current_path(scratch_.path());
  dup2(creat("output", 0600), STDOUT_FILENO);
  dup2(creat("errors", 0600), STDERR_FILENO);
  // Inserted before the pointers below are taken, since a later insertion could leave them
  // dangling.
  command.insert(command.begin(), "env");
  std::vector<char*> arguments;
  arguments.reserve(command.size() + 1);
  for (auto& word : command) arguments.push_back(word.data());
  arguments.push_back(nullptr);
  execvp(arguments[0], arguments.data());
  // Reached only if execvp fails; the child leaves without running destructors.
  _exit(127);
}

Process::~Process() {
  terminate();
  if (!wait()) kill(id_, SIGKILL);
}

std::optional<int> Process::wait() {
  eventually([this] { return ended(); });
  return status_;
}

bool Process::ended() {
  if (int raw = 0; !status_ && waitpid(id_, &raw, WNOHANG) == id_) {
    // A child ended by SIGTERM, 15, gives 143.
    status_ = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
  }
  return status_.has_value();
}

void Process::terminate() {
  // Once reaped, the id may belong to another process, so it is no longer signalled.
  if (!status_) kill(id_, SIGTERM);
}

}  // namespace desktop
