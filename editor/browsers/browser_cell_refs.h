#pragma once

#include <cstdint>

#include "engine/core/lists/resource_ref.h"

class CFont;
class CFrame;

// The pictures of the image browser's cells that are no thumbnails of
// their own.

// "Not Loaded" in the placeholder font, standing for a thumbnail whose item
// is not loaded yet.
class CPlaceholderRef : public CResourceRef
{
public:
    CPlaceholderRef(VirtualArray* list, int32_t itemIndex);

    void Draw(CFrameInterface* target, CPoint point) override;
    void Update(float seconds) override;
    // (0, 0, text width, point size).
    void GetBounds(CRect& bounds) override;

private:
    CFont* m_pFont; // not owned
};

// A folder's picture: an interface texture drawn with "Transparent Mask".
// A missing texture draws nothing and has empty bounds, which makes an
// empty cell.
class CFolderIconRef : public CResourceRef
{
public:
    // node: the folder's handle in the list's folder tree.
    CFolderIconRef(VirtualArray* list, int32_t node, const char* textureName);

    void Draw(CFrameInterface* target, CPoint point) override;
    void Update(float seconds) override;
    void GetBounds(CRect& bounds) override;

private:
    CFrame* m_pFrame; // not owned; null when the texture is missing
};

// What a list without pictures shows: nothing, over bounds 1000 wide and 0
// high, so that its cells become one-line name rows.
class CNameOnlyRef : public CResourceRef
{
public:
    static constexpr int32_t kWidth = 1000;

    CNameOnlyRef(VirtualArray* list, int32_t itemIndex);

    void Draw(CFrameInterface* target, CPoint point) override;
    void Update(float seconds) override;
    void GetBounds(CRect& bounds) override;
};

// The thumbnail maker of lists that register none.
CResourceRef* MakeNameOnlyRef(VirtualArray* list, int32_t itemIndex);

// The placeholder's font: "Character Dialog", else "Med Gold", else entry
// 1 of the fonts list.
CFont* GetPlaceholderFont();
