/*
 * Holds what the blit types have in common: a table from format pairs to routines, filled through
 * AddEntry, and an opacity kept in three forms. Lookup searches the table and remembers its last
 * answer, so repeated draws between the same formats skip the search. SetOpacity is where the
 * three forms are brought into step, and loading from a stream goes through it.
 */
#include "engine/blit/types/blit_type.h"

#include <cmath>

#include "engine/core/files/stream.h"
#include "engine/graphics/frames/frame_format.h"
#include "engine/graphics/frames/frame_interface.h"
#include "engine/graphics/formats/pixel_formats.h"

// The starting values describe full opacity directly, without SetOpacity. Key 0 goes with a null
// routine and means that nothing is cached.
CBlitType::CBlitType(Kind kind)
    : m_Opacity(1.0f)
    , m_TranslucencyLevel(0)
    , m_OpacityByte(255)
    , m_CachedKey(0)
    , m_CachedRoutine(nullptr)
    , m_Kind(kind)
{
}

CBlitType::~CBlitType() = default;

BlitRoutine CBlitType::Lookup(const CFrameInterface* source, const CFrameInterface* destination)
{
    const uint32_t sourceFormat = source->GetFormat();
    const uint32_t destinationFormat = destination->GetFormat();
    // The source format fills the upper half and the destination format the lower, so swapping the
    // two gives another key.
    const uint32_t key = (sourceFormat & FRAME_BLIT_KEY_MASK) << 16 | (destinationFormat & FRAME_BLIT_KEY_MASK);
    if (key == m_CachedKey)
        return m_CachedRoutine;
    BlitRoutine found = nullptr;
    const int32_t sourceBits = source->GetBitsPerPixel();
    const int32_t destinationBits = destination->GetBitsPerPixel();
    const int32_t sourceEncoding = static_cast<int32_t>(sourceFormat & FRAME_ENCODING_MASK);
    const int32_t destinationEncoding = static_cast<int32_t>(destinationFormat & FRAME_ENCODING_MASK);
    for (const Entry& entry : m_Entries)
    {
        if (entry.sourceBits == sourceBits && entry.sourceEncoding == sourceEncoding &&
            entry.destinationBits == destinationBits && entry.destinationEncoding == destinationEncoding)
        {
            found = entry.routine;
            break;
        }
    }
    // A failed search is remembered as well, as a null routine.
    m_CachedKey = key;
    m_CachedRoutine = found;
    return found;
}

void CBlitType::AddEntry(int32_t sourceBits, int32_t sourceEncoding, int32_t destinationBits,
                         int32_t destinationEncoding, BlitRoutine routine)
{
    // Adding a pair again replaces its routine, so the table holds a pair once and the order of
    // entries does not matter to the search.
    for (Entry& entry : m_Entries)
    {
        if (entry.sourceBits == sourceBits && entry.sourceEncoding == sourceEncoding &&
            entry.destinationBits == destinationBits && entry.destinationEncoding == destinationEncoding)
        {
            entry.routine = routine;
            return;
        }
    }
    m_Entries.Add(Entry{sourceBits, sourceEncoding, destinationBits, destinationEncoding, routine});
    // A cached miss of this pair would hide the new routine.
    m_CachedKey = 0;
    m_CachedRoutine = nullptr;
}

void CBlitType::SetOpacity(float opacity)
{
    // NaN fails both comparisons of the clamp and would go on to become a table index.
    if (std::isnan(opacity))
        opacity = 1.0f;
    m_Opacity = opacity < 0.0f ? 0.0f : (opacity > 1.0f ? 1.0f : opacity);
    // The clamp keeps this within 0 to 255, the range that indexes the table below. In the default
    // rounding mode 0.5 gives 127.5 and so 128.
    m_OpacityByte = static_cast<int32_t>(std::nearbyint(m_Opacity * 255.0f));
    m_TranslucencyLevel = TranslucencyLevelTable[m_OpacityByte];
}

void CBlitType::WriteOpacity(CStream& stream)
{
    // Only the float is stored; the other two forms are derived again on reading.
    stream.Write(&m_Opacity, 4);
}

void CBlitType::ReadOpacity(CStream& stream)
{
    // Starts from the present value, so a read that delivers nothing leaves the opacity unchanged.
    float opacity = m_Opacity;
    stream.Read(&opacity, 4);
    SetOpacity(opacity);
}
