/*
 * Measures one cell of the grid when it is built and frees what the cell owns when it goes. The
 * constructor turns the reference's bounds into a size and a hot spot, while the cell's place
 * stays zero until the grid's layout sets it.
 */
#include "editor/browsers/image_browser_item.h"

#include "engine/core/geometry/rect.h"
#include "engine/core/lists/resource_ref.h"
#include "engine/graphics/fonts/font.h"

namespace {
constexpr int32_t kNarrowestPicture = 80;
constexpr int32_t kCellBorder = 2;
} // namespace

CImageBrowserItem::CImageBrowserItem(CResourceRef* reference, bool placeholder, const CString& label, CFont* labelFont,
                                     int32_t folderNode)
    : m_pReference(reference)
    , m_Placeholder(placeholder)
    , m_Width(0)
    , m_Height(0)
    , m_HotSpotX(0)
    , m_HotSpotY(0)
    , m_CellLeft(0)
    , m_CellTop(0)
    , m_CellRight(0)
    , m_CellBottom(0)
    , m_LabelLines(0)
    , m_Label(label)
    , m_FolderNode(folderNode)
{
    CRect bounds{0, 0, 0, 0};
    reference->GetBounds(bounds);
    // Bounds without a positive width are dropped whole, height included, which ends as a picture
    // area of 84 by 4.
    if (bounds.left >= bounds.right)
        bounds = CRect{0, 0, 0, 0};
    const int32_t width = bounds.right - bounds.left;
    if (width < kNarrowestPicture)
    {
        const int32_t side = (kNarrowestPicture - width) / 2;
        bounds.left -= side;
        bounds.right += side;
    }
    bounds.left -= kCellBorder;
    bounds.top -= kCellBorder;
    bounds.right += kCellBorder;
    bounds.bottom += kCellBorder;
    m_Width = bounds.right - bounds.left;
    if (labelFont != nullptr)
    {
        m_LabelLines = labelFont->CountWrappedLines(label.GetText(), m_Width);
        m_Height = labelFont->GetPointSize() * m_LabelLines;
    }
    m_Height += bounds.bottom - bounds.top;
    // Bounds from -30 to 70 grow to -32 to 72, so the hot spot is 32 and the picture starts 2
    // pixels inside the cell.
    m_HotSpotX = -bounds.left;
    m_HotSpotY = -bounds.top;
}

CImageBrowserItem::~CImageBrowserItem()
{
    // A loaded cell still waiting goes too, so whoever takes it over must clear m_pLoaded first.
    delete m_pLoaded;
    delete m_pReference;
}

int32_t CImageBrowserItem::GetItemIndex() const
{
    return IsFolder() ? -1 : m_pReference->GetItemIndex();
}
