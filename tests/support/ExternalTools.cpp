#include "support/ExternalTools.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>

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

}  // namespace

CommandResult RunCommand(const std::vector<std::string>& argv,
                         const std::vector<std::string>& environment) {
    CommandResult result;
    int pipeFds[2];
    if (argv.empty() || pipe(pipeFds) != 0) return result;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    std::vector<char*> args = NullTerminated(argv);
    const std::vector<std::string> variables = ChangedEnvironment(environment);
    std::vector<char*> envp = NullTerminated(variables);
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(pipeFds[1]);
    if (spawned == 0) {
        std::array<char, 65536> buffer;
        ssize_t n;
        while ((n = read(pipeFds[0], buffer.data(), buffer.size())) > 0) {
            result.output.append(buffer.data(), static_cast<std::size_t>(n));
        }
        int status = 0;
        waitpid(pid, &status, 0);
        result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    close(pipeFds[0]);
    return result;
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
