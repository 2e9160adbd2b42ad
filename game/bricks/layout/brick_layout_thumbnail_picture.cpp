// The thumbnail picture: taken from the screen during play, stored in the
// level as a JPEG block, decoded again for the round choosers.
//
// The block comes from level files that players share, so it is trusted
// no further than its header: only a 105 x 80 image is decoded, and a
// block that fails leaves no picture (the choosers then show the folder
// picture) while the block itself stays as stored.

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "engine/blit/types/blit_normal.h"
#include "engine/blit/types/blit_filtered_scale.h"
#include "engine/core/color/color.h"
#include "engine/core/files/file.h"
#include "engine/core/files/save_failure_text.h"
#include "engine/core/lists/object_file_name_hooks.h"
#include "engine/core/localization/localized_string.h"
#include "engine/core/files/memory_stream.h"
#include "engine/graphics/formats/pixel_formats.h"
#include "engine/graphics/frames/dirty_rect_frame.h"
#include "engine/graphics/frames/frame.h"
#include "engine/graphics/frames/stand_alone_frame_list.h"
#include "engine/graphics/images/image_filter_chain.h"
#include "engine/graphics/images/jpeg_codec.h"
#include "engine/object/object_files.h"
#include "game/bricks/layout/brick_layout.h"
#include "game/bricks/round_sets/round_set_library.h"
#include "game/bricks/round_sets/round_set_texts.h"
#include "game/playfield/effects/tessivue_display.h"
#include "game/playfield/round/playfield.h"
#include "game/playfield/round/playfield_hooks.h"

namespace {

constexpr uint32_t kPictureWidth = 105;
constexpr uint32_t kPictureHeight = 80;
constexpr float kShownSeconds = 10.0f;
const CColor kCaptureOutline(100, 255, 100, 255);

CFrame* NewThumbnailFrame()
{
    CFrame* frame = new CFrame;
    frame->Create(kPictureWidth, kPictureHeight, GetDisplayBitDepth());
    return frame;
}

CLocalizedString s_ThumbnailNotSaved("Thumbnail not saved");
CLocalizedString s_ThumbnailNotSavedReason("\"%s\": %s.");

// On the score board, where F9 tells of a thumbnail that was saved: which
// file, why not, and, for a round of a set that cannot be written (the
// installed one), where a thumbnail can be kept. The box drops the lines
// it has no room for, and its heading font is wide, all capitals: the file
// goes by its name without its folders, and the why and the where in the
// box's small font, so that all of it shows.
void TellThumbnailNotSaved(CTessivueDisplay& box, CObject* saveObject, const SaveResult& failed)
{
    CFileName fileName;
    GetObjectFileName(saveObject, fileName);
    box.ShowText(s_ThumbnailNotSaved.GetText(), CTessivueDisplay::kAlternateFont, kShownSeconds, false);
    box.AddText(DescribeSaveFailure(s_ThumbnailNotSavedReason, fileName.FilePart(), failed),
                CTessivueDisplay::kNormalFont);
    if (!CanSaveObject(saveObject))
        box.AddText(WhereTheRoundCanBeKeptText(saveObject), CTessivueDisplay::kNormalFont);
}

bool HasThumbnailSize(const uint8_t* block, uint32_t size)
{
    CFile file;
    file.Attach(new CMemoryStream(const_cast<uint8_t*>(block), size, false), OPEN_READ);
    int32_t width = 0;
    int32_t height = 0;
    return ReadJpegSize(file, width, height) && width == static_cast<int32_t>(kPictureWidth) &&
           height == static_cast<int32_t>(kPictureHeight);
}

} // namespace

// What saves this round when the current set holds it at the playfield's
// round; none otherwise.
CObject* CBrickLayout::FindSaveObject() const
{
    CRoundSet* set = GetCurrentRoundSet();
    const CPlayfield* playfield = GetPlayfield();
    if (set == nullptr || playfield == nullptr || playfield->m_RoundIndex < 0)
        return nullptr;
    const uint32_t index = static_cast<uint32_t>(playfield->m_RoundIndex);
    if (set->GetRound(index) != this)
        return nullptr;
    return set->GetSaveObject(index);
}

// The same, when its file may be written.
CObject* CBrickLayout::FindWritableSaveObject() const
{
    CObject* saveObject = FindSaveObject();
    return saveObject != nullptr && CanSaveObject(saveObject) ? saveObject : nullptr;
}

bool CBrickLayout::IsCurrentRoundSavable() const
{
    return FindWritableSaveObject() != nullptr;
}

// The playfield asks every drawn frame: the unforced request that changes
// nothing is settled before the round's file is looked at.
void CBrickLayout::CaptureThumbnail(bool force)
{
    if (!force && (!m_AutomaticThumbnail || ComputeChecksum() == m_CaptureChecksum))
        return;
    CObject* saveObject = FindSaveObject();
    CDirtyRectFrame* screen = GetPlayfieldHooks().GetDrawFrame();
    if (saveObject == nullptr || screen == nullptr)
        return;
    // A round whose file cannot take it keeps its thumbnail; asked for by
    // F9, the person hears why and where one can be kept.
    if (!CanSaveObject(saveObject))
    {
        CTessivueDisplay* box = GetHudDisplay();
        if (force && box != nullptr)
            TellThumbnailNotSaved(*box, saveObject, SaveResult::Failed(EACCES));
        return;
    }
    if (force)
        m_AutomaticThumbnail = false;
    m_CaptureChecksum = ComputeChecksum();

    SetThumbnailFromScreen(*screen);
    const SaveResult saved = SaveObject(saveObject);
    DecompressThumbnail();

    CTessivueDisplay* box = GetHudDisplay();
    if (box != nullptr && !saved)
        TellThumbnailNotSaved(*box, saveObject, saved);
    else if (box != nullptr)
    {
        box->SetPicture(m_pThumbnail, kShownSeconds, false);
        box->AddText(CString("Thumbnail Updated"), CTessivueDisplay::kNormalFont);
        char size[24];
        std::snprintf(size, sizeof(size), "%u bytes", m_CompressedThumbnailSize);
        box->AddText(CString(size), CTessivueDisplay::kNormalFont);
    }
}

void CBrickLayout::CompressThumbnail()
{
    CMemoryStream* stream = new CMemoryStream;
    CFile file;
    file.Attach(stream, OPEN_READ | OPEN_WRITE | OPEN_CREATE);
    if (m_pThumbnail == nullptr ||
        !EncodeJpegExternal(*m_pThumbnail, file, static_cast<int32_t>(m_ThumbnailQuality), true))
        return;
    std::free(m_pCompressedThumbnail);
    m_CompressedThumbnailSize = stream->GetSize();
    m_pCompressedThumbnail = stream->DetachBuffer();
}

void CBrickLayout::DecompressThumbnail()
{
    delete m_pThumbnail;
    m_pThumbnail = nullptr;
    if (m_pCompressedThumbnail == nullptr || !HasThumbnailSize(m_pCompressedThumbnail, m_CompressedThumbnailSize))
        return;
    CFile file;
    file.Attach(new CMemoryStream(m_pCompressedThumbnail, m_CompressedThumbnailSize, false), OPEN_READ);
    CFrame* frame = new CFrame;
    if (!DecodeJpegIntoFrame(*frame, file))
    {
        delete frame;
        return;
    }
    CImageFilterChain steps;
    steps.AddStep(IMAGE_STEP_BIT_DEPTH);
    steps.AddStep(IMAGE_STEP_RUN_LENGTH);
    steps.Apply(*frame);
    m_pThumbnail = frame;
}

CFrame* CBrickLayout::GetThumbnail()
{
    if (m_pThumbnail == nullptr)
        DecompressThumbnail();
    if (m_pThumbnail == nullptr)
    {
        m_pThumbnail = NewThumbnailFrame();
        m_pThumbnail->BlitAt(GetFrameList().GetByName("Large Folder"), 0, 0, &GetBlitNormal());
    }
    return m_pThumbnail;
}

CFrame* GetUnreadableRoundThumbnail()
{
    static const std::unique_ptr<CFrame> s_Picture(NewThumbnailFrame());
    return s_Picture.get();
}

void CBrickLayout::SetThumbnail(CFrame* picture)
{
    delete m_pThumbnail;
    m_pThumbnail = picture;
    CompressThumbnail();
}

void CBrickLayout::SetThumbnailFromScreen(CFrameInterface& screen)
{
    CFrame* picture = NewThumbnailFrame();
    CRect source = GetCaptureRect();
    CRect target{0, 0, static_cast<int32_t>(kPictureWidth), static_cast<int32_t>(kPictureHeight)};
    // Up to six screen pixels a side fall on one picture pixel: a plain
    // scale would keep one of them and drop the rest (bricks and lines
    // would break up), so the picture is filtered instead.
    picture->Blit(&screen, source, target, &GetBlitFilteredScale());
    SetThumbnail(picture);
}

bool CBrickLayout::HasOwnThumbnail() const
{
    return m_pCompressedThumbnail != nullptr && HasThumbnailSize(m_pCompressedThumbnail, m_CompressedThumbnailSize);
}

void CBrickLayout::DrawCaptureRect(CFrameInterface& frame) const
{
    if (m_ShowCaptureRect)
        frame.DrawRectOutline(GetCaptureRect(), kCaptureOutline);
}
