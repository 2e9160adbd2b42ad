#pragma once

#include "editor/properties/property_window_extra.h"

class CFrame;
class CWindowedBrowsableImage;

// The picture of a frame being edited, under "Preview:" on the general page.
class CImagePreviewEditor : public CPropertyWindowExtra
{
public:
    explicit CImagePreviewEditor(CFrame* frame);

    CJWindow* Create(CJWindow* page, CJWindow* lastLabel, CObject* object, CObject* fileContext) override;
    bool OnControlEvent(CJWindow* source, int32_t code) override;

    CWindowedBrowsableImage* GetView() const { return m_pView; }

private:
    CFrame* m_pFrame;
    CWindowedBrowsableImage* m_pView = nullptr;
};
