/*
 * Supports properties that read block values from object text. It looks ahead for a block, adds
 * the property to the file name used in reports, and bounds declared counts and text lengths. A
 * value outside its bound goes to ReportBrokenPropertyData, which ends the program, so code after
 * a check can rely on the limit.
 */
#include "engine/object/properties/property_reading.h"

#include <cstdint>

#include "engine/core/program/error_report.h"
#include "engine/core/program/notice_text.h"
#include "engine/core/strings/decimal_number.h"
#include "engine/core/lists/virtual_array.h"
#include "engine/object/object_stream.h"
#include "engine/object/properties/property.h"
#include "engine/object/text_lines.h"

bool NextLineOpensBlock(CObjectStream& stream)
{
    // Taken before the read so that the seek below undoes it, also when no line is left.
    const int32_t position = stream.Tell();
    CString line;
    const bool opens = stream.ReadNonBlankLine(line) && SkipLineIndent(line.GetText())[0] == '{';
    stream.Seek(static_cast<uint32_t>(position));
    return opens;
}

CPropertyFileContext::CPropertyFileContext(const Property& property)
    : m_Saved(CurrentFileName())
{
    CFileName& fileName = CurrentFileName();
    fileName.Append(CFileNameView(":"));
    fileName.Append(CFileNameView(property.GetName()));
}

CPropertyFileContext::~CPropertyFileContext()
{
    // Puts back the whole saved name, so nested contexts must end in reverse order of creation, as
    // scoped locals do.
    CurrentFileName() = m_Saved;
}

void ReportBrokenPropertyData(const Property& property, const char* problem)
{
    CString text;
    FormatNotice(text, {CurrentFileName()}, "The file \"%s\" is damaged: the value of \"%s\" %s.", kFileNamePlace,
                 property.GetName(), problem);
    ShowErrorReport(CString("Fatal Error"), text);
    ExitAfterFatalError();
}

uint32_t ReadDeclaredElementCount(const Property& property, const char* value, uint32_t elementSize)
{
    const int32_t count = ParseDecimalInt(value);
    // The storable limit is the tighter one only for elements above 1,073 bytes: at 1,074 it
    // allows 999,759.
    if (!IsStorableCount(count, elementSize) || count > static_cast<int32_t>(MAX_TEXT_ELEMENT_COUNT))
        ReportBrokenPropertyData(property, "declares an element count that no array of a file may hold");
    return static_cast<uint32_t>(count);
}

bool IsStorableCount(int64_t count, uint32_t elementSize)
{
    // A zero size counts as one byte, which avoids dividing by zero. With 4-byte elements the
    // limit is 1,073,741,823 / 4 = 268,435,455.
    const int64_t element = elementSize != 0 ? elementSize : 1;
    return count >= 0 && count <= INT32_MAX / 2 / element;
}

void CheckTextLength(const Property& property, uint32_t length, TextBound bound)
{
    // The bound itself still passes: a name of 16,384 characters is accepted, 16,385 is fatal.
    if (length <= static_cast<uint32_t>(bound))
        return;
    CString problem;
    problem.Format("is longer than any %s the game reads (%u characters)", bound == TextBound::kName ? "name" : "text",
                   static_cast<uint32_t>(bound));
    ReportBrokenPropertyData(property, problem.GetText());
}
