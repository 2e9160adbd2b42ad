#pragma once

#include "editor/properties/property_window_extra.h"

class CJButton;
class CJCheckBox;
class CSequence;
class CSequenceRef;
class CWindowedBrowsableImage;

// The playing sequence of the window, on the "Image" page: its hot spot and
// coordinates shown on demand, play and pause, a frame back and forward. A
// press in the picture stores the shown frame's coordinate there.
class CSequencePreviewEditor : public CPropertyWindowExtra
{
public:
    explicit CSequencePreviewEditor(CSequence* sequence);

    CJWindow* Create(CJWindow* page, CJWindow* lastLabel, CObject* object, CObject* fileContext) override;
    bool OnControlEvent(CJWindow* source, int32_t code) override;

    CJCheckBox* GetHotSpotBox() const { return m_pHotSpotBox; }
    CJCheckBox* GetCoordinatesBox() const { return m_pCoordinatesBox; }
    CJButton* GetPlayButton() const { return m_pPlayButton; }
    CJButton* GetPauseButton() const { return m_pPauseButton; }
    CJButton* GetPreviousButton() const { return m_pPreviousButton; }
    CJButton* GetNextButton() const { return m_pNextButton; }
    CWindowedBrowsableImage* GetView() const { return m_pView; }
    CSequenceRef* GetReference() const { return m_pReference; }

private:
    void Pause();

    CSequence* m_pSequence;
    CJCheckBox* m_pHotSpotBox = nullptr;
    CJCheckBox* m_pCoordinatesBox = nullptr;
    CJButton* m_pPlayButton = nullptr;
    CJButton* m_pPauseButton = nullptr;
    CJButton* m_pPreviousButton = nullptr;
    CJButton* m_pNextButton = nullptr;
    CWindowedBrowsableImage* m_pView = nullptr;
    // Owned by the view.
    CSequenceRef* m_pReference = nullptr;
};
