// A host's remote-control server and clients that go while their script runs on: socat that
// ends after its input, and a client killed by its process id. The host's CPU time (from
// /proc/PID/stat) shows whether the script still runs.
#pragma once

#include "../kov_core/io/iotesthelpers.h"
#include "../net/socattesthelpers.h"

#include <chrono>
#include <csignal>
#include <dirent.h>
#include <functional>
#include <string>
#include <sys/types.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace kovtest {

/// The CPU time (user and system) process pid has used, in milliseconds; -1 when unknown.
inline long long cpuMs(pid_t pid) {
    const std::string stat = kovtest::readFile("/proc/" + std::to_string(pid) + "/stat");
    // After the command's closing parenthesis: field 3 (state), ..., 14 utime, 15 stime.
    const std::size_t close = stat.rfind(')');
    if (close == std::string::npos)
        return -1;
    std::size_t at = close + 2;
    for (int field = 3; field < 14; ++field) {
        at = stat.find(' ', at);
        if (at == std::string::npos)
            return -1;
        ++at;
    }
    char* end = nullptr;
    const long long user = std::strtoll(stat.c_str() + at, &end, 10);
    const long long system = std::strtoll(end, nullptr, 10);
    const long ticks = ::sysconf(_SC_CLK_TCK);
    return ticks > 0 ? (user + system) * 1000 / ticks : -1;
}

/// Waits (at most limit) until process pid has used cpu more milliseconds of CPU time than
/// at the start: a script is running in it.
inline bool cpuGrows(pid_t pid, long long cpu, std::chrono::seconds limit) {
    const long long start = cpuMs(pid);
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
        if (cpuMs(pid) - start >= cpu)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

/// Waits (at most limit) until process pid uses less than a fifth of one core over a whole
/// second: nothing runs in it any more.
inline bool cpuSettles(pid_t pid, std::chrono::seconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
        const long long before = cpuMs(pid);
        std::this_thread::sleep_for(std::chrono::seconds(1));
        const long long after = cpuMs(pid);
        if (before >= 0 && after >= 0 && after - before < 200)
            return true;
    }
    return false;
}

/// The process id of the process whose command line holds program and argument (both as
/// parts of its arguments); -1 when none. For a host started through a shell and timeout.
inline pid_t processWith(const std::string& program, const std::string& argument) {
    DIR* const proc = ::opendir("/proc");
    pid_t found = -1;
    while (proc != nullptr && found < 0) {
        const dirent* entry = ::readdir(proc);
        if (entry == nullptr)
            break;
        const std::string name = entry->d_name;
        if (name.find_first_not_of("0123456789") != std::string::npos)
            continue;
        std::string line = kovtest::readFile("/proc/" + name + "/cmdline");
        // The arguments, NUL-separated; the program is the first.
        const std::size_t first = line.find('\0');
        if (first == std::string::npos)
            continue;
        const std::string self = line.substr(0, first);
        if (self.size() >= program.size() &&
            self.compare(self.size() - program.size(), program.size(), program) == 0 &&
            line.find(argument) != std::string::npos)
            found = static_cast<pid_t>(std::stol(name));
    }
    if (proc != nullptr)
        ::closedir(proc);
    return found;
}

/// The endless script the clients send.
inline const std::string cEndlessRemoteScript = "int j = 0; while (true) { j++; }";

/// The clients that go while their endless script runs on the host pid, which serves remote
/// control on port: socat that ends half a second after its input (which ends once the
/// script has run), then socat with keep, killed by its process id. After each, the host's CPU time must stop growing; logged()
/// tells how many "Remote script ... stopped" lines the host has written so far.
/// Records the failures with gtest's EXPECT.
inline void expectGoneClientsStopTheirScripts(pid_t host, const std::string& port,
                                              const std::function<int()>& logged) {
    const std::string socatPath = kovnet::findSocat();
    ASSERT_FALSE(socatPath.empty()) << "socat is not installed";
    const std::string target = "TCP:127.0.0.1:" + port;
    {
        SCOPED_TRACE("socat that ends after its input");
        kovnet::cSocat socat(socatPath, {"-t", "0.5", "-", target});
        ASSERT_TRUE(socat.started());
        socat.write(cEndlessRemoteScript + std::string(1, '\0'));
        EXPECT_TRUE(cpuGrows(host, 300, std::chrono::seconds(60))) << "the script did not run";
        // The end of its input: socat shuts its sending side and ends half a second later.
        socat.closeInput();
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!socat.ended() && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        EXPECT_TRUE(socat.ended());
        EXPECT_TRUE(cpuSettles(host, std::chrono::seconds(30)));
        EXPECT_EQ(logged(), 1);
    }
    {
        SCOPED_TRACE("a client with keep, killed");
        kovnet::cSocat socat(socatPath, {"-", target});
        ASSERT_TRUE(socat.started());
        socat.write("keep" + cEndlessRemoteScript + std::string(1, '\0'));
        EXPECT_TRUE(cpuGrows(host, 300, std::chrono::seconds(60))) << "the script did not run";
        socat.kill();
        EXPECT_TRUE(cpuSettles(host, std::chrono::seconds(30)));
        EXPECT_EQ(logged(), 2);
    }
}

} // namespace kovtest
