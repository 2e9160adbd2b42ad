#pragma once

#include <memory>
#include <string>

// Another program's window over the whole screen of the X display, as a
// person's terminal lies over the game when the game is started again from
// it: newly shown, it stands in front of every window and has the
// keyboard. Gone with the object.
class ScopedCoveringWindow
{
public:
    explicit ScopedCoveringWindow(const std::string& display);
    ~ScopedCoveringWindow();

    // Whether no window shown on the display stands in front of it; false
    // when the display or the window could not be had.
    bool IsInFront() const;

    ScopedCoveringWindow(const ScopedCoveringWindow&) = delete;
    ScopedCoveringWindow& operator=(const ScopedCoveringWindow&) = delete;

private:
    struct Connection;
    std::unique_ptr<Connection> m_pConnection;
};
