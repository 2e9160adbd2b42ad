#include "engine/platform/files/profile_file.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <vector>

#include "engine/platform/files/durable_save_internal.h"
#include "engine/platform/files/file_rename.h"
#include "engine/platform/files/file_system.h"
#include "engine/platform/files/folder_listing.h"
#include "engine/platform/files/path_resolution.h"
#include "engine/platform/files/path_resolution_internal.h"
#include "engine/platform/files/player_files.h"
#include "engine/platform/files/write_permission.h"

namespace
{
struct ProfileLine
{
    std::string text;    // without its line end
    std::string ending;  // "\r\n", "\n", or "" for a last line without one
};

struct ProfileContents
{
    bool exists = false;
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified = {};
    // A file that could not be opened, or not kept aside: saving over it
    // would lose what the person may yet mend by hand.
    bool writesRefused = false;
    // Why the file could not be opened, as the person was told (a link
    // to nothing takes the settings all the same); 0 for none.
    int toldRefusal = 0;
    std::vector<ProfileLine> lines;
};

enum class LineKind
{
    Other,
    Section,
    Key,
};

struct ParsedLine
{
    LineKind kind = LineKind::Other;
    std::string name;
    std::string value;
};
}

static const char* const kLineEnd = "\r\n";

// Parsed files by system path, re-read only when the file changed on disk.
static std::map<std::string, ProfileContents> s_Profiles;

static std::string Trim(const std::string& text)
{
    const char* blanks = " \t\r";
    size_t first = text.find_first_not_of(blanks);
    if (first == std::string::npos)
        return std::string();
    size_t last = text.find_last_not_of(blanks);
    return text.substr(first, last - first + 1);
}

static bool SameNameIgnoringCase(const std::string& a, const std::string& b)
{
    return FoldAsciiToUpper(a) == FoldAsciiToUpper(b);
}

static ParsedLine ParseLine(const std::string& text)
{
    ParsedLine parsed;
    std::string trimmed = Trim(text);
    if (trimmed.empty() || trimmed[0] == ';')
        return parsed;
    if (trimmed[0] == '[')
    {
        size_t close = trimmed.find(']');
        parsed.kind = LineKind::Section;
        parsed.name = Trim(trimmed.substr(1, close == std::string::npos ? std::string::npos : close - 1));
        return parsed;
    }
    size_t equals = trimmed.find('=');
    if (equals == std::string::npos)
        return parsed;
    parsed.kind = LineKind::Key;
    parsed.name = Trim(trimmed.substr(0, equals));
    parsed.value = Trim(trimmed.substr(equals + 1));
    return parsed;
}

static std::vector<ProfileLine> SplitLines(const std::string& bytes)
{
    std::vector<ProfileLine> lines;
    size_t start = 0;
    while (start < bytes.size())
    {
        size_t newline = bytes.find('\n', start);
        ProfileLine line;
        if (newline == std::string::npos)
        {
            line.text = bytes.substr(start);
            start = bytes.size();
        }
        else
        {
            bool carriageReturn = newline > start && bytes[newline - 1] == '\r';
            size_t textEnd = carriageReturn ? newline - 1 : newline;
            line.text = bytes.substr(start, textEnd - start);
            line.ending = carriageReturn ? "\r\n" : "\n";
            start = newline + 1;
        }
        lines.push_back(line);
    }
    return lines;
}

static std::string JoinLines(const std::vector<ProfileLine>& lines)
{
    std::string bytes;
    for (const ProfileLine& line : lines)
        bytes += line.text + line.ending;
    return bytes;
}

static bool IsUnchanged(const ProfileContents& cached, const struct stat& status)
{
    return cached.device == status.st_dev && cached.inode == status.st_ino && cached.size == status.st_size &&
           cached.modified.tv_sec == status.st_mtim.tv_sec && cached.modified.tv_nsec == status.st_mtim.tv_nsec;
}

static void (*s_NoticeSink)(const std::string& words, const std::vector<std::string>& paths) = nullptr;

void SetProfileNoticeSink(void (*sink)(const std::string& words, const std::vector<std::string>& paths))
{
    s_NoticeSink = sink;
}

std::string ProfileNoticeWithPaths(const std::string& words, const std::vector<std::string>& paths)
{
    std::string text;
    size_t start = 0;
    for (const std::string& path : paths)
    {
        const size_t place = words.find(kProfileNoticePathPlace, start);
        if (place == std::string::npos)
            break;
        text += words.substr(start, place - start) + path;
        start = place + 1;
    }
    return text + words.substr(start);
}

static void ShowProfileNotice(const std::string& words, const std::vector<std::string>& paths)
{
    if (s_NoticeSink)
        s_NoticeSink(words, paths);
    else
        std::fprintf(stderr, "%s\n", ProfileNoticeWithPaths(words, paths).c_str());
}

// The place of a path in a notice's words.
static const std::string kPathPlace(1, kProfileNoticePathPlace);

// The whole file, or false with errno set when it cannot be read. No more
// than one byte past the largest settings file is read, so that a file
// that grows while it is read is found too large, not read without end.
static bool ReadWholeFile(const std::string& systemPath, std::string* bytes)
{
    FILE* file = OpenSystemFile(systemPath, "rb");
    if (!file)
        return false;
    char buffer[4096];
    size_t count;
    while (bytes->size() <= kLargestProfileFileSize && (count = std::fread(buffer, 1, sizeof(buffer), file)) > 0)
        bytes->append(buffer, count);
    const bool failed = std::ferror(file) != 0;
    const int error = errno;
    std::fclose(file);
    errno = error;
    return !failed;
}

static void RememberStatus(const struct stat& status, ProfileContents* cached)
{
    cached->device = status.st_dev;
    cached->inode = status.st_ino;
    cached->size = status.st_size;
    cached->modified = status.st_mtim;
}

// Renames the file to its first free "bad" name, as the records do with a
// damaged records file; empty when it cannot be kept aside.
static std::string KeepProfileAside(const std::string& systemPath)
{
    for (int number = 0; number < 1000; ++number)
    {
        const std::string aside = systemPath + ".bad-" + std::to_string(number);
        struct stat status;
        if (lstat(aside.c_str(), &status) == 0)
            continue;
        return RenameSystemFile(systemPath, aside) ? aside : std::string();
    }
    return std::string();
}

// A settings file the program cannot use is set aside untouched, and the
// settings start afresh, so that what the person chose sticks again from
// the next change on.
static void SetProfileAside(const std::string& systemPath, const std::string& reason, const struct stat& status,
                            ProfileContents* cached)
{
    const std::string aside = KeepProfileAside(systemPath);
    *cached = ProfileContents();
    if (aside.empty())
    {
        // Remembered as it stands, so that the notice is given once.
        RememberStatus(status, cached);
        cached->writesRefused = true;
        ShowProfileNotice("The settings file \"" + kPathPlace + "\" " + reason +
                              ", and it could not be kept aside. The game starts with its default settings and "
                              "does not save over it.",
                          {systemPath});
        return;
    }
    ShowProfileNotice("The settings file \"" + kPathPlace + "\" " + reason + ". It was kept as \"" + kPathPlace +
                          "\" and the game starts with its default settings.",
                      {systemPath, aside});
}

// A settings file the program cannot open (another user's, its read bits
// cleared, a folder in its place) says nothing of its bytes: it is left as
// it is and never saved over, so that the settings in it are used again
// once the person gives it back. A link to a file not made yet is saved
// through, as every save follows a link. Told once for each reason.
static void RefuseUnopenedProfile(const std::string& systemPath, const ReadRefusal& refusal, ProfileContents* cached)
{
    if (cached->toldRefusal == refusal.error)
        return;
    *cached = ProfileContents();
    cached->toldRefusal = refusal.error;
    cached->writesRefused = !refusal.IsLinkToNothing();
    if (cached->writesRefused)
        ShowProfileNotice("The settings file \"" + kPathPlace + "\" could not be read: " + refusal.Reason() +
                              ". It is kept as it is: the game starts with its default settings and does not save "
                              "over it. Once the game may read the file again, the next start uses them.",
                          {systemPath});
    else
        ShowProfileNotice("The settings file \"" + kPathPlace + "\" could not be read: " + refusal.Reason() +
                              ". It is a link to a file that is not there: the game starts with its default "
                              "settings and saves them where the link leads.",
                          {systemPath});
}

// Read once per change: a start reads hundreds of keys, each of which
// would otherwise read and parse the whole file again.
static const ProfileContents& LoadProfile(const std::string& systemPath)
{
    ProfileContents& cached = s_Profiles[systemPath];
    struct stat status;
    const bool found = stat(systemPath.c_str(), &status) == 0;
    const bool missing = !found && (errno == ENOENT || errno == ENOTDIR);
    const bool regular = found && S_ISREG(status.st_mode);
    if (regular && (cached.exists || cached.writesRefused) && IsUnchanged(cached, status))
        return cached;
    // No file at all (a first start, which reads hundreds of keys) costs no
    // more than one look; a link to nothing is still told of below.
    struct stat link;
    if (missing && lstat(systemPath.c_str(), &link) != 0)
    {
        cached = ProfileContents();
        return cached;
    }
    if (const ReadRefusal refusal = FindReadRefusal(systemPath))
    {
        RefuseUnopenedProfile(systemPath, refusal, &cached);
        return cached;
    }
    if (!regular)
    {
        cached = ProfileContents();
        return cached;
    }
    std::string bytes;
    const bool tooLarge = static_cast<uint64_t>(status.st_size) > kLargestProfileFileSize;
    if (!tooLarge && !ReadWholeFile(systemPath, &bytes))
    {
        RefuseUnopenedProfile(systemPath, ReadRefusal{errno != 0 ? errno : EIO}, &cached);
        return cached;
    }
    if (tooLarge || bytes.size() > kLargestProfileFileSize)
    {
        SetProfileAside(systemPath,
                        "is larger than " + std::to_string(kLargestProfileFileSize / 1024) +
                            " KiB, far more than settings take",
                        status, &cached);
        return cached;
    }
    cached = ProfileContents();
    cached.exists = true;
    RememberStatus(status, &cached);
    cached.lines = SplitLines(bytes);
    return cached;
}

static size_t FindSection(const std::vector<ProfileLine>& lines, const std::string& section)
{
    for (size_t i = 0; i < lines.size(); ++i)
    {
        ParsedLine parsed = ParseLine(lines[i].text);
        if (parsed.kind == LineKind::Section && SameNameIgnoringCase(parsed.name, section))
            return i;
    }
    return std::string::npos;
}

// The key's line inside the section that starts at sectionLine, or npos.
static size_t FindKey(const std::vector<ProfileLine>& lines, size_t sectionLine, const std::string& key,
                      ParsedLine* parsedKey)
{
    for (size_t i = sectionLine + 1; i < lines.size(); ++i)
    {
        ParsedLine parsed = ParseLine(lines[i].text);
        if (parsed.kind == LineKind::Section)
            break;
        if (parsed.kind == LineKind::Key && SameNameIgnoringCase(parsed.name, key))
        {
            *parsedKey = parsed;
            return i;
        }
    }
    return std::string::npos;
}

// The section's last line that is not blank, so that blank lines keep
// separating it from the next section.
static size_t FindLastLineOfSection(const std::vector<ProfileLine>& lines, size_t sectionLine)
{
    size_t last = sectionLine;
    for (size_t i = sectionLine + 1; i < lines.size(); ++i)
    {
        if (ParseLine(lines[i].text).kind == LineKind::Section)
            break;
        if (!Trim(lines[i].text).empty())
            last = i;
    }
    return last;
}

static std::string Unquoted(const std::string& value)
{
    if (value.size() >= 2 && (value[0] == '"' || value[0] == '\'') && value.back() == value[0])
        return value.substr(1, value.size() - 2);
    return value;
}

// The settings folder as the system spells it.
static std::string GetConfigFolder()
{
    return ResolveSystemPath(GetPlayerFolder(PlayerFileKind::Settings));
}

static bool IsNameWithoutFolder(const std::string& file)
{
    return NormalizeSeparators(file).find('/') == std::string::npos;
}

std::string GetProfileSystemPath(const std::string& file)
{
    if (IsNameWithoutFolder(file))
        return ResolveSystemPath(GetConfigFolder() + file);
    return ResolveSystemPath(file);
}

std::string ReadProfileString(const std::string& file, const std::string& section, const std::string& key,
                              const std::string& defaultValue)
{
    const ProfileContents& contents = LoadProfile(GetProfileSystemPath(file));
    size_t sectionLine = FindSection(contents.lines, Trim(section));
    if (sectionLine == std::string::npos)
        return defaultValue;
    ParsedLine parsedKey;
    if (FindKey(contents.lines, sectionLine, Trim(key), &parsedKey) == std::string::npos)
        return defaultValue;
    std::string value = Unquoted(parsedKey.value);
    return value.empty() ? defaultValue : value;
}

int32_t ReadProfileInt(const std::string& file, const std::string& section, const std::string& key,
                       int32_t defaultValue)
{
    return ParseProfileInt(ReadProfileString(file, section, key, std::string()), defaultValue);
}

int32_t ParseProfileInt(const std::string& text, int32_t defaultValue)
{
    if (text.empty())
        return defaultValue;
    size_t i = 0;
    bool negative = text[0] == '-';
    if (text[0] == '-' || text[0] == '+')
        ++i;
    // Unsigned arithmetic: an absurdly long number wraps instead of overflowing.
    uint32_t value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        value = value * 10 + static_cast<uint32_t>(text[i] - '0');
    return static_cast<int32_t>(negative ? 0u - value : value);
}

static void EnsureLineEnd(ProfileLine* line)
{
    if (line->ending.empty())
        line->ending = kLineEnd;
}

static void SetKeyInLines(std::vector<ProfileLine>* lines, const std::string& section, const std::string& key,
                          const std::string& value)
{
    size_t sectionLine = FindSection(*lines, section);
    if (sectionLine == std::string::npos)
    {
        if (!lines->empty())
            EnsureLineEnd(&lines->back());
        lines->push_back({"[" + section + "]", kLineEnd});
        lines->push_back({key + "=" + value, kLineEnd});
        return;
    }
    ParsedLine parsedKey;
    size_t keyLine = FindKey(*lines, sectionLine, key, &parsedKey);
    if (keyLine != std::string::npos)
    {
        (*lines)[keyLine] = {parsedKey.name + "=" + value, kLineEnd};
        return;
    }
    size_t lastLine = FindLastLineOfSection(*lines, sectionLine);
    EnsureLineEnd(&(*lines)[lastLine]);
    lines->insert(lines->begin() + static_cast<std::ptrdiff_t>(lastLine + 1), ProfileLine{key + "=" + value, kLineEnd});
}

bool IsProfileWriteRefused(const std::string& file)
{
    return LoadProfile(GetProfileSystemPath(file)).writesRefused;
}

SaveResult WriteProfileString(const std::string& file, const std::string& section, const std::string& key,
                              const std::string& value)
{
    std::string systemPath = GetProfileSystemPath(file);
    ProfileContents contents = LoadProfile(systemPath);
    if (contents.writesRefused)
        return SaveResult::Failed(0);
    if (!contents.exists)
    {
        const SaveResult made = MakeFolderPath(SystemFolderOf(systemPath).c_str());
        if (!made)
            return made;
    }
    const std::string before = contents.exists ? JoinLines(contents.lines) : std::string();
    SetKeyInLines(&contents.lines, Trim(section), Trim(key), value);
    const std::string bytes = JoinLines(contents.lines);
    // The program writes the same settings at every start; rewriting a file
    // that already holds them would wait on the disk for nothing.
    if (contents.exists && bytes == before)
        return SaveResult::Saved();
    // Settings are the player's own: a file left read-only (copied from a
    // CD, say) is written as a writable one rather than silently ignored.
    return SaveSystemFileDurably(systemPath, bytes.data(), bytes.size(), true);
}
