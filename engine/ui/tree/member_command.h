#pragma once

#include <cstddef>
#include <functional>
#include <type_traits>
#include <utility>

#include "engine/ui/tree/command_callback.h"
#include "engine/ui/tree/window_weak_pointer.h"

// A command that calls an operation of its target, optionally guarded by
// an enable test of the same target: a member function with none, one or
// two arguments fixed when the command is made, a free function, or any
// closure. Without an enable test the command is always enabled and says
// it has no query.
//
// A command that reaches a window holds it weakly: its holder (a menu row
// on the root, a button of a box opened beside the window, a new file's
// request) may outlive the window. Once the window is deleted or waits for
// its deletion, the command answers disabled and does nothing. A member
// function of a window is held so by itself; a closure that reaches one
// names the window it reaches.
class CMemberCommand : public CCommandCallback
{
public:
    using Action = std::function<void()>;
    using Query = std::function<bool()>;

    explicit CMemberCommand(Action execute, Query enable = {})
        : m_Execute(std::move(execute))
        , m_Enable(std::move(enable))
    {
    }

    CMemberCommand(CJWindow* window, Action execute, Query enable = {})
        : CMemberCommand(std::move(execute), std::move(enable))
    {
        Reach(window);
    }

    explicit CMemberCommand(void (*execute)(), bool (*enable)() = nullptr)
        : m_Execute(execute)
    {
        if (enable != nullptr)
            m_Enable = enable;
    }

    template <class T, class R, class E = std::nullptr_t>
    CMemberCommand(T* target, R (T::*execute)(), E enable = nullptr)
        : m_Execute([target, execute] { (target->*execute)(); })
        , m_Enable(BindQuery(target, enable))
    {
        ReachTarget(target);
    }

    template <class T, class R, class P, class E = std::nullptr_t>
    CMemberCommand(T* target, R (T::*execute)(P), std::type_identity_t<std::decay_t<P>> argument, E enable = nullptr)
        : m_Execute([target, execute, argument] { (target->*execute)(argument); })
        , m_Enable(BindQuery(target, enable))
    {
        ReachTarget(target);
    }

    template <class T, class R, class P1, class P2, class E = std::nullptr_t>
    CMemberCommand(T* target, R (T::*execute)(P1, P2), std::type_identity_t<std::decay_t<P1>> first,
                   std::type_identity_t<std::decay_t<P2>> second, E enable = nullptr)
        : m_Execute([target, execute, first, second] { (target->*execute)(first, second); })
        , m_Enable(BindQuery(target, enable))
    {
        ReachTarget(target);
    }

    void Execute() override
    {
        if (!IsWindowGone())
            m_Execute();
    }
    bool IsEnabled() override { return !IsWindowGone() && (!m_Enable || m_Enable()); }
    bool HasEnableQuery() override { return static_cast<bool>(m_Enable); }
    CJWindow* GetWindowReached() const override { return m_Window.Get(); }

private:
    void Reach(CJWindow* window)
    {
        m_ReachesWindow = true;
        m_Window.Set(window);
    }

    template <class T>
    void ReachTarget(T* target)
    {
        if constexpr (std::is_base_of_v<CJWindow, T>)
            Reach(target);
    }

    bool IsWindowGone() const { return m_ReachesWindow && (!m_Window || m_Window->IsDying()); }

    // The enable test is a member function of the target (const or not), or
    // none.
    template <class T, class E>
    static Query BindQuery(T* target, E enable)
    {
        if constexpr (std::is_null_pointer_v<E>)
            return {};
        else
        {
            if (enable == nullptr)
                return {};
            return [target, enable] { return static_cast<bool>((target->*enable)()); };
        }
    }

    Action m_Execute;
    Query m_Enable;
    bool m_ReachesWindow = false;
    CWindowWeakPointer<CJWindow> m_Window;
};
