/*
 * Starts a sound server as a child process, waits for its socket and directs this process's
 * clients there. Construction writes a start-up script into a folder named after this process,
 * spawns the server with its home and runtime directories inside that folder, then polls.
 * Destruction undoes this in reverse, so the object must outlive every sound the benchmark plays.
 */
#pragma once
// A PulseAudio server of this process's own with a null sink as its default, so that a benchmark can
// play through the sound-server path a user has without a sound card. PULSE_SERVER points every
// client of the process at it while it lives; it is stopped by its pid.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace bench {

class PrivatePulseServer {
 public:
  PrivatePulseServer() : folder_(std::filesystem::temp_directory_path() / ("velqin-bench-pulse-" + std::to_string(getpid()))) {
    std::filesystem::create_directories(folder_ / "home");
    std::ofstream(folder_ / "server.pa") << "load-module module-null-sink sink_name=silent\n"
                                            "load-module module-native-protocol-unix\n"
                                            "set-default-sink silent\n";
    const std::string socket = (folder_ / "run" / "pulse" / "native").string();
    // These go ahead of the inherited entries because getenv in glibc returns the first match, so
    // the child sees this HOME and not the user's.
    std::vector<std::string> variables = {"XDG_RUNTIME_DIR=" + (folder_ / "run").string(),
                                          "HOME=" + (folder_ / "home").string(),
                                          "PULSE_RUNTIME_PATH=" + (folder_ / "run" / "pulse").string()};
    for (char** entry = environ; *entry != nullptr; ++entry) variables.emplace_back(*entry);
    std::vector<std::string> arguments = {"pulseaudio", "-n", "--daemonize=no", "--exit-idle-time=-1",
                                          "--disallow-exit", "--use-pid-file=no", "-F",
                                          (folder_ / "server.pa").string(), "--log-target=stderr"};
    // Pointers are taken only now that both string vectors are complete: a later push_back could
    // move the strings and leave the pointers dangling.
    std::vector<char*> argv, envp;
    for (auto& argument : arguments) argv.push_back(argument.data());
    for (auto& variable : variables) envp.push_back(variable.data());
    argv.push_back(nullptr);
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    // posix_spawnp returns an error number and may leave the pid unspecified; -1 skips both the
    // wait below and the kill in the destructor.
    if (posix_spawnp(&pid_, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Up to about 200 polls of 50 ms make the 10 seconds.
    while (pid_ > 0 && !std::filesystem::exists(socket) && std::chrono::steady_clock::now() < end) {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    if (std::filesystem::exists(socket)) setenv("PULSE_SERVER", ("unix:" + socket).c_str(), 1);
  }
  ~PrivatePulseServer() {
    unsetenv("PULSE_SERVER");
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      // Reaps the child, and holds back the folder's removal until the server has stopped using
      // it.
      waitpid(pid_, nullptr, 0);
    }
    std::filesystem::remove_all(folder_);
  }
  // A copy would signal the same pid and delete the same folder a second time.
  PrivatePulseServer(const PrivatePulseServer&) = delete;
  PrivatePulseServer& operator=(const PrivatePulseServer&) = delete;

  bool Runs() const { return std::getenv("PULSE_SERVER") != nullptr; }

 private:
  std::filesystem::path folder_;
  pid_t pid_ = -1;
};

}  // namespace bench
