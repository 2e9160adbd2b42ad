/*
 * Collects pictures into box-sized frames and shows them in a cycle, turning from one to the next
 * like a slatted blind. LoadImages fills the list from loose files, settings and the frame
 * library, all through AddImage. Update runs the countdown and the fade, which falls from 1 at the
 * start of a turn to 0 at rest, and requests a repaint when the look changes. Draw then paints
 * either the current picture or the turn between the previous and the current one.
 */
#include "game/frontend/score_board/advertisement_rotator.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/blit/types/blit_normal.h"
#include "engine/blit/types/blit_normal_scale.h"
#include "engine/core/color/color.h"
#include "engine/core/files/stream.h"
#include "engine/core/settings/settings.h"
#include "engine/core/strings/ref_string.h"
#include "engine/graphics/frames/frame.h"
#include "engine/graphics/frames/stand_alone_frame_list.h"

namespace {

constexpr int32_t kSlatCount = 6;
constexpr int32_t kSlatWidth = 24;
constexpr int32_t kSkipKeyCount = 4;
// Channel pictures lie beside the program, never in an archive.
constexpr uint32_t kLooseFileFlags = OPEN_NAME_UNCHANGED | OPEN_NO_REPORT;

// What a repaint shows of a turn: the slat step and the shading alpha.
struct CTurnLook
{
    int32_t step;
    int32_t alpha;
    bool operator==(const CTurnLook&) const = default;
};

// A fade of 0.5 gives step 12 and alpha 128. Fades that give the same pair count as looking alike,
// which spares Update a repaint.
CTurnLook LookOf(float fade)
{
    return CTurnLook{static_cast<int32_t>(std::trunc(fade * 24.0f)), static_cast<int32_t>(std::lround(fade * 255.0f))};
}

bool AddJpeg(CAdvertisementRotator& rotator, const char* path)
{
    // This frame lives just for the call; AddImage draws it into a new frame that the rotator
    // keeps.
    CFrame picture;
    if (!picture.LoadJPEG(path, kLooseFileFlags))
        return false;
    rotator.AddImage(picture);
    return true;
}

} // namespace

CAdvertisementRotator::CAdvertisementRotator(const CPoint& boxPosition, int32_t bitDepth,
                                             RedrawRequest requestRedraw)
    : m_Position(boxPosition),
      m_BitDepth(bitDepth),
      m_pRequestRedraw(requestRedraw),
      m_Fade(0.0f),
      m_Countdown(kShowSeconds),
      m_Current(0),
      m_Previous(0),
      m_Cursor(0)
{
    // Comes after the members are set, because AddImage creates its frames with the bit depth. The
    // fade starts at 0, so the first picture appears without a turn.
    LoadImages();
}

CAdvertisementRotator::~CAdvertisementRotator()
{
    DeletePictures();
}

// The rotator owns the frames in its list; the array holds plain pointers, so they are deleted
// before it is emptied.
void CAdvertisementRotator::DeletePictures()
{
    for (uint32_t i = 0; i < m_Pictures.GetCount(); i++)
        delete m_Pictures[i];
    m_Pictures.RemoveAll();
}

void CAdvertisementRotator::LoadImages()
{
    DeletePictures();
    AddJpeg(*this, "ChannelB.jpg");
    AddAdditionalAdvertisements();
    AddLibraryAdvertisements();
}

void CAdvertisementRotator::AddAdditionalAdvertisements()
{
    // Keys count from 1 without gaps: if number 3 is missing, number 4 is not read.
    for (int32_t number = 1;; number++)
    {
        CString key;
        key.Format("Additional Advertisement %d", number);
        CString file;
        GetChannelSettings().ReadString(key.GetText(), file);
        // The list ends at the first empty key or picture that does not load.
        if (file.IsEmpty() || !AddJpeg(*this, file.GetText()))
            return;
    }
}

void CAdvertisementRotator::AddLibraryAdvertisements()
{
    CString skipped[kSkipKeyCount];
    for (int32_t i = 0; i < kSkipKeyCount; i++)
    {
        CString key;
        key.Format("Name Of Advertisement To Skip %d", i + 1);
        GetChannelSettings().ReadString(key.GetText(), skipped[i]);
    }
    CStandAloneFrameList& frames = GetFrameList();
    const uint32_t count = frames.GetCount();
    for (uint32_t index = 0; index < count; index++)
    {
        const CFileNameView name = frames.GetName(index);
        if (!name.ContainsNoCase("Advertisement"))
            continue;
        // The search above looks at the whole name, while the skip test compares just its file
        // part.
        const CFileNameView last = name.FilePart();
        // The settings name a picture as its file is named.
        const bool skip = std::any_of(std::begin(skipped), std::end(skipped),
                                      [&](const CString& s) { return last.IsSameItemName(CFileNameView(s.GetText())); });
        if (skip)
            continue;
        // An entry that yields no frame is passed over. The library's frame is only drawn from,
        // not taken over.
        if (CFrame* frame = frames.GetItemObject(index))
            AddImage(*frame);
    }
}

void CAdvertisementRotator::AddImage(CFrameInterface& picture)
{
    CRect bounds;
    picture.GetBounds(bounds);
    CFrame* box = new CFrame;
    box->Create(kWidth, kHeight, m_BitDepth);
    box->Clear();
    // Halving toward zero, as the box's pictures were always placed.
    const int32_t x = (bounds.left - bounds.right + kWidth) / 2 - bounds.left;
    // A picture of 100 by 100 at the origin lands at x 22 and y 23. One 200 wide gets x -28, so it
    // overhangs the box by 28 on both sides.
    const int32_t y = (bounds.top - bounds.bottom + kHeight) / 2 - bounds.top;
    box->BlitAt(&picture, x, y, &GetBlitNormal());
    m_Pictures.Add(box);
}

void CAdvertisementRotator::Next()
{
    m_Countdown = kShowSeconds;
    // With no pictures there is nothing to turn to: the countdown starts
    // over, and nothing turns or asks for a repaint.
    const int32_t count = static_cast<int32_t>(m_Pictures.GetCount());
    if (count == 0)
        return;
    // The outgoing index is saved before the current one moves, since DrawTurn needs both. With
    // three pictures the cursor runs 0, 1, 2, 0; a single picture turns into itself.
    m_Previous = m_Current;
    m_Fade = 1.0f;
    m_Cursor++;
    if (m_Cursor >= count)
        m_Cursor = 0;
    m_Current = m_Cursor;
    RequestRedraw();
}

// The step is in seconds. The countdown restarts at its full length, so any overshoot is dropped,
// and a turn begun by Next already advances by this same step.
void CAdvertisementRotator::Update(float step)
{
    m_Countdown -= step;
    if (m_Countdown <= 0.0f)
        Next();
    if (m_Fade <= 0.0f)
        return;
    const CTurnLook before = LookOf(m_Fade);
    m_Fade = std::clamp(m_Fade - step / kTurnSeconds, 0.0f, 1.0f);
    // The end of the turn asks for a repaint even if the look is unchanged, because at 0 Draw
    // switches from slats to the plain picture.
    if (!(LookOf(m_Fade) == before) || m_Fade <= 0.0f)
        RequestRedraw();
}

void CAdvertisementRotator::RequestRedraw() const
{
    if (m_pRequestRedraw != nullptr)
        m_pRequestRedraw(CRect{m_Position.x, m_Position.y, m_Position.x + kWidth, m_Position.y + kHeight});
}

void CAdvertisementRotator::Draw(CFrameInterface& target)
{
    if (m_Pictures.GetCount() == 0)
        return;
    if (m_Fade <= 0.0f)
        target.BlitAt(m_Pictures[static_cast<uint32_t>(m_Current)], m_Position.x, m_Position.y, &GetBlitNormal());
    else
        DrawTurn(target);
}

void CAdvertisementRotator::DrawTurn(CFrameInterface& target)
{
    CFrame* before = m_Pictures[static_cast<uint32_t>(m_Previous)];
    CFrame* after = m_Pictures[static_cast<uint32_t>(m_Current)];
    const float turned = 1.0f - m_Fade;
    const int32_t top = m_Position.y;
    const int32_t bottom = m_Position.y + kHeight;
    for (int32_t slat = 0; slat < kSlatCount; slat++)
    {
        // Each slat starts a twelfth later and turns in half the time.
        const float angle = std::clamp((turned - static_cast<float>(slat) / 12.0f) * 2.0f, 0.0f, 1.0f);
        // The first slat turns while the whole turn goes from 0 to 1/2, the last from 5/12 to
        // 11/12. Halfway through, slat 3 has angle 0.5: its split is 72 + 12 = 84, so the old
        // picture fills 72 to 84 and the new one 84 to 96.
        const float shown = 1.0f - angle;
        const int32_t left = slat * kSlatWidth;
        const int32_t split = left + static_cast<int32_t>(std::lround(shown * kSlatWidth));
        const int32_t right = left + kSlatWidth;
        const struct
        {
            CFrame* picture;
            int32_t from;
            int32_t to;
            float darkness;
        } halves[2] = {{before, left, split, 1.0f - shown}, {after, split, right, shown}};
        for (const auto& half : halves)
        {
            // A slat that has not begun or has finished turning shows one picture, leaving the
            // other half without width.
            if (half.from == half.to)
                continue;
            // The source is the full slat even when the destination is narrower, so the picture is
            // squeezed rather than cut, as if seen at an angle.
            CRect source{left, 0, right, kHeight};
            CRect destination{m_Position.x + half.from, top, m_Position.x + half.to, bottom};
            target.Blit(half.picture, source, destination, &GetBlitNormalScale());
            const auto alpha = static_cast<uint8_t>(std::lround(half.darkness * 255.0f));
            // Black goes over the half just drawn, darker the narrower that half is. At angle 0.5
            // both halves get alpha 128; a slat facing front gets 0.
            target.FillRect(CRect{m_Position.x + half.from, top, m_Position.x + half.to, bottom}, CColor(0, 0, 0, alpha));
        }
    }
}
