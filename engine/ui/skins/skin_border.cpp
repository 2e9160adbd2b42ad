/*
 * Registers the editable settings of the abstract skin border and its two concrete kinds, and
 * answers what a border or a frame reference amounts to when a window is drawn. A picture setting
 * is stored as an index into the frame list, with 0 for none, and FindSkinFrame turns that index
 * into a drawable frame or null. IsSkinTexture decides which frames can be tiled, and the
 * background texture's chooser relies on it through OffersSkinTexture. No constructor here assigns
 * a field directly: the fields are handled through the property calls, so a new field also needs
 * its registration.
 */
#include "engine/ui/skins/skin_border.h"

#include "engine/core/localization/localized_string.h"
#include "engine/core/program/notice_text.h"
#include "engine/graphics/frames/frame.h"
#include "engine/graphics/frames/frame_format.h"
#include "engine/graphics/frames/stand_alone_frame_list.h"
#include "engine/object/properties/scalars/bool_property.h"
#include "engine/object/properties/scalars/color_property.h"
#include "engine/object/properties/scalars/int_property.h"
#include "engine/object/properties/compound/list_item_property.h"

VP_IMPLEMENT_ABSTRACT_CLASS(CSkinBorder, CObject, 1.0f)
VP_IMPLEMENT_CLASS(CClassicSkinBorder, CSkinBorder, 1.0f)
VP_IMPLEMENT_CLASS(CAlphaSkinBorder, CSkinBorder, 1.0f)

namespace {
// Compares the side with the frame's own shift instead of testing for a power of two alone, so a
// frame whose shift disagrees with its size is refused too. Side 64 with shift 6 passes, 64 with
// shift 5 gives 32 and fails, and 48 fails with every shift.
bool IsPowerOfTwoSide(int32_t side, int32_t shift)
{
    // The range is tested before shifting, because a negative or too large shift is undefined and
    // 1 shifted by 31 does not fit a signed 32-bit number.
    return shift >= 0 && shift < 31 && (int32_t{1} << shift) == side;
}

// Hands back the property it has just added, so that a caller can chain a further setting onto it,
// as the chooser filter and the legacy name do.
ListItemProperty* AddFrameReference(CClassInfo* classInfo, const char* name, CPropertyMember<int32_t> member)
{
    auto* reference = new LibraryItemProperty(name, member, &GetFrameList(), EDITOR_EDITABLE, nullptr, nullptr, false);
    classInfo->AddProperty(reference);
    return reference;
}

// NotASkinTextureText fills the single placeholder with the picture's name, so a translation must
// keep exactly that one.
CLocalizedString s_NotASkinTexture("\"%s\" cannot be tiled under a window: a background texture is a plain picture "
                                   "whose width and height are each a power of two (16, 32, 64 and so on).",
                                   "Refused in a skin's window: the picture chosen as its background texture");

// A texture is tiled under the window: its chooser offers the frames the
// tiling blit wraps, and the list's first item, which leaves the
// background untextured.
bool OffersSkinTexture(const void*, uint32_t index)
{
    // Index 0 is accepted before the list is asked for a frame; put through IsSkinTexture like the
    // rest, the choice that clears the texture could be refused.
    return index == 0 || IsSkinTexture(GetFrameList().GetItemObject(index));
}

CString NotASkinTextureText(const void*, uint32_t index)
{
    CString text;
    FormatNotice(text, {GetFrameList().GetName(index)}, s_NotASkinTexture.GetText().GetText(), kFileNamePlace);
    return text;
}

// The four numbers are the colour's default, alpha last; the alpha component is switched on for
// each colour before it joins the class.
void AddColour(CClassInfo* classInfo, const char* name, CPropertyMember<CColor> member, int32_t red, int32_t green,
               int32_t blue, int32_t alpha)
{
    ColorProperty* property = new ColorProperty(name, member, EDITOR_EDITABLE, red, green, blue, alpha);
    property->SetHasAlpha(true);
    classInfo->AddProperty(property);
}

// Passes the extra text "Pixels" with the property; the overlap amount of the alpha border goes
// without it and is therefore built by hand.
void AddPixels(CClassInfo* classInfo, const char* name, CPropertyMember<int32_t> member)
{
    classInfo->AddProperty(new IntProperty(name, "Pixels", member, EDITOR_EDITABLE, 0, nullptr, 0, 0));
}
} // namespace

void CSkinBorder::RegisterProperties(CClassInfo* classInfo)
{
    // Of the frame references registered here only this one gets a filter, because it must tile;
    // masks, highlights and decals get none.
    AddFrameReference(classInfo, "Texture/Background Texture", VP_MEMBER(m_BackgroundTexture))
        ->SetChooserFilter(&OffersSkinTexture, &NotASkinTextureText);
    AddColour(classInfo, "Background Color", VP_MEMBER(m_BackgroundColor), 255, 255, 255, 24);
}

CSkinBorder::CSkinBorder()
{
    // Each class passes its own static class info, and the base constructor has finished before a
    // derived one begins, so the properties are constructed from the base outwards.
    ConstructProperties(SGetClassInfo());
}

CSkinBorder::~CSkinBorder()
{
    // Destructors run from the derived class to the base, which undoes the construction in reverse
    // order.
    DestroyProperties(SGetClassInfo());
}

void CClassicSkinBorder::RegisterProperties(CClassInfo* classInfo)
{
    AddPixels(classInfo, "Texture Margin", VP_MEMBER(m_TextureMargin));
    AddColour(classInfo, "Top Outer Color", VP_MEMBER(m_TopOuterColor), 255, 255, 255, 24);
    AddColour(classInfo, "Top Inner Color", VP_MEMBER(m_TopInnerColor), 255, 255, 255, 24);
    AddColour(classInfo, "Bottom Inner Color", VP_MEMBER(m_BottomInnerColor), 0, 0, 0, 128);
    AddColour(classInfo, "Bottom Outer Color", VP_MEMBER(m_BottomOuterColor), 0, 0, 0, 128);
}

CClassicSkinBorder::CClassicSkinBorder()
{
    ConstructProperties(SGetClassInfo());
    // Called only in the concrete classes, after the base and this class have both constructed
    // their properties. A class derived from this one would have to call it again after
    // constructing its own.
    SetDefaults();
}

CClassicSkinBorder::~CClassicSkinBorder()
{
    DestroyProperties(SGetClassInfo());
}

void CAlphaSkinBorder::RegisterProperties(CClassInfo* classInfo)
{
    // Files know a property by this text, as the legacy name further down shows, so changing its
    // spelling or its group calls for a legacy name as well.
    AddFrameReference(classInfo, "Texture/Top Left Alpha", VP_MEMBER(m_TopLeftAlpha));
    AddFrameReference(classInfo, "Texture/Top Right Alpha", VP_MEMBER(m_TopRightAlpha));
    AddFrameReference(classInfo, "Texture/Bottom Left Alpha", VP_MEMBER(m_BottomLeftAlpha));
    AddFrameReference(classInfo, "Texture/Bottom Right Alpha", VP_MEMBER(m_BottomRightAlpha));
    AddPixels(classInfo, "Texture/Left Side Offset", VP_MEMBER(m_LeftSideOffset));
    AddPixels(classInfo, "Texture/Top Side Offset", VP_MEMBER(m_TopSideOffset));
    AddPixels(classInfo, "Texture/Right Side Offset", VP_MEMBER(m_RightSideOffset));
    AddPixels(classInfo, "Texture/Bottom Side Offset", VP_MEMBER(m_BottomSideOffset));
    AddFrameReference(classInfo, "Frame/Top Left Highlight", VP_MEMBER(m_TopLeftHighlight));
    AddFrameReference(classInfo, "Frame/Top Center Highlight", VP_MEMBER(m_TopCenterHighlight));
    AddFrameReference(classInfo, "Frame/Top Right Highlight", VP_MEMBER(m_TopRightHighlight));
    AddFrameReference(classInfo, "Frame/Center Left Highlight", VP_MEMBER(m_CenterLeftHighlight));
    AddFrameReference(classInfo, "Frame/Center Right Highlight", VP_MEMBER(m_CenterRightHighlight));
    AddFrameReference(classInfo, "Frame/Bottom Left Highlight", VP_MEMBER(m_BottomLeftHighlight));
    AddFrameReference(classInfo, "Frame/Bottom Center Highlight", VP_MEMBER(m_BottomCenterHighlight));
    AddFrameReference(classInfo, "Frame/Bottom Right Highlight", VP_MEMBER(m_BottomRightHighlight));
    classInfo->AddProperty(
        new BoolProperty("Frame/Overlap Corners", VP_MEMBER(m_OverlapCorners), EDITOR_EDITABLE, false, nullptr));
    classInfo->AddProperty(new IntProperty("Frame/Top Overlap Ammount", VP_MEMBER(m_TopOverlapAmount),
                                           EDITOR_EDITABLE, 0, nullptr, 0, 0));
    AddFrameReference(classInfo, "Frame/Special Top Right Highlight", VP_MEMBER(m_SpecialTopRightHighlight));
    // Skins written before the decals had their group knew only this one.
    AddFrameReference(classInfo, "Decals/Top Center Decal", VP_MEMBER(m_TopCenterDecal))->SetLegacyName("Title Plate");
    AddFrameReference(classInfo, "Decals/Bottom Center Decal", VP_MEMBER(m_BottomCenterDecal));
    AddFrameReference(classInfo, "Decals/Left Center Decal", VP_MEMBER(m_LeftCenterDecal));
    AddFrameReference(classInfo, "Decals/Right Center Decal", VP_MEMBER(m_RightCenterDecal));
}

CAlphaSkinBorder::CAlphaSkinBorder()
{
    ConstructProperties(SGetClassInfo());
    SetDefaults();
}

CAlphaSkinBorder::~CAlphaSkinBorder()
{
    DestroyProperties(SGetClassInfo());
}

// The width is for one side: a window 100 pixels wide with a classic border keeps 96 between its
// bevels. Null and borders of another kind give 0.
int32_t BorderSideWidth(const CSkinBorder* border)
{
    return border != nullptr && border->IsKindOf(CClassicSkinBorder::SGetClassInfo()) ? CLASSIC_BORDER_WIDTH : 0;
}

CFrame* FindSkinFrame(int32_t reference)
{
    // Item 0 stands for no picture, so the list is not asked for it.
    if (reference == 0)
        return nullptr;
    CFrame* frame = GetFrameList().GetItemObject(static_cast<uint32_t>(reference));
    // A caller has only null to test for: a frame that is returned has pixels and is at least one
    // pixel wide and high.
    if (frame == nullptr || frame->GetPixels() == nullptr || frame->GetWidth() <= 0 || frame->GetHeight() <= 0)
        return nullptr;
    return frame;
}

// Looks only at format and size, not at whether pixels are present; FindSkinFrame makes that
// check.
bool IsSkinTexture(const CFrameInterface* frame)
{
    if (frame == nullptr)
        return false;
    // Neither run-length encoding may be set.
    if ((frame->GetFormat() & FRAME_RUN_LENGTH_BITS) != 0)
        return false;
    // The sides are judged separately, so a texture need not be square: 64 by 16 passes, while 64
    // by 48 is refused.
    return IsPowerOfTwoSide(frame->GetWidth(), frame->GetWidthShift()) &&
           IsPowerOfTwoSide(frame->GetHeight(), frame->GetHeightShift());
}
