#pragma once

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>

// The things other than a file that machines and people leave in a file's
// place: a named pipe (mkfifo), a socket a program bound there, and a link
// to a device: /dev/null (reads as empty), /dev/zero (reads without end),
// /dev/full (reads without end, refuses every write). None may be opened
// in a way that waits, read, set aside or replaced.
enum class NotRegularKind
{
    Pipe,
    Socket,
    LinkToNull,
    LinkToZero,
    LinkToFull,
};

inline constexpr NotRegularKind kNotRegularKinds[] = {NotRegularKind::Pipe, NotRegularKind::Socket,
                                                      NotRegularKind::LinkToNull, NotRegularKind::LinkToZero,
                                                      NotRegularKind::LinkToFull};

inline const char* NotRegularKindName(NotRegularKind kind)
{
    switch (kind)
    {
    case NotRegularKind::Pipe:
        return "a named pipe";
    case NotRegularKind::Socket:
        return "a socket";
    case NotRegularKind::LinkToNull:
        return "a link to /dev/null";
    case NotRegularKind::LinkToZero:
        return "a link to /dev/zero";
    case NotRegularKind::LinkToFull:
        return "a link to /dev/full";
    }
    return "";
}

// Whether the thing stands at the path as it was put there: the check that
// it was left as it is.
inline bool IsNotRegularFileOfKind(const std::string& path, NotRegularKind kind)
{
    namespace fs = std::filesystem;
    const fs::file_status status = fs::symlink_status(path);
    switch (kind)
    {
    case NotRegularKind::Pipe:
        return fs::is_fifo(status);
    case NotRegularKind::Socket:
        return fs::is_socket(status);
    case NotRegularKind::LinkToNull:
        return fs::is_symlink(status) && fs::read_symlink(path) == "/dev/null";
    case NotRegularKind::LinkToZero:
        return fs::is_symlink(status) && fs::read_symlink(path) == "/dev/zero";
    case NotRegularKind::LinkToFull:
        return fs::is_symlink(status) && fs::read_symlink(path) == "/dev/full";
    }
    return false;
}

// Puts the thing at the path, in place of whatever stood there (its folder
// made); false when it could not be made.
inline bool PutNotRegularFile(const std::string& path, NotRegularKind kind)
{
    namespace fs = std::filesystem;
    fs::remove_all(path);
    fs::create_directories(fs::path(path).parent_path());
    switch (kind)
    {
    case NotRegularKind::Pipe:
        return mkfifo(path.c_str(), 0666) == 0;
    case NotRegularKind::Socket:
    {
        // A socket's name is bound from its folder: a full path may not fit
        // the address.
        const std::string name = fs::path(path).filename().string();
        sockaddr_un address = {};
        address.sun_family = AF_UNIX;
        if (name.size() >= sizeof(address.sun_path))
            return false;
        std::memcpy(address.sun_path, name.c_str(), name.size());
        const fs::path previous = fs::current_path();
        fs::current_path(fs::path(path).parent_path());
        const int sock = socket(AF_UNIX, SOCK_STREAM, 0);
        const bool bound = sock >= 0 && bind(sock, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
        if (sock >= 0)
            close(sock);
        fs::current_path(previous);
        return bound && chmod(path.c_str(), 0666) == 0;
    }
    case NotRegularKind::LinkToNull:
        return symlink("/dev/null", path.c_str()) == 0;
    case NotRegularKind::LinkToZero:
        return symlink("/dev/zero", path.c_str()) == 0;
    case NotRegularKind::LinkToFull:
        return symlink("/dev/full", path.c_str()) == 0;
    }
    return false;
}
