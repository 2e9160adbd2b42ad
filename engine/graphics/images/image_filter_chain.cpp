/*
 * Keeps the processing steps of an image as a singly linked list behind a head node, sorted by
 * type, and runs them over a frame. AddStep turns an id into a step object and InsertStep links it
 * in, after which the chain owns it. Every inserted step points back to the head, through which it
 * finds the depth override. Closing a chain blocks adding and removing single steps, but not
 * clearing or applying it.
 */
#include "engine/graphics/images/image_filter_chain.h"

#include "engine/graphics/formats/bit_depth_filter.h"
#include "engine/graphics/frames/frame.h"
#include "engine/graphics/images/image_steps.h"
#include "engine/graphics/formats/pixel_formats.h"
#include "engine/graphics/images/run_length_encoder.h"

CImageFilterChain::CImageFilterChain(int32_t type)
    : m_pNext(nullptr)
    , m_pHead(this)
    , m_Type(type)
    , m_DepthOverride(-1)
    , m_Closed(false)
{
}

// Deletes every node after this one, so a step must be unlinked before it is deleted alone.
CImageFilterChain::~CImageFilterChain()
{
    Clear();
}

// Neither the steps, the depth override nor the closed flag carry over; CopyStepsInto brings the
// steps.
CImageFilterChain* CImageFilterChain::Clone() const
{
    return new CImageFilterChain(0);
}

bool CImageFilterChain::ApplyStep(CFrame&, const CRect&)
{
    return true;
}

CImageFilterChain* CImageFilterChain::FindStep(int32_t type) const
{
    for (CImageFilterChain* step = m_pNext; step; step = step->m_pNext)
        if (step->m_Type == type)
            return step;
    return nullptr;
}

bool CImageFilterChain::InsertStep(CImageFilterChain* step)
{
    if (m_Closed || HasStep(step->m_Type))
        return false;
    CImageFilterChain* before = this;
    // Stops at the last node of a lower type: 6 put into 3, 7, 11 goes after 3.
    while (before->m_pNext && before->m_pNext->m_Type < step->m_Type)
        before = before->m_pNext;
    step->m_pNext = before->m_pNext;
    step->m_pHead = this;
    before->m_pNext = step;
    return true;
}

bool CImageFilterChain::AddStep(int32_t id)
{
    if (m_Closed)
        return false;
    CImageFilterChain* step = nullptr;
    switch (id)
    {
    case IMAGE_STEP_CENTER_HOT_SPOT:
        step = new CImageStepCenterHotSpot;
        break;
    case IMAGE_STEP_ALPHA_THRESHOLD:
        // The product comes to 5.
        step = new CImageStepAlphaThreshold(static_cast<int32_t>(0.019607844f * 255.0f));
        break;
    case IMAGE_STEP_BLACK_TO_TRANSPARENT:
        step = new CImageStepBlackToTransparent;
        break;
    case IMAGE_STEP_COLOR_THRESHOLD:
        step = new CImageStepMaxColorThreshold(15);
        break;
    case IMAGE_STEP_TRIM:
        step = new CImageStepTrim;
        break;
    case IMAGE_STEP_UNPREMULTIPLY:
        step = new CImageStepUnpremultiply;
        break;
    case IMAGE_STEP_RUN_LENGTH:
        // The form is picked from the depth known at this moment; a conversion step added later
        // does not change this choice.
        step = new CImageStepRunLength(GetTargetDepth() == 8 ? CImageStepRunLength::FIVE_LAYERS
                                                              : CImageStepRunLength::ALPHA);
        break;
    case IMAGE_STEP_RUN_LENGTH_ALPHA:
        step = new CImageStepRunLength(CImageStepRunLength::ALPHA);
        break;
    case IMAGE_STEP_PALETTE_REDUCE:
        step = new CImageStepPaletteReduce;
        break;
    case IMAGE_STEP_BIT_DEPTH:
    case IMAGE_STEP_BIT_DEPTH_DITHERED:
        step = new CBitDepthFilter(GetDisplayBitDepth(), id == IMAGE_STEP_BIT_DEPTH_DITHERED);
        break;
    default:
        return false;
    }
    if (!InsertStep(step))
    {
        // InsertStep leaves a refused step with its caller, so it is deleted here.
        delete step;
        return false;
    }
    // Black becomes alpha, which the un-premultiply step turns back into
    // colour; an 8-bit target keeps black as index 0 instead.
    if (id == IMAGE_STEP_BLACK_TO_TRANSPARENT && GetTargetDepth() != 8)
        AddStep(IMAGE_STEP_UNPREMULTIPLY);
    // The answer concerns the requested id only; the un-premultiply step may already have been
    // present.
    return true;
}

bool CImageFilterChain::RemoveStep(int32_t type)
{
    if (m_Closed)
        return false;
    for (CImageFilterChain* before = this; before->m_pNext; before = before->m_pNext)
    {
        CImageFilterChain* step = before->m_pNext;
        if (step->m_Type == type)
        {
            before->m_pNext = step->m_pNext;
            // Without this the destructor would delete the rest of the chain as well.
            step->m_pNext = nullptr;
            delete step;
            return true;
        }
    }
    return false;
}

// Unlinked one by one, so deleting a long chain never recurses.
void CImageFilterChain::Clear()
{
    // The closed flag is not asked, so the destructor can empty a closed chain too.
    while (m_pNext)
        RemoveStepAfterHead();
}

void CImageFilterChain::RemoveStepAfterHead()
{
    CImageFilterChain* step = m_pNext;
    m_pNext = step->m_pNext;
    step->m_pNext = nullptr;
    delete step;
}

void CImageFilterChain::CopyStepsInto(CImageFilterChain& other) const
{
    for (const CImageFilterChain* step = m_pNext; step; step = step->m_pNext)
    {
        CImageFilterChain* clone = step->Clone();
        if (!other.InsertStep(clone))
            delete clone;
    }
}

int32_t CImageFilterChain::GetTargetDepth() const
{
    // The search starts at the asking node and goes forwards. Type 11 sorts after the other listed
    // stored types, so those steps find the conversion. The cast relies on nodes of that type
    // being CBitDepthFilter objects.
    for (const CImageFilterChain* step = this; step; step = step->m_pNext)
        if (step->m_Type == IMAGE_STEP_BIT_DEPTH)
            return static_cast<const CBitDepthFilter*>(step)->m_TargetDepth;
    return m_pHead->GetDepthOverride();
}

int32_t CImageFilterChain::GetDepthOverride() const
{
    // Zero counts as no override, just like -1.
    return m_pHead->m_DepthOverride > 0 ? m_pHead->m_DepthOverride : GetDisplayBitDepth();
}

bool CImageFilterChain::Apply(CFrame& frame)
{
    // Taken once, so steps after a trim still receive the untrimmed rectangle.
    const CRect context{0, 0, frame.GetWidth(), frame.GetHeight()};
    bool result = ApplyStep(frame, context);
    for (CImageFilterChain* step = m_pNext; step; step = step->m_pNext)
        result = step->ApplyStep(frame, context) && result;
    return result;
}
