// The programming job end to end: kovhost runs the job scripts of apps/kovhost/job on a
// 64 MiB image (fixed random bytes, seed 7) against one demo device process on loopback,
// which stays up across the iterations as a device does and runs one untimed job first (the
// process's memory is then in use, as a device's is). program_MiBps, verify_MiBps and
// read_MiBps come from the job's own step lines ("[job] program done: <n> bytes in <ms> ms");
// the copy of job.ksl waits for the document's state in pauses of 2 ms instead of 50, so
// that the step times do not carry up to 50 ms of polling. quit_ms is the time from kovhost's
// line "kovhost: script ... ended" to the end of its process. Compare the MiB/s with
// BM_LoopbackAckedBlocks of the same run: the same 64 MiB over loopback TCP in blocks of
// 128 KiB (the size of a transfer part), each answered with a short acknowledgement, as the
// device answers each part. Targets: every step at least 300 MiB/s, quit_ms under 100.
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <optional>
#include <poll.h>
#include <random>
#include <signal.h>
#include <spawn.h>
#include <sstream>
#include <stdexcept>
#include <string>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

constexpr std::uint32_t cImageSize = 64u << 20;
constexpr std::uint32_t cBlock = 0x20000;
constexpr std::uint32_t cAck = 16;

using tClock = std::chrono::steady_clock;

std::string readFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void writeFile(const std::filesystem::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
}

/// Replaces every occurrence of what in text.
std::string replaced(std::string text, const std::string& what, const std::string& with) {
    for (std::size_t at = text.find(what); at != std::string::npos;
         at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
    return text;
}

/// A child process with its standard output and error on one pipe, read line by line with
/// the time each line arrived.
class cChild {
public:
    cChild(const std::vector<std::string>& args, const std::vector<std::string>& extraEnv,
           const std::filesystem::path& dir) {
        int fds[2];
        if (::pipe2(fds, O_CLOEXEC) != 0)
            throw std::runtime_error("no pipe");
        std::vector<std::string> env(extraEnv);
        for (char** e = environ; *e != nullptr; ++e)
            env.emplace_back(*e);
        std::vector<char*> argv;
        std::vector<char*> envp;
        std::vector<std::string> all(args);
        for (std::string& a : all)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        for (std::string& e : env)
            envp.push_back(e.data());
        envp.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
        posix_spawn_file_actions_adddup2(&actions, fds[1], 2);
        const std::string folder = dir.string();
        posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
        const int failed = ::posix_spawn(&mPid, argv[0], &actions, nullptr, argv.data(), envp.data());
        posix_spawn_file_actions_destroy(&actions);
        ::close(fds[1]);
        mFd = fds[0];
        if (failed != 0) {
            mPid = -1;
            throw std::runtime_error("cannot start " + args[0]);
        }
    }
    ~cChild() {
        if (mPid > 0) {
            ::kill(mPid, SIGKILL);
            int status = 0;
            ::waitpid(mPid, &status, 0);
        }
        if (mFd >= 0)
            ::close(mFd);
    }
    cChild(const cChild&) = delete;
    cChild& operator=(const cChild&) = delete;

    /// The next line (without its end) and when it arrived; nothing at the end of the output
    /// or after ms milliseconds without one.
    std::optional<std::string> line(int ms, tClock::time_point& when) {
        for (;;) {
            const std::size_t end = mPending.find('\n');
            if (end != std::string::npos) {
                std::string text = mPending.substr(0, end);
                mPending.erase(0, end + 1);
                when = mWhen;
                return text;
            }
            pollfd p{mFd, POLLIN, 0};
            if (::poll(&p, 1, ms) <= 0)
                return std::nullopt;
            char buffer[1 << 16];
            const ssize_t n = ::read(mFd, buffer, sizeof buffer);
            if (n <= 0)
                return std::nullopt;
            mWhen = tClock::now();
            mPending.append(buffer, static_cast<std::size_t>(n));
        }
    }
    /// Waits for the end of the process; its exit code, -1 when killed.
    int wait() {
        int status = 0;
        ::waitpid(mPid, &status, 0);
        mPid = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    pid_t mPid = -1;
    int mFd = -1;
    std::string mPending;
    tClock::time_point mWhen;
};

/// The rest of text behind lead up to the end of its line, or empty.
std::string valueAfter(const std::string& text, const std::string& lead) {
    const std::size_t at = text.find(lead);
    if (at == std::string::npos)
        return {};
    const std::size_t end = text.find('\n', at);
    return text.substr(at + lead.size(), end == std::string::npos ? end : end - at - lead.size());
}

/// A temporary folder with the image, the job scripts and the job's configuration; a demo
/// device process that answers the device search.
class cJobSetup {
public:
    cJobSetup()
        : mDir(std::filesystem::temp_directory_path() /
               ("jobbench-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(mDir);
        {
            std::vector<char> image(cImageSize);
            std::mt19937 random(7);
            for (char& c : image)
                c = static_cast<char>(random());
            std::ofstream(mDir / "image.bin", std::ios::binary).write(image.data(), cImageSize);
        }
        mDevice = std::make_unique<cChild>(
            std::vector<std::string>{KOV_DEMO_DEVICE, "--port", "0", "--serial", "N1", "--custom",
                                     "Lab", "--bcp-port", "0", "--net-type", "vorta5p", "--mac",
                                     "02:4B:7E:F0:00:01", "--firmware", "4.10"},
            std::vector<std::string>{}, mDir);
        std::string said;
        tClock::time_point when;
        while (valueAfter(said, "Demo device listens on ").empty()) {
            const std::optional<std::string> line = mDevice->line(20000, when);
            if (!line)
                throw std::runtime_error("the demo device did not start");
            said += *line + "\n";
        }
        const std::string address = valueAfter(said, "Demo device listens on ");
        mDiscovery = valueAfter(said, "Demo device answers discovery on ");

        const std::filesystem::path jobDir(KOV_JOB_DIR);
        writeFile(mDir / "connect.ksl", readFile(jobDir / "connect.ksl"));
        writeFile(mDir / "job.ksl", replaced(readFile(jobDir / "job.ksl"), "pause(50)", "pause(2)"));
        const std::string port = "<sPort Type=\"UCString\"></sPort>";
        writeFile(mDir / "app.xml",
                  replaced(readFile(jobDir / "app.xml"), port,
                           "<sPort Type=\"UCString\">" + address.substr(address.find(':') + 1) +
                               "</sPort>"));
        writeFile(mDir / "jobsettings.ksl",
                  "string deviceRow = \"Lab (Vorta5-P)\";\n"
                  "string deviceSerial = \"N1\";\n"
                  "string chipDescription = \"" + chipDescription() + "\";\n"
                  "string hexIn = \"" + (mDir / "image.bin").string() + "\";\n"
                  "string hexOut = \"" + (mDir / "out.bin").string() + "\";\n"
                  "bool doProgram = true; bool doVerify = true; bool doRead = true;\n"
                  "string serialFile = \"\";\n");
    }
    ~cJobSetup() {
        mDevice.reset();
        std::filesystem::remove_all(mDir);
    }
    cJobSetup(const cJobSetup&) = delete;
    cJobSetup& operator=(const cJobSetup&) = delete;

    /// One job: the milliseconds of program, verify and read (0 when a step line is
    /// missing) and from the script's end to kovhost's end.
    struct cTimes {
        double program = 0, verify = 0, read = 0, quit = 0;
        bool ok = false;
        std::string output;
    };
    cTimes run() {
        cChild host({KOV_HOST, "--script", (mDir / "job.ksl").string(), (mDir / "app.xml").string()},
                    {"KOV_UDPB_DESTINATION=" + mDiscovery, "KOV_UDPB_PORTS=9000=0,9001=0"}, mDir);
        cTimes times;
        tClock::time_point when;
        std::optional<tClock::time_point> ended;
        while (const std::optional<std::string> line = host.line(120000, when)) {
            times.output += *line + "\n";
            if (line->starts_with("kovhost: script ") && line->ends_with(" ended"))
                ended = when;
            for (auto [step, into] : {std::pair{"program", &times.program},
                                      std::pair{"verify", &times.verify},
                                      std::pair{"read", &times.read}}) {
                const std::string lead = std::string("[job] ") + step + " done: ";
                if (line->starts_with(lead)) {
                    const std::size_t in = line->find(" bytes in ");
                    if (in != std::string::npos && std::stoul(line->substr(lead.size())) ==
                                                       cImageSize)
                        *into = std::stod(line->substr(in + 10));
                }
            }
        }
        const int code = host.wait();
        const tClock::time_point gone = tClock::now();
        if (ended)
            times.quit = std::chrono::duration<double, std::milli>(gone - *ended).count();
        times.ok = code == 0 && ended && times.program > 0 && times.verify > 0 && times.read > 0 &&
                   readFile(mDir / "out.bin") == readFile(mDir / "image.bin");
        return times;
    }

private:
    /// The demo chip's device description somewhere below the chip database.
    static std::string chipDescription() {
        for (const auto& entry :
             std::filesystem::recursive_directory_iterator(KOV_PROGRAM_DIR "/db"))
            if (entry.path().filename() == "DemoChip.ksl")
                return entry.path().string();
        throw std::runtime_error("no DemoChip.ksl below " KOV_PROGRAM_DIR "/db");
    }

    std::filesystem::path mDir;
    std::unique_ptr<cChild> mDevice;
    std::string mDiscovery;
};

void BM_Job64MiB(benchmark::State& state) {
    cJobSetup setup;
    if (const cJobSetup::cTimes warm = setup.run(); !warm.ok) {
        state.SkipWithError(("the job failed:\n" + warm.output).c_str());
        return;
    }
    double program = 0, verify = 0, read = 0, quit = 0;
    for (auto _ : state) {
        const cJobSetup::cTimes t = setup.run();
        if (!t.ok) {
            state.SkipWithError(("the job failed:\n" + t.output).c_str());
            return;
        }
        state.SetIterationTime((t.program + t.verify + t.read) / 1000);
        program += t.program;
        verify += t.verify;
        read += t.read;
        quit += t.quit;
    }
    const double n = static_cast<double>(state.iterations());
    const auto mibPerSecond = [n](double ms) { return n * (cImageSize >> 20) / (ms / 1000); };
    state.counters["program_MiBps"] = mibPerSecond(program);
    state.counters["verify_MiBps"] = mibPerSecond(verify);
    state.counters["read_MiBps"] = mibPerSecond(read);
    state.counters["quit_ms"] = quit / n;
}
BENCHMARK(BM_Job64MiB)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

/// Sends or receives exactly n bytes; false when the peer is gone.
bool sendAll(int fd, const char* data, std::size_t n) {
    while (n != 0) {
        const ssize_t done = ::send(fd, data, n, MSG_NOSIGNAL);
        if (done <= 0)
            return false;
        data += done;
        n -= static_cast<std::size_t>(done);
    }
    return true;
}

bool receiveAll(int fd, char* data, std::size_t n) {
    while (n != 0) {
        const ssize_t done = ::recv(fd, data, n, 0);
        if (done <= 0)
            return false;
        data += done;
        n -= static_cast<std::size_t>(done);
    }
    return true;
}

void BM_LoopbackAckedBlocks(benchmark::State& state) {
    const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0 ||
        ::listen(listener, 1) != 0) {
        state.SkipWithError("no loopback port");
        return;
    }
    // The device side, in a process of its own: takes each block whole, then acknowledges it.
    const pid_t child = ::fork();
    if (child == 0) {
        const int fd = ::accept(listener, nullptr, nullptr);
        std::vector<char> block(cBlock);
        const char ack[cAck] = {};
        while (receiveAll(fd, block.data(), cBlock) && sendAll(fd, ack, cAck)) {
        }
        ::_exit(0);
    }
    ::close(listener);
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    const int on = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        state.SkipWithError("no connection");
    } else {
        std::vector<char> image(cImageSize);
        std::mt19937 random(7);
        for (char& c : image)
            c = static_cast<char>(random());
        char ack[cAck];
        for (auto _ : state) {
            for (std::uint32_t at = 0; at < cImageSize; at += cBlock)
                if (!sendAll(fd, image.data() + at, cBlock) || !receiveAll(fd, ack, cAck)) {
                    state.SkipWithError("the peer is gone");
                    break;
                }
        }
        state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * cImageSize);
    }
    ::close(fd);
    int status = 0;
    ::waitpid(child, &status, 0);
}
BENCHMARK(BM_LoopbackAckedBlocks)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
