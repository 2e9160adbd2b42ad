#pragma once

#include <cstdint>

#include "engine/core/geometry/point.h"
#include "engine/ui/dialogs/dialog.h"

class CJStaticText;
class CTutorial;
class CTutorialDisplayOptions;
class CWindowedBrowsableImage;

// One tutorial page on screen: modal, untitled, fading in around the
// options' centre point. Every key and click is its own; for the first
// "Continue Delay" seconds they do nothing, then the continue line shows
// and the next one fades the page out and closes it. The pointer stays
// hidden where it was while the page is up.
class CTutorialPageWindow : public CJDialog
{
public:
    CTutorialPageWindow(CJWindow* parent, const CTutorial& page);
    ~CTutorialPageWindow() override;

    void Update(float step) override;
    void Draw(CFrameInterface& frame) override;
    bool MouseDown(int32_t button, CPoint point) override;
    bool KeyDown(int32_t key) override;

    // After the delay the first key or click starts the fade-out.
    void TakeKeyOrClick();

    bool IsClosing() const { return m_Closing; }
    float GetContinueDelay() const { return m_ContinueDelay; }
    CJStaticText* GetPageText() const { return m_pText; }
    CJStaticText* GetContinueText() const { return m_pContinueText; }
    CWindowedBrowsableImage* GetPicture() const { return m_pPicture; }

private:
    // A window opened over the page (the pause menu) has the pointer while
    // it stands there: the page holds the pointer only while in front.
    bool IsCovered() const;

    const CTutorialDisplayOptions& m_Options;
    CWindowedBrowsableImage* m_pPicture;
    CJStaticText* m_pText;
    CJStaticText* m_pContinueText;
    float m_ContinueDelay;
    bool m_Closing;
    CPoint m_SavedPointer;
};
