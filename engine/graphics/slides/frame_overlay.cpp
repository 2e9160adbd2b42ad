/*
 * Draws blocks of text onto pictures and keeps the sets of such blocks in a library, where a set
 * belongs to the picture of the same name. A set holds its blocks in an array; each is filled in
 * from a substitution list, wrapped to its width and drawn with its own font or the set's. Drawing
 * goes either straight onto a frame or onto a fresh copy at the display depth. The library's
 * references use the copy to show each set on its picture and render it again at intervals. The
 * lookups at the end pair a picture with its set by name.
 */
#include "engine/graphics/slides/frame_overlay.h"

#include <algorithm>

#include "engine/blit/types/blit_normal.h"
#include "engine/core/color/color.h"
#include "engine/core/lists/resource_ref.h"
#include "engine/core/lists/named_value_list.h"
#include "engine/graphics/fonts/font.h"
#include "engine/graphics/fonts/font_library.h"
#include "engine/graphics/frames/frame.h"
#include "engine/graphics/formats/pixel_formats.h"
#include "engine/graphics/frames/stand_alone_frame_list.h"
#include "engine/graphics/slides/text_substitution_list.h"
#include "engine/object/editor_hooks.h"
#include "engine/object/properties/compound/array_property.h"
#include "engine/object/properties/compound/list_item_property.h"
#include "engine/object/properties/compound/object_pointer_property.h"
#include "engine/object/properties/scalars/point_property.h"
#include "engine/object/properties/scalars/text_property.h"
#include "engine/object/properties/scalars/unsigned_int_property.h"

VP_IMPLEMENT_CLASS(CFrameOverlayTextOverlay, CObject, 1.0f)
VP_IMPLEMENT_CLASS(CFrameOverlayOptions, CObject, 1.0f)

namespace {

// The names of the justification values, stored as their index.
CNamedValueList& GetJustificationNames()
{
    static CNamedValueList names;
    // The list outlives the call, so the count test keeps later calls from adding the names again.
    // They are added in the order of their values, 0 left, 1 centred and 2 right, which makes each
    // index equal its value.
    if (names.GetCount() == 0)
    {
        names.Add("Justify Left", JUSTIFY_LEFT);
        names.Add("Justify Center", JUSTIFY_CENTER);
        names.Add("Justify Right", JUSTIFY_RIGHT);
    }
    return names;
}

} // namespace

void CFrameOverlayTextOverlay::RegisterProperties(CClassInfo* classInfo)
{
    classInfo->AddProperty(new LibraryItemProperty("Text Font", VP_MEMBER(m_TextFont), &GetFontLibrary(),
                                                   EDITOR_EDITABLE, nullptr, nullptr, false));
    classInfo->AddProperty(
        new PointProperty("Text Bounds Left", VP_MEMBER(m_TextBoundsLeft), EDITOR_EDITABLE, 0, 0, nullptr));
    // The legacy name goes to the property added last, so this call must directly follow its
    // AddProperty. Another property put between them would take the name instead.
    classInfo->GetLastProperty()->SetLegacyName("Text HotSpot Coordinates");
    classInfo->AddProperty(new UnsignedIntProperty("Text Bounds Width", VP_MEMBER(m_TextBoundsWidth), EDITOR_EDITABLE,
                                                   350, nullptr, 0, 0));
    classInfo->GetLastProperty()->SetLegacyName("Text Wrapping Width");
    classInfo->AddProperty(new UnsignedIntProperty("Pixels Between Lines", VP_MEMBER(m_PixelsBetweenLines),
                                                   EDITOR_EDITABLE, 2, nullptr, 0, 0));
    classInfo->AddProperty(new LibraryItemProperty("Justification", VP_MEMBER(m_Justification),
                                                   &GetJustificationNames(), EDITOR_EDITABLE, "Justify Left", nullptr,
                                                   false));
    classInfo->AddProperty(new TextProperty("Text String", VP_MEMBER(m_TextString), EDITOR_EDITABLE,
                                            "* Some cool message to put in the slideshow!"));
}

CFrameOverlayTextOverlay::CFrameOverlayTextOverlay()
{
    ConstructProperties(SGetClassInfo());
    // Blocks made in code (the content generator's) start as read ones do.
    SetDefaults();
}

CFrameOverlayTextOverlay::~CFrameOverlayTextOverlay()
{
    DestroyProperties(SGetClassInfo());
}

void CFrameOverlayOptions::RegisterProperties(CClassInfo* classInfo)
{
    classInfo->AddProperty(new LibraryItemProperty("Text Font", VP_MEMBER(m_TextFont), &GetFontLibrary(),
                                                   EDITOR_EDITABLE, nullptr, nullptr, false));
    // The elements are declared as plain object pointers, and the class info given with them names
    // the block class. DrawOverlays reads them as blocks without a cast.
    classInfo->AddProperty(new ArrayProperty("Text Overlays", VP_MEMBER(m_OverlayCount), VP_MEMBER(m_OverlayCapacity),
                                             VP_MEMBER(m_ListOfTextOverlays), "m_ListOfTextOverlays", true,
                                             new ObjectPointerProperty("Array Item", ArrayElementMember<CObject*>(),
                                                                       CFrameOverlayTextOverlay::SGetClassInfo(),
                                                                       EDITOR_EDITABLE, nullptr),
                                             EDITOR_EDITABLE));
}

CFrameOverlayOptions::CFrameOverlayOptions()
{
    ConstructProperties(SGetClassInfo());
    SetDefaults();
}

CFrameOverlayOptions::~CFrameOverlayOptions()
{
    DestroyProperties(SGetClassInfo());
}

// Blocks are drawn in array order, so where two overlap the later one lies on top. The set is used
// at once and must not be null; callers with an optional set test it first.
void CFrameOverlayOptions::DrawOverlays(CFrameOverlayOptions* set, CFrame* destination,
                                        const TextSubstitutionList* list)
{
    CFontLibrary& fonts = GetFontLibrary();
    CFont* setFont = fonts.GetFont(set->m_TextFont);
    for (uint32_t i = 0; i < set->m_OverlayCount; i++)
    {
        const CFrameOverlayTextOverlay* block = set->m_ListOfTextOverlays[i];
        if (block == nullptr)
            continue;
        // Font 0 falls back to the set's font. A block that names a font of its own which cannot
        // be had is skipped and does not fall back.
        CFont* font = block->m_TextFont != 0 ? fonts.GetFont(block->m_TextFont) : setFont;
        if (font == nullptr)
            continue;
        // Tokens are filled in before wrapping, so lines break by the length of the final text.
        // The block keeps its own string, tokens included.
        const CString text = list != nullptr ? list->Apply(block->m_TextString) : block->m_TextString;
        const int32_t x = block->m_TextBoundsLeft.x;
        const int32_t y = block->m_TextBoundsLeft.y;
        const int32_t width = static_cast<int32_t>(block->m_TextBoundsWidth);
        // These marks become part of the destination's pixels, under the text. A block at x 20
        // with the default width of 350 gets its upright line at 370, one text line high.
        if (GetEditorHooks().IsLevelEditorOpen())
        {
            // Where the block starts and where its lines wrap.
            destination->SetPixel(x, y, ColorWhite);
            destination->DrawLine(x + width, y, x + width, y + font->GetLineHeight(), ColorWhite);
        }
        CTextWrapStyle style;
        style.firstJustification = block->m_Justification;
        // Each wrapped line is the first of its own paragraph, so every line
        // takes the block's justification.
        font->DrawWrappedText(*destination, x, y, font->WrapText(text, width), width,
                              static_cast<int32_t>(block->m_PixelsBetweenLines), style);
    }
}

// The caller owns the returned frame and must delete it.
CFrame* CFrameOverlayOptions::DrawOverlaysOnCopy(CFrameOverlayOptions* set, CFrame& picture,
                                                 const TextSubstitutionList* list)
{
    CFrame* copy = new CFrame;
    copy->Create(picture.GetWidth(), picture.GetHeight(), GetDisplayBitDepth());
    // Taking off the picture's offsets puts its corner at (0, 0) whatever its hot spot: with
    // offsets of -40 and -30 the blit goes to (40, 30). Block positions can then be measured from
    // the corner.
    copy->BlitAt(&picture, -picture.GetUpperLeftXOffset(), -picture.GetUpperLeftYOffset(), &GetBlitNormal());
    if (set != nullptr)
        DrawOverlays(set, copy, list);
    return copy;
}

namespace {

// What browsers show of an overlay set: the picture of the same name with
// the set's texts on it, rendered again three times a second so edits show.
class CFrameOverlayRef : public CResourceRef
{
public:
    static constexpr float kRefreshSeconds = 0.33333f;

    CFrameOverlayRef(VirtualArray* list, int32_t itemIndex)
        : CResourceRef(list, itemIndex)
    {
        // Rendered at once, so the first Draw need not wait for the timer.
        Render();
    }
    ~CFrameOverlayRef() override { delete m_pRendered; }

    void Draw(CFrameInterface* target, CPoint point) override
    {
        if (m_pRendered != nullptr)
            target->BlitAt(m_pRendered, point.x, point.y, &GetBlitNormal());
    }

    void Update(float seconds) override
    {
        m_Timer -= seconds;
        if (m_Timer <= 0.0f)
        {
            // The timer restarts in full instead of carrying the overshoot. A step of one second
            // takes it from 0.333 to about -0.667 and causes one render, not three.
            m_Timer = kRefreshSeconds;
            Render();
        }
    }

    void GetBounds(CRect& bounds) override
    {
        // Without a rendered picture the bounds fall back to a square set by kNoPictureEdge, so
        // the item still reports a size.
        if (m_pRendered != nullptr)
            m_pRendered->GetBounds(bounds);
        else
            bounds = CRect{0, 0, kNoPictureEdge - 1, kNoPictureEdge - 1};
    }

private:
    void Render()
    {
        delete m_pRendered;
        // Cleared before the early return below, because Draw, GetBounds and the destructor all go
        // by this pointer and must not meet the deleted frame.
        m_pRendered = nullptr;
        CStandAloneFrameList& frames = GetFrameList();
        // The cast lets one comparison catch both ends: an item index of -1 becomes 4294967295,
        // fails the test and leaves the result at -1 without asking for a name.
        const int32_t index = static_cast<uint32_t>(m_ItemIndex) < m_pList->GetCount()
                                  ? frames.FindName(m_pList->GetName(static_cast<uint32_t>(m_ItemIndex)))
                                  : -1;
        // A name the list lacks shows its first picture; an empty list, or a
        // picture that does not load, shows nothing.
        CFrame* picture = frames.GetItemObject(static_cast<uint32_t>(std::max(index, 0)));
        if (picture == nullptr || picture->GetWidth() == 0)
            return;
        // The cast holds because CFrameOverlayLibrary hands out the factory that makes these
        // references. No substitution list is given, so browsers show the tokens as written.
        m_pRendered = CFrameOverlayOptions::DrawOverlaysOnCopy(
            static_cast<CFrameOverlayLibrary*>(m_pList)->GetItemObject(static_cast<uint32_t>(m_ItemIndex)), *picture,
            nullptr);
    }

    CFrame* m_pRendered = nullptr;
    float m_Timer = kRefreshSeconds;
};

CResourceRef* MakeFrameOverlayRef(VirtualArray* list, int32_t itemIndex)
{
    return new CFrameOverlayRef(list, itemIndex);
}

} // namespace

CFrameOverlayLibrary::CFrameOverlayLibrary()
    : CResourceLibrary<CFrameOverlayOptions>(LIBRARY_FRAME_OVERLAY_OPTIONS)
{
}

ReferenceFactory CFrameOverlayLibrary::GetReferenceFactory()
{
    return &MakeFrameOverlayRef;
}

CFrameOverlayLibrary& GetFrameOverlayLibrary()
{
    static CFrameOverlayLibrary library;
    return library;
}

CFrameOverlayOptions* FindNamedOverlays(const char* name)
{
    CFrameOverlayLibrary& sets = GetFrameOverlayLibrary();
    // A missing name gives -1, which is tested while still signed; after the cast it would be a
    // huge index.
    const int32_t set = sets.Find(name, -1);
    return set >= 0 ? sets.GetItemObject(static_cast<uint32_t>(set)) : nullptr;
}

bool FindPictureWithOverlays(const char* name, CFrame*& picture, CFrameOverlayOptions*& overlays)
{
    // Tested before either output is written, which is what leaves both alone on false. True says
    // the name is listed; the picture pointer itself is passed on untested.
    if (GetFrameList().Find(name, -1) < 0)
        return false;
    picture = FindNamedFrame(name);
    overlays = FindNamedOverlays(name);
    return true;
}
