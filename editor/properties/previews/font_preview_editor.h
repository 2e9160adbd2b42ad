#pragma once

#include <cstdint>
#include <memory>

#include "editor/properties/property_window_extra.h"

class CFont;
class CFrame;
class CJPictureWindow;

// Every glyph of a font being edited, on the "Load" page: 16 by 16 cells,
// each with the edited font's glyph above the page font's glyph of the same
// code, so the two can be compared, and a white dot at the cell's corner.
class CFontPreviewEditor : public CPropertyWindowExtra
{
public:
    // A bigger picture is not made: "Preview:" stands alone.
    static constexpr int32_t LARGEST_SIDE = 4096;

    explicit CFontPreviewEditor(CFont* font);
    ~CFontPreviewEditor() override;

    CJWindow* Create(CJWindow* page, CJWindow* lastLabel, CObject* object, CObject* fileContext) override;
    bool OnControlEvent(CJWindow* source, int32_t code) override;

    // Null when none was made.
    CFrame* GetPicture() const { return m_pPicture.get(); }
    CJPictureWindow* GetPictureWindow() const { return m_pPictureWindow; }

private:
    void DrawGlyphs(CFont* font, int32_t cellWidth, int32_t cellHeight, int32_t top);

    CFont* m_pFont;
    CFont* m_pPageFont = nullptr;
    std::unique_ptr<CFrame> m_pPicture;
    CJPictureWindow* m_pPictureWindow = nullptr;
};
