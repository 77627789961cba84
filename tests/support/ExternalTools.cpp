// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/ExternalTools.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>

#include "support/TempFolder.h"

extern char** environ;

namespace quarnel::test {

namespace {

// This process's environment with `changes` ("NAME=value") replacing the entries of their names.
std::vector<std::string> ChangedEnvironment(const std::vector<std::string>& changes) {
    std::vector<std::string> entries;
    for (char** entry = environ; *entry; ++entry) {
        const std::string_view current(*entry);
        const std::string_view name = current.substr(0, current.find('=') + 1);
        const bool replaced = std::any_of(changes.begin(), changes.end(), [&](const auto& c) {
            return std::string_view(c).substr(0, c.find('=') + 1) == name;
        });
        if (!replaced) entries.emplace_back(current);
    }
    entries.insert(entries.end(), changes.begin(), changes.end());
    return entries;
}

std::vector<char*> NullTerminated(const std::vector<std::string>& strings) {
    std::vector<char*> pointers;
    for (const std::string& s : strings) pointers.push_back(const_cast<char*>(s.c_str()));
    pointers.push_back(nullptr);
    return pointers;
}

// Runs argv with standard input from /dev/null and standard output and error into the given
// descriptors (they may be one); the exit status, -1 when the program could not be started.
int SpawnAndWait(const std::vector<std::string>& argv, int outFd, int errFd,
                 const std::vector<std::string>& environment) {
    if (argv.empty()) return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, outFd, STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, errFd, STDERR_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    std::vector<char*> args = NullTerminated(argv);
    const std::vector<std::string> variables = ChangedEnvironment(environment);
    std::vector<char*> envp = NullTerminated(variables);
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// A file that the program writes to; read once it has ended. Files rather than pipes, so a
// program that writes much to both streams never waits for its reader.
class OutputFile {
  public:
    explicit OutputFile(const std::filesystem::path& file)
        : path_(file), fd_(open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600)) {}
    ~OutputFile() {
        if (fd_ >= 0) close(fd_);
    }
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;
    int fd() const { return fd_; }
    std::string Text() const { return ReadFileBytes(path_); }

  private:
    std::filesystem::path path_;
    int fd_;
};

}  // namespace

CommandResult RunCommand(const std::vector<std::string>& argv,
                         const std::vector<std::string>& environment) {
    TempFolder folder;
    const OutputFile output(folder / "output");
    if (output.fd() < 0) return {};
    const int exitCode = SpawnAndWait(argv, output.fd(), output.fd(), environment);
    return {exitCode, output.Text()};
}

SeparateOutputs RunCommandApart(const std::vector<std::string>& argv) {
    TempFolder folder;
    const OutputFile out(folder / "out");
    const OutputFile err(folder / "err");
    if (out.fd() < 0 || err.fd() < 0) return {};
    const int exitCode = SpawnAndWait(argv, out.fd(), err.fd(), {});
    return {exitCode, out.Text(), err.Text()};
}

std::filesystem::path ConvertWithLibreOffice(const std::filesystem::path& input,
                                             std::string_view format,
                                             const std::filesystem::path& outDir,
                                             std::string_view inputFilter,
                                             const std::vector<std::string>& environment) {
    // Two runs sharing one profile block each other, so every run gets its own.
    TempFolder profile;
    std::vector<std::string> argv = {"soffice",
                                     "-env:UserInstallation=file://" + profile.path().string(),
                                     "--headless", "--norestore"};
    if (!inputFilter.empty()) argv.push_back("--infilter=" + std::string(inputFilter));
    argv.insert(argv.end(),
                {"--convert-to", std::string(format), "--outdir", outDir.string(), input.string()});
    RunCommand(argv, environment);
    std::string extension(format.substr(0, format.find(':')));
    std::filesystem::path converted = outDir / input.filename();
    converted.replace_extension(extension);
    std::error_code ec;
    return std::filesystem::exists(converted, ec) ? converted : std::filesystem::path();
}

CommandResult RunTool(std::string_view script, const std::vector<std::string>& args) {
    std::vector<std::string> argv = {
        "/usr/bin/python3", std::string(QUARNEL_TEST_TOOLS_DIR) + "/" + std::string(script)};
    argv.insert(argv.end(), args.begin(), args.end());
    return RunCommand(argv);
}

std::string PdfText(const std::filesystem::path& pdf) {
    return RunCommand({"pdftotext", "-layout", pdf.string(), "-"}).output;
}

}  // namespace quarnel::test
