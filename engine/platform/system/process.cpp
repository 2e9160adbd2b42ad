/*
 * Starts other programs: splits a command line into arguments, spawns the program and tells later
 * whether it still runs. StartProcess and OpenWithDesktop both go through Spawn, which returns
 * once the child has started, not when it ends. An ended child stays a zombie until it is waited
 * for: OpenWithDesktop waits for its shell itself, while a child of StartProcess is reaped by the
 * IsProcessRunning call that finds it ended.
 */
#include "engine/platform/system/process.h"

#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>

#include "engine/platform/files/path_resolution.h"
#include "engine/platform/files/text_encoding.h"

extern char** environ;

static bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

// Backslashes count only in front of a quote: 2n of them give n and the quote
// still groups, 2n + 1 give n and a literal quote.
static size_t ReadBackslashes(const std::string& text, size_t i, std::string* argument, bool* escapedQuote)
{
    size_t count = 0;
    while (i + count < text.size() && text[i + count] == '\\')
        ++count;
    bool beforeQuote = i + count < text.size() && text[i + count] == '"';
    *escapedQuote = beforeQuote && (count % 2) == 1;
    // Three backslashes and a quote give one backslash and a literal quote, four characters read;
    // two and a quote give one backslash, and the quote is left for the caller to toggle grouping.
    // Without a quote after them, as in C:\dir, all are kept.
    argument->append(beforeQuote ? count / 2 : count, '\\');
    if (*escapedQuote)
    {
        *argument += '"';
        return count + 1;
    }
    return count;
}

static size_t ReadProgramName(const std::string& text, size_t i, std::string* name)
{
    if (i < text.size() && text[i] == '"')
    {
        size_t close = text.find('"', i + 1);
        // A quote that is never closed takes the rest of the line as the name.
        size_t end = close == std::string::npos ? text.size() : close;
        *name = text.substr(i + 1, end - i - 1);
        return close == std::string::npos ? end : end + 1;
    }
    size_t end = i;
    while (end < text.size() && !IsBlank(text[end]))
        ++end;
    *name = text.substr(i, end - i);
    return end;
}

std::vector<std::string> SplitCommandLine(const std::string& commandLine)
{
    std::vector<std::string> arguments;
    size_t i = 0;
    while (i < commandLine.size() && IsBlank(commandLine[i]))
        ++i;
    if (i == commandLine.size())
        return arguments;
    std::string programName;
    i = ReadProgramName(commandLine, i, &programName);
    // The name is added even when empty (a line starting with two quotes), so the first element is
    // the program whenever the line is not blank; StartProcess refuses an empty one.
    arguments.push_back(programName);

    while (true)
    {
        while (i < commandLine.size() && IsBlank(commandLine[i]))
            ++i;
        if (i == commandLine.size())
            break;
        std::string argument;
        // Quotes may open and close inside an argument: a"b c"d is the one argument ab cd, and ""
        // by itself is an empty argument.
        bool quoted = false;
        while (i < commandLine.size() && (quoted || !IsBlank(commandLine[i])))
        {
            char c = commandLine[i];
            bool escapedQuote = false;
            if (c == '\\')
            {
                i += ReadBackslashes(commandLine, i, &argument, &escapedQuote);
            }
            else if (c == '"' && quoted && i + 1 < commandLine.size() && commandLine[i + 1] == '"')
            {
                // Grouping stays on after the doubled quote, so "a""b" reads as a"b.
                argument += '"';
                i += 2;
            }
            else if (c == '"')
            {
                quoted = !quoted;
                ++i;
            }
            else
            {
                argument += c;
                ++i;
            }
        }
        arguments.push_back(argument);
    }
    return arguments;
}

static bool Spawn(const std::vector<std::string>& arguments, const std::string& systemFolder, ProcessId* process)
{
    // The pointers lead into the strings of the caller's vector, which must stay unchanged until
    // the spawn returns.
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The folder is changed in the child alone; this process keeps its own.
    if (!systemFolder.empty())
        posix_spawn_file_actions_addchdir_np(&actions, systemFolder.c_str());
    pid_t child = 0;
    bool searchPath = arguments[0].find('/') == std::string::npos;
    int result = searchPath ? posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ)
                            : posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The spawn calls return the error number itself and not -1, so anything but 0 is a failure.
    if (result != 0)
        return false;
    if (process)
        *process = child;
    return true;
}

bool StartProcess(const std::string& commandLine, const std::string& currentFolder, ProcessId* process)
{
    std::vector<std::string> arguments = SplitCommandLine(commandLine);
    if (arguments.empty() || arguments[0].empty())
        return false;
    std::string program = NormalizeSeparators(arguments[0]);
    // A bare name is left unresolved, because Spawn searches PATH only for names without a slash.
    arguments[0] = program.find('/') == std::string::npos ? program : ResolveSystemPath(program);
    std::string systemFolder = currentFolder.empty() ? std::string() : ResolveSystemPath(currentFolder);
    return Spawn(arguments, systemFolder, process);
}

bool IsProcessRunning(ProcessId process)
{
    int status = 0;
    // Zero from waitpid means the child still runs. The call that finds it ended also reaps it,
    // discarding its exit status, and later calls get -1, so the answer stays false. Ids of 0 and
    // below would name groups of children, not one process.
    return process > 0 && waitpid(process, &status, WNOHANG) == 0;
}

static bool IsUrl(const std::string& document)
{
    return document.find("://") != std::string::npos || document.compare(0, 7, "mailto:") == 0;
}

bool OpenWithDesktop(const std::string& document)
{
    std::string target = document;
    if (!IsUrl(document))
    {
        target = ResolveSystemPath(document);
        // Checked here because the opener runs in the background, where its own failure to find
        // the file would not reach the caller.
        struct stat status;
        if (stat(target.c_str(), &status) != 0)
            return false;
    }
    else
    {
        target = NameAsUtf8(document);
    }
    // The opener may run as long as the document stays open, and nobody
    // waits for it: started straight from here, each call would leave a
    // zombie behind. A shell starts it in the background and ends at once;
    // the shell is reaped here, and the opener, no child of ours, by the
    // system. The shell answers 127 when there is no opener to start.
    ProcessId shell = 0;
    // The target is passed as $1 and not written into the script, so the shell does not interpret
    // blanks, quotes or dollar signs in it; the word sh before it fills $0.
    const char* script = "command -v xdg-open >/dev/null || exit 127; xdg-open \"$1\" &";
    if (!Spawn({"/bin/sh", "-c", script, "sh", target}, std::string(), &shell))
        return false;
    int status = 0;
    while (waitpid(shell, &status, 0) < 0)
    {
        // A signal can interrupt the wait; giving up then would leave the shell unreaped.
        if (errno != EINTR)
            return false;
    }
    // True means that the opener was found and launched, not that the document opened.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool HasDesktopOpener()
{
    const char* path = std::getenv("PATH");
    std::string folders = path != nullptr ? path : "";
    size_t start = 0;
    while (start <= folders.size())
    {
        const size_t end = std::min(folders.find(':', start), folders.size());
        // An empty entry in PATH stands for the current folder: "/usr/bin::/bin" is searched as
        // /usr/bin, then ".", then /bin. The loop runs while start equals the size too, so a
        // trailing colon counts as such an entry.
        const std::string folder = end > start ? folders.substr(start, end - start) : std::string(".");
        if (access((folder + "/xdg-open").c_str(), X_OK) == 0)
            return true;
        start = end + 1;
    }
    return false;
}
