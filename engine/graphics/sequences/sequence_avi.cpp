// The editor's "Save As AVI": the sequence as a video a person can play or
// cut, every frame over black at the size of the sequence's bounds, at the
// sequence's own frame rate. The file is the sequence's folder under
// "AVIs/" with ".avi" ("AVIs/Resources/-Walk.avi"), among the person's
// pictures; the person is told where it went, or why it could not be saved.

#include "engine/blit/types/blit_normal.h"
#include "engine/core/color/color.h"
#include "engine/core/files/data_file_save.h"
#include "engine/core/files/save_failure_text.h"
#include "engine/core/files/stream.h"
#include "engine/core/lists/object_file_name_hooks.h"
#include "engine/core/localization/localized_string.h"
#include "engine/core/program/notice_text.h"
#include "engine/core/settings/paths.h"
#include "engine/graphics/frames/frame.h"
#include "engine/graphics/images/motion_jpeg_avi.h"
#include "engine/graphics/sequences/sequence.h"
#include "engine/object/editor_hooks.h"
#include "engine/platform/files/player_files.h"
#include "engine/file_layer_only/system_call_bytes.h"

namespace {

// Pictures close to their frames; the video is for looking at, not storage.
constexpr int32_t kVideoJpegQuality = 90;

CLocalizedString s_SavedTitle("AVI Saved");
CLocalizedString s_SavedText("The sequence was saved as the video \"%s\".");
CLocalizedString s_NotSavedTitle("AVI Not Saved");
CLocalizedString s_NotSavedText("The video could not be saved in \"%s\": %s.");

} // namespace

bool CSequence::SaveAsAVI()
{
    if (m_FrameCount == 0)
        return false;
    ComputeBounds();
    const int32_t width = m_Bounds.right - m_Bounds.left;
    const int32_t height = m_Bounds.bottom - m_Bounds.top;
    CFileName file;
    if (width <= 0 || height <= 0 || !GetObjectFileName(this, file))
        return false;
    CString name("AVIs/");
    name += CSystemCallBytes::Of(file.FolderPart().SystemBytes());
    name += ".avi";
    const CFileName path(GetPlayerFilePath(PlayerFileKind::Pictures, name.GetText()));

    CMotionJpegAvi video(width, height, GetEffectiveFps(), kVideoJpegQuality);
    bool encoded = true;
    for (uint32_t i = 0; i < m_FrameCount && encoded; i++)
    {
        CFrame picture;
        picture.Create(static_cast<uint32_t>(width), static_cast<uint32_t>(height), 24);
        picture.Fill(CColor(0, 0, 0, 255));
        picture.SetUpperLeftOffset(m_Bounds.left, m_Bounds.top);
        if (m_pFrames[i] != nullptr && picture.GetPixels() != nullptr)
            picture.BlitAt(m_pFrames[i], 0, 0, &GetBlitNormal());
        encoded = video.AddPicture(picture);
    }
    SaveResult saved = SaveResult::Failed(0);
    if (encoded)
    {
        const std::vector<uint8_t> bytes = video.Finish();
        if (bytes.size() <= UINT32_MAX)
            saved = StoreDataFile(path.SystemBytes(), OPEN_NAME_UNCHANGED | OPEN_CREATE_FOLDERS, bytes.data(),
                                  static_cast<uint32_t>(bytes.size()));
    }
    CString text;
    if (saved)
    {
        FormatNotice(text, {path}, s_SavedText.GetText().GetText(), kFileNamePlace);
    }
    else
    {
        text = DescribeSaveFailure(s_NotSavedText, path, saved);
    }
    GetEditorHooks().ShowEditorMessage((saved ? s_SavedTitle : s_NotSavedTitle).GetText(), text);
    return static_cast<bool>(saved);
}
