/*
 * Turns a frame's option bits, JPEG quality and blit type into the way its picture is loaded. A
 * load edits a copy of the given steps in MakeLoadSteps, puts the loader's global settings in
 * force with CLoaderSettingsScope, then hands over to CFrame or CFrameSourceRebuild. The property
 * setters store their value first and then call ApplyOptionChange, which saves, deletes one cache
 * file and loads again while the level editor is open. AfterLoad and the setters keep the black
 * bias bit and the blit type in step.
 */
#include "engine/graphics/frames/stand_alone_frame.h"

#include <memory>

#include "engine/blit/types/blit_type_registry.h"
#include "engine/core/files/data_files.h"
#include "engine/core/lists/object_file_name_hooks.h"
#include "engine/core/settings/paths.h"
#include "engine/graphics/images/frame_cache_files.h"
#include "engine/graphics/images/frame_loading.h"
#include "engine/graphics/images/image_filter_chain.h"
#include "engine/graphics/formats/pixel_formats.h"
#include "engine/graphics/images/run_length_encoder.h"
#include "engine/graphics/sequences/sequence.h"
#include "engine/object/edited_object_save.h"
#include "engine/object/editor_hooks.h"
#include "engine/object/object_files.h"
#include "engine/object/properties/scalars/bool_property.h"
#include "engine/object/properties/compound/list_item_property.h"
#include "engine/object/properties/scalars/unsigned_int_property.h"
#include "engine/file_layer_only/system_call_bytes.h"

namespace {

// One option change is applied at a time: its own save and reload must not
// start another.
bool s_ApplyingOptionChange = false;

int32_t BlitTypeIndex(const char* name)
{
    return GetBlitTypeRegistry().FindOrFail(name, -1);
}

} // namespace

VP_IMPLEMENT_CLASS(CStandAloneFrame, CFrame, 9.0f)

void CStandAloneFrame::RegisterProperties(CClassInfo* classInfo)
{
    // These options are all bits of m_Options, so the properties share one member and differ by
    // mask. A null setter or null help text is allowed in a row.
    struct OptionRow
    {
        const char* name;
        uint32_t mask;
        bool defaultValue;
        BitFlagProperty::Setter setter;
        int32_t editorMode;
        const char* helpText;
    };
    const OptionRow options[] = {
        {"Run Length Encode", RUN_LENGTH_ENCODE, true, VP_SETTER(SetRunLengthEncode), EDITOR_EDITABLE,
         "This controls if the image is held in memory in a compressed format.  Images with tanslucency must be RLE "
         "to see the tanslucency.           Images that are designed to wrap (like window background textures) or "
         "that draw directly to the screen (like a load spinner) cannont be RLE encoded."},
        {"RLE All Copy", RLE_ALL_COPY, false, VP_SETTER(SetRleAllCopy), EDITOR_EDITABLE,
         "This forces a frame that is RLEed to have no Fills in it.  Fills are   when the same pixel is repeated many "
         "times.  Things like JWindow Skin Alpha channels should set this so that they get the correct texture.   "},
        {"Crop Color 0", CROP_COLOR_0, true, VP_SETTER(SetCropColor0), EDITOR_EDITABLE, nullptr},
        {"Do Dither", DO_DITHER, true, VP_SETTER(SetDoDither), EDITOR_EDITABLE, nullptr},
        {"Change Bit Depth", CHANGE_BIT_DEPTH, true, nullptr, EDITOR_HIDDEN, nullptr},
        {"Loss Less 2", LOSSLESS, false, VP_SETTER(SetLossless), EDITOR_EDITABLE, GetLosslessHelpText()},
    };
    for (const OptionRow& row : options)
    {
        classInfo->AddProperty(new BitFlagProperty(row.name, VP_MEMBER(m_Options), row.mask, row.editorMode,
                                                   row.defaultValue, row.setter));
        // The help text goes to the property added last, so this has to follow its AddProperty
        // directly.
        if (row.helpText != nullptr)
            classInfo->GetLastProperty()->SetHelpText(row.helpText);
    }
    classInfo->AddProperty(new UnsignedIntProperty("JPEG Quality 2", VP_MEMBER(m_JpegQuality), EDITOR_EDITABLE, 80,
                                                   VP_SETTER(SetJpegQuality), 0, 100));
    classInfo->GetLastProperty()->SetHelpText(GetJpegQualityHelpText());
    classInfo->AddProperty(new BitFlagProperty("Center Hot Spot", VP_MEMBER(m_Options), CENTER_HOT_SPOT,
                                               EDITOR_EDITABLE, false, VP_SETTER(SetCenterHotSpot)));
    classInfo->AddProperty(new BitFlagProperty("Blended With Black", VP_MEMBER(m_Options), BLENDED_WITH_BLACK,
                                               EDITOR_EDITABLE, true, VP_SETTER(SetBlendedWithBlack)));
    classInfo->AddProperty(new BitFlagProperty("Load Black Biased", VP_MEMBER(m_Options), LOAD_BLACK_BIASED,
                                               EDITOR_EDITABLE, false, VP_SETTER(SetLoadBlackBiased)));
    classInfo->AddProperty(new LibraryItemProperty("Blit Type", VP_MEMBER(m_BlitType), &GetBlitTypeRegistry(),
                                                   EDITOR_EDITABLE, "Normal", VP_SETTER(SetBlitType), false));

    // None of these names is registered above: "Loss Less" and "JPEG Quality" are separate names
    // from "Loss Less 2" and "JPEG Quality 2".
    for (const char* ignored : {"Loss Less", "JPEG Quality", "Quality", "Image Quality", "Dither",
                                "Remove Dead Alpha", "Remove Black Blending", "Final Bit Depth"})
        classInfo->AddIgnoredPropertyName(ignored);
}

CStandAloneFrame::CStandAloneFrame()
    : m_Options(0)
    , m_JpegQuality(0)
    , m_BlitType(0)
{
    ConstructProperties(SGetClassInfo());
}

CStandAloneFrame::~CStandAloneFrame()
{
    DestroyProperties(SGetClassInfo());
}

void CStandAloneFrame::AfterLoad(CTypedObjectReceiver* receiver)
{
    CFrame::AfterLoad(receiver);
    // The bit wins over whatever blit type was loaded. The member is written directly, not through
    // SetBlitType, so that loading a frame never starts a save and reload.
    if ((m_Options & LOAD_BLACK_BIASED) != 0)
        m_BlitType = BlitTypeIndex("Blend Black Bias");
}

bool CStandAloneFrame::RebuildFromSource(const char* folder, const char* name, CImageFilterChain* chain,
                                         bool underCache, uint32_t flags)
{
    return ApplyLoadOptions(folder, name, chain, underCache, flags);
}

// The caller's chain is only read, so one chain can serve many frames with different options.
// Steps that an option governs are removed when it is off, even if the given chain had them. With
// the default options, 0x11E, the calls add the unpremultiply, dithered conversion, run-length and
// trim steps and remove the centring step.
CImageFilterChain* CStandAloneFrame::MakeLoadSteps(const CImageFilterChain* chain) const
{
    CImageFilterChain* steps = new CImageFilterChain;
    (chain != nullptr ? *chain : GetDefaultFrameLoadSteps()).CopyStepsInto(*steps);
    // Whatever ids made them, the run-length and conversion steps are this
    // frame's own choice.
    steps->RemoveStep(IMAGE_STEP_RUN_LENGTH);
    steps->RemoveStep(IMAGE_STEP_BIT_DEPTH);
    if ((m_Options & BLENDED_WITH_BLACK) != 0)
        steps->AddStep(IMAGE_STEP_UNPREMULTIPLY);
    else
        steps->RemoveStep(IMAGE_STEP_UNPREMULTIPLY);
    // This has to come after the choice above, because the black bias overrides it: with both bits
    // set (0x180) the unpremultiply step is added, then taken out again in favour of black to
    // transparent.
    if ((m_Options & LOAD_BLACK_BIASED) != 0)
    {
        steps->RemoveStep(IMAGE_STEP_UNPREMULTIPLY);
        steps->AddStep(IMAGE_STEP_BLACK_TO_TRANSPARENT);
    }
    // Dithering only picks the kind of conversion: 0x014 gives the dithered step, 0x004 the plain
    // one, and 0x010 alone gives neither.
    if ((m_Options & CHANGE_BIT_DEPTH) != 0)
        steps->AddStep((m_Options & DO_DITHER) != 0 ? IMAGE_STEP_BIT_DEPTH_DITHERED : IMAGE_STEP_BIT_DEPTH);
    if ((m_Options & RUN_LENGTH_ENCODE) != 0)
        steps->AddStep(IMAGE_STEP_RUN_LENGTH);
    if ((m_Options & CENTER_HOT_SPOT) != 0)
        steps->AddStep(IMAGE_STEP_CENTER_HOT_SPOT);
    else
        steps->RemoveStep(IMAGE_STEP_CENTER_HOT_SPOT);
    if ((m_Options & CROP_COLOR_0) != 0)
        steps->AddStep(IMAGE_STEP_TRIM);
    else
        steps->RemoveStep(IMAGE_STEP_TRIM);
    return steps;
}

namespace {

// The loader's settings a frame's options make, in force while it loads. A
// report the picture raises may be refused and read on past (a player's
// file): the settings go back either way.
class CLoaderSettingsScope
{
public:
    CLoaderSettingsScope(uint32_t options, uint32_t jpegQuality)
    {
        SetForceLosslessFrameImages((options & CStandAloneFrame::LOSSLESS) != 0);
        SetFrameJpegQuality(static_cast<int32_t>(jpegQuality));
        // A threshold no run reaches leaves no fill runs.
        if ((options & CStandAloneFrame::RUN_LENGTH_ENCODE) != 0 && (options & CStandAloneFrame::RLE_ALL_COPY) != 0)
            SetRleFillThreshold(64);
    }
    // The fill threshold returns to the value found on entry, the other two settings to the fixed
    // values false and 65.
    ~CLoaderSettingsScope()
    {
        SetRleFillThreshold(m_FillThreshold);
        SetForceLosslessFrameImages(false);
        SetFrameJpegQuality(65);
    }
    // A copy would put the settings back a second time, at the end of its own life.
    CLoaderSettingsScope(const CLoaderSettingsScope&) = delete;
    CLoaderSettingsScope& operator=(const CLoaderSettingsScope&) = delete;

private:
    // Member initialisers run before the constructor body, so this holds the threshold from before
    // it may be raised to 64.
    const int32_t m_FillThreshold = GetRleFillThreshold();
};

} // namespace

bool CStandAloneFrame::ApplyLoadOptions(const char* folder, const char* name, CImageFilterChain* chain,
                                        bool underCache, uint32_t flags)
{
    const std::unique_ptr<CImageFilterChain> steps(MakeLoadSteps(chain));
    const CLoaderSettingsScope settings(m_Options, m_JpegQuality);
    // The base version is named outright: a virtual call would come back through RebuildFromSource
    // to this method without end. Both locals outlive the call, and the settings go back on every
    // way out.
    return CFrame::RebuildFromSource(folder, name, steps.get(), underCache, flags);
}

// The rebuild keeps the settings and a copy of the steps it was made with.
std::unique_ptr<CFrameSourceRebuild> CStandAloneFrame::BeginRebuild(const char* folder, const char* name,
                                                                    CImageFilterChain* chain, bool underCache,
                                                                    uint32_t flags)
{
    const std::unique_ptr<CImageFilterChain> steps(MakeLoadSteps(chain));
    // The settings and the local steps are gone as soon as Begin returns, before the later shares
    // of the work are done.
    const CLoaderSettingsScope settings(m_Options, m_JpegQuality);
    return CFrameSourceRebuild::Begin(*this, folder, name, steps.get(), underCache, flags);
}

CBlitType* CStandAloneFrame::GetBlitType() const
{
    return GetBlitTypeRegistry().GetBlitType(m_BlitType);
}

// A value that changes nothing returns early and costs no save or reload. Clearing DO_DITHER in
// 0x11E gives 0x10E and applies it; clearing it again does nothing.
void CStandAloneFrame::SetOption(uint32_t mask, bool value)
{
    const uint32_t options = value ? (m_Options | mask) : (m_Options & ~mask);
    if (options == m_Options)
        return;
    m_Options = options;
    ApplyOptionChange();
}

// Clearing the black bias leaves the frame drawn with a mask, not back
// with "Normal".
void CStandAloneFrame::SetLoadBlackBiased(bool value)
{
    if (((m_Options & LOAD_BLACK_BIASED) != 0) == value)
        return;
    // Both members are set before the one ApplyOptionChange, so the save and the reload see a
    // matching pair. Going through SetOption would apply the new bit with the old blit type.
    m_Options = value ? (m_Options | LOAD_BLACK_BIASED) : (m_Options & ~LOAD_BLACK_BIASED);
    m_BlitType = BlitTypeIndex(value ? "Blend Black Bias" : "Transparent Mask");
    ApplyOptionChange();
}

void CStandAloneFrame::SetBlitType(int32_t index)
{
    if (index == m_BlitType)
        return;
    m_BlitType = index;
    // The bit follows the chosen type and is written directly: SetLoadBlackBiased(false) would
    // replace the index just chosen with "Transparent Mask".
    if (index == BlitTypeIndex("Blend Black Bias"))
        m_Options |= LOAD_BLACK_BIASED;
    else
        m_Options &= ~LOAD_BLACK_BIASED;
    ApplyOptionChange();
}

void CStandAloneFrame::SetJpegQuality(uint32_t value)
{
    if (value == m_JpegQuality)
        return;
    m_JpegQuality = value;
    ApplyOptionChange();
}

// The options are saved, the compressed-storage 16-bit cache (whatever the
// mode and depth) is deleted and the pixels are loaded again.
void CStandAloneFrame::ApplyOptionChange()
{
    // The setter has already stored its value, so returning here loses nothing: MakeLoadSteps
    // reads it at the next load.
    if (!GetEditorHooks().IsLevelEditorOpen() || s_ApplyingOptionChange)
        return;
    CFileName file;
    // A frame without a file has nowhere to save its options and no folder or name to load from.
    if (!GetObjectFileName(this, file) || file.IsEmpty())
        return;
    const CString path(CSystemCallBytes::Of(file.SystemBytes()));
    s_ApplyingOptionChange = true;
    // The picture is made again from its options either way: the person
    // sees them applied, and is told when they could not be kept.
    static_cast<void>(SaveEditedObject(this));
    // The object's own path gives the source and cache names: "Resources/logo.txt" yields folder
    // "Resources" and name "logo", and so the cache file "-logo.frm16" in "Resources" under the
    // cache folder.
    CString folder = path;
    TruncateToFolder(folder);
    folder.RemoveSuffix("/");
    CString name(GetFileNamePart(path.GetText()));
    name.RemoveSuffix(GetFileExtension(name.GetText()));
    CString cache;
    cache.Format("%s/%s/-%s.frm16", GetCacheFolderName(), folder.GetText(), name.GetText());
    // The cache goes before the load, which is allowed to use it and could otherwise take pixels
    // made with the former options.
    DeleteDataFile(cache.GetText(), 0);
    // With a null chain, MakeLoadSteps starts from the default frame steps.
    ApplyLoadOptions(folder.GetText(), name.GetText(), nullptr, true, 0);
    s_ApplyingOptionChange = false;
}
