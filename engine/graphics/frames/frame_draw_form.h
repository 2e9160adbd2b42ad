#pragma once

#include <memory>

// A form of a frame's pixels that a drawing routine derives once and keeps
// with the frame, to draw it again without deriving it anew: what it
// holds is the routine's own. A frame keeps one only while its pixels,
// streams, size and format stay as they were when it was made; any change
// to them drops it.
class CFrameDrawForm
{
public:
    virtual ~CFrameDrawForm() = default;
};

// Where a frame keeps its draw form. A copy of the frame starts without
// one: the form was derived from the original's blocks.
class CFrameDrawFormSlot
{
public:
    CFrameDrawFormSlot() = default;
    CFrameDrawFormSlot(const CFrameDrawFormSlot&) {}
    CFrameDrawFormSlot& operator=(const CFrameDrawFormSlot&)
    {
        m_pForm.reset();
        return *this;
    }

    CFrameDrawForm* Get() const { return m_pForm.get(); }
    void Keep(std::unique_ptr<CFrameDrawForm> form) { m_pForm = std::move(form); }
    void Forget() { m_pForm.reset(); }

private:
    std::unique_ptr<CFrameDrawForm> m_pForm;
};
