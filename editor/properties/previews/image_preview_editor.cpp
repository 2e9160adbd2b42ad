/*
 * Puts a label and an image view of the edited frame on the page and takes no input from them.
 */
#include "editor/properties/previews/image_preview_editor.h"

#include "editor/properties/previews/preview_editors.h"
#include "editor/properties/property_window.h"
#include "engine/graphics/frames/frame.h"
#include "engine/graphics/frames/stand_alone_frame_ref.h"
#include "engine/ui/controls/windowed_browsable_image.h"
#include "engine/ui/tree/placement_codes.h"

namespace {
}

CImagePreviewEditor::CImagePreviewEditor(CFrame* frame)
    : CPropertyWindowExtra(nullptr)
    , m_pFrame(frame)
{
}

CJWindow* CImagePreviewEditor::Create(CJWindow* page, CJWindow* lastLabel, CObject*, CObject*)
{
    AddPreviewLabel(page, lastLabel);
    m_pView = new CWindowedBrowsableImage(page);
    // The view shows images through references, so the bare frame is wrapped in one; the frame
    // itself is passed by pointer.
    m_pView->SetImage(new CStandAloneFrameRef(nullptr, 0, m_pFrame));
    page->AddChild(m_pView, place::RIGHT_OF_PREVIOUS);
    return m_pView;
}

bool CImagePreviewEditor::OnControlEvent(CJWindow*, int32_t)
{
    return false;
}

void AddImagePreviewEditor(CPropertyWindow* window, CObject* frame)
{
    // The cast is unchecked, so the object passed in has to be a CFrame.
    window->AddEditor(new CImagePreviewEditor(static_cast<CFrame*>(frame)));
}
