// Compiled against the window toolkit's include root by the tests
// "layering.file_name_*": a file's name reaches a text a person reads only
// through TextOfFileName, never as the bytes a "%s" would read as Latin-1,
// the bytes the file layer takes go into no text, a name's exact text into
// no label, and the notice and report channels take the engine's text,
// never a C string. Without a PROBE_ definition every use below is the
// right one and the file compiles; each definition puts in one wrong use
// instead, which must not compile, so that each failing test fails for its
// own reason.
#include <string>

#include "engine/core/files/file_name_text.h"
#include "engine/core/lists/virtual_array.h"
#include "engine/core/program/error_report.h"
#include "engine/core/program/notice_text.h"
#include "engine/ui/controls/static_text.h"
#ifdef PROBE_BYTES_READ_ABOVE_THE_FILE_LAYER
#include "engine/file_layer_only/system_call_bytes.h"
#endif

CJStaticText* LabelOfItem(VirtualArray& list, CJWindow* parent)
{
#if defined(PROBE_NAME_AS_LABEL)
    return new CJStaticText(parent, list.GetName(0));
#elif defined(PROBE_EXACT_TEXT_AS_LABEL)
    return new CJStaticText(parent, ExactTextOfFileName(list.GetName(0)));
#else
    return new CJStaticText(parent, TextOfFileName(list.GetName(0)));
#endif
}

void RelabelWithItem(VirtualArray& list, CJStaticText* label)
{
#ifdef PROBE_BYTES_SET_AS_TEXT
    label->SetText(list.GetName(0).SystemBytes());
#else
    label->SetText(TextOfFileName(list.GetName(0)));
#endif
}

CString CaptionOfItem(VirtualArray& list)
{
#if defined(PROBE_NAME_AS_TEXT)
    const CString caption = list.GetName(0);
#elif defined(PROBE_BYTES_AS_TEXT)
    const CString caption(list.GetName(0).SystemBytes());
#elif defined(PROBE_BYTES_THROUGH_A_STD_STRING)
    const std::string bytes = list.GetName(0).SystemBytes();
    const CString caption(bytes.c_str());
#elif defined(PROBE_BYTES_READ_ABOVE_THE_FILE_LAYER)
    const CString caption(CSystemCallBytes::Of(list.GetName(0).SystemBytes()));
#else
    const CString caption = TextOfFileName(list.GetName(0));
#endif
    return caption;
}

CString TitleNamingItem(VirtualArray& list)
{
    CString title("Editing ");
#ifdef PROBE_BYTES_APPENDED
    title += list.GetName(0).SystemBytes();
#else
    title += TextOfFileName(list.GetName(0));
#endif
    return title;
}

CString ItemMissingText(VirtualArray& list)
{
    CString text;
#if defined(PROBE_NAME_THROUGH_PERCENT_S)
    text.Format("\"%s\" is missing.", list.GetName(0));
#elif defined(PROBE_OWNED_NAME_THROUGH_PERCENT_S)
    const CFileName owned(list.GetName(0));
    text.Format("\"%s\" is missing.", owned);
#elif defined(PROBE_BYTES_THROUGH_PERCENT_S)
    text.Format("\"%s\" is missing.", list.GetName(0).SystemBytes());
#else
    FormatNotice(text, {list.GetName(0)}, "\"%s\" is missing.", kFileNamePlace);
#endif
    return text;
}

void TellItemMissing(VirtualArray& list)
{
#ifdef PROBE_BYTES_TO_NOTICE
    ShowDataNotice(list.GetName(0).SystemBytes(), NoticeFor::Person);
#else
    ShowDataNotice(ItemMissingText(list), NoticeFor::Person);
#endif
#ifdef PROBE_BYTES_TO_REPORT
    ShowErrorReport("Missing Item", ItemMissingText(list).GetText());
#else
    ShowErrorReport(CString("Missing Item"), ItemMissingText(list));
#endif
}
