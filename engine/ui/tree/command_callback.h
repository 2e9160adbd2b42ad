#pragma once

#include "engine/core/program/executable_command.h"

class CJWindow;

// What a button or menu item does, held apart from the control: the
// control runs Execute when it is chosen and asks IsEnabled whether it may
// run now, greying itself when not. Whoever holds a command owns it.
class CCommandCallback : public CExecutableCommand
{
public:
    ~CCommandCallback() override;

    // True unless the command has a reason to refuse.
    virtual bool IsEnabled();
    // Menu items ask IsEnabled only when this answers true.
    virtual bool HasEnableQuery();
    // The window the command acts on, which it holds weakly; null for a
    // command that reaches no window, or once its window went. A window
    // holding the command outside that window's subtree goes with it.
    virtual CJWindow* GetWindowReached() const;

protected:
    CCommandCallback() = default;
    CCommandCallback(const CCommandCallback&) = default;
    CCommandCallback& operator=(const CCommandCallback&) = default;
};
