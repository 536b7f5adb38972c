// The default audio output on a real sound server: a private PulseAudio server with a null sink,
// whose monitor parec records.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/sapi/tests/sapi_test_support.h"
#include "platform/win/testing/watchdog.h"
#include "platform/sapi/testing/silent_engine.h"

extern char** environ;

namespace {

using namespace std::chrono_literals;

// Starts a program with extra environment and its output in a file; returns its pid, or -1.
pid_t Spawn(const std::vector<std::string>& arguments, const std::vector<std::string>& environment,
            const std::string& output) {
  // The given variables come first and an inherited one of the same name stays behind them, so a
  // lookup that takes the first match finds the given value.
  std::vector<std::string> variables = environment;
  for (char** entry = environ; *entry != nullptr; ++entry) variables.emplace_back(*entry);
  std::vector<char*> argv, envp;
  // The pointers lead into the strings of arguments and variables, so neither vector may change
  // between here and the spawn. Both lists end with a null pointer, as posix_spawnp requires.
  for (const auto& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
  for (const auto& e : variables) envp.push_back(const_cast<char*>(e.c_str()));
  argv.push_back(nullptr);
  envp.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Standard output and standard error go to separate files: parec's raw samples must not be mixed
  // with messages, and StartServer reads the server's messages from the .err file.
  posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, (output + ".err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t pid = -1;
  // A failure comes back as a nonzero error number and leaves pid unspecified, so it is set to -1
  // again.
  if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

// Waits until the program has ended, so its output file is no longer being written when this
// returns. The pid becomes -1, which lets TearDown call this again after a test has already
// stopped the recorder.
void Stop(pid_t& pid) {
  if (pid <= 0) return;
  kill(pid, SIGTERM);
  waitpid(pid, nullptr, 0);
  pid = -1;
}

// Gives each test a private folder with a server script, a runtime directory and a home, so that a
// user's own PulseAudio setup is not touched. SetUp starts no program: a test calls StartServer
// first and then, if it wants to hear the result, StartRecording, which needs the server's socket.
class PulseDeviceTest : public SapiTest {
 protected:
  void SetUp() override {
    SapiTest::SetUp();
    folder_ = std::filesystem::temp_directory_path() / ("sapi-pulse-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder_ / "run");
    std::filesystem::create_directories(folder_ / "home");
    std::ofstream(folder_ / "server.pa") << "load-module module-null-sink sink_name=recorder\n"
                                            "load-module module-native-protocol-unix\n"
                                            "set-default-sink recorder\n";
    // The server makes its socket under PULSE_RUNTIME_PATH, set just below, so this path must stay
    // in step with it.
    socket_ = (folder_ / "run" / "pulse" / "native").string();
    environment_ = {"XDG_RUNTIME_DIR=" + (folder_ / "run").string(), "HOME=" + (folder_ / "home").string(),
                    "PULSE_RUNTIME_PATH=" + (folder_ / "run" / "pulse").string()};
  }
  void TearDown() override {
    // The recorder is a client of the server and goes first. The folder is removed last, once
    // neither program writes into it.
    Stop(recorder_);
    Stop(server_);
    // The variable belongs to the whole process and would send later tests to a socket that is
    // gone.
    unsetenv("PULSE_SERVER");
    std::filesystem::remove_all(folder_);
    SapiTest::TearDown();
  }

  // Fails the test, with the server's own words, when no server comes up.
  void StartServer() {
    server_ = Spawn({"pulseaudio", "-n", "--daemonize=no", "--exit-idle-time=-1", "--disallow-exit", "--use-pid-file=no",
                     "-F", (folder_ / "server.pa").string(), "--log-target=stderr"},
                    environment_, (folder_ / "server.log").string());
    ASSERT_GT(server_, 0) << "pulseaudio could not be started";
    // The socket's appearance is the sign that the server accepts clients. It is looked for every
    // 50 ms for up to 10 s, and the wait ends early if the server exits.
    const auto end = std::chrono::steady_clock::now() + 10s;
    while (!std::filesystem::exists(socket_) && std::chrono::steady_clock::now() < end) {
      if (waitpid(server_, nullptr, WNOHANG) == server_) {
        // That waitpid has already reaped the process, so its pid may be given to another one and
        // Stop must not signal it.
        server_ = -1;
        break;
      }
      std::this_thread::sleep_for(50ms);
    }
    std::ifstream log(folder_ / "server.log.err");
    const std::string said((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
    ASSERT_TRUE(std::filesystem::exists(socket_)) << "the private PulseAudio server did not come up:\n" << said;
    // Set in the test's own process, because the audio output under test connects from here and
    // not from a spawned program.
    setenv("PULSE_SERVER", ("unix:" + socket_).c_str(), 1);
  }

  void StartRecording(int rate) {
    recorder_ = Spawn({"parec", "--server=unix:" + socket_, "--device=recorder.monitor", "--format=s16le",
                       "--rate=" + std::to_string(rate), "--channels=1", "--raw"},
                      environment_, Recording());
    ASSERT_GT(recorder_, 0) << "parec could not be started";
    // A successful spawn does not mean that parec is connected yet; speech that began at once
    // could be missed.
    std::this_thread::sleep_for(300ms);
  }

  std::string Recording() const { return (folder_ / "monitor.raw").string(); }

  std::vector<short> Recorded() const {
    std::ifstream file(Recording(), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // Half a sample at the end, left if the recorder was stopped in the middle of a write, is
    // dropped by the division.
    std::vector<short> samples(bytes.size() / 2);
    std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
    return samples;
  }

  Watchdog watchdog_{60s};
  std::filesystem::path folder_;
  std::string socket_;
  std::vector<std::string> environment_;
  pid_t server_ = -1;
  pid_t recorder_ = -1;
};

TEST_F(PulseDeviceTest, SpeechReachesTheSoundServer) {
  // A fatal assertion inside a helper returns from that helper alone; this wrapper makes it end
  // the test too.
  ASSERT_NO_FATAL_FAILURE(StartServer());
  ComPtr<ISpVoice> voice = MakeVoice();
  const WAVEFORMATEX format = OutputFormat(*voice.Get());
  ASSERT_NO_FATAL_FAILURE(StartRecording(static_cast<int>(format.nSamplesPerSec)));
  const auto before = std::chrono::steady_clock::now();
  ASSERT_EQ(voice->Speak(u"你好世界", 0, nullptr), S_OK);
  // Played at the pace of the device, not rendered in an instant.
  EXPECT_GT(std::chrono::steady_clock::now() - before, 700ms);
  // Lets the end of the speech pass through the monitor before the recorder is stopped.
  std::this_thread::sleep_for(300ms);
  Stop(recorder_);
  EXPECT_GT(Peak(Recorded()), 3000);
}

TEST_F(PulseDeviceTest, ReleasingAVoiceThatPlaysIsPrompt) {
  ASSERT_NO_FATAL_FAILURE(StartServer());
  // Long enough that the speech is still going on after the longest of the waits below.
  const std::u16string text(400, u'好');
  // The null sink takes audio in bursts; a release at any point between two of them is prompt.
  for (const auto playing : {300ms, 700ms, 1100ms}) {
    ComPtr<ISpVoice> voice = MakeVoice();
    ASSERT_EQ(voice->Speak(text.c_str(), SPF_ASYNC, nullptr), S_OK);
    std::this_thread::sleep_for(playing);
    const auto before = std::chrono::steady_clock::now();
    // Drops the test's reference while the asynchronous speech is playing; the time measured is
    // what this call takes.
    voice.Reset();
    EXPECT_LT(std::chrono::steady_clock::now() - before, 500ms) << playing.count() << " ms into the speech";
  }
}

TEST_F(PulseDeviceTest, WithoutAServerTheOutputPlaysIntoSilenceInRealTime) {
  setenv("PULSE_SERVER", ("unix:" + socket_).c_str(), 1);   // nothing listens there
  sapi::testing::UseSilentEngine silent(100ms);
  ComPtr<ISpVoice> voice = MakeVoice();
  const auto before = std::chrono::steady_clock::now();
  ASSERT_EQ(voice->Speak(u"一二三四五", 0, nullptr), S_OK);
  const auto took = std::chrono::steady_clock::now() - before;
  // Five characters of 100 ms make 500 ms of silence. The lower bound shows that it was paced
  // although no device took it, the upper one that the failed connection did not hold it up for
  // long.
  EXPECT_GT(took, 450ms);
  EXPECT_LT(took, 1500ms);
}

}  // namespace
