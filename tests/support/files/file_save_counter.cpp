/*
 * Counts renames onto one file name through an inotify watch on its folder. The constructor starts
 * the watch, the kernel queues events from then on, and Saves drains the queue into a running
 * total, so it answers the count since construction and not since the last call.
 */
#include "tests/support/files/file_save_counter.h"

#include <sys/inotify.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

CFileSaveCounter::CFileSaveCounter(const std::string& path)
    : m_Name(std::filesystem::path(path).filename().string())
{
    m_Descriptor = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (m_Descriptor >= 0 &&
        inotify_add_watch(m_Descriptor, std::filesystem::path(path).parent_path().c_str(), IN_MOVED_TO) < 0)
    {
        close(m_Descriptor);
        m_Descriptor = -1;
    }
}

CFileSaveCounter::~CFileSaveCounter()
{
    if (m_Descriptor >= 0)
        close(m_Descriptor);
}

int32_t CFileSaveCounter::Saves()
{
    if (m_Descriptor < 0)
        return -1;
    alignas(inotify_event) char buffer[4096];
    for (;;)
    {
        // The descriptor does not block, so a read on an empty queue fails at once and ends the
        // loop.
        const ssize_t length = read(m_Descriptor, buffer, sizeof buffer);
        if (length <= 0)
            break;
        for (ssize_t at = 0; at < length;)
        {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            if (event->len > 0 && m_Name == event->name)
                m_Saves++;
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
        }
    }
    return m_Saves;
}
